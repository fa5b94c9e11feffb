#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/display/group.h"
#include "engine/physics/body.h"
#include "world/kitchen/ripples.h"
#include "world/kitchen/steam.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The soup pot. It holds the pieces that fall into it, splashes, ripples and steams, and its water turns into
// soup.
class Pot : public Group {
public:
    // The drawing position between the far and the near half of the water's surface.
    static constexpr int kInWater = 7;

    explicit Pot(World& world);

    // While it counts as empty, the next piece that falls in makes a splash.
    void setIsEmpty(bool empty) { empty_ = empty; }
    void letOffSteam(float intensity = 1);
    void increaseSteamIntensity(float change) { steam_.intensify(change); }
    void makeWaterCircles();
    // Fades the surface to that alpha; with a case, over to the soup of that vegetable.
    void changeWaterColor(std::optional<int> case_, float toAlpha);
    // Lets the pieces sink to the bottom.
    void lowerBottom() const { middleShelf_.setSensor(true); }
    // It holds nothing from now on, and stops boiling.
    void removeBody();
    void delete_() { remove(); }

private:
    void addDrop();
    void splash();
    void spray(const Body& drop);

    SoundEffectsPlayer effects_;
    Ripples ripples_;
    Steam steam_;
    std::vector<Body> walls_;
    Body middleShelf_;
    std::array<Node*, 2> surfaces_{};  // the far half and the near half
    std::vector<Body> drops_;
    bool empty_ = true;
};

}  // namespace kettle
