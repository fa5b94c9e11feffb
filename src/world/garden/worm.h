#pragma once

#include "engine/display/group.h"

namespace kettle {

// The earthworm that comes up in place of a vegetable, and blinks.
class Worm : public Group {
public:
    explicit Worm(Engine& engine);

    void bounce(Duration time, float amp);
    void delete_() { remove(); }

private:
    void blink();
    void showEyes(bool open);

    Node& awake_;
    Node& blinking_;
};

}  // namespace kettle
