#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "frame/logger.h"
#include "lib_ads/adapter.h"

namespace kettle::ads {

// The networks that this build may use, their adapters, and the start of those that the settings name.
class Providers : private Owner {
public:
    Providers(AdapterContext context, const Logger& log);

    // Whether the provider table has that key.
    [[nodiscard]] bool allows(std::string_view provider) const { return table_.contains(provider); }
    void printTable() const;
    // The network's own adapter, made on first use and kept for the run; null when there is none.
    Adapter* load(std::string_view provider);

    // Forgets the records; `enlist` makes new ones from the hooks, in the order of the settings.
    void clear();
    void enlist(const Hook& hook, std::optional<AdType> type);

    // Starts the providers a second apart, and answers the delay of the last.
    Duration init_providers();
    void cancel_provider_init_timers() { cancelTimers(); }
    // No provider is ready, or hears anything, until the settings are applied again.
    void dropAdapters();

    // The adapter of an enlisted provider, started or not; else null.
    [[nodiscard]] Adapter* adapterOf(std::string_view provider) const;
    // The same, once it has been started.
    [[nodiscard]] Adapter* provider_ready(std::string_view provider) const;
    void forward(SystemEvent event) const;

    AdapterFactory factory = makeAdapter;
    // When set, it is asked in place of `load` for the adapter of every enlisted provider.
    std::function<Adapter*(std::string_view provider)> substitute;

private:
    struct Record {
        std::string provider;
        Adapter* lib = nullptr;
        InitParams init_params;
        bool initialized = false;
    };

    // The number of records when there is none.
    [[nodiscard]] std::size_t placeOf(std::string_view provider) const;
    void start(const std::string& provider);

    AdapterContext context_;
    const Logger& log_;
    std::set<std::string, std::less<>> table_;
    std::map<std::string, std::unique_ptr<Adapter>, std::less<>> adapters_;
    std::vector<Record> providers_data_;
};

}  // namespace kettle::ads
