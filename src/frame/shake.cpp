/*
 * Swings a node through a chain of tweens, one leg at a time: out, across and back, or out and
 * back for a half shake. When a leg ends, `advance` picks the next one and `start` runs it, so
 * `start` is both the entry and the step of the loop. The pending tween shares ownership of the
 * swing, which keeps it alive without its handle. The rest pose is the one the node had when the
 * swing was constructed.
 */
#include "frame/shake.h"

#include "engine/core/random.h"
#include "engine/display/node.h"

namespace kettle {
namespace {

Vec2 pivotOffset(const ShakeParams& params) {
    return {params.xReference_offset, params.yReference_offset};
}

}  // namespace

class ShakeEffect::Swing : public std::enable_shared_from_this<Swing> {
public:
    Swing(Node& node, ShakeParams params)
        : node_(node), params_(std::move(params)), restAngle_(node.rotation), restAnchor_(node.anchor) {}

    void start() {
        if (!node_) return;
        if (!cycles_) {
            cycles_ = 0;
            movePivot();
        }
        // The count is cleared before the callback, so a start made from there is a first one and
        // moves the pivot again.
        if (params_.loops && *cycles_ >= *params_.loops) {
            stop(false);
            cycles_.reset();
            guarded(node_->engine(), params_.callback);
            return;
        }
        // Cancelling by tag keeps a second start from running two chains at once.
        node_->cancelTweens(params_.name);
        TweenParams leg = nextLeg();
        leg.tag = params_.name;
        node_->tween(*node_, leg).then([self = shared_from_this()] {
            self->advance();
            self->start();
        });
    }

    void stop(bool keep) {
        if (!node_) return;
        node_->cancelTweens(params_.name);
        if (keep) return;
        leg_ = Leg::Out;
        node_->rotation = restAngle_;
        node_->anchor = restAnchor_;
        if (std::exchange(pivotMoved_, false)) node_->moveBy(-pivotOffset(params_));
    }

private:
    enum class Leg { Out, Across, Back };

    // The anchor is a share of the node's size, the move is a distance: an offset of 20 on a width
    // of 100 adds 0.2 to the anchor and moves the node by 20. A size of zero gives a share of 0
    // instead of a division by zero.
    void movePivot() {
        pivotMoved_ = true;
        const Vec2 offset = pivotOffset(params_);
        const auto share = [](float part, float whole) { return whole > 0 ? part / whole : 0; };
        node_->anchor = restAnchor_ + Vec2{share(offset.x, node_->width()), share(offset.y, node_->height())};
        node_->moveBy(offset);
    }

    TweenParams nextLeg() {
        if (leg_ == Leg::Out) {
            const auto whole = [](Duration time) { return static_cast<int>(time.count()); };
            // The period is drawn on the outward leg and kept for the rest of the cycle.
            period_ = Duration(node_->random().integer(whole(params_.time_min),
                                                       whole(params_.time_max.value_or(params_.time_min))));
        }
        // A period of 500 ms splits into 125, 250 and 125, or into 250 and 250 for a half shake.
        const Duration time = period_ / (params_.half_shake || leg_ == Leg::Across ? 2 : 4);
        if (leg_ == Leg::Back) return {.rotation = restAngle_, .time = time};
        // The angle shrinks with each outward and across leg, not once a cycle: 10 with a factor
        // of 0.1 gives 10, then -9, then 8.1.
        const float amplitude =
            std::exchange(params_.angle, params_.angle * (1 - params_.angle_decrease_factor));
        return {.rotation = leg_ == Leg::Out ? amplitude : -amplitude, .time = time};
    }

    void advance() {
        if (leg_ == Leg::Back) {
            leg_ = Leg::Out;
            ++*cycles_;
        } else {
            leg_ = leg_ == Leg::Out && !params_.half_shake ? Leg::Across : Leg::Back;
        }
    }

    Handle<Node> node_;
    ShakeParams params_;
    float restAngle_;
    Vec2 restAnchor_;
    Leg leg_ = Leg::Out;
    Duration period_{};
    std::optional<int> cycles_;  // from the first start until the cycles are done
    bool pivotMoved_ = false;    // a stop moves the node back only once
};

ShakeEffect::ShakeEffect(Node& node, ShakeParams params)
    : swing_(std::make_shared<Swing>(node, std::move(params))) {}

void ShakeEffect::start_shake() const {
    swing_->start();
}

void ShakeEffect::stop_shake(bool keep) const {
    swing_->stop(keep);
}

void shake(Node& node, ShakeParams params) {
    if (params.action == UiEffects::Action::Start) {
        add_shake_effect(node, std::move(params)).start_shake();
        return;
    }
    node.cancelTweens(params.name);
    node.moveBy(-pivotOffset(params));
    if (params.callback) node.after(0ms, std::move(params.callback));
}

}  // namespace kettle
