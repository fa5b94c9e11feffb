#include "engine/time/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kettle {
namespace {

// A ball that drops from 0 to 1 and rebounds three times, each time a quarter as high.
float bounceOut(float t) {
    struct Arc {
        float end, apex, level;
    };
    constexpr std::array kArcs{Arc{1, 0, 0}, Arc{2, 1.5F, 0.75F}, Arc{2.5F, 2.25F, 0.9375F},
                               Arc{2.75F, 2.625F, 0.984375F}};
    const float along = t * kArcs.back().end;
    for (const Arc& arc : kArcs) {
        if (along <= arc.end) return arc.level + (along - arc.apex) * (along - arc.apex);
    }
    return 1;
}

float easeIn(Easing::Curve curve, float t) {
    constexpr float kOvershoot = 1.70158F;  // a tenth of the way
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Easing::Curve::Linear: return t;
        case Easing::Curve::Sine: return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
        case Easing::Curve::Quad: return t * t;
        case Easing::Curve::Cubic: return t * t * t;
        case Easing::Curve::Quart: return t * t * t * t;
        case Easing::Curve::Expo: return std::exp2(10 * (t - 1));
        case Easing::Curve::Circ: return 1 - std::sqrt(1 - t * t);
        case Easing::Curve::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Easing::Curve::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Easing::operator()(float time) const {
    const auto in = [this](float t) { return easeIn(curve, t); };
    const auto out = [this](float t) { return 1 - easeIn(curve, 1 - t); };
    const auto halves = [time](auto first, auto second) {
        return (time < 0.5F ? first(2 * time) : 1 + second(2 * time - 1)) / 2;
    };
    switch (mode) {
        case Mode::In: return in(time);
        case Mode::Out: return out(time);
        case Mode::InOut: return halves(in, out);
        case Mode::OutIn: return halves(out, in);
    }
    return time;
}

}  // namespace kettle
