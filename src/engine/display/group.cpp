/*
 * Keeps a group's children, which it owns, in drawing order and passes bounds, hits and painting
 * on to them. Nodes enter through `put` and leave through `detach`, which between them keep
 * `parent_` in step with `children_`. Painting runs through the list from the back and hit testing
 * from the front, so what is drawn on top is found first.
 */
#include "engine/display/group.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/keeper.h"
#include "engine/engine.h"

namespace kettle {

void Group::insert(Node& node, std::optional<int> place) {
    if (node.removing_) return;
    if (node.parent_ == nullptr) throw std::logic_error("a node cannot be moved while it is being made");
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == &node) throw std::logic_error("a group cannot hold itself");
    }
    // The place counts without the node itself: in A, B, C, moving A to 3 first leaves B, C and
    // then puts it after C.
    put(node.parent_->detach(node), place);
}

void Group::clear() {
    const std::vector<Node*> nodes = children();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // An earlier child's `finalize` may have rescued this one into another group.
        if ((*node)->parent_ == this) (*node)->remove();
    }
}

std::vector<Node*> Group::children() const {
    std::vector<Node*> nodes;
    nodes.reserve(children_.size());
    for (const auto& node : children_) nodes.push_back(node.get());
    return nodes;
}

int Group::countNodes() const {
    int count = 1;
    for (const auto& node : children_) {
        const auto* group = dynamic_cast<const Group*>(node.get());
        count += group != nullptr ? group->countNodes() : 1;
    }
    return count;
}

std::optional<Box> Group::boundsUnder(const Affine& map) const {
    std::optional<Box> all;
    for (const auto& node : children_) {
        if (const auto box = node->boundsUnder(map * node->toParent())) all = all ? all->united(*box) : *box;
    }
    return all;
}

void Group::hit(Vec2 local, std::vector<Node*>& hits) {
    for (auto node = children_.rbegin(); node != children_.rend(); ++node) (*node)->collectHits(local, hits);
}

void Group::paint(Painter& painter, const Affine& toContent, Color tint) const {
    for (const auto& node : children_) node->paintTree(painter, toContent, tint);
}

Color Group::fade() const {
    const Color plain = Node::fade();
    // An alpha of 0.25 becomes the colour 0.25, 0.25, 0.25 with an alpha of 1, so the children get
    // darker but stay opaque.
    return fadesToBlack ? Color{plain.a, plain.a, plain.a, 1} : plain;
}

void Group::put(std::unique_ptr<Node> node, std::optional<int> place) {
    // `remove` buries only a node that has a parent. One that arrives dead, or dies here because
    // the group is dead, has none and is buried below.
    if (!alive()) node->remove();
    if (!node->alive()) {
        engine().keeper().bury(std::move(node));
        return;
    }
    node->parent_ = this;
    // With three children, place 9 is cut to 4 and becomes index 3, the top; place 0 becomes index
    // 0.
    const int index = std::clamp(place.value_or(numChildren() + 1), 1, numChildren() + 1) - 1;
    children_.insert(children_.begin() + index, std::move(node));
}

std::unique_ptr<Node> Group::detach(Node& node) {
    // The node must be a child of this group, since `placeOf` otherwise points past the end.
    const auto found = children_.begin() + (placeOf(node) - 1);
    std::unique_ptr<Node> detached = std::move(*found);
    children_.erase(found);
    node.parent_ = nullptr;
    return detached;
}

int Group::placeOf(const Node& node) const {
    const auto found = std::ranges::find(children_, &node, &std::unique_ptr<Node>::get);
    return static_cast<int>(found - children_.begin()) + 1;
}

}  // namespace kettle
