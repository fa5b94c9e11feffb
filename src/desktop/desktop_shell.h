#pragma once

#include "desktop/journal.h"
#include "engine/native/shell.h"

namespace kettle::desktop {

// The operating system as a desktop can play it. What only a phone can do is noted in the journal, as a call
// of the plugin "system" or "notifications".
class DesktopShell : public Shell {
public:
    enum class Pages { Open, OnlyNote };

    explicit DesktopShell(Pages pages, Journal journal = {});

    [[nodiscard]] bool exitRequested() const { return exitRequested_; }

    void requestExit() override;
    void hideStatusBar() override {}
    void setAndroidSystemUiVisibility(std::string_view mode) override;

    // The user of a desktop agrees to everything.
    [[nodiscard]] Permissions grantedPermissions() const override { return granted_; }
    void requestPermission(Owner& owner, const PermissionRequest& request,
                           std::function<void(const Permissions&)> answer) override;

    int scheduleNotification(std::chrono::seconds delay, const Json& content) override;
    void cancelNotifications() override;
    void setBadgeNumber(int number) override;

protected:
    bool open(const std::string& url) override;

private:
    void noteCall(const char* name, const char* operation, const Json& arguments) const;

    Pages pages_;
    Journal journal_;
    Permissions granted_;
    int notificationCount_ = 0;
    bool exitRequested_ = false;
};

}  // namespace kettle::desktop
