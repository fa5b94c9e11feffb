#pragma once

#include <optional>
#include <vector>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// A kitchen object that the finger carries to the place where it is used, its link. Let go anywhere else, it
// goes back to where it rests. Its position is in content coordinates.
class Draggable : public Group {
public:
    void delete_() { remove(); }

protected:
    struct Link {
        Vec2 at;
        Vec2 tolerance;
    };

    Draggable(World& world, Link link, const std::vector<Effect>& effects);

    // One that has a shadow stands on the table: it shows the shadow and knocks when it is put down.
    void addShadow(std::string_view picture, Vec2 size, Vec2 at);
    void showShadow(bool shown) const;
    void land();

    void startDragging();
    // It stays where it is, even in mid-air.
    void stopDragging();
    // Sends it back to rest, if it is being carried.
    void letGo();

    // Bounces now and then, until it is picked up.
    void callAttention();

    // By default it stops whatever it was doing.
    virtual void onPickedUp();
    // Before it moves down (or up) by that much.
    virtual void onLifting(float /*dy*/) {}
    virtual void onLetGo() {}
    // Whether it also consumes the touch of a finger that is only passing over it.
    [[nodiscard]] virtual bool stopsPassingFinger() const { return false; }
    [[nodiscard]] virtual bool mayLink() const { return true; }
    // It has stopped taking touches by now.
    virtual void onLink() = 0;

    World& world_;
    const Link link_;
    SoundEffectsPlayer effects_;
    std::optional<Vec2> rest_;  // when absent, wherever it is picked up next

private:
    bool touch(const Touch& touch);
    void pickUp(Vec2 finger);
    void carry(Vec2 finger);

    Node* shadow_ = nullptr;
    Listener touches_;
    Timer attention_;
    std::optional<Vec2> finger_;  // as far as it has followed it; absent unless it is being carried
};

}  // namespace kettle
