#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.h"
#include "frame/logger.h"
#include "frame/settings.h"
#include "lib_ads/adapter.h"
#include "lib_ads/lib_ads_utils.h"
#include "lib_ads/networks/event_map.h"
#include "lib_ads/networks/lib_ads_settings_test.h"
#include "lib_ads/networks/panel.h"
#include "lib_ads/networks/plugin_link.h"

namespace kettle::ads {

using Kind = EventMap::Kind;
using Section = Panel::Section;

// The frame of every outside network's adapter: it loads the plugin, starts it once, turns the ad manager's
// calls into the plugin's and the plugin's events into ad events. It never throws and never retries.
//
// A network gives its Profile, offers its operations in its constructor, and writes `start` and `panel`;
// lib_ads_mytarget.cpp is a plain example. Its key then goes into the table in networks.cpp.
class Network : public Adapter, protected Owner {
public:
    enum class Builds { IosAndAndroid, AndroidOnly, All };
    // What `SetDebugMode` takes. The flag for the network's own API log starts off.
    enum class DebugMode { Flag, FlagAndApiFlag, None };

    struct Profile {
        std::string key;
        std::string_view eventName;
        EventMap events = frame_events();
        Builds builds = Builds::IosAndAndroid;
        std::string pluginName = "plugin.nilopa.lib_ads." + key;
        DebugMode debugMode = DebugMode::Flag;
        bool checksProvider = true;  // of the plugin's events
        std::string_view dumpName;   // heads the dump of each event; the key in capitals when empty
        std::string initLine = "init";
    };

protected:
    enum class Slot {
        LoadInterstitial,
        ShowInterstitial,
        LoadVideo,
        ShowVideo,
        LoadRewarded,
        ShowRewarded,
        LoadBanner,
        ShowBanner,
        HideBanner,
        DestroyBanner,
    };

    // An argument that comes from the hook. A hook that lacks a plain id is not sent at all.
    enum class Arg { Pid, Sid, Tid, PidIfAny, SidIfAny, YAlign, Size };
    using Args = std::vector<Arg>;

    // What an operation returns: nothing, whether the plugin is there, or whether the call went to it.
    enum class Returns { Nothing, PluginLoaded, Sent };

    // How one operation reaches the plugin. Left empty, it writes its name to the debug log, reports itself
    // to analytics and calls the plugin's usual operation; a rewarded show first makes sure that a video is
    // ready.
    struct Route {
        std::string_view call;  // in place of the usual operation
        Args with;
        std::string_view when;       // a question, with the same arguments, that the plugin must say yes to
        std::string_view otherwise;  // the debug line when nothing is ready, also for want of the plugin
        std::string_view lacking;    // the debug line when the plugin lacks the operation
        std::string_view logAs;
        std::optional<std::string_view> reportAs;
        // Whether a hook without its ids is reported all the same. Shows usually are, loads are not.
        std::optional<bool> reportsAlways;
        Returns returns = Returns::Nothing;
        // These two may answer for themselves.
        Operation withoutPlugin;
        Operation instead;  // of calling the plugin, whether there is one or not
    };

    struct Readiness {
        std::string_view call = "is_video_loaded";
        Args with;
        bool logsName = true;
        std::function<bool()> instead;
    };

    Network(const AdapterContext& context, Profile profile);

    void offer(Slot slot) { offer(slot, {}); }
    void offer(Slot slot, Route route);
    // Whether an operation that the plugin lacks writes "… not implemented" to the debug log.
    enum class Missing { Silent, Logged };
    // The banner's load, with `with`, its show and its hide.
    void offerBanners(Args with, Missing missing = Missing::Silent);
    void offerReadiness(Readiness readiness);
    // For a plugin that cannot be asked: the answer follows its events.
    void offerCachedReadiness();
    // Writes each to the debug log first.
    void hearSystemEvents(std::function<void(SystemEvent)> handler = {});

    // The first `init`. It reports "init", hands the ids to the plugin and calls `listen`.
    virtual void start(const InitParams& params) = 0;
    // Lets the next `init` try again.
    void postponeStart() { initialized_ = false; }
    // Starts that several networks share. The first reports "init" and hands the `pid` to the plugin's
    // "init", or waits for the next `init` without one. The second hands the `pid` and `sid` to it, and
    // reports it, only when there are both. Both listen whenever they get so far.
    void startWithPid(const InitParams& params);
    void startWithPidAndSid(const InitParams& params);
    void listen();

    // Sees each of the plugin's events before it is mapped.
    virtual void notice(std::string_view /*type*/, std::string_view /*status*/) {}
    void dump(const Json& event) const;
    void map(std::string_view type, std::string_view status, const Json& event);
    // An answer of the adapter's own.
    void answer(Kind kind, Action action, bool success) const;
    void report(std::string_view action) const;
    // Writes the label and the answer to the debug log, and hands the answer on.
    bool logged(std::string_view label, bool answer) const;  // NOLINT(modernize-use-nodiscard)

    virtual Panel panel(const TestParams& params) = 0;
    // Actions for its buttons.
    Callback starts(InitParams params = {});
    Callback starts(const Hook& hook) { return starts(InitParams::of(hook)); }
    static Callback runs(const Operation& operation, Hook hook = {});
    // `arguments` is an array.
    [[nodiscard]] Callback calls(std::string_view operation, Json arguments = Json::array()) const;
    [[nodiscard]] Callback asks(std::string_view label, std::string_view question,
                                Json arguments = Json::array()) const;
    [[nodiscard]] Callback asksReadiness(std::optional<std::string_view> label, Hook hook = {}) const;
    // Sections that many panels have.
    [[nodiscard]] Section bannerButtons(const Hook& hook) const;
    [[nodiscard]] Section interstitialButtons(const Hook& hook, const std::string& suffix = "") const;
    [[nodiscard]] Section rewardedButtons(const Hook& hook, const std::string& suffix = "") const;
    [[nodiscard]] Section testDeviceButtons() const;
    // Sends an "info_event" for whoever watches the panel.
    void inform(std::string_view field, Json value) const;

    Frame& frame;
    const Settings& settings;
    const AdUtils& lib_ads_utils;
    const Profile profile;
    const Logger debug;
    const PluginLink plugin;
    bool rewarded_video_preloaded = false;

private:
    struct SlotRule;

    static const SlotRule& ruleOf(Slot slot);
    enum class Outcome { Sent, NotReady, Lacking };

    static std::optional<Json> argumentsFrom(const Hook& hook, const Args& args);
    Operation::Answer run(const SlotRule& rule, const Route& route, const Hook& hook);
    Outcome send(const SlotRule& rule, const Route& route, const Hook& hook, const Json& arguments);
    void on_adsRequest(const Json& event);

    bool initialized_ = false;
};

}  // namespace kettle::ads
