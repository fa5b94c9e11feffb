#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/logger.h"

namespace kettle::ads {

// What the ad manager and the adapters share: the consent flags, the analytics filter and the ad id.
class AdUtils {
public:
    struct Record {
        std::string category;  // "ads_" and the provider key
        std::string action;
    };

    static constexpr std::string_view ADID_FILENAME = "adid.json";
    static constexpr bool vungle_restrict_device_id = true;

    explicit AdUtils(Frame& frame);

    // Of all that adapters report, only displays, clicks and rewards reach analytics.
    void log(const Record& record) const;

    // The studio's own devices, for that store or the build's; nothing for a store without a list.
    [[nodiscard]] std::optional<std::vector<std::string>> get_test_devices(
        std::optional<std::string_view> store = {}) const;

    // Reads the stored id into `ADID`, and answers it.
    std::optional<std::string> load_adid();
    void save_adid(const std::string& adid, bool uuid = false);
    void delete_adid() const;

    // Prints a provider configuration with every outside network switched on.
    void get_lib_ads_config_json() const;

    const bool use_android_plugins;
    bool gdpr_request;  // the user is in the European Union
    const bool gdpr_consent;
    std::optional<std::string> ADID;

private:
    Frame& frame_;
    Logger debug_;
    bool logging_;
};

}  // namespace kettle::ads
