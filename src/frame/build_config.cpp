#include "frame/build_config.h"

#include "build_values.h"

namespace kettle {

BuildConfig builtWith() {
    return {.store = KETTLE_STORE,
            .freetime = KETTLE_FREETIME != 0,
            .debug = KETTLE_DEBUG != 0,
            .singularApiKey = KETTLE_SINGULAR_API_KEY,
            .singularSecret = KETTLE_SINGULAR_SECRET,
            .adQualityAppKey = KETTLE_ADQUALITY_APP_KEY,
            .inMobiAccountId = KETTLE_INMOBI_ACCOUNT_ID,
            .mobvistaAppKey = KETTLE_MOBVISTA_APP_KEY,
            .analyticsTrackingId = KETTLE_ANALYTICS_TRACKING_ID,
            .appStorePage = KETTLE_APP_STORE_PAGE,
            .hosts = {.adServer = KETTLE_HOST_ADS,
                      .houseAds = KETTLE_HOST_HOUSE_ADS,
                      .remoteConfig = KETTLE_HOST_CONFIG,
                      .development = KETTLE_HOST_DEVELOPMENT,
                      .crossPromotion = KETTLE_HOST_CROSSPROMO,
                      .privacyNotice = KETTLE_HOST_PRIVACY,
                      .web = KETTLE_HOST_WEB}};
}

}  // namespace kettle
