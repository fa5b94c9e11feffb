/*
 * Turns shapes into batches of triangles, cut down to what can be seen. The shapes here all reach
 * `paintConvex`, which loads them into `polygon_`; clips, hull and covers then cut that one shared
 * polygon in place, and `append` writes what is left to a batch. A step that needs the uncut
 * polygon afterwards has to save and restore it. Large upright parts that hide what is behind them
 * are noted in `found_`, while the covers in `known_` cut away what they will hide. Covers name a
 * polygon by its count, so known ones fit only if the same polygons are painted in the same order.
 */
#include "engine/display/painter.h"

#include <algorithm>

namespace kettle {
namespace {

// Must match the number of planes that the constructor of `Clip` adds, since its destructor takes
// off that many.
constexpr std::size_t kSidesOfClip = 4;
// Of the view. Cutting less than this out of a polygon costs more than drawing it.
constexpr float kShareWorthCutting = 0.02F;

std::array<HalfPlane, 4> sidesOf(const Box& box) {
    return {{{{0, -1}, -box.yMin}, {{0, 1}, box.yMax}, {{-1, 0}, -box.xMin}, {{1, 0}, box.xMax}}};
}

// Speaks for the brush alone; the picture's own coverage tells whether its pixels are opaque.
bool hidesWhatItCovers(const Painter::Brush& brush) {
    return brush.color.a >= 1 && brush.mask == nullptr && brush.blendMode == BlendMode::Normal;
}

// Full red at an alpha of 0.5 and a coverage of 0.5 gives 0.25 * 255 = 63.75, so 64. Components
// that are negative or not a number become 0.
std::array<std::uint8_t, 4> premultiplied(Color color, float coverage) {
    const float alpha = std::clamp(color.a, 0.0F, 1.0F) * coverage;
    const auto byte = [alpha](float component) {
        return static_cast<std::uint8_t>(component > 0 ? std::lrint(std::min(component, 1.0F) * alpha * 255)
                                                       : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

bool overlap(const Box& a, const Box& b) {
    // Boxes that merely touch do not overlap.
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

Vec2 unit(Vec2 v) {
    const float length = v.length();
    return length > 0 ? v / length : Vec2{};
}

// Points to the left of the way from a to b, as seen on screen.
Vec2 leftOf(Vec2 a, Vec2 b) {
    return unit({b.y - a.y, a.x - b.x});
}

}  // namespace

Painter::Clip::Clip(Painter& painter, const Affine& toContent, const Box& box) : painter_(painter) {
    // The planes are kept in content coordinates, so the box's limits are carried over through the
    // inverse map, which must exist. For a node moved 100 to the right, a box from -20 to 20 gives
    // x <= 120 and -x <= -80.
    const Affine toOwn = toContent.inverse();
    const Vec2 across{toOwn.xAxis.x, toOwn.yAxis.x};
    const Vec2 down{toOwn.xAxis.y, toOwn.yAxis.y};
    painter.planes_.push_back({across, box.xMax - toOwn.origin.x});
    painter.planes_.push_back({-across, toOwn.origin.x - box.xMin});
    painter.planes_.push_back({down, box.yMax - toOwn.origin.y});
    painter.planes_.push_back({-down, toOwn.origin.y - box.yMin});
}

Painter::Clip::~Clip() {
    // Takes off the last planes added, so clips must end in the reverse order of their making, as
    // nested scopes do.
    painter_.planes_.resize(painter_.planes_.size() - kSidesOfClip);
}

// The view is itself a clip that lasts as long as the painter, so `planes_` must be constructed
// before `view_`, which adds to it.
Painter::Painter(DrawList& list, float pixelsPerUnit, std::vector<Cover> known)
    : list_(list), pixel_(1 / pixelsPerUnit), view_(*this, {}, list.view), known_(std::move(known)) {}

void Painter::paintConvex(std::span<const Corner> corners, const Brush& brush) {
    const auto finite = [](const Corner& corner) {
        return std::isfinite(corner.position.x + corner.position.y);
    };
    if (!(brush.color.a > 0) || !std::ranges::all_of(corners, finite)) return;

    polygon_.assign(corners.begin(), corners.end());
    for (const HalfPlane& plane : planes_) cutBy(plane, &Corner::position);
    if (polygon_.size() < 3) return;
    const std::optional<Material> material = materialFor(brush);
    // `materialFor` may have cut the polygon to the picture's hull, so its corners are counted
    // again.
    if (!material || polygon_.size() < 3) return;

    // An opaque polygon across the whole view hides all that was painted before it, so the list
    // starts over.
    if (material->opaque && polygonFills(list_.view)) list_.restart(std::nullopt);
    ++polygons_;
    if (brush.picture != nullptr && hidesWhatItCovers(brush)) {
        if (const auto& core = brush.picture->pixels().coverage.core) noteCover(*core);
    }
    // Only what is painted later can hide this polygon: with covers from polygons 3, 7 and 12,
    // polygon 7 is cut by the last alone. The search needs `known_` sorted by polygon.
    const auto inFront = std::ranges::upper_bound(known_, polygons_, {}, &Cover::polygon);
    appendUncovered({inFront, known_.end()}, *material, brush);
}

Box Painter::polygonBounds() const {
    Box bounds = Box::at(polygon_.front().position, {});
    for (const Corner& corner : polygon_) bounds = bounds.united(Box::at(corner.position, {}));
    return bounds;
}

bool Painter::isLarge(const Box& box) const {
    // In a view of 480 by 320 the limit is 3072, so a box of 60 by 60 is large and one of 50 by 60
    // is not.
    return box.width() * box.height() > list_.view.width() * list_.view.height() * kShareWorthCutting;
}

// A core that has been turned is no upright box, and is passed over.
void Painter::noteCover(const Box& core) {
    if (!isLarge(polygonBounds())) return;
    const std::vector<Corner> whole = polygon_;
    for (const HalfPlane& side : sidesOf(core)) cutBy(side, &Corner::uv);
    if (!polygon_.empty() && isLarge(polygonBounds()) && polygonFills(polygonBounds()))
        found_.push_back({polygonBounds(), polygons_});
    polygon_ = whole;
}

void Painter::appendUncovered(std::span<const Cover> covers, const Material& material, const Brush& brush) {
    if (polygon_.size() < 3) return;
    const Box bounds = polygonBounds();
    const auto cover =
        std::ranges::find_if(covers, [&](const Cover& one) { return overlap(one.box, bounds); });
    if (cover == covers.end() || !isLarge(bounds)) return append(material, brush);

    // What lies beyond each side of the cover is a piece, and what is left after all four is hidden.
    for (const HalfPlane& side : sidesOf(cover->box)) {
        const std::vector<Corner> rest = polygon_;
        cutBy({-side.normal, -side.limit}, &Corner::position);
        appendUncovered({cover + 1, covers.end()}, material, brush);
        polygon_ = rest;
        cutBy(side, &Corner::position);
    }
}

void Painter::append(const Material& material, const Brush& brush) {
    std::vector<Vertex>& vertices = batchFor(material).vertices;
    // A fan from the first corner: five corners make three triangles, or nine vertices.
    for (std::size_t i = 2; i < polygon_.size(); ++i) {
        for (const Corner& corner : {polygon_[0], polygon_[i - 1], polygon_[i]}) {
            vertices.push_back({corner.position, corner.uv, brush.toMaskUv(corner.position),
                                premultiplied(brush.color, corner.coverage)});
        }
    }
}

// The polygon may join an earlier batch as long as it overlaps nothing that has been painted since.
DrawList::Batch& Painter::batchFor(const Material& material) {
    const Box bounds = polygonBounds();

    for (auto batch = list_.batches.rbegin(); batch != list_.batches.rend(); ++batch) {
        // Tested before the overlap, because within a batch later triangles are drawn over earlier
        // ones. Passing below a different batch that overlaps would put the polygon underneath it.
        if (batch->material == material) {
            batch->bounds = batch->bounds.united(bounds);
            return *batch;
        }
        if (overlap(batch->bounds, bounds)) break;
    }
    return list_.batches.emplace_back(DrawList::Batch{material, {}, bounds});
}

void Painter::paintBox(const Affine& toContent, const Box& box, const Box& uv, const Brush& brush) {
    std::array<Corner, 4> corners;
    std::ranges::transform(anchor::kCorners, corners.begin(), [&](Vec2 at) {
        return Corner{toContent(box.pointAt(at)), uv.pointAt(at)};
    });
    paintConvex(corners, brush);
}

// The solid inside stops half a pixel short of the outline, and a fringe fades out over the next pixel.
void Painter::paintSmooth(std::span<const Vec2> outline, const Brush& brush) {
    const std::size_t count = outline.size();
    float turn = 0;
    // The sum is twice the signed area; its sign tells which way round the outline runs, and so
    // which side is outwards.
    for (std::size_t i = 0; i < count; ++i) turn += cross(outline[i], outline[(i + 1) % count]);

    std::vector<Corner> inner;
    std::vector<Corner> outer;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = leftOf(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = leftOf(outline[i], outline[(i + 1) % count]);
        // Moves both edges at the corner by the same distance. The floor of 0.5 holds back sharp
        // corners: the mitre is never longer than 2, so a corner moves by one pixel at most.
        const Vec2 mitre = (before + after) / std::max(1 + dot(before, after), 0.5F);
        const Vec2 outwards = mitre * std::copysign(pixel_ / 2, turn);
        inner.push_back({.position = outline[i] - outwards});
        outer.push_back({.position = outline[i] + outwards, .coverage = 0});
    }
    paintConvex(inner, brush);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        paintConvex(std::array{inner[i], outer[i], outer[next], inner[next]}, brush);
    }
}

void Painter::paintStroke(std::span<const Vec2> points, bool closed, float width, const Brush& brush) {
    // Four points make four segments when closed, the first running from the last point to point
    // 0, and three when open.
    for (std::size_t i = closed ? 0 : 1; i < points.size(); ++i) {
        const Vec2 from = points[(i + points.size() - 1) % points.size()];
        const Vec2 to = points[i];
        const Vec2 side = leftOf(from, to) * (width / 2);
        // Reaching past the ends fills the notch at each bend.
        const Vec2 along = closed ? unit(to - from) * (width / 2) : Vec2{};
        paintSmooth(
            std::array{from - along + side, to + along + side, to + along - side, from - along - side},
            brush);
    }
}

std::optional<Material> Painter::materialFor(const Brush& brush) {
    Material material{.blendMode = brush.blendMode};
    if (brush.mask != nullptr) {
        material.mask = brush.mask->pixels().texture;
        if (!material.mask) return std::nullopt;
    }
    if (brush.picture == nullptr) return material;

    const Picture::Pixels& pixels = brush.picture->pixels();
    // A picture without a texture is not painted, nor does it count as a polygon.
    if (!pixels.texture) return std::nullopt;
    material.texture = pixels.texture;
    material.opaque = pixels.coverage.opaque && hidesWhatItCovers(brush);
    if (pixels.coverage.hull) {
        for (const HalfPlane& side : *pixels.coverage.hull) cutBy(side, &Corner::uv);
    }
    return material;
}

// It is convex and lies within the box, so it is enough that it has a corner in each of the box's.
bool Painter::polygonFills(const Box& box) const {
    return std::ranges::all_of(anchor::kCorners, [&](Vec2 at) {
        const Vec2 wanted = box.pointAt(at);
        return std::ranges::any_of(
            polygon_, [&](const Corner& corner) { return (corner.position - wanted).length() < pixel_ / 8; });
    });
}

void Painter::cutBy(const HalfPlane& plane, Vec2 Corner::*coordinates) {
    const auto excess = [&](const Corner& corner) {
        return dot(plane.normal, corner.*coordinates) - plane.limit;
    };
    // An empty polygon passes this test too and stays empty.
    if (std::ranges::all_of(polygon_, [&](const Corner& corner) { return excess(corner) <= 0; })) return;

    scratch_.clear();
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const Corner& from = polygon_[i];
        const Corner& to = polygon_[(i + 1) % polygon_.size()];
        if (excess(from) <= 0) scratch_.push_back(from);
        if ((excess(from) <= 0) != (excess(to) <= 0)) {
            // With an excess of -1 at one end and 3 at the other, the cut lies a quarter of the
            // way along. Just one of the two is above 0 here, so the divisor is not 0.
            const float t = excess(from) / (excess(from) - excess(to));
            scratch_.push_back({from.position + (to.position - from.position) * t,
                                from.uv + (to.uv - from.uv) * t, std::lerp(from.coverage, to.coverage, t)});
        }
    }
    std::swap(polygon_, scratch_);
}

}  // namespace kettle
