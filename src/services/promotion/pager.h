#pragma once

#include <functional>
#include <vector>

#include "engine/display/container.h"

namespace kettle::promotion {

// An endless row of pages as wide as the view, which follows the finger and comes to rest on one of them.
// A single number says how far it has turned, so the pages can never drift apart or overlap.
class Pager : public Container {
public:
    enum class Direction { Previous = -1, Next = 1 };

    struct Params {
        Box view;
        std::function<bool()> enabled;
        std::function<void(int page)> onPage;  // hears the middle page, from 0, whenever the row moves
    };

    Pager(Engine& engine, Params params);

    // A group in screen coordinates, cut to the view.
    Group& addPage();
    void showPage(int page);

    // Slides the neighbour in.
    void turn(Direction direction);
    [[nodiscard]] bool turning() const { return static_cast<bool>(turn_); }

private:
    bool touch(const Touch& touch);
    void release(Vec2 way);
    Tween slideTo(float position, Duration time);
    void setPosition(float position);
    // How far the middle page stands right of the centre.
    [[nodiscard]] float middleOffset() const;

    Params params_;
    std::vector<Container*> pages_;
    float position_ = 0;  // in pages
    float fingerX_ = 0;
    Duration touchStart_{};
    Tween turn_;
};

}  // namespace kettle::promotion
