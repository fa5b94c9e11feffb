/*
 * Holds the ad network adapters to a table of what they must send. A contract gives the exact text
 * for a network's init and operations, the status words it understands and the layout of its
 * button panel; the parameterised tests load the adapter, drive it and compare. In these texts
 * square brackets are a report, a name with parentheses is a plugin call and angle brackets are an
 * ad event. sent() returns what has gathered since its last reading, so the order of emitting,
 * forgetting and reading matters in each test.
 */
#include <algorithm>
#include <cctype>
#include <map>

#include "engine/io/bus.h"
#include "frame/text.h"
#include "network_test.h"

namespace kettle::test {
namespace {

using ads::Adapter;
using testing::HasSubstr;
using testing::Not;

// What an operation sends for a hook with the ids P, S and T, and for one without ids when that differs.
struct Sends {
    // Compared whole, so the order of calls and arguments is fixed: "[interstitial_load]
    // load_interstitial(S,P)" is one report, then one plugin call with S ahead of P. An empty text
    // for a listed operation, as for ironsource's banners, says that the operation exists and
    // sends nothing.
    std::string full;
    // Absent means the same as full; an empty string means that nothing at all is sent.
    // chartboost's load leaves it out because load() takes no ids, while admob's load gives ""
    // because it stays silent without P.
    std::optional<std::string> bare;
};

// All that the tests know about one network. A new entry in the table is enough to run all of them
// for it.
struct Contract {
    // Chooses the adapter to load, names the test case and finds the network's own button words.
    std::string key;
    // The bus event under which the plugin's statuses reach the adapter.
    std::string event;
    // Empty for a network with none of these, such as huawei, which must then stay unloaded on the
    // itunes build.
    std::string
        traits;  // "ios": has a plugin there; "system": hears system events; "retries": an init without ids
    // Here the bare text belongs to a first call without ids. With retries, a later call with ids
    // must still give the full text; otherwise it must give nothing.
    Sends init;
    // Keyed by the names in kOperations. Leaving a name out is a claim too: the adapter must then
    // have no such operation.
    std::map<std::string, Sends> operations;
    // By type: the statuses that mean something, as "word" or "word=meaning".
    std::map<std::string, std::string> statuses;
    // Labels in order, with a mark for the distance to the next button: comma 25, semicolon 37.5,
    // bar 50, double bar 75.
    std::string buttons;

    // Looks for the text anywhere in the list, so a trait's name must not be contained in
    // another's: one called "io" would be found in "ios".
    [[nodiscard]] bool has(std::string_view trait) const { return traits.find(trait) != std::string::npos; }
};

// Found by googletest through the namespace of Contract; without it a failing case would be
// printed as raw bytes.
void PrintTo(const Contract& contract, std::ostream* out) {
    *out << contract.key;
}

// Pointers to members let the tests call an operation by its name in the contracts.
// PassesEachOperationOn also walks this map to find operations that an adapter has but its
// contract does not list, so one missing here goes unnoticed.
const std::map<std::string, Adapter::Operation Adapter::*> kOperations{
    {"load", &Adapter::load_interstitial},
    {"show", &Adapter::show_interstitial},
    {"load video", &Adapter::load_video},
    {"show video", &Adapter::show_video},
    {"load reward", &Adapter::load_rewarded_video},
    {"show reward", &Adapter::show_rewarded_video},
    {"load banner", &Adapter::load_banner},
    {"show banner", &Adapter::show_banner},
    {"hide banner", &Adapter::hide_banner},
    {"destroy banner", &Adapter::destroy_banner},
    {"load panel", &Adapter::load_panel}};

// clang-format off
const std::map<std::string, std::map<std::string, std::string>> kMeanings{
    {"interstitial", {{"loaded", "[interstitial_loaded] <interstitial:preload=true>"},
                      {"noads", "[interstitial_noads] <interstitial:preload=false+why>"},
                      {"noinfo", "[interstitial_noads] <interstitial:preload=false>"},
                      {"displayed", "[interstitial_displayed] <interstitial:displayed>"},
                      {"closed", "[interstitial_closed] <interstitial:closed>"},
                      {"error", "[interstitial_error] <interstitial:closed>"},
                      {"clicked", "[interstitial_clicked]"}}},
    {"banner", {{"loaded", "[banner_loaded] <banner:show=true>"}, {"noads", "[banner_noads] <banner:show=false>"},
                {"clicked", "[banner_clicked]"}}},
    {"rewardedVideo", {{"loaded", "[rewarded_loaded] <video:preload=true>"},
                       {"noads", "[rewarded_noads] <video:preload=false>"},
                       {"show_video_started", "[rewarded_displayed] <video:displayed>"},
                       {"show_video_finished", "[rewarded_finished] <video:playback_ended=true>"},
                       {"show_video_error", "[rewarded_error] <video:playback_ended=false>"},
                       {"show_video_aborted", "[rewarded_aborted] <video:playback_ended=false>"},
                       {"show_video_cancelled", "[rewarded_cancelled] <video:playback_ended=false>"},
                       {"closed", "[rewarded_closed] <video:closed>"}, {"clicked", "[rewarded_clicked]"}}},
    {"native_ad", {{"loaded", "<native_ad:preload=true>"}, {"noads", "<native_ad:preload=false+why>"},
                   {"opened", "<native_ad:displayed>"}, {"closed", "<native_ad:closed>"}}},
    {"panelView", {{"loaded", "[panel_loaded] <panel:preload=true>"}, {"failed", "[panel_noads] <panel:preload=false>"},
                   {"displayed", "[panel_displayed] <panel:displayed>"}, {"closed", "[panel_closed] <panel:closed>"}}}};

// Each of these is emitted under each type, whether the network knows it or not. A word on the
// left side of a contract's statuses has to be in this list, or its meaning is never tried.
const std::vector<std::string> kStatuses{
    "loaded", "noads", "failed", "opened", "displayed", "closed", "finished", "clicked", "reward",
    "show_interstitial_closed", "show_interstitial_error", "show_interstitial_clicked", "show_video_started",
    "show_video_finished", "show_video_error", "show_video_aborted", "show_video_cancelled"};

using Words = std::pair<const std::string, std::string>;
// The network's word opened means a display here, and the word displayed itself must then have no
// effect.
const Words kOpens{"interstitial", "loaded noads opened=displayed closed clicked"};
// For networks that say displayed themselves; here it is opened that must do nothing.
const Words kDisplays{"interstitial", "loaded noads displayed closed clicked"};
const Words kBanner{"banner", "loaded noads clicked"};
// Adds further words to the four that are common to all callers. Words left out are forbidden:
// kRewarded has no closed, so a closed for a rewarded video must send nothing there.
Words rewarded(const std::string& more) {
    return {"rewardedVideo", "loaded noads show_video_started show_video_finished " + more};
}
// Built at start-up by calling rewarded(), so it must stay above kContracts, which copies it: such
// values are set in the order in which they are written.
const Words kRewarded = rewarded("show_video_error show_video_aborted clicked");

using Operation = std::pair<const std::string, Sends>;
// Shows without asking first, so the check with an unready plugin is skipped for it.
const Operation kPlainShow{"show", {"[interstitial_show] show_interstitial()"}};
// PassesEachOperationOn looks for the query right behind the report. With an unready plugin the
// text must end there: "[interstitial_show] is_interstitial_loaded()".
const Operation kAskedShow{"show", {"[interstitial_show] is_interstitial_loaded() show_interstitial()"}};
const Operation kPlainReward{"show reward", {"[rewarded_show] show_video()"}};
const Operation kAskedReward{"show reward", {"[rewarded_show] is_video_loaded() show_video()"}};
// These banner calls carry no report, so without a plugin they are expected to send nothing at
// all.
const Operation kShowBanner{"show banner", {"show_banner()"}};
const Operation kHideBanner{"hide banner", {"hide_banner()"}};
const Operation kDestroyBanner{"destroy banner", {"destroy_banner()"}};

// Shared pieces of the layout texts. The commas put the buttons within a piece 25 apart; the
// contract adds the marks around it.
const std::string kInterstitialButtons = "Load interstitial,Show interstitial";
const std::string kRewardedButtons = "Load Rewarded,Show Rewarded,Rewarded Ready";
const std::string kDeviceButtons = "Set Test Devices,List Test Devices,Clear Test Devices";
// [DEVICES] stands for the list of test devices, which initialize() puts in place of the actual
// one. admob sends this set-up with and without ids; without them only the init call in front of
// it is dropped.
const std::string kAdMobSetUp = "set_test_devices([DEVICES]) set_test_mode(false) set_auto_banner_sticker(true,2) get_auto_banner_sticker()";

// Networks use the ids differently: admob starts with S and loads with P, inmobi loads and shows
// by P, and mobvista's rewarded show passes T before S. superawesome and unityads report their
// plain videos as interstitial_load and interstitial_show. appodeal has no statuses, so each word
// must leave it silent; it answers a load with an event of its own after asking is_loaded.
const std::vector<Contract> kContracts{
    {"adcolony", "AdColonyEvent", "ios system", {"[init] init(P,[S],false,true) set_test_mode(false)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(S,P)", ""}}, kPlainShow,
      {"load reward", {"[rewarded_load] load_video(S,P)", ""}},
      {"show reward", {"[rewarded_show] is_video_loaded() show_video(S)", "[rewarded_show]"}}},
     {kOpens, kRewarded},
     "Init|" + kInterstitialButtons + ",Interstitial ready|" + kRewardedButtons + "|Test mode ON,Test mode OFF"},
    {"admob", "AdmobEvent", "ios system", {"[init] init(S,false,true,false) " + kAdMobSetUp, "[init] " + kAdMobSetUp},
     {{"load", {"[interstitial_load] load_interstitial(P)", ""}}, kAskedShow,
      {"load reward", {"[rewarded_load] load_video(P)", ""}}, kAskedReward,
      {"load banner", {"[banner_load] load_banner(P,false,true,false,top,portrait,BANNER,320.0,50.0,0)", ""}},
      kShowBanner, kHideBanner, kDestroyBanner},
     {kOpens, kBanner, kRewarded, {"native_ad", "loaded noads opened closed"}},
     "Init|Show banner top,Show banner bot,Show banner (BANNER),Show banner (LARGE_BANNER),Show banner (MEDIUM_RECTANGLE),"
     "Show banner (FULL_BANNER),Show banner (LEADERBOARD),Show banner (SMART_BANNER),Show banner (CUSTOM),Show banner (FLUID),"
     "Show banner (CALCULATED)|Hide banner,Destroy banner,Banner info,Banner sticker: ON|" + kInterstitialButtons +
     ",Interstitial ready|" + kRewardedButtons + "|" + kDeviceButtons + "|Ad Inspector"},
    {"applovin", "ApplovinEvent", "ios", {"[init] init(false,true) set_test_mode(false)"},
     {{"load", {"[interstitial_load] load_interstitial(S)", "[interstitial_load] load_interstitial(null)"}},
      {"show", {"[interstitial_show] show_interstitial(S)", "[interstitial_show] show_interstitial(null)"}},
      {"load reward", {"[rewarded_load] load_video(S)", "[rewarded_load] load_video(null)"}},
      {"show reward", {"[rewarded_show] is_video_loaded(S) show_video(S)", "[rewarded_show] is_video_loaded(null) show_video(null)"}}},
     {kDisplays, rewarded("show_video_error show_video_cancelled clicked")},
     "Init|" + kInterstitialButtons + ",is Interstitial Ready,Load interstitial NO zone|"
     "Load Rewarded,Show Rewarded,is Rewarded Ready,Load Rewarded NO zone"},
    {"appodeal", "AppodealEvent", "ios", {"[init] init({app_key:P,auto_cache:true,test_mode:false})", ""},
     {{"load", {"[interstitial_load] is_loaded(interstitial) <interstitial:preload=true>"}},
      {"show", {"[interstitial_show] is_loaded(interstitial) show(interstitial)"}},
      {"load reward", {"[rewarded_load] is_loaded(rewardedVideo) <video:preload=true>"}},
      {"show reward", {"[rewarded_show] is_loaded(rewardedVideo) show(rewardedVideo)"}},
      {"load banner", {"[banner_load] is_loaded(banner,top) is_loaded(banner,top) show(banner,top) <banner:show=true>"}},
      {"show banner", {"is_loaded(banner,top) show(banner,top)"}}, {"hide banner", {"hide(banner)"}}},
     {},
     "Init|Load banner,Show banner,Hide banner,Banner ready|" + kInterstitialButtons +
     ",Interstitial ready|Load rewarded,Show rewarded,Rewarded ready"},
    {"avocarrot", "AvocarrotEvent", "system", {"[init] init(false)"},
     {{"load", {"[interstitial_load] load_interstitial(P)", ""}},
      {"show", {"[interstitial_show] is_interstitial_ready() show_interstitial()"}},
      {"load reward", {"[rewarded_load] load_video(P)", ""}}, {"show reward", {"[rewarded_show] is_video_ready() show_video()"}},
      {"load banner", {"[banner_load] load_banner(P,top,small)", ""}}, kShowBanner, kHideBanner},
     {kDisplays, kBanner, rewarded("show_video_aborted clicked")},
     "Init|Show banner,Hide banner|" + kInterstitialButtons + "|" + kRewardedButtons + "|" + kDeviceButtons},
    {"chartboost", "ChartboostEvent", "ios system", {"[init] init(P,S)", ""},
     {{"load", {"[interstitial_load] load()"}}, {"show", {"[interstitial_show] isLoaded() show()"}},
      {"load reward", {"[rewarded_load] load_video()"}}, kAskedReward},
     {{"interstitial", "loaded noads=noinfo opened=displayed closed clicked"}, kRewarded},
     "Init|" + kInterstitialButtons + "|" + kRewardedButtons + "|SDK logging"},
    {"fyber", "FyberEvent", "system", {"[init] init(P,S)", ""},
     {{"load", {"[interstitial_load] load_interstitial()"}}, kPlainShow, {"load reward", {"[rewarded_load] load_video()"}},
      kPlainReward, {"load banner", {"[banner_load] load_banner(top,portrait)"}}, kShowBanner, kHideBanner, kDestroyBanner},
     {{"interstitial", "loaded noads displayed show_interstitial_closed=closed show_interstitial_error=error show_interstitial_clicked=clicked"},
      kBanner, rewarded("show_video_error show_video_aborted")},
     "Init|Show banner,Hide banner|" + kInterstitialButtons + "|Load rewarded,Show rewarded,Rewarded ready"},
    {"huawei", "HuaweiAdsEvent", "", {"[init] init(false,true)"},
     {{"load", {"[interstitial_load] load_interstitial(P)", ""}}, kAskedShow,
      {"load reward", {"[rewarded_load] load_video(P)", ""}}, kAskedReward},
     {kDisplays, rewarded("show_video_error show_video_cancelled clicked")},
     "Init;Load interstitial image,Load interstitial video,Show interstitial,is Interstitial Ready;Load Rewarded,Show Rewarded,"
     "is Rewarded Ready|Set Content W,Set Content PI,Set Content J,Set Content A,Clear Content Rating"},
    {"inmobi", "InMobiEvent", "ios system", {"[init] init(ACCOUNT,false,1,true)"},
     {{"load", {"[interstitial_load] load_interstitial(P)", ""}}, {"show", {"[interstitial_show] show_interstitial(P)", "[interstitial_show]"}},
      {"load reward", {"[rewarded_load] load_video(P)", ""}},
      {"show reward", {"[rewarded_show] is_video_loaded(P) show_video(P)", "[rewarded_show]"}},
      {"load banner", {"[banner_load] load_banner(P,top)", ""}}, kShowBanner, kHideBanner},
     {kOpens, kBanner, kRewarded},
     "Init|" + kInterstitialButtons + ",Interstitial ready|Load interstitial 2,Show interstitial 2,Interstitial ready 2|" +
     kRewardedButtons + "|Load Rewarded 2,Show Rewarded 2,Rewarded Ready 2"},
    {"ironsource", "IronsourceEvent", "ios system retries",
     {"[init] set_banners_enabled(false) init(P,false,true,false,true,true,false) set_auto_banner_sticker(true,2) get_auto_banner_sticker()", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(S)", "[interstitial_load] load_interstitial(null)"}},
      {"show", {"[interstitial_show] is_interstitial_loaded(S) show_interstitial(S)",
                "[interstitial_show] is_interstitial_loaded(null) show_interstitial(null)"}},
      {"load reward", {"[rewarded_load] load_video(S)", "[rewarded_load] load_video(null)"}},
      {"show reward", {"[rewarded_show] is_video_loaded(S) show_video(S)", "[rewarded_show] is_video_loaded(null) show_video(null)"}},
      {"load banner", {}}, {"show banner", {}}, {"hide banner", {}}, {"destroy banner", {}}},
     {kOpens, kBanner,
      {"rewardedVideo", "loaded noads opened=show_video_started show_video_finished show_video_error show_video_aborted closed clicked"}},
     "Init|" + kInterstitialButtons + ",Interstitial Ready|" + kRewardedButtons + "|Check integration|Int Load: high,Int Show: high,"
     "Int Ready: high|Int Load: low,Int Show: low,Int Ready: low||RV Load: main,RV Show: main,RV Ready: main"},
    {"kidoz", "KidozEvent", "ios", {"[init] init(P,S)", ""},
     {{"load", {"[interstitial_load] load_interstitial()"}}, kPlainShow, {"load reward", {"[rewarded_load] load_video()"}}, kAskedReward},
     {{"interstitial", "loaded failed=noinfo displayed closed"}, {"banner", "loaded failed=noads"},
      {"rewardedVideo", "loaded failed=noads displayed=show_video_started reward=show_video_finished closed"},
      {"panelView", "loaded failed displayed closed"}},
     "Kidoz Init;" + kInterstitialButtons + ",Interstitial ready;Load Rewarded,Show Rewarded,is Rewarded Ready"},
    {"mobvista", "MobvistaEvent", "ios system", {"[init] init(P,KEY,false,true)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(S)", ""}}, kPlainShow,
      {"load video", {"[video_load] load_skippable_video(S)", ""}}, {"show video", {"[video_show] show_skippable_video()"}},
      {"load reward", {"[rewarded_load] load_video(S)", ""}},
      {"show reward", {"[rewarded_show] is_video_loaded(S) show_video(T,S)", "[rewarded_show]"}}},
     {kOpens, kRewarded},
     "Init|" + kInterstitialButtons + ",Interstitial Ready|Load Video,Show Video,Video Ready|" + kRewardedButtons},
    {"mytarget", "MyTargetEvent", "ios system", {"[init] init(false,true)"},
     {{"load", {"[interstitial_load] load_interstitial(S)", ""}}, kPlainShow, {"load reward", {"[rewarded_load] load_video(S)", ""}},
      kPlainReward, {"load banner", {"[banner_load] load_banner(S,top)", ""}}, kShowBanner, kHideBanner},
     {kOpens, kBanner, kRewarded},
     "Init|Show banner,Hide banner|" + kInterstitialButtons + "|" + kRewardedButtons},
    {"onemobile", "OnemobileEvent", "system retries", {"[init] init(P)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(P,S)", ""}}, kPlainShow,
      {"load banner", {"[banner_load] load_banner(P,S,top,small)", ""}}, kShowBanner, kHideBanner},
     {kOpens, kBanner},
     "Init|Show banner,Hide banner|" + kInterstitialButtons},
    {"smaato", "SmaatoEvent", "system retries", {"[init] init(P)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(P,S)", ""}}, kPlainShow,
      {"load video", {"[video_load] load_skippable_video(P,S)", ""}}, {"show video", {"[video_show] show_skippable_video()"}},
      {"load reward", {"[rewarded_load] load_video(P,S)", ""}}, kPlainReward,
      {"load banner", {"[banner_load] load_banner(P,S,top,small)", ""}}, kShowBanner, kHideBanner},
     {kOpens, kBanner, kRewarded},
     "Init|Show banner,Hide banner|" + kInterstitialButtons + "|Load video,Show video|" + kRewardedButtons},
    {"startapp", "StartAppEvent", "system", {"[init] init(P)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial()"}}, kPlainShow, {"load reward", {"[rewarded_load] load_video()"}},
      kAskedReward, {"load banner", {"[banner_load] load_banner(top)"}}, kShowBanner, kHideBanner},
     {kOpens, kBanner, kRewarded},
     "Init|Show banner,Hide banner|" + kInterstitialButtons + ",Interstitial ready|" + kRewardedButtons},
    {"superawesome", "SuperawesomeEvent", "ios", {"[init] init() set_test_mode(false)"},
     {{"load", {"[interstitial_load] load_interstitial(P)", ""}}, {"show", {"[interstitial_show] show_interstitial(P)", ""}},
      {"load video", {"[interstitial_load] load_skippable_video(P)", ""}}, {"show video", {"[interstitial_show] show_skippable_video(P)", ""}},
      {"load reward", {"[rewarded_load] load_video(P)", ""}}, {"show reward", {"[rewarded_show] is_video_loaded(P) show_video(P)", ""}}},
     {kDisplays, rewarded("show_video_error closed clicked")},
     "Init|" + kInterstitialButtons + ",Interstitial ready|Load video,Show video,Video ready|Load rewarded,Show rewarded,Rewarded ready|"
     "Parental gate on,Parental gate off|Test mode on,Test mode off|Check webview,Enable webview chk"},
    {"unityads", "UnityAdsEvent", "ios retries", {"[init] init(P,false,false,true)", ""},
     {{"load video", {"[interstitial_load] load_skippable_video(S)", "[interstitial_load]"}},
      {"show video", {"[interstitial_show] is_skippable_video_loaded(S) show_skippable_video(S)", "[interstitial_show]"}},
      {"load reward", {"[rewarded_load] load_video(S)", "[rewarded_load]"}},
      {"show reward", {"[rewarded_show] is_video_loaded(S) show_video(S)", "[rewarded_show]"}}},
     {{"interstitial", "loaded noads=noinfo displayed finished=closed"}, rewarded("show_video_aborted")},
     "Init|Load video,Show video,is Video Ready|Load Rewarded,Show Rewarded,is Rewarded Ready|Enable API debug"},
    {"vungle", "VungleEvent", "ios system", {"[init] init(P,[S],false,true,true,true)", "[init]"},
     {{"load", {"[interstitial_load] load_interstitial(S)", "[interstitial_load]"}},
      {"show", {"[interstitial_show] show_interstitial(S)", "[interstitial_show]"}},
      {"load reward", {"[rewarded_load] load_video(S)", "[rewarded_load]"}},
      {"show reward", {"[rewarded_show] is_video_loaded(S) show_video(S)", "[rewarded_show]"}}},
     {kOpens, kRewarded},
     "Init,Init - restrict ID|" + kInterstitialButtons + ",Interstitial ready|" + kRewardedButtons +
     "|Logging toggle|Get GDPR Status,GDPR Status Toggle"},
};
// clang-format on

// What a panel's button calls, by the start of its label: an operation of the plugin, or the line that the
// adapter writes when it answers itself.
const std::vector<std::pair<std::string, std::string>> kButtonOperations{
    {"init - restrict", "): init\n"},
    {"init", "init"},
    {"kidoz init", "init"},
    {"load interstitial", "load_interstitial"},
    {"int load", "load_interstitial"},
    {"show interstitial", "show_interstitial"},
    {"int show", "show_interstitial"},
    {"interstitial ready", "is_interstitial_loaded"},
    {"is interstitial ready", "is_interstitial_loaded"},
    {"int ready", "is_interstitial_loaded"},
    {"load rewarded", "load_video"},
    {"rv load", "load_video"},
    {"show rewarded", "show_video"},
    {"rv show", "show_video"},
    {"rewarded ready", "is_video_loaded"},
    {"is rewarded ready", "is_video_loaded"},
    {"rv ready", "is_video_loaded"},
    {"load video", "load_skippable_video"},
    {"show video", "show_skippable_video"},
    {"video ready", "is_skippable_video_loaded"},
    {"is video ready", "is_skippable_video_loaded"},
    {"show banner", "load_banner"},
    {"hide banner", "hide_banner"},
    {"destroy banner", "destroy_banner"},
    {"banner info", "get_banner_info"},
    {"banner sticker", "set_auto_banner_sticker"},
    {"set test devices", "set_test_devices"},
    {"list test devices", "list_test_devices"},
    {"clear test devices", "set_test_devices"},
    {"ad inspector", "open_ad_inspector"},
    {"test mode", "set_test_mode"},
    {"sdk logging", "SetSDKLogging"},
    {"logging toggle", "SetSDKLogging"},
    {"set content", "set_content_rating"},
    {"clear content", "set_content_rating"},
    {"check integration", "check_integration"},
    {"parental gate", "set_parental_gate_mode"},
    {"check webview", "check_webview"},
    {"enable webview", "set_webview_check"},
    {"enable api debug", "SetDebugMode"},
    {"get gdpr", "get_gdpr_status"},
    {"gdpr status toggle", "set_gdpr_status"},
};

// Where a network's own words differ.
const std::map<std::string, std::map<std::string, std::string>> kOwnButtonOperations{
    {"appodeal",
     {{"load banner", "show"},
      {"show banner", "show"},
      {"hide banner", "hide"},
      {"banner ready", "is_loaded"},
      {"load interstitial", "is_loaded"},
      {"show interstitial", "show"},
      {"interstitial ready", "is_loaded"},
      {"load rewarded", "is_loaded"},
      {"show rewarded", "show"},
      {"rewarded ready", "is_loaded"}}},
    {"avocarrot", {{"show interstitial", "show_interstitial"}, {"rewarded ready", "is_video_ready"}}},
    {"chartboost", {{"load interstitial", "load"}, {"show interstitial", "show"}}},
    {"fyber", {{"rewarded ready", "Rewarded ready: "}}},
    {"mytarget", {{"rewarded ready", "video ready: "}}},
    {"smaato", {{"rewarded ready", "video ready: "}}},
};

// Turns a button's label into what a tap must cause, by the longest matching start in the shared
// table and the network's own. "Init - restrict ID" matches both "init" and "init - restrict", and
// the longer one decides. Numbered labels such as "Interstitial ready 2" match by their start as
// well.
std::string operationOf(const std::string& network, const std::string& label) {
    std::string lower = label;
    // The tables are in lower case. Taking the character as unsigned matters because tolower is
    // undefined for most negative values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto startsIt = [&](const auto& entry) { return lower.starts_with(entry.first); };
    // Either branch gives a temporary map, the first one a copy, and binding it to a const
    // reference keeps it alive until the function returns.
    const std::map<std::string, std::string>& own = kOwnButtonOperations.contains(network)
                                                        ? kOwnButtonOperations.at(network)
                                                        : std::map<std::string, std::string>{};
    // The longest start wins.
    std::string best;
    std::string operation;
    // Captures by reference, so the copies that for_each makes of it keep sharing best and
    // operation across both tables.
    const auto consider = [&](const auto& entry) {
        // An equal length also replaces the choice. For chartboost "load interstitial" is in both
        // tables, and the later entry, load, must beat load_interstitial.
        if (startsIt(entry) && entry.first.size() >= best.size()) {
            best = entry.first;
            operation = entry.second;
        }
    };
    std::ranges::for_each(kButtonOperations, consider);
    // Has to come second: between equal starts the last one seen wins, and that must be the
    // network's own.
    std::ranges::for_each(own, consider);
    // A label that no start matches fails here under its own name, so a new kind of button needs
    // an entry in one of the tables.
    EXPECT_FALSE(operation.empty()) << label;
    return operation;
}

// Adds the two ways of driving an adapter that the tests share, each returning just the text that
// its own call caused.
class NetworkContract : public NetworkTest, public testing::WithParamInterface<Contract> {
public:
    // googletest sets the parameter before it builds the fixture, so it can be bound here, and it
    // stays valid for the whole test.
    const Contract& network = GetParam();

    std::string initialize(const ads::InitParams& params) {
        // Drops what loading has already sent, such as SetDebugMode(true), which would otherwise
        // stand in front of the init text.
        forgetEvents();
        adapter().init(params);
        // The list is encoded as JSON and loses its quotation marks, the form in which it appears
        // among the call's arguments. If the devices were "a" and "b", set_test_devices([a,b])
        // would become set_test_devices([DEVICES]). Texts without the list pass unchanged.
        const Json devices = ads::AdUtils(frame()).get_test_devices().value();
        return replaceAll(sent(), replaceAll(json::encode(devices), "\"", ""), "[DEVICES]");
    }

    // Callers make sure first that the adapter has the operation, as nothing here checks for an
    // empty one. An unknown name throws out of at().
    std::string run(const std::string& operation, const ads::Hook& hook) {
        // Lets the adapter hear of a loaded rewarded video before the operation, so that a show
        // relying on that news is not refused.
        emit(network.event, "rewardedVideo", "loaded");
        // The loaded status itself causes a report and an event in networks that know it, and
        // these must not end up in the result.
        forgetEvents();
        (adapter().*kOperations.at(operation))(hook);
        return sent();
    }
};

TEST_P(NetworkContract, LoadsItsPluginOnlyOnTheBuildsItServes) {
    const bool everywhere = network.key == "appodeal";
    // The default build and the amazon store load every network, and the itunes build depends on
    // the ios trait. On the desktop, windows and non-native builds only appodeal is expected.
    const std::vector<std::pair<Build, bool>> builds{{{}, true},
                                                     {{.store = "amazon"}, true},
                                                     {{.store = "itunes"}, network.has("ios")},
                                                     {{.device = "desktop"}, everywhere},
                                                     {{.store = "windows"}, everywhere},
                                                     {{.set = {{"nativeBuild", false}}}, everywhere}};
    const bool twoFlags = network.key == "ironsource" || network.key == "unityads";
    for (const auto& [build, loads] : builds) {
        SCOPED_TRACE(build.store + " on " + build.device);
        load(network.key, build);
        // Nothing is expected where the plugin stays unloaded, nor from appodeal, which loads
        // without a debug call. ironsource and unityads pass a second flag.
        EXPECT_EQ(sent(), !loads || everywhere ? ""
                          : twoFlags           ? "SetDebugMode(true,false)"
                                               : "SetDebugMode(true)");
        // init is called on the unserved builds too, where it must not reach a plugin.
        adapter().init(ads::InitParams::of(kHook));
        EXPECT_EQ(pluginCalls(pluginName(), "init").size(), loads ? 1 : 0);
    }
}

TEST_P(NetworkContract, StartsOnce) {
    load(network.key);
    EXPECT_EQ(initialize(ads::InitParams::of(kHook)), network.init.full);
    // Different ids make no difference: a started adapter ignores a second init.
    EXPECT_EQ(initialize({.pid = "other", .sid = "other"}), "");

    // Loading again gives an adapter that has not been started.
    load(network.key);
    EXPECT_EQ(initialize({}), network.init.bare.value_or(network.init.full));
    emit(network.event, "interstitial", "loaded");
    // The status tells whether the init without ids counted as a start. A retrying adapter still
    // ignores it and sends nothing, as does appodeal, which has no statuses; the others must pass
    // the load on.
    EXPECT_EQ(sent().empty(), network.has("retries") || network.statuses.empty());
    // Only a retrying adapter takes the ids now. unityads, for example, sent nothing at the first
    // call and sends its report and init(P,false,false,true) here.
    EXPECT_EQ(initialize(ads::InitParams::of(kHook)), network.has("retries") ? network.init.full : "");
}

TEST_P(NetworkContract, PassesEachOperationOn) {
    loadStarted(network.key);
    // Checked in both directions: a missing handler fails, and so does one that the contract does
    // not mention.
    EXPECT_EQ(static_cast<bool>(adapter().onSystemEvent), network.has("system"));
    EXPECT_EQ(static_cast<bool>(adapter().is_rewarded_video_ready),
              network.operations.contains("show reward"));
    for (const auto& [name, operation] : kOperations) {
        SCOPED_TRACE(name);
        // Stops the test on a mismatch, because the lines below would call an operation that is
        // not there or look up one that the contract lacks.
        ASSERT_EQ(static_cast<bool>(adapter().*operation), network.operations.contains(name));
        if (!(adapter().*operation)) continue;
        const Sends& expected = network.operations.at(name);
        // Set again in each pass, since the end of the pass before has left the plugin unready.
        setReady(true);
        EXPECT_EQ(run(name, kHook), expected.full);
        // An empty hook carries none of the three ids.
        EXPECT_EQ(run(name, {}), expected.bare.value_or(expected.full));

        // A show that asks first ends with a no.
        setReady(false);
        // The pattern needs a report with a query right behind it. It matches appodeal's loads as
        // well, so the name is tested too.
        const bool asks = expected.full.find("] is") != std::string::npos;
        if (name.starts_with("show") && asks) {
            // Cutting at the last space removes the show call: "[rewarded_show] is_video_loaded(P)
            // show_video(P)" becomes "[rewarded_show] is_video_loaded(P)". This works because
            // arguments are written without spaces.
            EXPECT_EQ(run(name, kHook), expected.full.substr(0, expected.full.rfind(' ')));
        }
    }
}

TEST_P(NetworkContract, OnlyReportsWithoutItsPlugin) {
    loadStarted(network.key, {.withPlugin = false});
    if (adapter().is_rewarded_video_ready) {
        EXPECT_FALSE(adapter().is_rewarded_video_ready(kHook));
    }
    for (const auto& [name, expected] : network.operations) {
        // Keeps the text up to the closing bracket, so "[interstitial_load] load_interstitial(P)"
        // becomes "[interstitial_load]". Where there is no bracket, find gives npos, adding one
        // wraps round to zero and the result is empty, as wanted for show_banner().
        const std::string report = expected.full.substr(0, expected.full.find(']') + 1);
        // These produce an answer of their own without the plugin. Its exact text is left open;
        // what counts is that it does not report success.
        const bool answersItself =
            network.key == "appodeal" || (network.key == "chartboost" && name == "load reward");
        if (answersItself) {
            EXPECT_THAT(run(name, kHook), Not(HasSubstr("=true"))) << name;
        } else {
            EXPECT_EQ(run(name, kHook), report) << name;
        }
    }
}

TEST_P(NetworkContract, MapsItsOwnWordsAndNoOthers) {
    // Keyed by type and word, since a word may differ between types: kidoz's failed means noinfo
    // for an interstitial and noads for a banner.
    std::map<std::pair<std::string, std::string>, std::string> expected;
    for (const auto& [type, words] : network.statuses) {
        for (const std::string& word : my_split(words, " ")) {
            // A word without an equals sign gives a single part that is both front and back, so
            // "loaded" stands for itself. "opened=displayed" is stored under opened with the
            // meaning of displayed.
            const std::vector<std::string> sides = my_split(word, "=");
            // at() throws for a type or meaning that kMeanings does not know, so a misspelt
            // contract cannot pass.
            expected[{type, sides.front()}] = kMeanings.at(type).at(sides.back());
        }
    }
    loadStarted(network.key);
    // Tries all 5 types with all 17 statuses, which makes 85 events for each network.
    for (const auto& [type, meanings] : kMeanings) {
        for (const std::string& status : kStatuses) {
            emit(network.event, type, status);
            // For a pair that the contract does not list, the lookup adds an empty text, so
            // silence is expected. The extra parentheses keep the macro from splitting its
            // arguments at the comma.
            EXPECT_EQ(sent(), (expected[{type, status}])) << type << " " << status;
        }
    }

    // Values that are not text, first as the type and then as the status. None may be taken for
    // loaded, not even the array that contains the word.
    for (const Json& odd : {Json(), Json(7), Json(true), Json::array({"loaded"}), Json::object()}) {
        emit(network.event, odd, "loaded");
        emit(network.event, "interstitial", odd);
    }
    // An event announced by name alone. The check after it covers the loop above as well, because
    // nothing has been read since.
    engine().bus().announce(network.event);
    EXPECT_EQ(sent(), "");

    const Json foreign{
        {"name", network.event}, {"provider", 7}, {"type", "interstitial"}, {"status", "loaded"}};
    engine().bus().dispatch(foreign);
    const std::vector<Json> heard = busEvents("interstitial_event");
    // kidoz alone takes an event whose provider is a number and passes it on with the original
    // under _event; the other adapters must ignore it.
    ASSERT_EQ(heard.size(), network.key == "kidoz" ? 1 : 0);
    if (!heard.empty()) {
        EXPECT_EQ(heard[0]["_event"], foreign);
    }
}

TEST_P(NetworkContract, HasItsButtonsAndEachCallsItsOwnOperation) {
    // The second round taps the buttons with no plugin present, where none of them may produce a
    // plugin event.
    for (const bool withPlugin : {true, false}) {
        load(network.key, {.withPlugin = withPlugin});
        const std::vector<Node*> buttons = openPanel().children();
        // Labels and buttons are paired by index, so both lists must come in the same order.
        const std::vector<Seen> labels = all();
        if (withPlugin) {
            // The marks between the labels stand for the distances between the buttons.
            const std::map<float, std::string> marks{{25, ","}, {37.5F, ";"}, {50, "|"}, {75, "||"}};
            std::string layout = labels.at(0).name;
            // Rebuilds the layout from the positions: buttons at 0, 50 and 75 give "Init|Load
            // interstitial,Show interstitial". An unlisted distance throws in at(). The keys can
            // be matched exactly because 25, 37.5, 50 and 75 have exact float values.
            for (std::size_t i = 1; i < buttons.size(); ++i) {
                layout += marks.at(buttons[i]->y - buttons[i - 1]->y) + labels.at(i).name;
            }
            EXPECT_EQ(layout, network.buttons);
            setReady(true);
            stub("get_gdpr_status", 1);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::string operation = operationOf(network.key, labels.at(i).name);
            // Repeated for each button, as an earlier tap may have used up the loaded video.
            emit(network.event, "rewardedVideo", "loaded");
            forgetEvents();
            tap(buttons[i]->contentBounds().centre());
            if (!withPlugin) {
                EXPECT_THAT(events("plugin"), testing::IsEmpty()) << labels.at(i).name;
            } else if (operation.find(": ") != std::string::npos) {
                EXPECT_TRUE(logged(operation)) << labels.at(i).name;
            } else {
                // One matching call is enough, since a button may make others besides, as when a
                // show asks first.
                EXPECT_FALSE(pluginCalls(pluginName(), operation).empty()) << labels.at(i).name;
            }
        }
    }
}

// The key becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, NetworkContract, testing::ValuesIn(kContracts),
                         [](const auto& test) { return test.param.key; });

}  // namespace
}  // namespace kettle::test
