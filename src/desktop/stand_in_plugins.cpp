#include "desktop/stand_in_plugins.h"

#include "engine/core/signal.h"
#include "engine/native/plugin.h"

namespace kettle::desktop {
namespace {

std::string randomUuid(Random& random) {
    std::string uuid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& digit : uuid) {
        // A digit put in for x is never a y, so the second test leaves it alone.
        if (digit == 'x') digit = "0123456789abcdef"[random.index(16)];
        if (digit == 'y') digit = "89ab"[random.index(4)];
    }
    return uuid;
}

}  // namespace

class StandInPlugins::StandIn : public Plugin {
public:
    StandIn(StandInPlugins& all, std::string_view name) : all_(all), name_(name) {}

    [[nodiscard]] bool has(std::string_view operation) const override {
        return !withheld.contains(operation);
    }

    Json invoke(std::string_view operation, const Json& arguments) override {
        // A withheld operation leaves no note in the journal, and in the other overload its
        // listener is never called.
        if (!has(operation)) return nullptr;
        if (all_.journal_)
            all_.journal_({{"kind", "plugin"}, {"name", name_}, {"op", operation}, {"args", arguments}});
        // Stubs come before the built-in answers, so they can replace those as well.
        if (const auto stubbed = stubs.find(operation); stubbed != stubs.end()) return stubbed->second;
        if (operation == "get_random_UUID") return randomUuid(all_.random_);
        return asksForReadiness(operation, arguments) ? Json(false) : Json();
    }

    Json invoke(std::string_view operation, const Json& arguments, Owner& owner, Reply listener) override {
        if (!has(operation)) return nullptr;
        Json answer = invoke(operation, arguments);
        // A listener needs something to read, so null becomes a success, even a stubbed null. Any
        // other answer, such as false for readiness, is passed on as it is.
        const Json reply = answer.is_null() ? Json{{"result", "success"}} : answer;
        all_.replies_.emplace_back([asker = Handle<Owner>(owner), listener = std::move(listener), reply] {
            if (asker) guarded(asker->engine(), [&] { listener(reply); });
        });
        return answer;
    }

    std::map<std::string, Json, std::less<>> stubs;
    std::set<std::string, std::less<>> withheld;

private:
    // "is_video_loaded", or the native library's command "isLoaded".
    [[nodiscard]] bool asksForReadiness(std::string_view operation, const Json& arguments) const {
        const bool command = name_ == "nilopaLib" && !arguments.empty();
        return operation.starts_with("is") ||
               (command && json::textForm(arguments.front()).starts_with("is"));
    }

    StandInPlugins& all_;
    std::string name_;
};

StandInPlugins::StandInPlugins(std::uint64_t seed, Journal journal)
    : random_(seed), journal_(std::move(journal)) {}

// Defined here, where StandIn is complete, as the map's unique_ptr needs to delete it.
StandInPlugins::~StandInPlugins() = default;

Plugin* StandInPlugins::load(std::string_view name) {
    const bool native = name.starts_with("plugin.") || name == "nilopaLib" || standIns_.contains(name);
    return native && !withheld_.contains(name) ? &standIn(name) : nullptr;
}

void StandInPlugins::step() {
    // The queue is emptied first, so a call made by a listener is answered at the next step and
    // does not grow the vector being walked.
    for (const Callback& reply : std::exchange(replies_, {})) reply();
}

void StandInPlugins::stub(std::string_view plugin, std::string_view operation, const Json& answer) {
    standIn(plugin).stubs[std::string(operation)] = answer;
}

void StandInPlugins::withhold(std::string_view plugin, std::string_view operation) {
    standIn(plugin).withheld.emplace(operation);
}

StandInPlugins::StandIn& StandInPlugins::standIn(std::string_view name) {
    auto& slot = standIns_[std::string(name)];
    if (!slot) slot = std::make_unique<StandIn>(*this, name);
    return *slot;
}

}  // namespace kettle::desktop
