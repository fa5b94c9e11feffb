#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// The adapter never asks for banners or panels, but the plugin may report them of its own accord.
const EventMap kEvents({
    {Kind::Interstitial, "loaded", "interstitial_loaded", Action::Preload, true},
    {Kind::Interstitial, "failed", "interstitial_noads", Action::Preload, false},
    {Kind::Interstitial, "displayed", "interstitial_displayed", Action::Displayed},
    {Kind::Interstitial, "closed", "interstitial_closed", Action::Closed},
    {Kind::Rewarded, "loaded", "rewarded_loaded", Action::Preload, true},
    {Kind::Rewarded, "failed", "rewarded_noads", Action::Preload, false},
    {Kind::Rewarded, "displayed", "rewarded_displayed", Action::Displayed},
    {Kind::Rewarded, "reward", "rewarded_finished", Action::PlaybackEnded, true},
    kRewardedClosed,
    {Kind::Banner, "loaded", "banner_loaded", Action::Show, true},
    {Kind::Banner, "failed", "banner_noads", Action::Show, false},
    {Kind::PanelView, "loaded", "panel_loaded", Action::Preload, true},
    {Kind::PanelView, "failed", "panel_noads", Action::Preload, false},
    {Kind::PanelView, "displayed", "panel_displayed", Action::Displayed},
    {Kind::PanelView, "closed", "panel_closed", Action::Closed},
});

// Kidoz gets its ids at the start only, and its events name no provider.
class Kidoz : public Network {
public:
    explicit Kidoz(const AdapterContext& context)
        : Network(context,
                  {.key = "kidoz", .eventName = "KidozEvent", .events = kEvents, .checksProvider = false}) {
        offer(Slot::LoadInterstitial);
        offer(Slot::ShowInterstitial);
        offer(Slot::LoadRewarded);
        offer(Slot::ShowRewarded, {.returns = Returns::PluginLoaded});
        offerReadiness({.logsName = false});
    }

private:
    void start(const InitParams& params) override { startWithPidAndSid(params); }

    Panel panel(const TestParams& params) override {
        return {.rowsBetweenSections = 0.5F,
                .sections = {
                    {{"Kidoz Init", starts(params.init_params)}},
                    interstitialButtons({}) + Section{{"Interstitial ready", asks("interstitial ready: ",
                                                                                  "is_interstitial_loaded")}},
                    {{"Load Rewarded", runs(load_rewarded_video)},
                     {"Show Rewarded", runs(show_rewarded_video)},
                     {"is Rewarded Ready", asksReadiness(std::nullopt)}},
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeKidoz(const AdapterContext& context) {
    return std::make_unique<Kidoz>(context);
}

}  // namespace kettle::ads
