/*
 * Makes each service on its first request and hands out the same object afterwards. All of them
 * are built from one frame, which has to stay alive because a first request can come late.
 */
#include "services/services.h"

#include "services/lib_gdpr_notice.h"
#include "services/lib_notification.h"
#include "services/lib_remote_config.h"
#include "services/lib_singular.h"
#include "services/promotion/lib_crosspromo_icon.h"
#include "services/promotion/lib_crosspromo_v3.h"

namespace kettle {

Services::Services(Frame& frame) : frame_(frame) {}

// Defined here, where the services are complete types; the header only declares them, and
// unique_ptr cannot delete those.
Services::~Services() = default;

template <class Service>
Service& Services::loaded(std::unique_ptr<Service>& service) {
    if (!service) service = std::make_unique<Service>(frame_);
    return *service;
}

RemoteConfig& Services::lib_remote_config() {
    return loaded(remoteConfig_);
}

Attribution& Services::lib_singular() {
    return loaded(attribution_);
}

Reminders& Services::lib_notification() {
    return loaded(reminders_);
}

promotion::CrosspromoIcon& Services::lib_crosspromo_icon() {
    return loaded(crosspromoIcon_);
}

promotion::MoreGames& Services::lib_crosspromo_v3() {
    return loaded(moreGames_);
}

void Services::load_gdpr_notice() {
    // The pointer is tested before loaded() fills it, so init runs just once.
    if (!privacyNotice_) loaded(privacyNotice_).init();
}

}  // namespace kettle
