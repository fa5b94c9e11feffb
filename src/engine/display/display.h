#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/native/device.h"

namespace kettle {

class Engine;
class Graphics;
class Group;
class Node;
class Textures;
struct Bitmap;
struct ContentConfig;
struct DrawList;

// The screen: its measures in content units, and the tree that it shows. The content area is always wholly
// visible, and a screen of another shape shows more around it.
class Display {
public:
    Display(Engine& engine, Graphics& graphics, const Device& device, const ContentConfig& content);
    ~Display();

    // The top level of the app's tree.
    [[nodiscard]] Group& stage() const { return *stage_; }
    // Above the stage, for what the platform shows.
    [[nodiscard]] Group& overlay() const { return *overlay_; }
    [[nodiscard]] Group& root() const { return *root_; }
    [[nodiscard]] Textures& textures() const { return *textures_; }
    [[nodiscard]] Graphics& graphics() const { return graphics_; }

    [[nodiscard]] Vec2 contentSize() const { return contentSize_; }
    [[nodiscard]] Vec2 contentCentre() const { return contentSize_ / 2; }
    // All that the screen shows, and its size.
    [[nodiscard]] const Box& view() const { return view_; }
    [[nodiscard]] Vec2 actualContentSize() const { return view_.size(); }
    // The view's top-left corner, or where `clampScreenOrigin` has put it.
    [[nodiscard]] Vec2 screenOrigin() const { return screenOrigin_; }
    // From the screen origin to its mirror image beyond the content area.
    [[nodiscard]] Box visibleArea() const { return Box::at(screenOrigin_, contentSize_ - screenOrigin_ * 2); }
    // Keeps the screen origin from lying left of or above a point. What is shown does not change.
    void clampScreenOrigin(Vec2 limit);

    [[nodiscard]] const Insets& safeAreaInsets() const { return insets_; }
    // The view less the insets.
    [[nodiscard]] Box safeArea() const;

    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] Vec2 nearestPixel(Vec2 point) const;
    // Empty on a coarse screen.
    [[nodiscard]] const std::string& imageSuffix() const { return imageSuffix_; }

    Color background = kBlack;

    // Fills the list with the screen as it is now.
    void paint(DrawList& list) const;
    // Starts reading, in the background, the pictures that the node would show if it were visible.
    void readAhead(Node& node) const;
    // The screen at the device's size, showing only that node.
    [[nodiscard]] Bitmap capture(const Node& node) const;
    // Saves that capture in the documents directory; answers whether it could.
    [[nodiscard]] bool saveJpeg(const Node& node, const std::string& fileName) const;

private:
    void paint(DrawList& list, const Node& node) const;

    Engine& engine_;
    Graphics& graphics_;
    Vec2 contentSize_;
    Vec2 pixels_;
    float pixelsPerUnit_;
    Box view_;
    Vec2 screenOrigin_;
    Insets insets_;
    std::string imageSuffix_;
    std::unique_ptr<Textures> textures_;
    std::unique_ptr<Group> root_;
    Group* stage_;
    Group* overlay_;
};

}  // namespace kettle
