#pragma once

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Recipe;

// The note in a kitchen that opens the recipe card, and bounces while the player does nothing.
class Hint : public Group {
public:
    struct Params {
        Recipe& recipe;
        Vec2 at;
    };

    Hint(World& world, Params params);

    // Starts the wait for the next bounce anew; with `stop` it never bounces again.
    void resetTimer(bool stop = false);
    void delete_() { remove(); }

protected:
    void finalize() override { sensor_.remove(); }

private:
    void openRecipe();

    World& world_;
    Handle<Recipe> recipe_;
    Handle<Node> sensor_;
    SoundEffectsPlayer effects_;
    Timer idle_;
    bool stopped_ = false;
};

}  // namespace kettle
