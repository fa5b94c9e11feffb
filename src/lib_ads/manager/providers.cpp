/*
 * Holds one record per ad network in the settings, with its adapter, its start parameters and
 * whether it was started. The expected order is clear, enlist for each hook, then init_providers,
 * which starts the networks one by one on timers. Clearing drops the records but not the loaded
 * adapters, which are used again when their provider is enlisted anew. After its start,
 * provider_ready hands out a network's adapter.
 */
#include "lib_ads/manager/providers.h"

#include <algorithm>

#include "frame/frame.h"
#include "lib_ads/lib_ads_config.h"

namespace kettle::ads {
namespace {

constexpr Duration kInitStep = 1000ms;

// Two modes have a fixed pair of networks. "config" takes those marked true for the target
// platform in the built-in configuration, and any other mode gives an empty table.
std::set<std::string, std::less<>> providerTable(const Settings& settings) {
    if (settings.ads_provider_mode == "fyber") return {"fyber", "admob"};
    if (settings.ads_provider_mode == "appodeal") return {"appodeal", "chartboost"};

    std::set<std::string, std::less<>> table;
    if (settings.ads_provider_mode == "config") {
        const Json configuration = json::decode(lib_ads_config).value();
        for (const auto& entry : json::field(configuration, settings.targetPlatform).items()) {
            if (entry.value() == true) table.insert(entry.key());
        }
    }
    return table;
}

// Most networks are started with the ids of their first hook alone; these want more.
void addHook(InitParams& params, const Hook& hook, std::optional<AdType> type) {
    // Here the last interstitial hook wins: a banner followed by interstitials A and B starts
    // admob with the parameters of B. The networks below gather values from all their hooks
    // instead.
    if (hook.p == "admob" && type == AdType::Interstitial) params = InitParams::of(hook);
    if (hook.p == "appodeal" && type) params.types.insert(*type);
    if ((hook.p == "adcolony" || hook.p == "vungle") && hook.sid) params.sids.push_back(*hook.sid);
}

}  // namespace

// The base class reads the context before it is moved, and the table is built from the member, not
// from the emptied parameter.
Providers::Providers(AdapterContext context, const Logger& log)
    : Owner(context.frame.engine),
      context_(std::move(context)),
      log_(log),
      table_(providerTable(context_.frame.nilopa_settings)) {}

void Providers::printTable() const {
    context_.frame.utils.print_r(table_);
}

// Asks the factory once per provider and keeps what it gave, even a null.
Adapter* Providers::load(std::string_view provider) {
    auto found = adapters_.find(provider);
    if (found == adapters_.end()) found = adapters_.emplace(provider, factory(context_, provider)).first;
    return found->second.get();
}

void Providers::clear() {
    // A start still waiting would look up its record with at(), which throws once the record is
    // gone.
    cancel_provider_init_timers();
    providers_data_.clear();
}

void Providers::enlist(const Hook& hook, std::optional<AdType> type) {
    const std::size_t place = placeOf(hook.p);
    if (place == providers_data_.size()) {
        Adapter* lib = substitute ? substitute(hook.p) : load(hook.p);
        providers_data_.push_back({.provider = hook.p, .lib = lib, .init_params = InitParams::of(hook)});
        log_("loaded provider library: lib_ads.lib_ads_" + hook.p);
    }
    addHook(providers_data_[place].init_params, hook, type);
}

// Returns the delay of the last start, or zero if there is none. Only networks that do get started
// take up a step: of three records with the first already initialized, the second starts at 0 ms
// and the third at 1000 ms, and 1000 ms is returned.
Duration Providers::init_providers() {
    cancel_provider_init_timers();
    Duration delay = 0ms;
    int started = 0;
    for (const Record& record : providers_data_) {
        if (record.initialized) {
            log_("provider already initialized: " + record.provider);
        } else if (record.lib != nullptr && record.lib->init) {
            delay = kInitStep * started++;
            after(delay, [this, provider = record.provider] { start(provider); });
        } else {
            log_("provider initialization failed: " + record.provider);
        }
    }
    return delay;
}

void Providers::start(const std::string& provider) {
    // A copy, and a second look-up: whoever hears the adapter's events may have the records rebuilt.
    const Record record = providers_data_.at(placeOf(provider));
    record.lib->init(record.init_params);
    // Tells that init was called, not that the network reported success. It is not set if the
    // adapter was dropped meanwhile.
    if (adapterOf(provider) != nullptr) providers_data_[placeOf(provider)].initialized = true;
}

void Providers::dropAdapters() {
    cancel_provider_init_timers();
    // Keeps the names but nulls the adapters. Enlisting such a provider again finds its record and
    // loads nothing until clear is called.
    for (Record& record : providers_data_) record = {.provider = record.provider};
}

Adapter* Providers::adapterOf(std::string_view provider) const {
    const std::size_t place = placeOf(provider);
    return place < providers_data_.size() ? providers_data_[place].lib : nullptr;
}

Adapter* Providers::provider_ready(std::string_view provider) const {
    Adapter* adapter = adapterOf(provider);
    return adapter != nullptr && providers_data_[placeOf(provider)].initialized ? adapter : nullptr;
}

void Providers::forward(SystemEvent event) const {
    // Goes through a copy, because a handler may cause the records to be rebuilt during the loop.
    for (const Record& record : std::vector(providers_data_)) {
        if (record.lib != nullptr && record.lib->onSystemEvent) record.lib->onSystemEvent(event);
    }
}

// Gives the number of records when the provider is absent, so callers compare with the size before
// they index.
std::size_t Providers::placeOf(std::string_view provider) const {
    const auto found = std::ranges::find(providers_data_, provider, &Record::provider);
    return static_cast<std::size_t>(found - providers_data_.begin());
}

}  // namespace kettle::ads
