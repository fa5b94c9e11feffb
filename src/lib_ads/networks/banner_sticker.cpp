/*
 * Keeps the sticker's state on this side and sends it to the plugin, at the start or from a panel
 * button. The button's callbacks hold `this`, so the sticker must outlive the panel.
 */
#include "lib_ads/networks/banner_sticker.h"

namespace kettle::ads {

Panel::Button BannerSticker::button() {
    const auto toggle = [this] {
        auto_banner_sticker_ = !auto_banner_sticker_;
        // The flag flips even where the plugin lacks the call.
        if (tellPlugin("get_auto_banner_sticker: "))
            plugin_.call("show_banner_sticker", auto_banner_sticker_);
    };
    return {.action = toggle, .relabel = [this] {
                return auto_banner_sticker_ ? "Banner sticker: ON" : "Banner sticker: OFF";
            }};
}

bool BannerSticker::tellPlugin(const std::string& logLabel) const {
    if (!plugin_.offers("set_auto_banner_sticker")) return false;
    plugin_.call("set_auto_banner_sticker", auto_banner_sticker_, banner_sticker_image_);
    debug_(logLabel + json::textForm(plugin_.call("get_auto_banner_sticker")));
    return true;
}

}  // namespace kettle::ads
