/*
 * Plays the system's part by writing each request to the journal and giving the caller an answer
 * that lets it go on. Permissions are granted as they are asked for and add up in one list, which
 * each answer passes on whole.
 */
#include "desktop/desktop_shell.h"

#include <SDL.h>

#include "engine/core/owner.h"
#include "engine/io/json.h"

namespace kettle::desktop {

DesktopShell::DesktopShell(Pages pages, Journal journal) : pages_(pages), journal_(std::move(journal)) {
    // An empty journal is replaced by one that does nothing, so the other methods can call it
    // unchecked.
    if (!journal_) journal_ = [](const Json& /*entry*/) {};
}

void DesktopShell::requestExit() {
    // Only the first request is noted; later ones find the flag already set.
    if (!std::exchange(exitRequested_, true)) journal_({{"kind", "exit"}});
}

void DesktopShell::setAndroidSystemUiVisibility(std::string_view mode) {
    noteCall("system", "androidSystemUiVisibility", Json::array({mode}));
}

void DesktopShell::requestPermission(Owner& owner, const PermissionRequest& request,
                                     std::function<void(const Permissions&)> answer) {
    noteCall("system", "requestAppPermission", Json::array({request.appPermission}));
    // The answer comes through the owner's timer and not inside this call. The shell must still
    // exist by then.
    owner.after(0ms, [this, permission = request.appPermission, answer = std::move(answer)] {
        granted_.push_back(permission);
        // A name such as "WRITE_EXTERNAL_STORAGE" is granted both as itself and as "Storage".
        if (permission.ends_with("_STORAGE")) granted_.emplace_back("Storage");
        answer(granted_);
    });
}

int DesktopShell::scheduleNotification(std::chrono::seconds delay, const Json& content) {
    noteCall("notifications", "schedule", Json::array({delay.count(), content}));
    return ++notificationCount_;
}

void DesktopShell::cancelNotifications() {
    noteCall("notifications", "cancel_all", Json::array());
}

void DesktopShell::setBadgeNumber(int number) {
    noteCall("notifications", "set_badge", Json::array({number}));
}

bool DesktopShell::open(const std::string& url) {
    journal_({{"kind", "url"}, {"url", url}});
    // When pages are only noted, opening one counts as a success.
    return pages_ == Pages::OnlyNote || SDL_OpenURL(url.c_str()) == 0;
}

void DesktopShell::noteCall(const char* name, const char* operation, const Json& arguments) const {
    journal_({{"kind", "plugin"}, {"name", name}, {"op", operation}, {"args", arguments}});
}

}  // namespace kettle::desktop
