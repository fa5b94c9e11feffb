/*
 * Connects the Huawei ads plugin to the interstitial and rewarded slots. The loads pass through
 * methods of their own, which send either the hook's placement or a test slot, depending on a
 * setting. Interstitial test loads alternate between two slots by means of a stored index, while
 * rewarded ones use a single slot. start() passes the consent values to the plugin and then
 * listens for events.
 */
#include <array>

#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr std::array<std::string_view, 2> kInterstitialTestSlots{"madeupimage001", "madeupvideo002"};
constexpr std::string_view kRewardedTestSlot = "madeupreward03";

// Banners are dropped from the shared table, and the aborted video entry gives way to
// kRewardedCancelled.
const EventMap kEvents = frame_events()
                             .rename(Kind::Interstitial, "opened", "displayed")
                             .without(Kind::Banner)
                             .without(Kind::Rewarded, "show_video_aborted")
                             .with(kRewardedCancelled);

// Huawei Ads; a setting sends its loads to test slots in place of the hooks' own.
class Huawei : public Network {
public:
    explicit Huawei(const AdapterContext& context)
        : Network(context, {.key = "huawei",
                            .eventName = "HuaweiAdsEvent",
                            .events = kEvents,
                            .builds = Builds::AndroidOnly,
                            .pluginName = "plugin.nilopa.huawei.ads"}) {
        // The route names Arg::Pid because loadInterstitial() dereferences hook.pid without a
        // check of its own. The rewarded load follows the same rule.
        offer(Slot::LoadInterstitial,
              {.with = {Arg::Pid}, .instead = [this](const Hook& hook) { loadInterstitial(hook); }});
        offer(Slot::ShowInterstitial,
              {.when = "is_interstitial_loaded", .otherwise = "interstitial not ready"});
        offer(Slot::LoadRewarded,
              {.with = {Arg::Pid}, .instead = [this](const Hook& hook) { loadRewarded(hook); }});
        offer(Slot::ShowRewarded, {.otherwise = "rewarded not ready"});
        offerReadiness({});
    }

private:
    void start(const InitParams& /*params*/) override {
        report("init");
        plugin.call("init", lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request);
        listen();
    }

    void loadInterstitial(const Hook& hook) {
        // The index runs from 1 to the number of slots, and 0 means that none has been used. With
        // two slots it goes 0, 1, 2, 1, 2: from 0 it becomes 1 + 0 % 2 = 1, from 1 it becomes 1 +
        // 1 % 2 = 2, and from 2 it becomes 1 + 2 % 2 = 1. It must advance before the lookup below,
        // since at(0 - 1) would throw.
        if (usesTestSlots()) test_pid_index_ = 1 + test_pid_index_ % kInterstitialTestSlots.size();
        plugin.call("load_interstitial",
                    usesTestSlots() ? warnedOf("interstitial", kInterstitialTestSlots.at(test_pid_index_ - 1))
                                    : *hook.pid);
    }

    void loadRewarded(const Hook& hook) const {
        plugin.call("load_video",
                    usesTestSlots() ? warnedOf("rewarded video", kRewardedTestSlot) : *hook.pid);
    }

    // Without a plugin this is false whatever the setting says, so the index does not move for
    // loads that cannot happen.
    [[nodiscard]] bool usesTestSlots() const { return plugin && settings.huawei_ads_test_ids; }

    // Logs the warning and gives the slot back as an owned string, so that it can stand beside
    // *hook.pid in the conditional expressions of the loads.
    [[nodiscard]] std::string warnedOf(const std::string& kind, std::string_view slot) const {
        debug("Warning: using test id for " + kind + " - " + std::string(slot));
        return std::string(slot);
    }

    // The rating is captured by value, because the button's action runs long after the argument is
    // gone.
    [[nodiscard]] Panel::Button ratingButton(const std::string& rating) const {
        return {"Set Content " + rating, [this, rating] {
                    debug("Set ad content rating: " + rating);
                    plugin.call("set_content_rating", rating);
                }};
    }

    Panel panel(const TestParams& params) override {
        const auto interstitialReady = [this] {
            inform("interstitial_ready",
                   logged("interstitial ready: ", plugin.ask("is_interstitial_loaded")));
        };
        // Clearing is the same plugin operation as setting, called without a rating.
        const auto clearRating = [this] {
            debug("Set ad content rating: UNKNOWN");
            plugin.call("set_content_rating");
        };
        Section ratings{ratingButton("W"),
                        ratingButton("PI"),
                        ratingButton("J"),
                        ratingButton("A"),
                        {"Clear Content Rating", clearRating}};
        // The rating buttons are built as a separate section so that the first one can be given
        // its extra gap here, before the section goes into the panel.
        ratings.front().rowsAbove = 0.5F;
        return {
            .firstButtonY = 0,
            .rowsBetweenSections = 0.5F,
            .sections = {
                {{"Init", starts()}},
                {{"Load interstitial image", runs(load_interstitial, params.interstitial_params_i)},
                 {"Load interstitial video", runs(load_interstitial, params.interstitial_params_v)},
                 {"Show interstitial", runs(show_interstitial)},
                 {"is Interstitial Ready", interstitialReady}},
                {{"Load Rewarded", runs(load_rewarded_video, params.rewarded_video_params)},
                 {"Show Rewarded", runs(show_rewarded_video)},
                 {"is Rewarded Ready", [this] { inform("rewarded_ready", is_rewarded_video_ready({})); }}},
                ratings,
            }};
    }

    std::size_t test_pid_index_ = 0;  // of the slot used last, from 1
};

}  // namespace

std::unique_ptr<Adapter> makeHuawei(const AdapterContext& context) {
    return std::make_unique<Huawei>(context);
}

}  // namespace kettle::ads
