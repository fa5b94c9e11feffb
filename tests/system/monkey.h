#pragma once

#include "engine/core/random.h"
#include "system_test.h"

namespace kettle::test {

// Does to a device all that a small child and its surroundings might, in an order that its seed decides.
class Monkey {
public:
    // One that stays is kept from leaving the scene, and so gets further in it.
    enum class Range { Stays, Roams };

    Monkey(SystemTest& game, std::uint64_t seed) : game_(game), random_(seed) {}

    // Until it has made that many touch, key and system events; answers how many it did make.
    int play(int events, Range range);

private:
    void act();
    void mindTheScene(const std::string& home);
    [[nodiscard]] Vec2 anywhere();
    [[nodiscard]] Vec2 onSomething();
    void down(Vec2 at);
    void moveTo(Vec2 to);
    void lift();

    void tapSomething();
    void tapAnywhere();
    void hammer();
    void drag();
    void scribble();
    void hold();
    void pressBack();
    void pause();
    void putAway();
    void answer();

    SystemTest& game_;
    Random random_;
    std::optional<Vec2> finger_;
    int events_ = 0;
};

}  // namespace kettle::test
