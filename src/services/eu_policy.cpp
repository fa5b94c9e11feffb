/*
 * Shows a native alert about device identifiers until a marker file records that the player has
 * closed it. show() asks load_eu_privacy() first, and the alert's callback writes the marker that
 * later calls read.
 */
#include "services/eu_policy.h"

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/io/json.h"
#include "engine/native/alerts.h"
#include "engine/native/shell.h"
#include "frame/frame.h"
#include "frame/load_save.h"

namespace kettle {
namespace {

constexpr const char* kMarkerFile = "eu_policy.data";
constexpr const char* kFirstRunKey = "is_first_run";
// The button numbers count from 1 in the order of the labels given to the alert, so the two must
// change together.
constexpr int kCloseMessage = 1;
constexpr int kSeeDetails = 2;

constexpr const char* kCoppaMessage =
    "We use device identifiers to deliver ads. We also share such identifiers and other information from "
    "your device with our advertising partners.";
constexpr const char* kMessage =
    "We use device identifiers to personalise content and ads, to provide social media features and to "
    "analyse our traffic. We also share such identifiers and other information from your device with our "
    "social media, advertising and analytics partners.";

}  // namespace

EuPolicy::EuPolicy(const Frame& frame) : frame_(frame), log_(frame, "EU POLICY", Logger::Form::Plain) {}

int EuPolicy::load_eu_privacy() const {
    const Json marker = Load(frame_.engine, kMarkerFile).value_or(Json());
    // Only a stored 0 counts as closed; a marker that fails to load leaves the notice due.
    return json::field(marker, kFirstRunKey) == 0 ? 0 : 1;
}

void EuPolicy::show() const {
    log_("-- show eu_policy");
    if (load_eu_privacy() != 1) return;

    const Settings& settings = frame_.nilopa_settings;
    Engine& engine = frame_.engine;
    // The callback holds the engine by reference and the page by value, and nothing of this
    // object. Opening the details, or an answer without a button, writes no marker, so the notice
    // comes back.
    engine.alerts().show(
        engine.display().stage(),
        {"Notice", settings.coppa ? kCoppaMessage : kMessage, {"Close message", "See details"}},
        [&engine, page = "https://" + settings.hosts.web + "/eu-policy.shtml"](std::optional<int> button) {
            if (button == kCloseMessage) Save(engine, {{kFirstRunKey, 0}}, kMarkerFile);
            if (button == kSeeDetails) engine.shell().openUrl(page);
        });
}

}  // namespace kettle
