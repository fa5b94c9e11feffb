/*
 * Geometry helpers without state of their own, built on one another; only polygonFill draws.
 * Directions rest on angleOf, feet of perpendiculars on projection, and both the inside test and
 * the fill on crossings. The y axis points down, which is why angles run clockwise and a positive
 * cross product means a turn to the right.
 */
#include "frame/mathlib.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/engine.h"

namespace kettle {
namespace {

// How far along a–b the foot of the point lies, from 0 at a to 1 at b.
float projection(Vec2 a, Vec2 b, Vec2 point) {
    // The test avoids a division by zero: a line without length counts as the point a.
    return a == b ? 0 : dot(point - a, b - a) / dot(b - a, b - a);
}

// Where the polygon's edges cross a horizontal line, from left to right.
std::vector<float> crossings(const Polygon& polygon, float y) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        // The previous point, or the last one for i = 0, which closes the polygon. Adding the size
        // first keeps the unsigned index from going below 0.
        const Vec2 to = polygon[(i + polygon.size() - 1) % polygon.size()];
        // An edge counts only when exactly one end lies above the line. Horizontal edges drop out,
        // so the divisor is never 0, and a corner on the line is not counted twice where the
        // outline passes through it. The number of crossings is therefore even. From (0, 0) to
        // (10, 10) at y = 5 gives x = 5.
        if ((from.y < y) != (to.y < y))
            xs.push_back(from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x));
    }
    std::ranges::sort(xs);
    return xs;
}

// Inserts a detour from the point nearest the origin to the origin, round the content area and
// back. The outline then encloses the area with the polygon as a hole. The way there and back is
// the same line, so its crossings cancel out. A polygon that starts 5000 or more away is left as
// it is.
void routeAround(Polygon& points, Vec2 area) {
    constexpr float kFarthest = 5000;
    const auto nearest = std::ranges::min_element(points, {}, &Vec2::length);
    if (nearest == points.end() || nearest->length() >= kFarthest) return;
    points.insert(nearest, {*nearest, {}, {area.x, 0}, area, {0, area.y}, {}});
}

void fillRun(Group& group, float start, float end, float y, const PolygonFill& options) {
    const auto addRect = [&](float x, float width) {
        const auto light = [&] { return group.random().whole(100, 255) / 255; };
        const Color color = options.color ? *options.color : Color{light(), light(), light()};
        group.add<Rect>({.size = {width, options.rowHeight}, .at = {x, y}, .fill = color});
    };
    const float tile = options.tileWidth.value_or(0);
    if (tile <= 0) {
        addRect((start + end) / 2, end - start);
        return;
    }
    // Tiles are centred on their x, the first one on the start of the run. A run from 10 to 20
    // with tiles of 4 gets centres 10, 14 and 18, so it is covered from 8 to 20.
    for (int i = 0; i <= static_cast<int>((end - start) / tile); ++i)
        addRect(start + tile * static_cast<float>(i), tile);
}

}  // namespace

float lengthOf(Vec2 a, Vec2 b) {
    return (b - a).length();
}

float clamp(float value, float low, float high) {
    return value < low ? low : std::min(value, high);
}

float fractionOf(float whole, float part) {
    return part / whole;
}

float percentageOf(float whole, float part) {
    return fractionOf(whole, part) * 100;
}

float convertDegreesToRadians(float degrees) {
    return degrees * kRadiansPerDegree;
}

float convertRadiansToDegrees(float radians) {
    return radians / kRadiansPerDegree;
}

float angleOfPoint(Vec2 point) {
    // angleOf may be negative, and fmod keeps the sign, so a full turn is added first: -90 becomes
    // 270.
    return std::fmod(angleOf({}, point) + 360, 360.0F);
}

float angleBetweenPoints(Vec2 a, Vec2 b) {
    return angleOfPoint(b - a);
}

float angleOf(Vec2 a, Vec2 b) {
    return convertRadiansToDegrees(std::atan2(b.y - a.y, b.x - a.x));
}

float smallestAngleDiff(float a, float b) {
    const float difference = a - b;
    // Takes off one turn the short way round: 170 and -170 differ by 340, which becomes -20. One
    // turn is enough while the angles are at most 540 apart.
    return std::abs(difference) > 180 ? difference - std::copysign(360.0F, difference) : difference;
}

float angleAt(Vec2 a, Vec2 b, Vec2 c) {
    if (a == b || a == c) return 0;
    // The lengths of the sides cancel out in atan2, and the absolute cross product keeps the
    // result between 0 and 180, whichever side c is on.
    return convertRadiansToDegrees(std::atan2(std::abs(cross(b - a, c - a)), dot(b - a, c - a)));
}

bool isPointInAngle(Vec2 a, Vec2 b, Vec2 c, Vec2 point) {
    // A point inside splits the angle into two parts that add up to it; outside, the sum is
    // larger. In an angle of 90, parts of 30 and 60 pass, while 100 and 10 fail. Rounding to whole
    // degrees absorbs float errors.
    return std::round(angleAt(a, b, c)) >= std::round(angleAt(a, b, point) + angleAt(a, c, point));
}

Vec2 forcesByAngle(float magnitude, float angle) {
    return rotateTo({magnitude, 0}, -angle);
}

Vec2 rotateTo(Vec2 point, float angle) {
    return Affine::of({}, angle)(point);
}

Vec2 rotateAboutPoint(Vec2 point, Vec2 centre, float angle, bool rounded) {
    const Vec2 turned = centre + rotateTo(point - centre, angle);
    return rounded ? Vec2{std::round(turned.x), std::round(turned.y)} : turned;
}

Vec2 extrudeToLen(Vec2 origin, Vec2 point, float length, std::optional<float> max) {
    const float distance = lengthOf(origin, point);
    // With a maximum, length is the lower bound: for 10 and 50, a distance of 30 stays, 5 becomes
    // 10 and 80 becomes 50.
    const float wanted = max ? clamp(distance, length, *max) : length;
    // At distance 0 there is no direction to follow, so the point comes back unchanged.
    return distance == 0 || wanted == distance ? point : origin + (point - origin) * (wanted / distance);
}

Vec2 reflect(Vec2 a, Vec2 b, Vec2 point) {
    // The foot of the point is the middle between it and its image, hence twice the foot minus the
    // point.
    return (a + (b - a) * projection(a, b, point)) * 2 - point;
}

Vec2 GetClosestPoint(Vec2 a, Vec2 b, Vec2 point) {
    // The clamp keeps the result on the segment: beyond either end, that end is the closest point.
    return a + (b - a) * clamp(projection(a, b, point), 0, 1);
}

Vec2 midPoint(std::span<const Vec2> points) {
    Vec2 sum;
    for (const Vec2 point : points) sum = sum + point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

Vec2 midPoint(const Group& group) {
    Polygon positions;
    for (const Node* child : group.children()) positions.push_back(child->position());
    return midPoint(positions);
}

Vec2 midPointOfRect(Vec2 corner, Vec2 opposite) {
    return (corner + opposite) / 2;
}

Vec2 midPointOfShape(std::span<const float> shape) {
    return midPoint(outline2polygon(shape));
}

Polygon outline2polygon(std::span<const float> outline) {
    Polygon polygon;
    // A last x without its y is dropped.
    for (std::size_t i = 1; i < outline.size(); i += 2) polygon.push_back({outline[i - 1], outline[i]});
    return polygon;
}

std::vector<float> polygon2outline(const Polygon& polygon) {
    std::vector<float> outline;
    for (const Vec2 point : polygon) outline.insert(outline.end(), {point.x, point.y});
    return outline;
}

SideOfLine isOnRight(Vec2 a, Vec2 b, Vec2 c) {
    // For a = (0, 0), b = (1, 0) and c = (0, 1) this is 1: c lies below, to the right of the way
    // from a to b. A point on the line gives 0 and is not on the right.
    const float distance = cross(b - a, c - a);
    return {distance > 0, distance};
}

std::optional<Vec2> doLinesIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float denominator = cross(b - a, d - c);
    if (denominator == 0) return std::nullopt;
    // x is the fraction along a–b, y that along c–d; the segments meet only if both lie between 0
    // and 1. For (0, 0)–(4, 0) and (1, -1)–(1, 3) both are 0.25, which gives (1, 0).
    const Vec2 along = Vec2{cross(d - c, a - c), cross(b - a, a - c)} / denominator;
    return Box{0, 0, 1, 1}.contains(along) ? std::optional(a + (b - a) * along.x) : std::nullopt;
}

bool pointInCircle(Vec2 point, Vec2 centre, float radius) {
    return lengthOf(point, centre) < radius;
}

bool pointInPolygon(const Polygon& polygon, Vec2 point) {
    // An odd number of crossings to the left means inside.
    return std::ranges::count_if(crossings(polygon, point.y), [point](float x) { return x < point.x; }) % 2 ==
           1;
}

bool pointInPolygons(std::span<const Polygon> polygons, Vec2 point) {
    return std::ranges::any_of(polygons,
                               [point](const Polygon& polygon) { return pointInPolygon(polygon, point); });
}

bool isPolyClockwise(const Polygon& polygon) {
    float sum = 0;
    // Adds up twice the signed areas of the triangles fanned out from the first point. Fewer than
    // three points leave the sum 0, so the answer is false.
    for (std::size_t i = 2; i < polygon.size(); ++i)
        sum += cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return sum > 0;
}

Group& polygonFill(Group& parent, Polygon& points, const PolygonFill& options) {
    auto& group = parent.add<Group>();
    const Vec2 area = parent.engine().display().contentSize();
    // Must come before the bounds are taken, so that the rows also cover the corners it adds.
    if (options.outside) routeAround(points, area);
    // Without a positive height the row count below would make no sense; the caller gets an empty
    // group.
    if (options.rowHeight <= 0) return group;

    float top = area.y;
    float bottom = 0;
    for (const Vec2 point : points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    for (int row = 0; row <= static_cast<int>((bottom - top) / options.rowHeight); ++row) {
        const float y = top + options.rowHeight * static_cast<float>(row);
        const std::vector<float> xs = crossings(points, y);
        // Sorted crossings pair up as entry and exit, so the fill runs from each even index to the
        // odd one after it.
        for (std::size_t i = 1; i < xs.size(); i += 2) {
            if (xs[i] > xs[i - 1]) fillRun(group, xs[i - 1], xs[i], y, options);
        }
    }
    return group;
}

}  // namespace kettle
