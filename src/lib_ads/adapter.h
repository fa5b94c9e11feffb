#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/input/events.h"
#include "lib_ads/hook.h"

namespace kettle {
class Group;
struct Frame;
}  // namespace kettle

namespace kettle::ads {

class AdUtils;

// All that the ad manager knows of an ad network. An adapter fills in the operations that its network offers
// and leaves the others empty. It is made once for the run, and answers by ad events, if it likes inside the
// call. Hiding, destroying and system events may come before `init`.
struct Adapter {
    using Operation = std::function<void(const Hook&)>;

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
