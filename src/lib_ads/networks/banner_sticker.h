#pragma once

#include "frame/logger.h"
#include "lib_ads/networks/panel.h"
#include "lib_ads/networks/plugin_link.h"

namespace kettle::ads {

// The little picture that some plugins show beside their banner.
class BannerSticker {
public:
    // Image 0 is no sticker.
    BannerSticker(PluginLink plugin, const Logger& debug, int image)
        : plugin_(plugin), debug_(debug), banner_sticker_image_(image), auto_banner_sticker_(image != 0) {}

    void tellPlugin() const { tellPlugin("auto_banner_sticker: "); }
    // Switches it on and off.
    [[nodiscard]] Panel::Button button();

private:
    bool tellPlugin(const std::string& logLabel) const;  // NOLINT(modernize-use-nodiscard)

    PluginLink plugin_;
    const Logger& debug_;
    int banner_sticker_image_;
    bool auto_banner_sticker_;
};

}  // namespace kettle::ads
