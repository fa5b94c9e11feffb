/*
 * Plays effects on a node as chains of tweens. Each effect deals with a stop first, then checks
 * its lists, and then gives `start` a function that builds the properties of step i. `start`
 * gathers the steps and callbacks into one shared `Keyframes`, and `runStep` plays them, the
 * completion of one tween launching the next. Nothing is kept here between calls: a running effect
 * lives in the completion handlers of its tweens and is found again by its name.
 */
#include "frame/ui_effects.h"

#include "engine/display/node.h"

namespace kettle {
namespace {

// One effect, ready to play. It is constant and shared by the completion handlers, so the caller's
// parameters may be gone by the time the later steps run.
struct Keyframes {
    std::string name;
    std::vector<TweenParams> steps;
    bool loop;
    std::vector<Callback> stepCallbacks;
    Callback callback;
};

// Starts step `index` and goes on from its completion. With three steps the order is step 0,
// stepCallbacks[0], step 1, stepCallbacks[1], step 2, and then either step 0 again or `callback`.
// A looping effect therefore never reaches `callback`.
void runStep(Node& node, const std::shared_ptr<const Keyframes>& effect, std::size_t index) {
    node.cancelTweens(effect->name);
    // A copy, because the shared effect is constant. The tag lets the `cancelTweens` above, and a
    // later stop, find this tween.
    TweenParams step = effect->steps[index];
    step.tag = effect->name;
    node.tween(node, step).then([&node, effect, index] {
        if (index + 1 < effect->steps.size()) {
            // This list may be shorter than the steps; a step without an entry goes straight on to
            // the next.
            if (index < effect->stepCallbacks.size()) guarded(node.engine(), effect->stepCallbacks[index]);
            runStep(node, effect, index + 1);
        } else if (effect->loop) {
            runStep(node, effect, 0);
        } else if (effect->callback) {
            node.after(0ms, effect->callback);
        }
    });
}

// `target` gives the properties of step i.
template <class Params, class Target>
void start(Node& node, const Params& params, Target target) {
    Keyframes effect{params.name, {}, params.loop, params.step_callbacks, params.callback};
    // `times` sets the number of steps, so `target` must have a value for each index below its
    // size; the callers check that first. `easings` may be shorter, and the steps beyond it keep
    // the easing they came with.
    for (std::size_t i = 0; i < params.times.size(); ++i) {
        TweenParams& step = effect.steps.emplace_back(target(i));
        step.time = params.times[i];
        if (i < params.easings.size()) step.easing = params.easings[i];
    }
    runStep(node, std::make_shared<const Keyframes>(std::move(effect)), 0);
}

// Carries out a stop, and answers whether the call was one.
template <class Params>
bool stopped(Node& node, const Params& params) {
    // Tested before the lists are checked, so a stop needs no more than the name, and may leave
    // times and values empty.
    if (params.action != UiEffects::Action::Stop) return false;
    node.cancelTweens(params.name);
    if (params.callback) node.after(0ms, params.callback);
    return true;
}

constexpr const char* kNoTimes = "Times table not provided!";
constexpr const char* kUnequalScales = "Lenghts of times and scales tables must match!";

}  // namespace

void UiEffects::bounce(Node& node, Bounce params) const {
    if (stopped(node, params)) {
        node.xScale = params.end_scale_x;
        node.yScale = params.end_scale_y;
        return;
    }
    // Fills the copy taken by value, so the checks and the steps below can read one list for each
    // axis. Both lists must fit `times` even when their axis is fixed.
    if (params.scales_x.empty()) params.scales_x = params.scales;
    if (params.scales_y.empty()) params.scales_y = params.scales;
    const std::size_t steps = params.times.size();
    if (refuses(steps == 0, kNoTimes) || refuses(params.scales_x.empty(), "Scales table (x) not provided!") ||
        refuses(params.scales_y.empty(), "Scales table (y) not provided!") ||
        refuses(params.scales_x.size() != steps || params.scales_y.size() != steps, kUnequalScales)) {
        return;
    }

    // Comes after the checks, so a refused bounce leaves the node as it was. Without a start scale
    // the first step sets out from the present one.
    node.xScale = params.start_scale_x.value_or(node.xScale);
    node.yScale = params.start_scale_y.value_or(node.yScale);
    node.isVisible = true;
    start(node, params, [&](std::size_t i) {
        TweenParams step;
        // With `flipped` at -1 a scale of 1.2 becomes -1.2, which keeps a mirrored node mirrored.
        // The start and end scales are taken as given, without this factor.
        if (!params.x_fixed) step.xScale = params.scales_x[i] * params.flipped;
        if (!params.y_fixed) step.yScale = params.scales_y[i];
        return step;
    });
}

void UiEffects::bouncexy(Node& node, const BounceXy& params) const {
    const std::size_t steps = params.times.size();
    // The chain ends at the first condition that holds, so a stop logs no complaint about lists,
    // and a bad call logs one message.
    if (stopped(node, params) || refuses(steps == 0, kNoTimes) ||
        refuses(params.offsets_x.empty(), "Offsets x table not provided!") ||
        refuses(params.offsets_y.empty(), "Offsets y table not provided!") ||
        refuses(params.offsets_x.size() != steps, "Lenghts of times and x offsets tables must match!") ||
        refuses(params.offsets_y.size() != steps, "Lenghts of times and y offsets tables must match!")) {
        return;
    }
    start(node, params, [&](std::size_t i) {
        // Unless `fixed`, the steps are relative: x offsets of 10 and -10 bring the node back to
        // where it began.
        return TweenParams{.x = params.offsets_x[i], .y = params.offsets_y[i], .delta = !params.fixed};
    });
}

void UiEffects::bounce_alpha(Node& node, const BounceAlpha& params) const {
    if (stopped(node, params) || refuses(params.times.empty(), kNoTimes) ||
        refuses(params.values.empty(), "Scales table not provided!") ||
        refuses(params.values.size() != params.times.size(), kUnequalScales)) {
        return;
    }
    start(node, params, [&](std::size_t i) { return TweenParams{.alpha = params.values[i]}; });
}

void UiEffects::press(Node& node, Callback callback, std::string name) const {
    // The last scale is 1, so the node ends at its plain size whatever scale it had before the
    // press.
    bounce(node, {.name = std::move(name),
                  .times = {100ms, 50ms, 50ms, 50ms, 50ms},
                  .scales = {1.2F, 0.9F, 1.1F, 0.95F, 1},
                  .callback = std::move(callback)});
}

bool UiEffects::refuses(bool fault, const char* message) const {
    if (fault) log_(message);
    return fault;
}

}  // namespace kettle
