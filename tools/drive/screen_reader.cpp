/*
 * Walks the display tree depth first and lists the pictures and texts on show, each with its
 * ancestors' alpha multiplied into its own.
 */
#include "drive/screen_reader.h"

#include <algorithm>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"

namespace kettle::drive {
namespace {

void collect(Node& node, float inherited, std::vector<Seen>& seen) {
    // A hidden or transparent group takes its whole subtree with it.
    if (!node.isVisible || !(node.alpha > 0)) return;
    // An alpha above 1 counts as 1. An image at 0.5 in a group at 0.5 is listed with 0.25.
    const float alpha = inherited * std::min(node.alpha, 1.0F);
    if (const auto* group = dynamic_cast<const Group*>(&node)) {
        for (Node* child : group->children()) collect(*child, alpha, seen);
    } else if (const auto* image = dynamic_cast<const Image*>(&node)) {
        seen.push_back(
            {&node, false, image->file(), node.contentBounds(), node.rotation, alpha, !image->loaded()});
    } else if (const auto* text = dynamic_cast<const Lettering*>(&node)) {
        seen.push_back({&node, true, text->text(), node.contentBounds(), node.rotation, alpha, false});
    }
}

}  // namespace

std::vector<Seen> readScreen(Node& root) {
    std::vector<Seen> seen;
    collect(root, 1, seen);
    return seen;
}

}  // namespace kettle::drive
