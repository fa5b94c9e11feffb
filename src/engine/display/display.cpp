/*
 * Fits the content area to the device's pixels and turns the tree of nodes into draw lists. The
 * measures are worked out once, in the constructor; painting then uses the view and the scale. The
 * private `paint` may walk the tree more than once: to have missing pictures read, to include
 * them, and to use the covers it has found. `capture` and `saveJpeg` take the same path for a
 * single node.
 */
#include "engine/display/display.h"

#include <algorithm>
#include <utility>

#include "engine/display/graphics.h"
#include "engine/display/group.h"
#include "engine/display/painter.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/platform.h"

namespace kettle {
namespace {

// Room for the scene on show, with what it shows only now and then.
std::size_t textureBudget(const Device& device) {
    constexpr std::size_t kScreensful = 4;
    // Four bytes a pixel: a screen of 1000 by 2000 gives 32 million bytes.
    return kScreensful * 4 * device.pixelWidth * device.pixelHeight;
}

}  // namespace

// Members are initialised in the order of their declaration, and later ones use earlier ones, so
// that order matters. The smaller ratio keeps the whole content in sight: 320 by 480 on 1080 by
// 1920 pixels gives min(3.375, 4) = 3.375, and a view 320 wide and about 569 high.
Display::Display(Engine& engine, Graphics& graphics, const Device& device, const ContentConfig& content)
    : engine_(engine),
      graphics_(graphics),
      contentSize_(content.size),
      pixels_{static_cast<float>(device.pixelWidth), static_cast<float>(device.pixelHeight)},
      pixelsPerUnit_(std::min(pixels_.x / contentSize_.x, pixels_.y / contentSize_.y)),
      view_(Box::around(contentCentre(), pixels_ / pixelsPerUnit_)),
      screenOrigin_(view_.pointAt(anchor::kTopLeft)),
      insets_(device.safeAreaInsets),
      imageSuffix_(pixelsPerUnit_ >= content.imageSuffixFromScale ? content.imageSuffix : ""),
      textures_(std::make_unique<Textures>(engine, graphics, imageSuffix_, textureBudget(device),
                                           std::max(device.pixelWidth, device.pixelHeight))),
      root_(std::make_unique<Group>(engine)),
      stage_(&root_->add<Group>()),
      overlay_(&root_->add<Group>()) {}

Display::~Display() = default;

void Display::clampScreenOrigin(Vec2 limit) {
    // The maximum moves the origin only right or down, so a later call with a smaller limit
    // changes nothing.
    screenOrigin_ = {std::max(screenOrigin_.x, limit.x), std::max(screenOrigin_.y, limit.y)};
}

Box Display::safeArea() const {
    return {view_.xMin + insets_.left, view_.yMin + insets_.top, view_.xMax - insets_.right,
            view_.yMax - insets_.bottom};
}

Vec2 Display::nearestPixel(Vec2 point) const {
    const Vec2 corner = view_.pointAt(anchor::kTopLeft);
    // Pixels are counted from the view's corner, which need not be the content's origin. With the
    // corner at 0 and 2 pixels a unit, 1.3 becomes 2.6, rounds to 3 and gives 1.5.
    const Vec2 pixel = (point - corner) * pixelsPerUnit_;
    return corner + Vec2{std::round(pixel.x), std::round(pixel.y)} / pixelsPerUnit_;
}

void Display::paint(DrawList& list) const {
    paint(list, *root_);
}

void Display::paint(DrawList& list, const Node& node) const {
    list.view = view_;
    textures_->beginPainting();
    const auto paintWith = [&](std::vector<Painter::Cover> covers) {
        list.restart(background);
        Painter painter(list, pixelsPerUnit_, std::move(covers));
        // A node painted alone still gets its parent's map, so it lands where it stands in the
        // tree, but not its parent's tint.
        node.paintTree(painter, node.parent() != nullptr ? node.parent()->toContent() : Affine{}, kWhite);
        return painter.coversFound();
    };
    // Walking the tree twice is far cheaper than filling pixels that will be painted over.
    std::vector<Painter::Cover> covers;
    // When pictures have been read, the walk is repeated so that the list and the covers take them
    // into account.
    if (textures_->readMissing([&] { covers = paintWith({}); })) covers = paintWith({});
    // Without covers the list is already complete. Otherwise `restart` empties it and it is filled
    // again.
    if (!covers.empty()) paintWith(std::move(covers));
}

void Display::readAhead(Node& node) const {
    // This list is thrown away; the walk is made only for the pictures that it asks for.
    DrawList list;
    list.view = view_;
    const bool visible = std::exchange(node.isVisible, true);
    textures_->readAhead([&] {
        Painter painter(list, pixelsPerUnit_, {});
        node.paintTree(painter, node.parent() != nullptr ? node.parent()->toContent() : Affine{}, kWhite);
    });
    node.isVisible = visible;
}

Bitmap Display::capture(const Node& node) const {
    DrawList list;
    paint(list, node);
    return graphics_.capture(list, static_cast<int>(pixels_.x), static_cast<int>(pixels_.y));
}

bool Display::saveJpeg(const Node& node, const std::string& fileName) const {
    const auto jpeg = graphics_.encodeJpeg(capture(node));
    return jpeg && engine_.files().write(fileName, *jpeg);
}

}  // namespace kettle
