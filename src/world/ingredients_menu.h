#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/display/group.h"
#include "world/side.h"
#include "world/sound_effects_player.h"

namespace kettle {

class ScrollView;

// The strip of six ingredients that slides in at the top of a kitchen.
class IngredientsMenu : public Group {
public:
    enum class Kind { Vegetables, Spices, Flavours, Fruits };

    struct Params {
        Kind kind = Kind::Vegetables;
        bool isModal = false;  // a tap on the selected item does nothing
        std::function<void(int case_)> onItemTap;
    };

    IngredientsMenu(World& world, Params params);

    // Both slide it by the way from beside the screen to its middle: leftwards for `Side::Right`.
    void show(Side side);
    void hide(Side side);
    // An inactive menu still scrolls, but its items take no taps.
    void setActive(bool active) { active_ = active; }

private:
    struct Item {
        Node* normal;
        Node* selected;

        void select(bool on) const;
    };
    // The start tells one touch from the next: an item does not hear the end of one that has left it.
    struct Press {
        int case_;
        Vec2 start;

        friend bool operator==(const Press&, const Press&) = default;
    };

    void addItem(int case_);
    void touchItem(int case_, const Touch& touch);
    void choose(int case_);
    Tween slide(Side side);

    World& world_;
    Params params_;
    SoundEffectsPlayer effects_;
    ScrollView* strip_;
    std::vector<Item> items_;
    std::optional<Press> held_;
    std::optional<int> selected_;
    bool active_ = true;
};

}  // namespace kettle
