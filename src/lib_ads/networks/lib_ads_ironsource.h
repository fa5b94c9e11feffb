#pragma once

#include "lib_ads/networks/banner_sticker.h"
#include "lib_ads/networks/network.h"

namespace kettle {
class PushButton;
}

namespace kettle::ads {

// ironSource works either as a plain network or as a mediator of its own, and only then has banners. It also
// reports what each impression has earned.
class IronSource : public Network {
public:
    explicit IronSource(const AdapterContext& context);

    // The button that opens the network's test suite, at the bottom of the screen. Only when the suite is
    // switched on, and in debug builds unless forced; otherwise null.
    PushButton* load_test_suite(bool force = false);

private:
    void offerBanner(Slot slot, const Route& route);
    void start(const InitParams& params) override;
    void setOption(const std::string& name, std::optional<bool> value) const;
    void loadBanner(const Hook& hook) const;
    void listenForImpressions();
    void onImpression(const Json& event) const;
    void useTestSuite(std::string_view operation, const Json& arguments = Json::array()) const;

    [[nodiscard]] Callback informs(std::string_view field, std::string_view label, std::string_view question,
                                   const Hook& hook) const;
    [[nodiscard]] Callback interstitialReady(const Hook& hook) const;
    [[nodiscard]] Callback rewardedReady(std::string_view label, const Hook& hook) const;
    Section toolButtons();
    void addInstances(std::vector<Section>& sections, const TestParams& params) const;
    Section bannerSizeButtons(const Hook& banner);
    Panel panel(const TestParams& params) override;

    const bool mediation_;
    const bool demandOnly_;
    const bool bannersEnabled_;
    ImpressionSink log_impression_;
    BannerSticker sticker_{plugin, debug, settings.banner_sticker};
    Handle<PushButton> test_suite_button_;
};

}  // namespace kettle::ads
