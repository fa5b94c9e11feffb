#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/display/node.h"

namespace kettle {

// A node that holds others, drawn from the first to the last. Its size is the box around them, hidden ones
// too.
class Group : public Node {
public:
    using Node::Node;

    // A group is placed by its origin, unless this makes `anchor` apply to the box around its children.
    bool anchorChildren = false;
    // For an opaque group over black: its alpha darkens it as a whole, and its children never show through
    // each other.
    bool fadesToBlack = false;

    // Makes a node on top of the others. The engine is passed first to a constructor that takes it:
    //     add<Group>();  add<Image>({.file = "menu/bg.png"});  add<Button>(world, {.id = Button::Id::Next});
    template <class T, class... Args>
    T& add(Args&&... args) {
        if constexpr (std::is_constructible_v<T, Engine&, Args...>) {
            return attach(std::make_unique<T>(engine(), std::forward<Args>(args)...));
        } else {
            return attach(std::make_unique<T>(std::forward<Args>(args)...));
        }
    }
    template <class T>
    T& add(typename T::Params params) {
        return attach(std::make_unique<T>(engine(), std::move(params)));
    }
    template <class T, class Context>
    T& add(Context& context, typename T::Params params) {
        return attach(std::make_unique<T>(context, std::move(params)));
    }

    template <class T>
    T& attach(std::unique_ptr<T> node) {
        T& attached = *node;
        put(std::move(node), std::nullopt);
        return attached;
    }

    // Moves a node here from wherever it is, keeping its coordinates, so that it has that drawing position
    // (from 1; cut to what there is) or lies on top. A node that has been removed stays removed.
    void insert(Node& node, std::optional<int> place = {});
    // Removes all its children.
    void clear();

    [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
    // From 1.
    [[nodiscard]] Node& child(int place) const { return *children_.at(static_cast<std::size_t>(place - 1)); }
    // A copy, back to front, that stays valid for this frame whatever is removed meanwhile.
    [[nodiscard]] std::vector<Node*> children() const;
    // Itself and everything below it.
    [[nodiscard]] int countNodes() const;

    [[nodiscard]] Vec2 pivot() const override { return anchorChildren ? Node::pivot() : Vec2{}; }

protected:
    [[nodiscard]] std::optional<Box> boundsUnder(const Affine& map) const override;
    void hit(Vec2 local, std::vector<Node*>& hits) override;
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;
    [[nodiscard]] Color fade() const override;
    void removeChildren() override { clear(); }

private:
    friend class Node;

    void put(std::unique_ptr<Node> node, std::optional<int> place);
    std::unique_ptr<Node> detach(Node& node);
    [[nodiscard]] int placeOf(const Node& node) const;

    std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace kettle
