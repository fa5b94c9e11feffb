/*
 * Puts drawing aids on the stage and handles the touches that drive them. The fake ad, the loading
 * text and the coordinates each have a handle, through which the old node is removed before a new
 * one is made; grids, frames and outlines have none and pile up with repeated calls. Touch
 * handlers are registered through the `Owner` base and use this object's members, so the tools
 * must live as long as their handlers.
 */
#include "frame/debug/layout_tools.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/io/json.h"
#include "engine/scenes/scene_manager.h"
#include "frame/debug/dragging.h"
#include "frame/frame.h"
#include "frame/mathlib.h"

namespace kettle::debug {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr float kStripHeight = 50;

// Calls `draw` for at most a hundred places from `first` to `last`, with red at the content's edges and
// middle.
template <class Draw>
void forEachLine(float first, float last, float step, float contentSize, Draw draw) {
    // Also ends the loop for a step of zero, which would never get past `last`.
    constexpr int kMostLines = 100;
    float at = first;
    for (int i = 0; i < kMostLines && at <= last; ++i, at += step) {
        // The comparison is exact, so a line is red when a step lands right on the spot: from -40
        // by 20, a content size of 480 gives red at 0, 240 and 480.
        draw(at, at == 0 || at == contentSize || at == contentSize / 2 ? kRed : Color{1, 1, 1, 0.5F});
    }
}

}  // namespace

LayoutTools::LayoutTools(const Frame& frame) : Owner(frame.engine), frame_(frame) {}

Group& LayoutTools::stage() const {
    return engine().display().stage();
}

void LayoutTools::grid(float stepX, float stepY) {
    const Box area = engine().display().visibleArea();
    const auto addLabel = [this](float value, Vec2 at, Vec2 corner) {
        stage().add<Text>({.text = fmt::format("{:g}", value),
                           .font = Font::SystemBold,
                           .fontSize = 6,
                           .at = at,
                           .anchor = corner,
                           .fill = kRed});
    };
    forEachLine(area.xMin, area.xMax, stepX, frame_.screen.X, [&](float x, Color color) {
        stage().add<Line>({.points = {{x, area.yMin}, {x, area.yMax}}, .fill = color});
        addLabel(x, {x + 1, area.yMin}, anchor::kTopLeft);
    });
    forEachLine(area.yMin, area.yMax, stepY, frame_.screen.Y, [&](float y, Color color) {
        stage().add<Line>({.points = {{area.xMin + 1, y}, {area.xMax, y}}, .fill = color});
        addLabel(y, {area.xMin, y}, anchor::kBottomLeft);
    });
}

void LayoutTools::safe_frame() {
    // The clear fill leaves what lies below visible inside the blue border.
    stage().add<Rect>(
        {.size = {480, 320}, .at = frame_.screen.centre(), .fill = kClear, .stroke = {1, {0, 0, 1}}});
}

void LayoutTools::show_loading(bool show) {
    loading_img_.remove();
    if (!show) return;
    loading_img_ = stage().add<Text>(
        {.text = "Loading...", .font = Font::Rounded, .fontSize = 22, .at = frame_.screen.centre()});
}

void LayoutTools::simulateAds(const TouchHandler& listener, bool black) {
    // Comes before the test of the settings, so a call with ads switched off still clears an old
    // strip.
    removeSimulateAds();
    if (!frame_.nilopa_settings.simulateAds || !frame_.nilopa_settings.adsOn()) return;
    const Box area = engine().display().visibleArea();
    if (black) {
        ad_ = stage().add<Rect>({.size = {area.width(), kStripHeight}, .fill = kBlack});
    } else {
        ad_ = stage().add<Image>({.file = "nilopa_banner-vertical.png", .size = Vec2{360, kStripHeight}});
    }
    // Makes the position below mean the middle of the strip's top edge, which centres the narrower
    // picture as well as the full-width rectangle.
    ad_->anchor = anchor::kTop;
    ad_->moveTo(area.pointAt(anchor::kTop));
    if (listener) onTouch(*ad_, listener);
}

void LayoutTools::removeSimulateAds() {
    ad_.remove();
}

void LayoutTools::screenshotButton(Shot mode) {
    const Box area = engine().display().visibleArea();
    auto& strip = stage().add<Rect>(
        {.size = {area.width(), kStripHeight}, .at = area.pointAt(anchor::kTopLeft), .alpha = 0.01F});
    // Saves once per touch, at its beginning, but answers true for its other phases too.
    onTouch(strip, [this, mode](const Touch& touch) {
        if (touch.began()) saveScreenshot(mode);
        return true;
    });
}

void LayoutTools::saveScreenshot(Shot mode) {
    const SceneManager& scenes = engine().scenes();
    const Node* subject = mode == Shot::Screen ? &engine().display().root() : &stage();
    // There may be no current scene; the null pointer then leads to the failure message below.
    if (mode == Shot::Scene) subject = scenes.scene(scenes.current());
    // The number goes up even when saving fails, so file names can have gaps. It starts at 1 again
    // for each `LayoutTools`.
    const std::string file = fmt::format("shots_android_{}.jpg", ++screenshots_);
    const bool saved = subject != nullptr && engine().display().saveJpeg(*subject, file);
    engine().log().print((saved ? "taking screenshot: " : "cannot take screenshot: ") + file);
}

bool LayoutTools::show_coords(Node& node, const std::string& id, Vec2 offset) {
    if (!frame_.nilopa_settings.debug) return false;
    // The handler owns its `Dragging` and is mutable, so the point where the node was grabbed
    // lasts from one touch event to the next. It holds the node by reference.
    onTouch(node, [this, &node, id, offset, drag = Dragging()](const Touch& touch) mutable {
        if (!drag.follow(touch)) return false;
        // The offset changes just the figures on the screen; the log gets the node's own position,
        // once, when the touch is over.
        writeCoords(id, node.position() + offset);
        if (touch.over()) engine().log().print(fmt::format("coords: x = {:g}, y = {:g}", node.x, node.y));
        return true;
    });
    return true;
}

// All nodes share one group of texts, so it shows the node that moved last. Its lines are at y 50,
// 60 and 70.
void LayoutTools::writeCoords(const std::string& id, Vec2 position) {
    coords_.remove();
    coords_ = stage().add<Group>();
    Vec2 at{300, 50};
    for (const std::string& line :
         {"id: " + id, fmt::format("x: {:g}", position.x), fmt::format("y: {:g}", position.y)}) {
        coords_->add<Text>({.text = line, .font = Font::SystemBold, .fontSize = 8, .at = at, .fill = kRed});
        at.y += 10;
    }
}

Line& LayoutTools::draw_outline(std::span<const float> outline) {
    return stage().add<Line>({.points = outline2polygon(outline)});
}

void LayoutTools::create_polygon(PolygonOptions options) {
    const Handle<Line> line = (options.group ? *options.group : stage()).add<Line>({.fill = options.color});
    onScreenTouch([this, line, options = std::move(options)](const Touch& touch) {
        // The handle turns empty once the line is removed, and later touches then add nothing.
        if (!touch.ended() || !line) return true;
        // Converted to the line's own coordinates, so the points fit a group that is moved or
        // scaled.
        line->points.push_back(line->contentToLocal(touch.position));
        if (options.terminal) {
            Json points = Json::array();
            for (const Vec2 point : line->points) points.push_back({{"x", point.x}, {"y", point.y}});
            frame_.utils.print_r(points);
        }
        // The whole outline is written again after each point, so the file holds the polygon as
        // far as it has been drawn.
        if (options.filename)
            frame_.utils.saveTable(polygon2outline(line->points), *options.filename + ".json");
        return true;
    });
}

// True when the node lies wholly beyond one side. Touching counts as on screen: with the area
// starting at 0, a box ending at 0 is still on, one ending at -1 is off.
bool LayoutTools::off_screen(const Node& node) const {
    const Box area = engine().display().visibleArea();
    const Box box = node.contentBounds();
    return box.xMax < area.xMin || box.yMax < area.yMin || box.xMin > area.xMax || box.yMin > area.yMax;
}

}  // namespace kettle::debug
