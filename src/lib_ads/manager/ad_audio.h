#pragma once

#include "engine/core/owner.h"

namespace kettle::ads {

struct Mediation;

// Keeps the game's sound and the networks' ads out of each other's way on iOS.
class AdAudio : private Owner {
public:
    enum class Ad { Started, Ended };

    explicit AdAudio(const Mediation& mediation);

    // Lets the game's sound mix with other audio, where the build needs that.
    void audio_fix(bool force = false);
    // Silences the game for a full-screen ad, and brings it back a moment after.
    void on_ios_ads_event(Ad ad);

private:
    void restore();

    const Mediation& mediation_;
    Timer restoring_;
};

}  // namespace kettle::ads
