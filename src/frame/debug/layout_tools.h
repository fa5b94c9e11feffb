#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/owner.h"

namespace kettle {
class Group;
class Line;
struct Frame;
}  // namespace kettle

namespace kettle::debug {

// Aids for laying a screen out. What they draw lies on top of the stage.
class LayoutTools : private Owner {
public:
    enum class Shot { Screen = 1, Scene, Stage };

    struct PolygonOptions {
        Color color{1, 0, 0};
        Handle<Group> group;  // whose coordinates the points are in
        bool terminal = false;
        std::optional<std::string> filename;  // without ".json"
    };

    explicit LayoutTools(const Frame& frame);

    void grid(float stepX = 20, float stepY = 20);
    void safe_frame();
    void show_loading(bool show);
    // A stand-in for the banner, where the settings ask for one.
    void simulateAds(const TouchHandler& listener = {}, bool black = false);
    void removeSimulateAds();

    // A strip at the top left that saves a JPEG file when it is touched.
    void screenshotButton(Shot mode = Shot::Screen);
    // Makes the node draggable and shows where it is. False, and nothing done, outside a debug build.
    bool show_coords(Node& node, const std::string& id, Vec2 offset = {});
    // Through x1, y1, x2, y2…
    Line& draw_outline(std::span<const float> outline);
    // From now on, every touch that ends adds a point to a polygon.
    void create_polygon(PolygonOptions options);
    [[nodiscard]] bool off_screen(const Node& node) const;

private:
    [[nodiscard]] Group& stage() const;
    void saveScreenshot(Shot mode);
    void writeCoords(const std::string& id, Vec2 position);

    const Frame& frame_;
    Handle<Node> ad_;
    Handle<Node> loading_img_;
    Handle<Group> coords_;
    int screenshots_ = 0;
};

}  // namespace kettle::debug
