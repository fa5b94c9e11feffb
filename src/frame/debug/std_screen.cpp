/*
 * Puts debugging aids on the stage, measures and places nodes, and turns touches into drags. The
 * memory lines, the grid and the screen bounds are each built as a new group, so a second call
 * adds another one. The measuring methods leave the node as it is, while aligning changes both its
 * anchor and its position. A body drag keeps its joint in `tempJoint_` from one touch event to the
 * next.
 */
#include <stdexcept>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/shapes.h"
#include "engine/display/textures.h"
#include "engine/physics/physics.h"
#include "frame/debug/memory.h"
#include "frame/debug/std.h"
#include "frame/frame.h"

namespace kettle::debug {

Group& Std::stage() const {
    return engine().display().stage();
}

void Std::memUsage(Duration interval, bool print) {
    // At the default interval of 3000 ms, 10000 updates last 30000 seconds, or 8 hours and 20
    // minutes.
    constexpr int kMostUpdates = 10000;
    auto& group = stage().add<Group>();
    const auto addLine = [&group](const char* text) -> Text& {
        return group.add<Text>(
            {.text = text, .fontSize = 8, .at = {0, group.height()}, .anchor = anchor::kTopLeft});
    };
    addLine("MEMORY USAGE:");
    Text& ram = addLine(" RAM = ");
    Text& texture = addLine(" TEXTURE = ");
    group.x += group.width() / 2;

    const auto update = [&engine = engine(), &group, &ram, &texture, print] {
        const Display& display = engine.display();
        const std::string heap = fmt::format("{:.3f} KB", static_cast<double>(heapInUse()) / 1024);
        const std::string pictures =
            fmt::format("{:.3f} MB (LIMIT = {})", static_cast<double>(display.textures().bytes()) / 1048576,
                        display.graphics().maxTextureSize());
        ram.setText("  RAM = " + heap);
        texture.setText("  TEXTURE = " + pictures);
        if (print) engine.log().print(fmt::format("MEMORY ={} | TEXTURE = {}", heap, pictures));
        group.toFront();
    };
    group.every(interval, update, kMostUpdates);
}

void Std::grid(Vec2 step, const GridOptions& options) {
    const Vec2 size = options.actual ? frame_.screen.actualSize() : engine().display().contentSize();
    auto& grid = stage().add<Group>();
    const auto addLine = [&](float value, Vec2 from, Vec2 to, Vec2 firstLabel, Vec2 secondLabel) {
        grid.add<Line>({.points = {from, to}, .fill = {0.4F, 0.4F, 0.4F, options.alpha}});
        for (const Vec2 at : {firstLabel, secondLabel}) {
            grid.add<Text>({.text = fmt::format("{:g}", value),
                            .fontSize = 10,
                            .at = at,
                            .fill = {0.5F, 0.5F, 0.5F, options.alpha}});
        }
    };
    // Testing the step in the condition keeps a zero step from looping for ever: zero or less
    // draws no lines in that direction. A step of 50 over a width of 320 gives lines at 50, 100
    // and so on up to 300.
    for (float x = step.x; step.x > 0 && x <= size.x; x += step.x)
        addLine(x, {x, 0}, {x, size.y}, {x, 5}, {x, size.y - 5});
    for (float y = step.y; step.y > 0 && y <= size.y; y += step.y)
        addLine(y, {0, y}, {size.x, y}, {10, y}, {size.x - 5, y});
    if (options.info) addGridInfo(grid);
}

void Std::addGridInfo(Group& grid) const {
    const Screen& screen = frame_.screen;
    const Device& device = engine().device();
    // Added before the text so that it lies behind it; its size has to wait until the text exists
    // and can be measured.
    auto& backing = grid.add<Rect>({.anchor = anchor::kTopLeft, .fill = kBlack, .alpha = 0.7F});
    const Text& info = grid.add<Text>(
        {.text = fmt::format("content: {:g} x {:g}\nactual: {:g} x {:g}\npixel: {} x {}", screen.X, screen.Y,
                             screen.Xa, screen.Ya, device.pixelWidth, device.pixelHeight),
         .fontSize = 10,
         .at = {3, 3},
         .anchor = anchor::kTopLeft,
         .fill = {1, 1, 1, 0.7F},
         .width = 0.4F * screen.Xa});
    backing.size = {info.width() + 3, info.height() + 5};
}

Vec2 Std::gettextsize(Text::Params text) const {
    return Text(engine(), std::move(text)).localBounds().size();
}

// Lays the node's own size at the top left corner of its content bounds and returns where the
// anchor falls: corner (100, 50), size 40 by 20 and a centred anchor give (120, 60).
Vec2 Std::realpos(const Node& node) {
    return Box::at(node.contentBounds().pointAt(anchor::kTopLeft), node.localBounds().size())
        .pointAt(node.anchor);
}

std::array<float, 8> Std::getPolygonRectan(const Node& node) {
    const Box box = node.contentBounds();
    const float right = box.width() - 10;
    const float bottom = box.height() / 2 - 2;
    return {0, -bottom, right, -bottom, right, bottom, 0, bottom};
}

// Widens the screen by the node's size, so that testing the position alone is enough. A node 100
// wide with a centred anchor, on a screen 320 wide, counts as on screen from x -50 to 370, that
// is, while part of it can show.
bool Std::checkOutOffScreen(const Node& node) const {
    const Vec2 size = node.localBounds().size();
    const Vec2 before{size.x * node.anchor.x, size.y * node.anchor.y};
    return !Box::at(before - size, frame_.screen.actualSize() + size).contains(node.position());
}

// The anchor doubles as the fraction of the content area to move to, so the node's edge meets the
// area's. With a content width of 320, `Left` gives x 0, `Centre` 160 and `Right` 320.
void Std::align(Node& node, Side side, float down) const {
    node.anchor = {side == Side::Left ? 0 : side == Side::Right ? 1 : 0.5F, down};
    node.moveTo(Box::at({}, engine().display().contentSize()).pointAt(node.anchor));
}

bool Std::touch(const Touch& event) {
    if (event.began()) event.target->toFront();
    dragging_.follow(event);
    return true;
}

bool Std::dragPhysicObject(const Touch& event) {
    Physics& physics = engine().physics();
    // Every phase but a move drops the current joint: a new touch starts afresh, and the end of
    // one lets the body go.
    if (!event.moved()) tempJoint_.remove();
    if (event.began()) {
        event.target->takeFocus();
        tempJoint_ = physics.addTouchJoint(physics.bodyOf(*event.target), event.position);
    }
    tempJoint_.setTarget(event.position);
    return true;
}

void Std::addDebugTouch(Node& node) {
    const auto* group = dynamic_cast<const Group*>(&node);
    if (group != nullptr && group->numChildren() == 0) {
        throw std::invalid_argument(
            "std:addDebugTouch: argument must be DisplayObject or DisplayGroup with objecys inside");
    }
    // Children added to the group later get no listener.
    for (Node* target : group != nullptr ? group->children() : std::vector{&node}) {
        onTouch(*target, [this](const Touch& event) {
            touch(event);
            if (event.over()) printProps(*event.target);
            return true;
        });
    }
}

Group& Std::bodyScreenBounds(BoundsKind kind, BodyParams body) {
    struct Edge {
        const char* id;
        Vec2 anchor;
        Vec2 size;
    };
    const Vec2 size = engine().display().contentSize();
    // This replaces the whole struct, so the type must be set after it; that also overrides any
    // type the caller passed.
    if (kind == BoundsKind::Sensor) body = {.isSensor = true, .groupIndex = body.groupIndex};
    body.type = BodyType::Static;
    auto& bounds = stage().add<Group>();
    for (const Edge& edge : {Edge{"screen_bounds_left", anchor::kLeft, {1, size.y}},
                             {"screen_bounds_right", anchor::kRight, {1, size.y}},
                             {"screen_bounds_top", anchor::kTop, {size.x, 1}},
                             {"screen_bounds_bottom", anchor::kBottom, {size.x, 1}}}) {
        body.id = edge.id;
        engine().physics().addBody(
            bounds.add<Rect>({.size = edge.size, .at = Box::at({}, size).pointAt(edge.anchor), .alpha = 0}),
            body);
    }
    return bounds;
}

}  // namespace kettle::debug
