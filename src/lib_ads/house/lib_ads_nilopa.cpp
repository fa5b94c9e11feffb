/*
 * Adapts the studio's own interstitials to the interface that the other ad networks share. The
 * adapter's hooks lead to `initialize`, `load` and `show`; initialization has to succeed before a
 * load does anything but report failure. Loading and showing are handed to one `XpInterstitial`,
 * made on the first load. Outcomes come back as status events on the bus, which `on_adsRequest`
 * translates into the common ad events that `send` dispatches.
 */
#include "lib_ads/house/lib_ads_nilopa.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/io/bus.h"
#include "engine/io/files.h"
#include "frame/debug/button_panel.h"
#include "frame/frame.h"
#include "lib_ads/ad_event.h"
#include "lib_ads/house/house_server.h"
#include "lib_ads/house/xp_interstitial.h"
#include "lib_ads/lib_ads_utils.h"
#include "lib_ads/networks/lib_ads_settings_test.h"

namespace kettle::ads::house {
namespace {

constexpr const char* kNilAdId = "00000000-0000-0000-0000-000000000000";
constexpr std::string_view kReferrerFile = "lab_ref.json";

struct Mapping {
    Status status;
    Action action;
    std::optional<bool> success;
};

// A status that has no row here is not passed on. The last three rows leave `success` empty, as
// they report something that happened rather than the result of a request.
constexpr std::array<Mapping, 5> kMappings{{
    {Status::Loaded, Action::Preload, true},
    {Status::NoAds, Action::Preload, false},
    {Status::Closed, Action::Closed},
    {Status::Displayed, Action::Displayed},
    {Status::Clicked, Action::Clicked},
}};

class Nilopa final : public Adapter, private Owner {
public:
    // The hooks capture `this`, so the object must stay at one address; `makeNilopa` hands it out
    // by pointer for its whole life. `server_` is built from `frame_` and `lib_ads_utils_`, which
    // therefore have to be declared before it.
    explicit Nilopa(const AdapterContext& context)
        : Owner(context.frame.engine),
          frame_(context.frame),
          lib_ads_utils_(context.lib_ads_utils),
          debug_(frame_, "LIB_ADS_NILOPA"),
          server_(frame_, lib_ads_utils_.ADID.value_or(kNilAdId)) {
        init = [this](const InitParams& params) { initialize(params); };
        load_interstitial = [this](const Hook& hook) { load(hook); };
        show_interstitial = [this](const Hook& /*hook*/) { show(); };
        onSystemEvent = [this](SystemEvent event) { debug_(nameOf(event)); };
        test = [this](Group& parent, Vec2 at) -> Group& { return addPanel(parent, at); };
    }

private:
    void initialize(const InitParams& params);
    // What went wrong, if anything.
    std::optional<std::string> startUp(const std::string& appId);
    void check_referrer();
    void on_referrer_request(const HttpResponse& response);

    void load(const Hook& hook);
    void show();
    [[nodiscard]] bool ready() const { return interstitial_ && interstitial_->is_ready(); }
    bool is_interstitial_loaded();
    void on_adsRequest(const Json& event);

    void log(std::string action) const { lib_ads_utils_.log({"ads_nilopa", std::move(action)}); }
    void send(AdEvent event) const;
    Group& addPanel(Group& parent, Vec2 at);

    Frame& frame_;
    AdUtils& lib_ads_utils_;
    Logger debug_;
    HouseServer server_;
    bool initialized_ = false;
    std::optional<XpInterstitial> interstitial_;
};

// Dispatches an event on every call. A repeated call after success starts nothing and answers with
// `success` true and an info text; after a failure `initialized_` is still false, so the next call
// tries again. `startUp` has to run before the event is built, because the event reads the flag it
// sets.
void Nilopa::initialize(const InitParams& params) {
    const std::string appId = params.pid.value_or("nil");
    const std::optional<std::string> info = initialized_ ? "Already inititalized" : startUp(appId);
    Json event{{"name", "lib_ads_event"}, {"action", "initialize"}, {"provider", XP_PROVIDER},
               {"success", initialized_}, {"ADID", server_.ADID},   {"AAID", server_.AAID},
               {"AppId", appId}};
    if (info) event["info"] = *info;
    engine().bus().dispatch(event);
}

// The flag is set and the listener added only once both folders are there. A failed attempt thus
// leaves no listener behind, and a later successful one does not make each status event count
// twice.
std::optional<std::string> Nilopa::startUp(const std::string& appId) {
    log("init");
    if (!engine().files().makeFolder(".")) return "Documents directory error";
    if (!engine().files().makeFolder(kCacheFolder)) return "Cache directory error";

    initialized_ = true;
    debug_(fmt::format("ADID: {}, AAID: {}, ASKU: {}, AppId: {}", server_.ADID, server_.AAID, server_.ASKU,
                       appId));
    onEvent(kNilopaAdsEvent, [this](const Json& event) { on_adsRequest(event); });
    check_referrer();
    return std::nullopt;
}

// Once for each installation; until the server has confirmed it, at every start.
void Nilopa::check_referrer() {
    const Json stored = frame_.utils.loadTable(kReferrerFile).value_or(Json());
    // When no table can be loaded, the empty value has no `checked`, and the server is asked.
    if (json::isSet(json::field(stored, "checked"))) return;
    engine().http().get(*this, server_.referrerUrl(),
                        [this](const HttpResponse& response) { on_referrer_request(response); });
}

// The file is written only after an error-free answer with an accepted status and a set `success`.
// Every other outcome just leaves a debug line, so the next start asks again.
void Nilopa::on_referrer_request(const HttpResponse& response) {
    if (response.isError) return debug_("on_referrer_request error: " + response.errorText);
    if (!HouseServer::accepted(response))
        return debug_(fmt::format("on_referrer_request status error: {}", response.status));
    const Json answer = json::decode(response.body).value_or(Json());
    if (!json::isSet(json::field(answer, "success")))
        return debug_("on_referrer_request data error: " + response.body);
    frame_.utils.saveTable({{"checked", true}}, kReferrerFile);
}

// Before initialization the answer is a failed preload; a hook without a `pid` ends silently. An
// interstitial that is ready is reported at once as loaded and not fetched again.
void Nilopa::load(const Hook& hook) {
    if (!initialized_) return send({.action = Action::Preload, .success = false, .info = "not initialized"});
    if (!hook.pid) return;
    log("interstitial_load");
    // Made once, with the `pid` of the first load that has one, and reused by later loads.
    if (!interstitial_) interstitial_.emplace(frame_, server_, *hook.pid);
    if (ready()) return send({.action = Action::Preload, .success = true, .info = "already loaded"});
    interstitial_->load_creative(hook);
}

// Without a ready interstitial this does nothing and sends no event.
void Nilopa::show() {
    if (!ready()) return;
    log("interstitial_show");
    interstitial_->show_creative();
}

// Sends an event each time it is asked; `ready` gives the same answer without one.
bool Nilopa::is_interstitial_loaded() {
    const bool loaded = ready();
    send({.action = Action::IsLoaded, .success = loaded});
    return loaded;
}

// Hears every event of that name and lets through those of this provider that concern an
// interstitial. A status of `NoAds`, for example, goes out as `Preload` with `success` false and
// the event's `info`.
void Nilopa::on_adsRequest(const Json& event) {
    frame_.utils.print_r(event, "NILOPA ADS EVENT:");
    const auto text = [&event](std::string_view key) { return json::text(json::field(event, key)); };
    if (text("provider") != XP_PROVIDER || text("type") != nameOf(AdType::Interstitial)) return;
    const auto* const mapping = std::ranges::find_if(
        kMappings, [&](const Mapping& row) { return text("status") == nameOf(row.status); });
    if (mapping == kMappings.end()) return;

    log(fmt::format("interstitial_{}", nameOf(mapping->status)));
    // Only `NoAds` fills `info`; for the rest the details remain in `pluginEvent`, which carries
    // the whole event.
    send({.action = mapping->action,
          .success = mapping->success,
          .info = mapping->status == Status::NoAds ? json::field(event, "info") : Json(),
          .pluginEvent = event});
}

// Takes the event by value to fill in the name and provider, which callers leave out.
void Nilopa::send(AdEvent event) const {
    event.name = kInterstitialEvent;
    event.provider = XP_PROVIDER;
    event.dispatch(engine());
}

Group& Nilopa::addPanel(Group& parent, Vec2 at) {
    debug_("Generate test buttons");
    const Hook hook =
        lib_ads_settings_test(frame_.nilopa_settings.targetPlatform, XP_PROVIDER).interstitial_params;
    auto& panel = parent.add<ButtonPanel>({.at = at});
    // The buttons run after this function has returned, so they hold the hook by copy.
    panel.button("Init", [this, hook] { initialize(InitParams::of(hook)); });
    panel.button("Load interstitial", [this, hook] { load(hook); });
    panel.button("Show interstitial", [this] { show(); });
    panel.button("Interstitial ready",
                 [this] { debug_(fmt::format("interstitial ready: {}", is_interstitial_loaded())); });
    return panel;
}

}  // namespace

std::unique_ptr<Adapter> makeNilopa(const AdapterContext& context) {
    return std::make_unique<Nilopa>(context);
}

}  // namespace kettle::ads::house
