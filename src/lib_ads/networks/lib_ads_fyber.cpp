/*
 * Sends the same ad operations either to the Fyber plugin or, when there is none, to the native
 * library. The constructor loads that library where it is needed and then offers the slots, each
 * with a way to work without the plugin. tell() makes the choice for calls with arguments, so most
 * code need not know which side is in use. Rewarded readiness is kept as a flag that
 * showRewarded() clears.
 */
#include "engine/native/plugins.h"
#include "frame/frame.h"
#include "lib_ads/networks/native_commands.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr const char* kTestAppId = "12345";
constexpr const char* kTestToken = "0123456789abcdef0123456789abcdef";

// An interstitial that fails to show counts as closed, so that the game goes on.
const EventMap kEvents =
    frame_events()
        .rename(Kind::Interstitial, "opened", "displayed")
        .rename(Kind::Interstitial, "closed", "show_interstitial_closed")
        .rename(Kind::Interstitial, "clicked", "show_interstitial_clicked")
        .with({Kind::Interstitial, "show_interstitial_error", "interstitial_error", Action::Closed})
        .without(Kind::Rewarded, "clicked");

// Fyber is reached through its plugin on Android and through the native library on iOS.
class Fyber : public Network {
public:
    explicit Fyber(const AdapterContext& context)
        : Network(context, {.key = "fyber",
                            .eventName = "FyberEvent",
                            .events = kEvents,
                            .builds = Builds::AndroidOnly,
                            .dumpName = "FYBER NATIVE"}) {
        // Done before the slots are offered, and only for a native build on the "itunes" target.
        // The handle is stored in frame, the same object that commands_ was built with.
        if (settings.nativeBuild && settings.targetPlatform == "itunes") {
            frame.nilopaLib = engine().plugins().load("nilopaLib");
        }
        offer(Slot::LoadInterstitial, {.withoutPlugin = commands_.sends("load_interstitial")});
        offer(Slot::ShowInterstitial, {.withoutPlugin = commands_.sends("show_interstitial")});
        offer(Slot::LoadRewarded, {.withoutPlugin = commands_.sends("load_video")});
        offer(Slot::ShowRewarded, {.instead = [this](const Hook&) { showRewarded(); }});
        offerCachedReadiness();
        // The two sides name this operation differently, load_banner for the plugin and
        // create_banner for the library, but take the same alignment and orientation.
        offer(Slot::LoadBanner, {.instead = [this](const Hook& hook) {
                  tell(plugin ? "load_banner" : "create_banner", hook.yAlign(), settings.orientation);
              }});
        offer(Slot::ShowBanner, {.withoutPlugin = commands_.sends("show_banner")});
        offer(Slot::HideBanner, {.withoutPlugin = commands_.sends("hide_banner")});
        offer(Slot::DestroyBanner,
              {.logAs = "destroy_fyber_banner", .withoutPlugin = commands_.sends("destroy_banner")});
        // The banner is destroyed at exit through the ordinary hook, which picks the plugin or the
        // library like any other call.
        hearSystemEvents([this](SystemEvent event) {
            if (event == SystemEvent::Exit) destroy_banner({});
        });
    }

private:
    // Listening begins before the ids are checked, so events are heard even when init is not sent.
    // Both ids are required: with one of them missing, nothing is reported or sent.
    void start(const InitParams& params) override {
        listen();
        if (!params.pid || !params.sid) return;
        report("init");
        tell("init", *params.pid, *params.sid);
    }

    // The flag is cleared before the command goes out, so a video is not counted as ready once it
    // has been used. If neither side is available the method leaves early and the flag stays as it
    // was.
    void showRewarded() {
        if (!plugin && !commands_.available()) return;
        rewarded_video_preloaded = false;
        tell("show_video");
    }

    // Passes the operation and its arguments on unchanged, so both sides must accept the same
    // names and the same order of arguments. Where a name differs, the caller has to choose it, as
    // the banner load does.
    template <class... Values>
    void tell(std::string_view operation, const Values&... arguments) const {
        if (plugin) {
            plugin.call(operation, arguments...);
        } else {
            commands_.send(operation, arguments...);
        }
    }

    Panel panel(const TestParams& /*params*/) override {
        return {.sections = {
                    {{"Init", starts(InitParams{.pid = kTestAppId, .sid = kTestToken})}},
                    bannerButtons({}),
                    interstitialButtons({}),
                    {{"Load rewarded", runs(load_rewarded_video)},
                     {"Show rewarded", runs(show_rewarded_video)},
                     {"Rewarded ready", asksReadiness("Rewarded ready: ")}},
                }};
    }

    NativeCommands commands_{frame, "Fyber"};
};

}  // namespace

std::unique_ptr<Adapter> makeFyber(const AdapterContext& context) {
    return std::make_unique<Fyber>(context);
}

}  // namespace kettle::ads
