#pragma once

#include <vector>

#include "engine/display/quad.h"

namespace kettle {

struct Stroke {
    float width = 0;
    Color color = kWhite;
};

// A rectangle in one colour. With `fill = kClear` it shows nothing and still takes touches.
class Rect : public Quad {
public:
    struct Params {
        Vec2 size;
        Vec2 at;
        Vec2 anchor = anchor::kCentre;
        Color fill = kWhite;
        float alpha = 1;
        float cornerRadius = 0;
        Stroke stroke;
    };

    Rect(Engine& engine, const Params& params);

    float cornerRadius;
    Stroke stroke;

protected:
    void paintFace(Painter& painter, const Affine& toContent, Painter::Brush brush) const override;

private:
    [[nodiscard]] std::vector<Vec2> outline(const Affine& toContent) const;
};

// A disc; it takes touches only inside its rim.
class Circle : public Rect {
public:
    struct Params {
        float radius = 0;
        Vec2 at;
        Color fill = kWhite;
        float alpha = 1;
        Stroke stroke;
    };

    Circle(Engine& engine, const Params& params);

protected:
    void hit(Vec2 local, std::vector<Node*>& hits) override;
};

// A line through points of its own coordinates, in the colour `fill`. Like a group it is placed by its
// origin.
class Line : public Leaf {
public:
    struct Params {
        std::vector<Vec2> points;
        float strokeWidth = 1;
        Color fill = kWhite;
    };

    Line(Engine& engine, Params params);

    std::vector<Vec2> points;
    float strokeWidth;

    [[nodiscard]] Vec2 pivot() const override { return {}; }

protected:
    [[nodiscard]] std::optional<Box> boundsUnder(const Affine& map) const override;
    void hit(Vec2 /*local*/, std::vector<Node*>& /*hits*/) override {}
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;
};

}  // namespace kettle
