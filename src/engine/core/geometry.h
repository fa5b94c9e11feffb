#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace kettle {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// A point, an offset or a size. y grows downwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    [[nodiscard]] float length() const { return std::hypot(x, y); }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Positive when b lies clockwise of a on screen.
constexpr float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// An upright rectangle; its edges belong to it.
struct Box {
    float xMin = 0;
    float yMin = 0;
    float xMax = 0;
    float yMax = 0;

    static constexpr Box at(Vec2 topLeft, Vec2 size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y};
    }
    static constexpr Box around(Vec2 centre, Vec2 size) { return at(centre - size / 2, size); }

    [[nodiscard]] constexpr float width() const { return xMax - xMin; }
    [[nodiscard]] constexpr float height() const { return yMax - yMin; }
    [[nodiscard]] constexpr Vec2 size() const { return {width(), height()}; }
    [[nodiscard]] constexpr Vec2 centre() const { return pointAt({0.5F, 0.5F}); }
    [[nodiscard]] constexpr Vec2 pointAt(Vec2 fraction) const {
        return {xMin + width() * fraction.x, yMin + height() * fraction.y};
    }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    [[nodiscard]] Box united(const Box& other) const;

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// A map from one coordinate system to another, given by where it takes the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    // Scales, then turns clockwise, then moves.
    static Affine of(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

    constexpr Vec2 operator()(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    // The upright box around the mapped box.
    Box operator()(const Box& box) const;
    // Applies `inner` first.
    Affine operator*(const Affine& inner) const;

    [[nodiscard]] bool invertible() const { return std::isnormal(cross(xAxis, yAxis)); }
    // A map that flattens the plane has no inverse and answers one that takes everything to the origin.
    [[nodiscard]] Affine inverse() const;
};

// Components from 0 to 1, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color bytes(float r, float g, float b, float a = 255) {
        return {r / 255, g / 255, b / 255, a / 255};
    }

    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kClear{0, 0, 0, 0};

// The named reference points of a box, as anchors.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 0};
inline constexpr Vec2 kTop{0.5F, 0};
inline constexpr Vec2 kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5F};
inline constexpr Vec2 kCentre{0.5F, 0.5F};
inline constexpr Vec2 kRight{1, 0.5F};
inline constexpr Vec2 kBottomLeft{0, 1};
inline constexpr Vec2 kBottom{0.5F, 1};
inline constexpr Vec2 kBottomRight{1, 1};
// Clockwise.
inline constexpr std::array kCorners{kTopLeft, kTopRight, kBottomRight, kBottomLeft};
}  // namespace anchor

}  // namespace kettle
