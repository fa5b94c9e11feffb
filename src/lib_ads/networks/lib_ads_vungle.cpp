#include <map>

#include "frame/frame.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr Duration kCheckDelay = 15s;
// The plugin's numbers for the user's consent.
constexpr int kConsentGiven = 1;
constexpr int kConsentRefused = 4;

// Vungle may leave a load unanswered on iOS, so there the adapter asks after a while and answers for it.
class Vungle : public Network {
public:
    explicit Vungle(const AdapterContext& context)
        : Network(
              context,
              {.key = "vungle", .eventName = "VungleEvent", .events = frame_events().without(Kind::Banner)}) {
        offer(Slot::LoadInterstitial, checkedLoad(Kind::Interstitial, "load_interstitial"));
        offer(Slot::ShowInterstitial, {.with = {Arg::Sid}});
        offer(Slot::LoadRewarded, checkedLoad(Kind::Rewarded, "load_video"));
        offer(Slot::ShowRewarded, {.with = {Arg::Sid}});
        offerReadiness({.with = {Arg::Sid}});
        hearSystemEvents([this](SystemEvent event) {
            if (event != SystemEvent::Exit) return;
            debug("cancel all check timers");
            cancelTimers();
        });
    }

private:
    void start(const InitParams& params) override {
        report("init");
        const Json placements = params.sids.empty() && params.sid ? std::vector{*params.sid} : params.sids;
        frame.utils.print_r(placements, "vungle placements");
        if (params.pid && !placements.empty()) {
            plugin.call("init", *params.pid, placements, lib_ads_utils.gdpr_consent,
                        lib_ads_utils.gdpr_request,
                        params.restrict_device_id.value_or(AdUtils::vungle_restrict_device_id), true);
        }
        listen();
    }

    Route checkedLoad(Kind kind, std::string_view operation) {
        const auto load = [this, kind, operation](const Hook& hook) {
            if (plugin && settings.targetPlatform == "itunes") set_loaded_check_timer(true, kind, *hook.sid);
            plugin.call(operation, *hook.sid);
        };
        return {.with = {Arg::Sid}, .reportsAlways = true, .instead = load};
    }

    void notice(std::string_view type, std::string_view status) override {
        const EventMap::Row* row = profile.events.find(EventMap::kindOf(type), status);
        if (row != nullptr && row->action == Action::Preload) set_loaded_check_timer(false, row->kind);
    }

    void set_loaded_check_timer(bool on, Kind kind, const std::string& placement = "") {
        const std::string type(EventMap::typeOf(kind));
        Timer& check = checks_[kind];
        if (check) debug("cancel timer " + type);
        check.cancel();
        if (!on) return;
        debug("start timer " + type + " " + placement);
        check = after(kCheckDelay, [this, kind, placement] {
            const char* question = kind == Kind::Rewarded ? "is_video_loaded" : "is_interstitial_loaded";
            answer(kind, Action::Preload, plugin.ask(question, placement));
        });
    }

    Callback startsRestricted(InitParams params, bool restricted) {
        params.restrict_device_id = restricted;
        return starts(std::move(params));
    }

    [[nodiscard]] Section consentButtons() const {
        const auto given = std::make_shared<bool>(false);
        const auto toggle = [this, given] {
            *given = plugin.call("get_gdpr_status") != kConsentGiven;
            plugin.call("set_gdpr_status", *given ? kConsentGiven : kConsentRefused);
        };
        return {
            {.label = "Get GDPR Status",
             .action = [this] { debug("GDPR status: " + json::textForm(plugin.call("get_gdpr_status"))); },
             .present = plugin.offers("get_gdpr_status")},
            {.label = "GDPR Status Toggle",
             .action = toggle,
             .present = plugin.offers("set_gdpr_status"),
             .relabel = [given] { return *given ? "Set GDPR Consent to 0" : "Set GDPR Consent to 1"; }}};
    }

    Panel panel(const TestParams& params) override {
        const Hook& interstitial = params.interstitial_params;
        const Panel::Button logging{
            .label = "Logging toggle",
            .action = [this] { plugin.call("SetSDKLogging", logging_enabled_ = !logging_enabled_); },
            .present = plugin.offers("SetSDKLogging"),
            .relabel = [this] { return logging_enabled_ ? "Turn SDK logging OFF" : "Turn SDK logging ON"; }};
        return {.firstButtonY = 0,
                .sections = {
                    {{"Init", startsRestricted(params.init_params, false)},
                     {"Init - restrict ID", startsRestricted(params.init_params, true)}},
                    interstitialButtons(interstitial) +
                        Section{{"Interstitial ready", asks("interstitial ready: ", "is_interstitial_loaded",
                                                            Json::array({orNull(interstitial.sid)}))}},
                    rewardedButtons(params.rewarded_video_params),
                    {logging},
                    consentButtons(),
                }};
    }

    std::map<Kind, Timer> checks_;
    bool logging_enabled_ = false;
};

}  // namespace

std::unique_ptr<Adapter> makeVungle(const AdapterContext& context) {
    return std::make_unique<Vungle>(context);
}

}  // namespace kettle::ads
