#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_fwd.h"

namespace kettle {

class Owner;

struct PermissionRequest {
    std::string appPermission;
    std::string urgency;
    std::string rationaleTitle;
    std::string rationaleDescription;
    std::string settingsRedirectTitle;
    std::string settingsRedirectDescription;
};

// What the app asks of the operating system around it.
class Shell {
public:
    using Permissions = std::vector<std::string>;

    virtual ~Shell() = default;

    // Web and app-store addresses only; false for anything else.
    bool openUrl(const std::string& url);
    // The app ends after this step.
    virtual void requestExit() = 0;

    virtual void hideStatusBar() = 0;
    virtual void setAndroidSystemUiVisibility(std::string_view mode) = 0;

    [[nodiscard]] virtual Permissions grantedPermissions() const = 0;
    // Answers later, with all that is granted then.
    virtual void requestPermission(Owner& owner, const PermissionRequest& request,
                                   std::function<void(const Permissions&)> answer) = 0;

    // Local notifications. Scheduling answers the notification's id.
    virtual int scheduleNotification(std::chrono::seconds delay, const Json& content) = 0;
    virtual void cancelNotifications() = 0;
    virtual void setBadgeNumber(int number) = 0;

protected:
    // The address has been checked.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace kettle
