#pragma once

#include <span>
#include <vector>

#include "engine/display/draw_list.h"

namespace kettle {

// Turns the shapes of the display tree into a draw list. Clipping is done here, on the polygons, so that it
// is exact at any angle and never splits a batch.
class Painter {
public:
    struct Corner {
        Vec2 position;  // content units
        Vec2 uv;
        float coverage = 1;
    };

    struct Brush {
        Material material;
        Color color;
        Affine toMaskUv;  // from content units
    };

    // Keeps what is painted inside a box for as long as it lives.
    class Clip {
    public:
        Clip(Painter& painter, const Affine& toContent, const Box& box);
        Clip(const Clip&) = delete;
        Clip& operator=(const Clip&) = delete;
        ~Clip();

    private:
        Painter& painter_;
    };

    Painter(DrawList& list, float pixelsPerUnit);

    void paintConvex(std::span<const Corner> corners, const Brush& brush);
    // A box of a node's own, showing that box of the texture.
    void paintBox(const Affine& toContent, const Box& box, const Box& uv, const Brush& brush);
    // A convex polygon in one colour, with a soft edge.
    void paintSmooth(std::span<const Vec2> outline, const Brush& brush);
    void paintStroke(std::span<const Vec2> points, bool closed, float width, const Brush& brush);

private:
    // Inside is where `dot(normal, p) <= limit`.
    struct HalfPlane {
        Vec2 normal;
        float limit;
    };

    void cutBy(const HalfPlane& plane);

    DrawList& list_;
    float pixel_;
    std::vector<HalfPlane> planes_;
    std::vector<Corner> polygon_;
    std::vector<Corner> scratch_;
    Clip view_;
};

}  // namespace kettle
