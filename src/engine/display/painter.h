#pragma once

#include <span>
#include <vector>

#include "engine/display/draw_list.h"
#include "engine/display/picture.h"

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
        const Picture* picture = nullptr;
        const Picture* mask = nullptr;
        Affine toMaskUv;  // from content units
        Color color;
        BlendMode blendMode = BlendMode::Normal;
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

    // A part of the view that one polygon hides completely. Polygons are numbered in the order of their
    // painting.
    struct Cover {
        Box box;
        int polygon;
    };

    // Given the covers that a painting of the same tree has found, it leaves out what they will hide.
    Painter(DrawList& list, float pixelsPerUnit, std::vector<Cover> known = {});

    [[nodiscard]] const std::vector<Cover>& coversFound() const { return found_; }

    void paintConvex(std::span<const Corner> corners, const Brush& brush);
    // A box of a node's own, showing that box of the texture.
    void paintBox(const Affine& toContent, const Box& box, const Box& uv, const Brush& brush);
    // A convex polygon in one colour, with a soft edge.
    void paintSmooth(std::span<const Vec2> outline, const Brush& brush);
    void paintStroke(std::span<const Vec2> points, bool closed, float width, const Brush& brush);

private:
    // Keeps the part of the polygon whose positions, or whose texture coordinates, lie in the half plane.
    void cutBy(const HalfPlane& plane, Vec2 Corner::*coordinates);
    // Nothing when one of its pictures cannot be drawn. Cuts the polygon down to what the picture covers.
    std::optional<Material> materialFor(const Brush& brush);
    [[nodiscard]] bool polygonFills(const Box& box) const;
    [[nodiscard]] Box polygonBounds() const;
    [[nodiscard]] bool isLarge(const Box& box) const;
    void noteCover(const Box& core);
    // Appends the pieces of the polygon that these covers leave in sight.
    void appendUncovered(std::span<const Cover> covers, const Material& material, const Brush& brush);
    void append(const Material& material, const Brush& brush);
    DrawList::Batch& batchFor(const Material& material);

    DrawList& list_;
    float pixel_;
    std::vector<HalfPlane> planes_;
    std::vector<Corner> polygon_;
    std::vector<Corner> scratch_;
    Clip view_;
    std::vector<Cover> known_;
    std::vector<Cover> found_;
    int polygons_ = 0;
};

}  // namespace kettle
