#include "services/privacy_page.h"

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/native/alerts.h"
#include "engine/native/shell.h"
#include "frame/frame.h"

namespace kettle {
namespace {

constexpr int kYes = 2;

void ask(Engine& engine, const std::string& url) {
    const Alert question{"Confirm", "Would you like to visit our Privacy Policy webpage?", {"No", "Yes"}};
    engine.alerts().show(engine.display().stage(), question, [&engine, url](std::optional<int> button) {
        if (button == kYes) engine.shell().openUrl(url);
    });
}

}  // namespace

std::string privacyPolicyUrl(const Frame& frame) {
    return "https://" + frame.nilopa_settings.hosts.web + "/privacy-policy.shtml";
}

void offerPrivacyPage(Frame& frame, std::string url) {
    frame.parental_gate.show_dialog(
        {.success_callback = [&frame, url = std::move(url)] { ask(frame.engine, url); }});
}

}  // namespace kettle
