#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/input/events.h"
#include "lib_ads/hook.h"

namespace kettle {
class Group;
struct Frame;
}  // namespace kettle

namespace kettle::ads {

class AdUtils;

class AdapterOperation;

// Anything that can be called on a hook, with an answer or without, and is no operation already.
template <class F>
concept OnHook = std::invocable<F&, const Hook&> && !std::same_as<std::remove_cvref_t<F>, AdapterOperation>;

// One operation of an adapter, on one hook. Some networks' shows answer whether they went ahead; that is for
// their own callers, since the ad manager goes by the ad events alone.
class AdapterOperation {
public:
    using Answer = std::optional<bool>;

    AdapterOperation() = default;
    template <OnHook F>
    AdapterOperation(F run) {  // implicit, so that a plain lambda serves
        if constexpr (std::is_constructible_v<bool, const F&>) {
            if (!static_cast<bool>(run)) return;  // an empty function stays empty
        }
        run_ = [run = std::move(run)](const Hook& hook) mutable -> Answer {
            if constexpr (std::is_void_v<std::invoke_result_t<F&, const Hook&>>) {
                run(hook);
                return std::nullopt;
            } else {
                return run(hook);
            }
        };
    }

    Answer operator()(const Hook& hook) const { return run_(hook); }  // NOLINT(modernize-use-nodiscard)
    explicit operator bool() const { return static_cast<bool>(run_); }

private:
    std::function<Answer(const Hook&)> run_;
};

// All that the ad manager knows of an ad network. An adapter fills in the operations that its network offers
// and leaves the others empty. It is made once for the run, and answers by ad events, if it likes inside the
// call. Hiding, destroying and system events may come before `init`.
struct Adapter {
    using Operation = AdapterOperation;

    Adapter() = default;
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;
    virtual ~Adapter() = default;

    // Comes again whenever the mediation settings are applied.
    std::function<void(const InitParams&)> init;

    Operation load_interstitial;
    Operation show_interstitial;
    // A skippable video that stands for an interstitial.
    Operation load_video;
    Operation show_video;

    Operation load_rewarded_video;
    Operation show_rewarded_video;
    std::function<bool(const Hook&)> is_rewarded_video_ready;

    Operation load_banner;  // also displays it
    Operation show_banner;  // shows it again; only debug panels ask for that
    Operation hide_banner;
    Operation destroy_banner;

    Operation load_panel;
    Operation show_panel;
    Operation hide_panel;

    std::function<void(SystemEvent)> onSystemEvent;

    // Adds its debug panel to the parent.
    std::function<Group&(Group& parent, Vec2 at)> test;
};

// Hands one impression's record to attribution.
using ImpressionSink = std::function<void(std::string_view provider, const Json& record)>;

// What an adapter is made with; all of it outlives the adapter.
struct AdapterContext {
    Frame& frame;
    AdUtils& lib_ads_utils;
    ImpressionSink log_impression;  // may be empty
};

using AdapterFactory =
    std::function<std::unique_ptr<Adapter>(const AdapterContext&, std::string_view provider)>;

// The adapter of that provider key; null when there is no such network.
std::unique_ptr<Adapter> makeAdapter(const AdapterContext& context, std::string_view provider);

}  // namespace kettle::ads
