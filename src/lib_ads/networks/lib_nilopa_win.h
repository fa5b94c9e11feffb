#pragma once

#include <string_view>

#include "engine/native/plugin.h"

namespace kettle {
class Bus;
}

namespace kettle::ads {

// Takes the native library's place in the Windows edition, and passes AdMob's requests to the host shell as
// events on the bus. It has none of the library's command functions, so the adapters' commands do nothing
// there.
class WindowsBridge : public Plugin {
public:
    explicit WindowsBridge(Bus& bus) : bus_(bus) {}

    // `loadAdmob`, `loadAdmobInterstitial`, `loadChartboost` and `remove_banner`.
    [[nodiscard]] bool has(std::string_view operation) const override;
    Json invoke(std::string_view operation, const Json& arguments) override;
    Json invoke(std::string_view operation, const Json& arguments, Owner& owner, Reply listener) override;

private:
    void loadAdmob(const Json& command, const Json& mode);
    void remove_banner();
    void show(std::string_view event, const Json& adUnitId, const Json& mode);

    Bus& bus_;
};

}  // namespace kettle::ads
