#pragma once

namespace kettle {

// How a tween's progress follows its time: a curve, and the end or ends at which it is slow.
struct Easing {
    enum class Curve { Linear, Sine, Quad, Cubic, Quart, Expo, Circ, Back, Bounce };
    enum class Mode { In, Out, InOut, OutIn };

    Curve curve = Curve::Linear;
    Mode mode = Mode::In;

    // Takes 0 to 0 and 1 to 1.
    float operator()(float time) const;
};

namespace easing {
inline constexpr Easing linear{};
inline constexpr Easing inSine{Easing::Curve::Sine, Easing::Mode::In};
inline constexpr Easing outSine{Easing::Curve::Sine, Easing::Mode::Out};
inline constexpr Easing inOutSine{Easing::Curve::Sine, Easing::Mode::InOut};
inline constexpr Easing inQuad{Easing::Curve::Quad, Easing::Mode::In};
inline constexpr Easing outQuad{Easing::Curve::Quad, Easing::Mode::Out};
inline constexpr Easing outInQuad{Easing::Curve::Quad, Easing::Mode::OutIn};
inline constexpr Easing inCubic{Easing::Curve::Cubic, Easing::Mode::In};
inline constexpr Easing outCubic{Easing::Curve::Cubic, Easing::Mode::Out};
inline constexpr Easing inOutCubic{Easing::Curve::Cubic, Easing::Mode::InOut};
inline constexpr Easing inQuart{Easing::Curve::Quart, Easing::Mode::In};
inline constexpr Easing inExpo{Easing::Curve::Expo, Easing::Mode::In};
inline constexpr Easing outExpo{Easing::Curve::Expo, Easing::Mode::Out};
inline constexpr Easing outInCirc{Easing::Curve::Circ, Easing::Mode::OutIn};
inline constexpr Easing inBack{Easing::Curve::Back, Easing::Mode::In};
inline constexpr Easing outBack{Easing::Curve::Back, Easing::Mode::Out};
inline constexpr Easing inOutBack{Easing::Curve::Back, Easing::Mode::InOut};
inline constexpr Easing outBounce{Easing::Curve::Bounce, Easing::Mode::Out};
inline constexpr Easing outInBounce{Easing::Curve::Bounce, Easing::Mode::OutIn};
}  // namespace easing

}  // namespace kettle
