/*
 * Plays the part of the ad networks with no network behind it: it gives each provider an adapter,
 * draws the ads on the stage and sends the ad events. Loads go through preload, which answers
 * after a delay; shows go through show, whose creative calls onFinished at its end. The adapters
 * share one readiness flag for rewarded videos, so a preload for one provider makes them all
 * ready. load_simulated_ads sets or removes the mediation's patch, and while that is set a
 * finished ad also preloads the next.
 */
#include "lib_ads/simulated/simulated_ads.h"

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/io/bus.h"
#include "frame/frame.h"
#include "lib_ads/ad_event.h"
#include "lib_ads/manager/mediation.h"
#include "lib_ads/simulated/simulated_creative.h"

namespace kettle::ads {
namespace {

// Applies to the interstitial loads that adapters ask for: a draw of 90 loads and a draw of 91
// fails. The other loads pass a fixed success.
constexpr int kFillPercent = 90;
constexpr Vec2 kBannerSize{320, 50};
constexpr float kBannerAlpha = 0.5F;
constexpr Stroke kBannerOutline{.width = 1, .color = {0.5F, 0.5F, 0.5F}};

// Interstitial videos share the interstitial event; only rewarded videos have their own.
std::string_view eventOf(AdType type) {
    return type == AdType::RewardedVideo ? kVideoEvent : kInterstitialEvent;
}

}  // namespace

// One provider's simulated adapter.
class SimulatedAds::Network : public Adapter {
public:
    // The operations capture `this`, so the adapter must not move. The map in SimulatedAds holds
    // it through a unique_ptr, which keeps its address fixed.
    Network(SimulatedAds& ads, std::string_view provider) : ads_(ads), provider_(provider) {
        init = [this](const InitParams&) {
            ads_.log_("init");
            report("init");
        };
        load_interstitial = [this](const Hook&) {
            ads_.preload(AdType::Interstitial, ads_.random().integer(1, 100) <= kFillPercent, provider_);
        };
        load_video = [this](const Hook&) { ads_.preload(AdType::InterstitialVideo, true, provider_); };
        load_rewarded_video = [this](const Hook&) { ads_.preload(AdType::RewardedVideo, true, provider_); };
        show_interstitial = showing(AdType::Interstitial, "interstitial_displayed");
        show_video = showing(AdType::InterstitialVideo, "interstitial_displayed");
        show_rewarded_video = showing(AdType::RewardedVideo, "rewarded_displayed");
        is_rewarded_video_ready = [this](const Hook&) { return ads_.rewarded_video_ready_; };

        load_banner = [this](const Hook&) { drawBanner(); };
        show_banner = [this](const Hook&) {
            if (banner_) banner_->isVisible = true;
        };
        // Hiding removes the banner and does not just make it invisible, so a later show_banner
        // has nothing to show until load_banner draws a new one.
        hide_banner = destroy_banner = [this](const Hook&) { banner_.remove(); };
    }

private:
    // Keeps the bare `action` pointer in the closure, so pass a string literal.
    Operation showing(AdType type, const char* action) {
        return [this, type, action](const Hook&) {
            ads_.show(type, provider_);
            report(action);
        };
    }

    // Analytics entries are written on a simulator only, so simulated ads forced on a real device
    // leave none.
    void report(const char* action) const {
        if (ads_.engine().device().isSimulator())
            ads_.mediation_.lib_ads_utils.log({"ads_" + provider_, action});
    }

    void drawBanner() {
        // A second load keeps the banner that is there and sends no second event.
        if (banner_) return;
        const Display& display = ads_.engine().display();
        banner_ = display.stage().add<Rect>({.size = kBannerSize,
                                             .at = display.visibleArea().pointAt(anchor::kTop),
                                             .anchor = anchor::kTop,
                                             .fill = randomColor(ads_.random()),
                                             .alpha = kBannerAlpha,
                                             .stroke = kBannerOutline});
        AdEvent{.name = kBannerEvent, .action = Action::Show, .success = true}.dispatch(ads_.engine());
    }

    SimulatedAds& ads_;
    std::string provider_;
    Handle<Rect> banner_;
};

SimulatedAds::SimulatedAds(Mediation& mediation)
    : Owner(mediation.frame.engine), mediation_(mediation), log_(mediation.frame, "SIMULATED_ADS") {}

// The caller does not own the result. One provider is let through to its real adapter; the others
// get a simulated one, made on first request.
Adapter* SimulatedAds::get_lib_ads_simulated_plugin(std::string_view provider) {
    if (provider == XP_PROVIDER) {
        log_(fmt::format("keep original library for provider: {0} lib_ads.lib_ads_{0}", provider));
        return mediation_.providers.load(provider);
    }
    log_(fmt::format("load simulated ads library for provider: {}", provider));
    // Kept like a real adapter, so that it still knows its banner after the settings are applied again.
    std::unique_ptr<Adapter>& network = networks_[std::string(provider)];
    if (!network) network = std::make_unique<Network>(*this, provider);
    return network.get();
}

// Sends the result of a load after the delay. A rewarded video is announced twice, first as
// kRewardedVideoEvent and then under the name from eventOf; other types are announced once. The
// closure copies the provider, since the caller's string may be gone by the time it runs.
void SimulatedAds::preload(AdType type, bool success, const std::string& provider, Duration delay) {
    after(delay, [this, type, success, provider] {
        AdEvent event{
            .name = kRewardedVideoEvent, .provider = provider, .action = Action::Preload, .success = success};
        if (type == AdType::RewardedVideo) {
            // Set before the events go out, so a listener that asks at once gets the new answer.
            rewarded_video_ready_ = success;
            event.dispatch(engine());
        }
        event.name = eventOf(type);
        event.dispatch(engine());
    });
}

// Does not check the readiness flag; asking first is up to the caller.
void SimulatedAds::show(AdType type, const std::string& provider) {
    engine().display().stage().add<SimulatedCreative>(
        mediation_.frame, {.type = type, .provider = provider, .onFinish = [this, type](bool success) {
                               onFinished(type, success);
                           }});
    AdEvent{.name = eventOf(type), .provider = provider, .action = Action::Displayed}.dispatch(engine());
    // One preload is good for one show: the flag stays down until the next rewarded preload
    // reports success.
    if (type == AdType::RewardedVideo) rewarded_video_ready_ = false;
}

// The patch decides two things here: which event name ends a rewarded video, and whether the next
// ad is preloaded. An interstitial video takes the interstitial path, so it is a plain
// interstitial that gets preloaded after it.
void SimulatedAds::onFinished(AdType type, bool success) {
    const bool patched = mediation_.patch.has_value();
    if (type == AdType::RewardedVideo) {
        AdEvent{.name = patched ? kRewardedVideoEvent : kVideoEvent,
                .action = Action::PlaybackEnded,
                .success = success}
            .dispatch(engine());
        if (patched) preload(AdType::RewardedVideo, true);
        return;
    }
    AdEvent{.name = kInterstitialEvent, .action = Action::Closed}.dispatch(engine());
    if (patched) {
        engine().bus().announce(kInterstitialClose);
        preload(AdType::Interstitial, true);
    }
}

// False means only that the build is not a debug one. Every other path returns true, even when
// nothing changed. `force` gets past the simulator check but not the debug check.
bool SimulatedAds::load_simulated_ads(bool force, bool on) {
    if (!mediation_.frame.nilopa_settings.debug) {
        engine().log().print("SIMULATED ADS NOT ALLOWED IN PRODUCTION MODE");
        return false;
    }
    if (!force && !engine().device().isSimulator()) {
        log_("SIMULATED ADS DISABLED");
    } else if (on == mediation_.patch.has_value()) {
        log_(on ? "simulated ads already loaded" : "simulated ads not loaded");
    } else if (on) {
        // Lowered first, so the patch answers not ready until the delayed preload below has
        // reported.
        rewarded_video_ready_ = false;
        // Both callbacks hold `this`, so the patch must not be used after this object is gone.
        mediation_.patch = {.is_video_ready = [this] { return rewarded_video_ready_; },
                            .show_video = [this] { show(AdType::RewardedVideo); }};
        preload(AdType::RewardedVideo, true);
    } else {
        mediation_.patch.reset();
    }
    return true;
}

}  // namespace kettle::ads
