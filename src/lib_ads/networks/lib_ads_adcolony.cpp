/*
 * Connects AdColony's plugin to the common network slots: the constructor declares which calls
 * exist and what they take, and `start` hands over the app id with the full list of zones. The
 * test mode is sent by `start`, by `notice` or from the test panel.
 */
#include "lib_ads/networks/lib_ads_adcolony.h"

#include "frame/frame.h"
#include "frame/text.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// Empty pieces are dropped, so a trailing or doubled comma adds no nameless zone.
std::vector<std::string> splitZones(const std::string& text) {
    std::vector<std::string> zones = my_split(text, ",");
    std::erase(zones, "");
    return zones;
}

}  // namespace

// There are no banner slots, so the banner rows are taken out of the common events too.
AdColony::AdColony(const AdapterContext& context)
    : Network(
          context,
          {.key = "adcolony", .eventName = "AdColonyEvent", .events = frame_events().without(Kind::Banner)}) {
    offer(Slot::LoadInterstitial, {.with = {Arg::Sid, Arg::PidIfAny}});
    offer(Slot::ShowInterstitial);
    offer(Slot::LoadRewarded, {.with = {Arg::Sid, Arg::PidIfAny}});
    offer(Slot::ShowRewarded, {.with = {Arg::Sid}});
    offerReadiness({});
    hearSystemEvents();
}

void AdColony::set_test_mode(bool on) const {
    debug("set_test_mode");
    plugin.call("set_test_mode", on);
}

void AdColony::start(const InitParams& params) {
    report("init");
    // Without a `pid`, or without zones from either source, no init is sent, though `listen` still
    // runs.
    if (params.pid && (params.sid || !params.sids.empty())) {
        if (params.sids.empty()) debug("Convert zones to table");
        // A ready list in `sids` wins over the comma-separated text in `sid`, which is split only
        // when the list is empty.
        const Json zones = params.sids.empty() ? splitZones(*params.sid) : params.sids;
        frame.utils.print_r(zones, "adcolony zones");
        if (plugin) {
            plugin.call("init", *params.pid, zones, lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request);
            // On iOS the test mode waits until the network has reported its start.
            if (settings.targetPlatform != "itunes") set_test_mode(settings.ads_test_mode);
        }
    }
    listen();
}

// Not limited to iOS: elsewhere the same mode is simply sent a second time once the start has
// succeeded.
void AdColony::notice(std::string_view type, std::string_view status) {
    if (type == "init" && status == "success") set_test_mode(settings.ads_test_mode);
}

Panel AdColony::panel(const TestParams& params) {
    return {.sections = {
                {{"Init", starts(params.init_params)}},
                interstitialButtons(params.interstitial_params) +
                    Section{{"Interstitial ready", asks("Interstitial ready: ", "is_interstitial_loaded")}},
                rewardedButtons(params.rewarded_video_params),
                {{"Test mode ON", [this] { set_test_mode(true); }},
                 {"Test mode OFF", [this] { set_test_mode(false); }}},
            }};
}

std::unique_ptr<Adapter> makeAdColony(const AdapterContext& context) {
    return std::make_unique<AdColony>(context);
}

}  // namespace kettle::ads
