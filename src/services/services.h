#pragma once

#include <memory>

namespace kettle {

class Attribution;
class PrivacyNotice;
class Reminders;
class RemoteConfig;
struct Frame;

namespace promotion {
class CrosspromoIcon;
class MoreGames;
}  // namespace promotion

// The studio's services, one of each for the whole run. Each is made when it is first asked for, so an
// edition that leaves one out never touches its plugin or its server.
class Services {
public:
    explicit Services(Frame& frame);
    ~Services();

    RemoteConfig& lib_remote_config();
    Attribution& lib_singular();
    Reminders& lib_notification();
    promotion::CrosspromoIcon& lib_crosspromo_icon();
    promotion::MoreGames& lib_crosspromo_v3();
    // Starts the notice on the current scene; only the first call acts.
    void load_gdpr_notice();

private:
    template <class Service>
    Service& loaded(std::unique_ptr<Service>& service);

    Frame& frame_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<Reminders> reminders_;
    std::unique_ptr<promotion::CrosspromoIcon> crosspromoIcon_;
    std::unique_ptr<promotion::MoreGames> moreGames_;
    std::unique_ptr<PrivacyNotice> privacyNotice_;
};

}  // namespace kettle
