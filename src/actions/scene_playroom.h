#pragma once

#include <vector>

#include "engine/scenes/scene.h"
#include "world/baby.h"

namespace kettle {

class Ball;
class Reminders;
class SceneLayers;
class Services;

// The hub: three babies among their toys. A tap on a baby starts the chain of scenes that serves it; the
// playroom stays loaded meanwhile, and takes the baby back with its verdict.
class ScenePlayroom : public Scene {
public:
    ScenePlayroom(World& world, Services& services);

    void show(Phase phase) override;
    void hide(Phase phase) override;

protected:
    void finalize() override;

private:
    // Where a baby sits: its position, and its drawing position in the view.
    struct Seat {
        Vec2 at;
        int place = 0;
    };

    template <class Toy>
    Toy& addToy(Vec2 fromCentre, typename Toy::Params params);
    void addToysBehind();
    void addBabies();
    void addToysInFront();
    void addCrosspromoIcon(Services& services, Group& layer);

    [[nodiscard]] Baby::PressListener onBabyTap();
    void startChain(Baby& baby);

    void wakeUp();
    void takeBack(Baby& baby);
    void replaceBaby(std::size_t place);
    void seat(Baby& baby, const Seat& seat);
    [[nodiscard]] int& attemptsOf(const Baby& baby) const;

    World& world_;
    Reminders* reminders_;  // null in an edition without them
    SoundEffectsPlayer ambience_;
    std::vector<Ball*> liveBalls_;
    SceneLayers* layers_;
    Seat saved_;  // of the baby that is being served
};

}  // namespace kettle
