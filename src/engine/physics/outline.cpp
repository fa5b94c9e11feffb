#include "engine/physics/outline.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/display/graphics.h"

// The opaque pixels are gathered into strips that have one unbroken run in each of their rows. A strip is cut
// across until the hull of each part fits it. Unlike a simplified contour, this cannot cross itself or lose a
// wall that is thinner than the tolerance.
namespace kettle {
namespace {

constexpr std::uint8_t kOpaque = 128;
// A hull may be smoothed by this share of the tolerance. That shaves the shape, so it is kept small.
constexpr float kSmoothing = 0.25F;

struct Run {
    int row;
    int left;
    int right;  // the first column after it

    [[nodiscard]] bool overlaps(const Run& other) const { return left < other.right && other.left < right; }
};
using Strip = std::vector<Run>;

std::vector<Run> runsOf(const Bitmap& bitmap, int row) {
    const auto opaque = [&](int column) {
        return bitmap.pixels[(static_cast<std::size_t>(row) * bitmap.width + column) * 4 + 3] >= kOpaque;
    };
    std::vector<Run> runs;
    for (int column = 0; column < bitmap.width; ++column) {
        if (!opaque(column)) continue;
        if (runs.empty() || runs.back().right != column) runs.push_back({row, column, column});
        ++runs.back().right;
    }
    return runs;
}

// A strip ends wherever the shape forks or joins.
std::vector<Strip> stripsOf(const Bitmap& bitmap) {
    const auto overlapping = [](const Run& run) {
        return [&run](const Run& other) { return run.overlaps(other); };
    };
    std::vector<Strip> strips;
    std::vector<Run> above;
    std::vector<std::size_t> stripsAbove;
    for (int row = 0; row < bitmap.height; ++row) {
        std::vector<Run> runs = runsOf(bitmap, row);
        std::vector<std::size_t> stripsHere;
        for (const Run& run : runs) {
            const auto upper = std::ranges::find_if(above, overlapping(run));
            const bool continues = std::ranges::count_if(above, overlapping(run)) == 1 &&
                                   std::ranges::count_if(runs, overlapping(*upper)) == 1;
            stripsHere.push_back(continues ? stripsAbove[upper - above.begin()] : strips.size());
            (continues ? strips[stripsHere.back()] : strips.emplace_back()).push_back(run);
        }
        above = std::move(runs);
        stripsAbove = std::move(stripsHere);
    }
    return strips;
}

// The point that lies farthest from the line through the first and the last.
struct Farthest {
    std::size_t index = 0;
    float distance = 0;
};

Farthest farthestOf(std::span<const Vec2> points) {
    const Vec2 chord = points.back() - points.front();
    Farthest farthest;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float distance = std::abs(cross(chord, points[i] - points.front())) / chord.length();
        if (distance > farthest.distance) farthest = {i, distance};
    }
    return farthest;
}

// Appends the points that matter, all but the last.
void appendSmoothed(std::span<const Vec2> points, float tolerance, ConvexPiece& piece) {
    const Farthest farthest = farthestOf(points);
    if (farthest.distance <= tolerance) {
        piece.push_back(points.front());
        return;
    }
    appendSmoothed(points.first(farthest.index + 1), tolerance, piece);
    appendSmoothed(points.subspan(farthest.index), tolerance, piece);
}

// One side of a strip, walked clockwise, with the hull around it.
struct Side {
    explicit Side(const std::vector<Vec2>& edge) {
        std::vector<std::size_t> corners;
        for (std::size_t i = 0; i < edge.size(); ++i) {
            while (hull.size() >= 2 &&
                   cross(hull.back() - hull[hull.size() - 2], edge[i] - hull.back()) <= 0) {
                hull.pop_back();
                corners.pop_back();
            }
            hull.push_back(edge[i]);
            corners.push_back(i);
        }
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const auto bay = std::span(edge).subspan(corners[i - 1], corners[i] - corners[i - 1] + 1);
            const Farthest farthest = farthestOf(bay);
            if (farthest.distance <= depth) continue;
            depth = farthest.distance;
            deepest = bay[farthest.index];
        }
    }

    std::vector<Vec2> hull;
    // Where the side falls farthest behind its hull.
    Vec2 deepest;
    float depth = 0;
};

// Cuts strips into pieces, measuring from the bitmap's top-left corner in the units of the area.
class Cutter {
public:
    Cutter(Vec2 pixel, const TraceParams& params) : pixel_(pixel), params_(params) {}

    void cut(std::span<const Run> strip, std::vector<ConvexPiece>& pieces) const {
        std::vector<Vec2> rightEdge = edgeOf(strip, &Run::right);
        std::vector<Vec2> leftEdge = edgeOf(strip, &Run::left);
        std::ranges::reverse(leftEdge);
        const Side right(rightEdge);
        const Side left(leftEdge);

        ConvexPiece piece;
        for (const Side* side : {&right, &left}) {
            appendSmoothed(side->hull, params_.tolerance * kSmoothing, piece);
            piece.push_back(side->hull.back());
        }
        const Side& worse = right.depth > left.depth ? right : left;
        const bool hollow = worse.depth > params_.tolerance;
        if (strip.size() == 1 || (!hollow && piece.size() <= params_.maxCorners)) {
            pieces.push_back(std::move(piece));
            return;
        }
        const long rows = std::ssize(strip);
        const long wanted = hollow ? std::lround(worse.deepest.y / pixel_.y) - strip.front().row : rows / 2;
        const auto upperRows = static_cast<std::size_t>(std::clamp(wanted, 1L, rows - 1));
        cut(strip.first(upperRows), pieces);
        cut(strip.subspan(upperRows), pieces);
    }

private:
    // The pixels' corners along one side, from the top.
    [[nodiscard]] std::vector<Vec2> edgeOf(std::span<const Run> strip, int Run::*side) const {
        std::vector<Vec2> edge;
        for (const Run& run : strip) {
            for (const int row : {run.row, run.row + 1})
                edge.push_back(
                    {static_cast<float>(run.*side) * pixel_.x, static_cast<float>(row) * pixel_.y});
        }
        return edge;
    }

    Vec2 pixel_;
    const TraceParams& params_;
};

}  // namespace

std::vector<ConvexPiece> traceOutline(const Bitmap& bitmap, const TraceParams& params) {
    const Box& area = params.area;
    const Vec2 pixel{std::abs(area.width()) / static_cast<float>(bitmap.width),
                     std::abs(area.height()) / static_cast<float>(bitmap.height)};
    if (!std::isnormal(pixel.x * pixel.y)) return {};

    std::vector<ConvexPiece> pieces;
    const Cutter cutter(pixel, params);
    for (const Strip& strip : stripsOf(bitmap)) cutter.cut(strip, pieces);

    const Affine toArea = Affine::of({area.xMin, area.yMin}, 0,
                                     {std::copysign(1.0F, area.width()), std::copysign(1.0F, area.height())});
    for (ConvexPiece& piece : pieces) {
        for (Vec2& corner : piece) corner = toArea(corner);
    }
    return pieces;
}

}  // namespace kettle
