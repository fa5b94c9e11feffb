/*
 * Drives Chartboost by one of two ways: the plugin when it is present, or else commands to the
 * native library. Interstitials work on both ways, and rewarded videos go through the plugin.
 * System events are turned into pause, resume and destroy commands, which tellLibrary() passes on
 * only where they are needed. The choice is made anew at each call by testing plugin.
 */
#include "engine/engine.h"
#include "engine/io/bus.h"
#include "lib_ads/networks/native_commands.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

const EventMap kEvents = frame_events().with(kNoAdsWithoutInfo).without(Kind::Banner);

// Chartboost gets its ids at the start only. Its interstitials also come through the native library.
class Chartboost : public Network {
public:
    explicit Chartboost(const AdapterContext& context)
        : Network(context, {.key = "chartboost", .eventName = "ChartboostEvent", .events = kEvents}) {
        // sends() is called in the constructor's body, when commands_ has already been built.
        offer(Slot::LoadInterstitial, {.call = "load", .withoutPlugin = commands_.sends("load")});
        // The result of showInterstitial() is returned through the operation, so the caller learns
        // whether a show was sent.
        offer(Slot::ShowInterstitial, {.instead = [this](const Hook&) { return showInterstitial(); }});
        offer(Slot::LoadRewarded, {.instead = [this](const Hook&) { loadRewarded(); }});
        offer(Slot::ShowRewarded);
        offerReadiness({});
        hearSystemEvents([this](SystemEvent event) {
            if (event == SystemEvent::Exit) on_destroy();
            if (event == SystemEvent::Suspend) on_pause(true);
            if (event == SystemEvent::Resume) on_pause(false);
        });
    }

private:
    void start(const InitParams& params) override { startWithPidAndSid(params); }

    [[nodiscard]] bool isLoaded() const {
        return plugin ? plugin.ask("isLoaded") : commands_.ask("isLoaded");
    }

    // Whether it was shown.
    [[nodiscard]] bool showInterstitial() const {
        // logged() hands back the value it logs, so the readiness check leaves its trace whether
        // it passes or not.
        if (!logged("show_interstitial ", isLoaded())) return false;
        if (plugin) {
            plugin.call("show");
        } else {
            commands_.send("show");
        }
        return true;
    }

    // An older or smaller plugin may lack load_video, so it is asked first. The substitute event
    // goes over the bus under the profile's event name, and so takes the same road as the plugin's
    // own events.
    void loadRewarded() const {
        if (plugin.offers("load_video")) {
            plugin.call("load_video");
        } else {
            // Says in the plugin's words that there is no video, so that the waterfall moves on.
            engine().bus().dispatch({{"name", profile.eventName},
                                     {"provider", profile.key},
                                     {"type", EventMap::typeOf(Kind::Rewarded)},
                                     {"status", "noads"}});
        }
    }

    // Serves both directions: true sends on_pause and false sends on_resume.
    void on_pause(bool paused) const {
        logged("pause_chartboost ", paused);
        tellLibrary(paused ? "on_pause" : "on_resume");
    }

    void on_destroy() const {
        debug("destroy chartboost");
        tellLibrary("destroy");
    }

    // The plugin and the iOS library follow the app's life by themselves.
    void tellLibrary(std::string_view command) const {
        // With a plugin nothing is sent, and without one nothing is sent on the "itunes" target.
        // On other targets the command goes to the library.
        if (!plugin && settings.targetPlatform != "itunes") commands_.send(command);
    }

    Panel panel(const TestParams& params) override {
        return {.sections = {
                    {{"Init", starts(params.interstitial_params)}},
                    interstitialButtons({}),
                    rewardedButtons({}),
                    {{"SDK logging", [this] { plugin.call("SetSDKLogging", sdk_logging_ = !sdk_logging_); }}},
                }};
    }

    NativeCommands commands_{frame, "Chartboost"};
    bool sdk_logging_ = false;
};

}  // namespace

std::unique_ptr<Adapter> makeChartboost(const AdapterContext& context) {
    return std::make_unique<Chartboost>(context);
}

}  // namespace kettle::ads
