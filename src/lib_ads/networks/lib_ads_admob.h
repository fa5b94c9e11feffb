#pragma once

#include "lib_ads/networks/banner_sticker.h"
#include "lib_ads/networks/native_commands.h"
#include "lib_ads/networks/network.h"

namespace kettle::ads {

// AdMob has every kind of ad but skippable videos. Without its plugin it is reached through the native
// library.
class AdMob : public Network {
public:
    struct InspectorOptions {
        Vec2 at;
        Group* group = nullptr;  // the stage when there is none
    };

    explicit AdMob(const AdapterContext& context);

    void is_rewarded_video_ready_check_async();
    void load_native_ad(const Hook& hook) const;
    void show_native_ad() const;
    void pause_admob(bool paused = false) const;
    void destroy_admob() const;
    // Null outside debug builds, unless forced.
    PushButton* generate_ad_inspector_button(const InspectorOptions& options, bool force = false);

private:
    void start(const InitParams& params) override;
    void loadBanner(const Hook& hook) const;

    // What takes the plugin's place where there is none.
    void commandLoad(std::string_view command, const Hook& hook) const;
    void commandLoadBanner(const Hook& hook) const;
    void commandShowInterstitial();
    void commandLoadRewarded(const Hook& hook);
    void commandShowRewarded(const Hook& hook);

    Panel panel(const TestParams& params) override;
    [[nodiscard]] Section bannerSizeButtons(const Hook& banner) const;
    void showBannerInfo();
    void openInspector() const;

    NativeCommands commands_{frame, "Admob"};
    BannerSticker sticker_{plugin, debug, settings.banner_sticker};
};

}  // namespace kettle::ads
