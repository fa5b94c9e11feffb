/*
 * Turns the shape and material in BodyParams into Box2D fixtures centred on the body's origin.
 * Sizes are bounded and converted to metres, and a traced picture becomes one polygon for each
 * usable convex piece. Whatever yields no fixture ends as the node's rectangle, so a body always
 * has at least one, which Body::isSensor relies on.
 */
#include "engine/physics/fixtures.h"

#include <box2d/box2d.h>

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/node.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/physics/outline.h"
#include "engine/physics/units.h"

namespace kettle::physics {
namespace {

// Box2D welds corners that lie within 0.075 units of each other, and aborts when fewer than three remain.
constexpr float kMinExtent = 0.25F;
constexpr float kMaxExtent = 10'000;
// A dynamic body needs some mass.
constexpr float kMinDensity = 0.001F;
// Below this an outline would follow rounding errors.
constexpr float kMinCoarseness = 0.1F;

// The sign is dropped, as a mirrored node may have a negative size: -40 counts as 40 units, and 0
// becomes 0.25.
float extentInMetres(float units) {
    return bounded(std::abs(units), kMinExtent, kMaxExtent) / kUnitsPerMetre;
}

// Compares the area, summed from triangles that share the first corner, with the longest distance
// between two corners. A strip of 100 by 0.2 units has an area of 20, under the limit of 0.25 *
// 100 = 25, and is left out; at 100 by 1 it stays. An empty piece counts as a sliver too.
bool isSliver(const ConvexPiece& piece) {
    float doubleArea = 0;
    float diameter = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        doubleArea += cross(piece[i] - piece.front(), piece[(i + 1) % piece.size()] - piece.front());
        for (const Vec2 other : piece) diameter = std::max(diameter, (other - piece[i]).length());
    }
    return std::abs(doubleArea) / 2 <= kMinExtent * diameter;
}

std::vector<b2PolygonShape> polygonsOf(const TracedOutline& outline, const Node& node) {
    const std::optional<Bitmap> bitmap = node.engine().display().textures().decode(outline.image);
    if (!bitmap) return {};
    // There is no lower bound here. For a width or height of zero traceOutline finds no pieces,
    // and addFixtures falls back to the rectangle.
    const Vec2 size{bounded(node.width(), kMaxExtent), bounded(node.height(), kMaxExtent)};
    const TraceParams params{.area = Box::around({}, size),
                             .tolerance = bounded(outline.coarseness, kMinCoarseness, kMaxExtent),
                             .maxCorners = b2_maxPolygonVertices};
    std::vector<b2PolygonShape> polygons;
    for (const ConvexPiece& piece : traceOutline(*bitmap, params)) {
        if (isSliver(piece)) continue;
        std::vector<b2Vec2> corners(piece.size());
        std::ranges::transform(piece, corners.begin(), toMetres);
        polygons.emplace_back().Set(corners.data(), static_cast<int32>(corners.size()));
    }
    return polygons;
}

}  // namespace

void addFixtures(b2Body& body, const Node& node, const BodyParams& params) {
    b2FixtureDef fixture;
    fixture.density = bounded(params.density, kMinDensity, kMaxFactor);
    fixture.friction = bounded(params.friction, 0, kMaxFactor);
    fixture.restitution = bounded(params.bounce, 0, kMaxFactor);
    fixture.isSensor = params.isSensor;
    fixture.filter.groupIndex = static_cast<int16>(params.groupIndex);
    // CreateFixture copies the shape, so the shapes passed in may be locals. Material and filter
    // are shared by all fixtures of the body.
    const auto add = [&](const b2Shape& shape) {
        fixture.shape = &shape;
        body.CreateFixture(&fixture);
    };

    if (const auto* circle = std::get_if<CircleShape>(&params.shape)) {
        b2CircleShape disc;
        disc.m_radius = extentInMetres(circle->radius);
        add(disc);
    } else if (const auto* outline = std::get_if<TracedOutline>(&params.shape)) {
        for (const b2PolygonShape& polygon : polygonsOf(*outline, node)) add(polygon);
    }
    // Reached without a fixture for a NodeRectangle, for a picture that could not be decoded and
    // for an outline with nothing but slivers. The test expects a body that had no fixtures before
    // this call.
    if (body.GetFixtureList() == nullptr) {
        b2PolygonShape rectangle;
        rectangle.SetAsBox(extentInMetres(node.width()) / 2, extentInMetres(node.height()) / 2);
        add(rectangle);
    }
}

}  // namespace kettle::physics
