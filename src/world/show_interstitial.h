#pragma once

namespace kettle {

struct Frame;

// A press on a control, as an occasion for an ad.
struct AdOccasion {
    enum class Id { Home, Playroom, Close, Next, BackButton };

    Id id = Id::Home;
    bool last_step = false;  // this "next" ends its chain of scenes
};

// Asks for an ad when the press leaves a game; at a chain's end the rate dialog comes first.
void show_interstitial(Frame& frame, AdOccasion press);

}  // namespace kettle
