#pragma once

#include <functional>
#include <optional>

#include "engine/display/group.h"
#include "world/baby_props.h"
#include "world/side.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Desire;
class Head;

// One baby: a body, an animated head and a wish, with a mood that shows in its face and its voice.
class Baby : public Group {
public:
    using PressListener = std::function<void(Baby& target)>;

    struct Params {
        BabyProps props;
        PressListener onPress;
    };

    Baby(World& world, Params params);

    // The current behaviour changes nothing; without one, the current one starts again.
    void setBehavior(std::optional<Behavior> behavior = {});
    [[nodiscard]] Behavior getBehavior() const { return behavior_; }
    // Holds the behaviour, and its sounds, where they are.
    void cancel_sound();
    // A sleeping baby is still, silent and untouchable. Waking it does not give the touch back.
    void sleep(bool asleep);

    // Turns its eyes to a point of the screen; the behaviour rests meanwhile.
    void lookat(Vec2 point);
    // Eyes and head go back to rest, and the behaviour starts again. Not while it drinks.
    void lookAtUser(Duration delay = 0ms);
    // Follows a finger with its eyes, and looks at the user a little after it has lifted.
    void follow(const Touch& touch);

    // What it was given flies off the screen, behind the four topmost objects of the view.
    void spit(Dish given, Group& view);

    // Without a side the bubble appears where it was.
    void showDesire(std::optional<Side> side = {});
    void hideDesire();
    [[nodiscard]] Dish getDesire() const;
    [[nodiscard]] Node& getDesireImg() const;

    [[nodiscard]] int getPlace() const { return place(); }

    void activateBreath();
    // Also takes the baby back to scale 1.
    void stopBreath();

    void removeTouch();
    void addTouch(PressListener listener);

    // The verdict on its meal; none until it has been fed.
    [[nodiscard]] std::optional<bool> isFedCorrect() const { return fedCorrect_; }
    void isFedCorrect(bool correct) { fedCorrect_ = correct; }

    void delete_() { remove(); }

private:
    void enterBehavior();
    void smile();
    [[nodiscard]] bool chance(int percent) const;
    void breathe(Duration pause);
    bool touch(const Touch& touch);
    void press();

    World& world_;
    SoundEffectsPlayer effects_;
    Node& body_;
    Head& head_;
    Desire& desire_;
    Behavior behavior_;
    PressListener onPress_;
    Timer timer_;      // the behaviour's next change, or the wait before it looks at the user
    Tween returning_;  // the head's way back to rest, at whose end the behaviour starts again
    std::optional<bool> fedCorrect_;
    bool touchable_ = true;
};

// Fills the empty places of the world's trio with new babies, made on top of `parent`. No two of the trio
// share a body, a head, pupils or a food, and it has both boys and girls.
void createUniqueBebies(World& world, Group& parent, const Baby::PressListener& onPress);

}  // namespace kettle
