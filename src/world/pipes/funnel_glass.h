#pragma once

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Image;

// The funnel at the end of the pipe, with the glass under it. Its origin is the glass's centre.
class FunnelGlass : public Group {
public:
    explicit FunnelGlass(World& world);

    void fill(Callback onFull);

private:
    void waver();

    Image* stream_;
    Image* water_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
