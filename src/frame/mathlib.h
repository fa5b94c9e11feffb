#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

// Plane geometry on the screen. Angles are degrees, clockwise from the positive x axis.
namespace kettle {

class Group;

using Polygon = std::vector<Vec2>;

float lengthOf(Vec2 a, Vec2 b);
// The low bound is tested first, so it wins when the bounds are crossed.
float clamp(float value, float low, float high);
float fractionOf(float whole, float part);
float percentageOf(float whole, float part);

float convertDegreesToRadians(float degrees);
float convertRadiansToDegrees(float radians);
// In [0, 360).
float angleOfPoint(Vec2 point);
float angleBetweenPoints(Vec2 a, Vec2 b);
// In [-180, 180].
float angleOf(Vec2 a, Vec2 b);
float smallestAngleDiff(float a, float b);
// The angle at a of the triangle; 0 when one of its sides there has no length.
float angleAt(Vec2 a, Vec2 b, Vec2 c);
bool isPointInAngle(Vec2 a, Vec2 b, Vec2 c, Vec2 point);
// This angle alone counts anticlockwise.
Vec2 forcesByAngle(float magnitude, float angle);

Vec2 rotateTo(Vec2 point, float angle);
Vec2 rotateAboutPoint(Vec2 point, Vec2 centre, float angle, bool rounded = false);
// The point of the ray from the origin at that distance; with a maximum, at a distance between the two.
Vec2 extrudeToLen(Vec2 origin, Vec2 point, float length, std::optional<float> max = {});
// The mirror image in the line through a and b.
Vec2 reflect(Vec2 a, Vec2 b, Vec2 point);
Vec2 GetClosestPoint(Vec2 a, Vec2 b, Vec2 point);

// The origin for no points.
Vec2 midPoint(std::span<const Vec2> points);
Vec2 midPoint(const Group& group);
Vec2 midPointOfRect(Vec2 corner, Vec2 opposite);
// Of x1, y1, x2, y2…
Vec2 midPointOfShape(std::span<const float> shape);
Polygon outline2polygon(std::span<const float> outline);
std::vector<float> polygon2outline(const Polygon& polygon);

struct SideOfLine {
    bool right;
    float distance;  // scaled by the length from a to b
};
SideOfLine isOnRight(Vec2 a, Vec2 b, Vec2 c);
// Where the segments a–b and c–d cross; parallel ones never do.
std::optional<Vec2> doLinesIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

bool pointInCircle(Vec2 point, Vec2 centre, float radius);
bool pointInPolygon(const Polygon& polygon, Vec2 point);
bool pointInPolygons(std::span<const Polygon> polygons, Vec2 point);
bool isPolyClockwise(const Polygon& polygon);

struct PolygonFill {
    bool outside = false;  // fills the content area around it; adds the way there and back to the points
    std::optional<float> tileWidth;  // tiles in place of one rectangle for each run
    float rowHeight = 1;
    std::optional<Color> color;  // default: a random light one for each rectangle
};
// Draws the polygon as rows of rectangles, in a new group.
Group& polygonFill(Group& parent, Polygon& points, const PolygonFill& options);

}  // namespace kettle
