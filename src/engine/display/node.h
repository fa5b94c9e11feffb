#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"

namespace kettle {

class Group;
class Painter;
class TweenTask;

// Anything in the display tree. Its parent owns it: make one with the parent's `add`.
class Node : public Owner {
public:
    using Owner::Owner;

    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise
    float xScale = 1;
    float yScale = 1;
    float alpha = 1;
    Vec2 anchor = anchor::kCentre;  // the point of its box that stands at (x, y), as fractions
    bool isVisible = true;
    bool isHitTestable = false;  // takes touches even while hidden or fully transparent

    [[nodiscard]] Vec2 position() const { return {x, y}; }
    void moveTo(Vec2 position);
    void moveBy(Vec2 offset) { moveTo(position() + offset); }
    void setScale(float scale) { xScale = yScale = scale; }

    // Its box in its own coordinates, in which a leaf lies around the origin.
    [[nodiscard]] Box localBounds() const { return boundsUnder({}).value_or(Box{}); }
    // Its own size, before its scale and rotation.
    [[nodiscard]] float width() const { return localBounds().width(); }
    [[nodiscard]] float height() const { return localBounds().height(); }
    // Its box on screen.
    [[nodiscard]] Box contentBounds() const;

    [[nodiscard]] Affine toParent() const;
    [[nodiscard]] Affine toContent() const;
    [[nodiscard]] Vec2 localToContent(Vec2 point) const { return toContent()(point); }
    [[nodiscard]] Vec2 contentToLocal(Vec2 point) const { return toContent().inverse()(point); }
    // The point of its own coordinates that stands at (x, y).
    [[nodiscard]] virtual Vec2 pivot() const { return localBounds().pointAt(anchor); }

    // Null while it is being constructed and after its removal.
    [[nodiscard]] Group* parent() const { return parent_; }
    // Its drawing position in its parent, from 1 at the back; 0 without a parent.
    [[nodiscard]] int place() const;
    void toFront();
    void toBack();

    // Takes effect at once, for its children too, and ends all that they own. The memory stays until the end
    // of the frame, so the caller's `this` and references remain usable. A second call does nothing.
    void remove();

    // Cancels the tweens that move this node, whoever started them; only those with the tag, when one is
    // given.
    void cancelTweens(std::optional<std::string_view> tag = {});
    std::vector<std::shared_ptr<TweenTask>> tweens(std::optional<std::string_view> tag = {});

    void takeFocus();
    // Does nothing when another node has the focus.
    void releaseFocus();
    [[nodiscard]] bool hasFocus() const;

    // Calls this node's own listeners; answers whether one consumed the event.
    bool dispatchTouch(Touch touch);
    bool dispatchTap(Touch touch);
    // A touch that begins and ends at its centre, told to this node alone.
    void simulateTap();

    // Appends the leaves under a point of the parent's coordinates, front to back.
    void collectHits(Vec2 point, std::vector<Node*>& hits);
    // `inherited` is the colour that its ancestors multiply it with.
    void paintTree(Painter& painter, const Affine& parentToContent, Color inherited) const;

protected:
    // Called once, at the start of its removal, while it and its children are still whole.
    virtual void finalize() {}

    // The upright box around it, as the map takes it from its own coordinates; nothing for an empty group.
    [[nodiscard]] virtual std::optional<Box> boundsUnder(const Affine& map) const = 0;
    virtual void hit(Vec2 local, std::vector<Node*>& hits);
    virtual void paint(Painter& painter, const Affine& toContent, Color tint) const = 0;
    // How its alpha changes the colour that it passes on.
    [[nodiscard]] virtual Color fade() const;
    virtual void removeChildren() {}

private:
    friend class Group;
    friend class Owner;

    Group* parent_ = nullptr;
    bool removing_ = false;
    Signal<bool(const Touch&)> touched_;
    Signal<bool(const Touch&)> tapped_;
};

}  // namespace kettle
