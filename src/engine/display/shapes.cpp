/*
 * Paints rectangles, discs and lines by turning them into outlines in content units for the
 * painter. A disc is a rectangle whose corner radius is half its side, so it shares the outline
 * and painting of Rect and changes only the touch test. Stroke widths are given in a shape's own
 * units and have to be magnified separately, as the painter gets points that are already mapped.
 */
#include "engine/display/shapes.h"

#include <algorithm>

namespace kettle {
namespace {

// How much longer a length is on screen.
float magnification(const Affine& map) {
    // The root of the growth in area: a stretch by 4 across and 1 down counts as 2. Mirroring
    // makes the cross product negative, hence the absolute value.
    return std::sqrt(std::abs(cross(map.xAxis, map.yAxis)));
}

}  // namespace

Rect::Rect(Engine& engine, const Params& params)
    : Quad(engine, params.size), cornerRadius(params.cornerRadius), stroke(params.stroke) {
    moveTo(params.at);
    anchor = params.anchor;
    fill = params.fill;
    alpha = params.alpha;
}

void Rect::paintFace(Painter& painter, const Affine& toContent, Painter::Brush brush) const {
    // Kept because the fill overwrites the brush's colour, and the stroke needs the tint without
    // it.
    const Color tint = brush.color;
    brush.color = tint * fill;
    // Square rectangles keep hard edges, so that two of them meet without a seam.
    if (cornerRadius > 0) {
        painter.paintSmooth(outline(toContent), brush);
    } else {
        painter.paintConvex(corners(toContent), brush);
    }
    if (stroke.width > 0) {
        brush.color = tint * stroke.color;
        painter.paintStroke(outline(toContent), true, stroke.width * magnification(toContent), brush);
    }
}

std::vector<Vec2> Rect::outline(const Affine& toContent) const {
    constexpr int kStepsPerCorner = 10;
    constexpr std::array kCorners{anchor::kBottomRight, anchor::kBottomLeft, anchor::kTopLeft,
                                  anchor::kTopRight};
    const Vec2 whole = localBounds().size();
    const float radius = std::min({cornerRadius, whole.x / 2, whole.y / 2});
    const Box centres = Box::around({}, whole - Vec2{2 * radius, 2 * radius});

    std::vector<Vec2> points;
    float degrees = 0;
    for (const Vec2 corner : kCorners) {
        for (int step = 0; step <= kStepsPerCorner; ++step) {
            const float turn = degrees + 90.0F * static_cast<float>(step) / kStepsPerCorner;
            const Vec2 point = toContent(Affine::of(centres.pointAt(corner), turn)(Vec2{radius, 0}));
            const auto near = [point](Vec2 other) { return (point - other).length() < 0.01F; };
            // Drops the repeats where arcs meet and where the outline closes. With radius 0 the 11
            // points of each corner fall together, leaving 4 in all; a circle of ordinary size
            // keeps 40 of its 44.
            if (points.empty() || !(near(points.back()) || near(points.front()))) points.push_back(point);
        }
        degrees += 90;
    }
    return points;
}

Circle::Circle(Engine& engine, const Params& params)
    : Rect(engine, {.size = Vec2{2, 2} * params.radius,
                    .at = params.at,
                    .fill = params.fill,
                    .alpha = params.alpha,
                    .cornerRadius = params.radius,
                    .stroke = params.stroke}) {}

void Circle::hit(Vec2 local, std::vector<Node*>& hits) {
    // The corner radius stands for the disc's radius, so changing only the size leaves the touched
    // area as it was.
    if (local.length() <= cornerRadius) hits.push_back(this);
}

Line::Line(Engine& engine, Params params)
    : Leaf(engine), points(std::move(params.points)), strokeWidth(params.strokeWidth) {
    fill = params.fill;
}

std::optional<Box> Line::boundsUnder(const Affine& map) const {
    std::optional<Box> all;
    for (const Vec2 point : points) {
        // Mapping a small box for each point keeps the bounds tighter under rotation than mapping
        // one box around them all. A line without points has no bounds.
        const Box box = map(Box::around(point, {strokeWidth, strokeWidth}));
        all = all ? all->united(box) : box;
    }
    return all;
}

void Line::paint(Painter& painter, const Affine& toContent, Color tint) const {
    std::vector<Vec2> onScreen = points;
    for (Vec2& point : onScreen) point = toContent(point);
    painter.paintStroke(onScreen, false, strokeWidth * magnification(toContent),
                        {.color = tint * fill, .blendMode = blendMode});
}

}  // namespace kettle
