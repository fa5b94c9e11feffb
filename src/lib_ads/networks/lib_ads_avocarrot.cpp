/*
 * Ties the Avocarrot plugin to the ad slots, mostly as direct plugin calls that take the hook's
 * placement id. start() ignores its parameters: it sends init with the test mode flag and then
 * begins to listen for events. Rewarded readiness can be asked directly, or through an
 * asynchronous check that stores its result in rewarded_video_preloaded.
 */
#include "lib_ads/networks/lib_ads_avocarrot.h"

#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr const char* kTestBannerId = "00000000-0000-4000-8000-000000000001";
constexpr const char* kTestInterstitialId = "00000000-0000-4000-8000-000000000002";
constexpr const char* kTestRewardedId = "00000000-0000-4000-8000-000000000003";

const EventMap kEvents = frame_events()
                             .rename(Kind::Interstitial, "opened", "displayed")
                             .without(Kind::Rewarded, "show_video_error");

}  // namespace

Avocarrot::Avocarrot(const AdapterContext& context)
    : Network(context, {.key = "avocarrot",
                        .eventName = "AvocarrotEvent",
                        .events = kEvents,
                        .builds = Builds::AndroidOnly}) {
    offer(Slot::LoadInterstitial, {.with = {Arg::Pid}});
    offer(Slot::ShowInterstitial, {.when = "is_interstitial_ready"});
    offer(Slot::LoadRewarded, {.with = {Arg::Pid}});
    offer(Slot::ShowRewarded);
    offerReadiness({.call = "is_video_ready"});
    offerBanners({Arg::Pid, Arg::YAlign, Arg::Size});
    hearSystemEvents();
}

// Returns before the answer is known. The callback later writes the flag, so until then
// rewarded_video_preloaded keeps its former value. logged() passes the value through, which lets
// one line both log and store it.
void Avocarrot::is_rewarded_video_ready_check_async() {
    plugin.invoke("is_video_loaded", Json::array(), *this, [this](const Json& loaded) {
        rewarded_video_preloaded = logged("is_rewarded_video_ready_check_native: ", json::isSet(loaded));
    });
}

void Avocarrot::start(const InitParams& /*params*/) {
    report("init");
    plugin.call("init", settings.ads_test_mode);
    listen();
}

Panel Avocarrot::panel(const TestParams& /*params*/) {
    // One hook serves both the Init button and the interstitial buttons.
    const Hook interstitial{.pid = kTestInterstitialId};
    return {.sections = {
                {{"Init", starts(interstitial)}},
                bannerButtons({.pid = kTestBannerId}),
                interstitialButtons(interstitial),
                rewardedButtons({.pid = kTestRewardedId}),
                testDeviceButtons(),
            }};
}

std::unique_ptr<Adapter> makeAvocarrot(const AdapterContext& context) {
    return std::make_unique<Avocarrot>(context);
}

}  // namespace kettle::ads
