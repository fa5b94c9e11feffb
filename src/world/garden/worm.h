#pragma once

#include "engine/display/group.h"

namespace kettle {

// The blinking earthworm that pops up in place of a vegetable.
class Worm : public Group {
public:
    explicit Worm(Engine& engine);

    void bounce(Duration time, float amp);
    void delete_() { remove(); }

private:
    void blink();
    void setEyesOpen(bool open);

    Node& awake_;
    Node& blinking_;
};

}  // namespace kettle
