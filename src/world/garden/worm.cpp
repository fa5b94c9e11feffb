#include "world/garden/worm.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/damped_bounce.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{66, 53};
constexpr Duration kBlink = 100ms;

}  // namespace

Worm::Worm(Engine& engine)
    : Group(engine),
      awake_(add<Image>({.file = imagePath("vgarden/earthworm1.png"), .size = kSize})),
      blinking_(add<Image>({.file = imagePath("vgarden/earthworm2.png"), .size = kSize})) {
    blink();
}

void Worm::bounce(Duration time, float amp) {
    dampedBounce(*this, {.time = time, .amp = amp});
}

void Worm::blink() {
    showEyes(true);
    after(Duration(random().integer(1000, 3000)), [this] {
        showEyes(false);
        after(kBlink, [this] { blink(); });
    });
}

void Worm::showEyes(bool open) {
    awake_.isVisible = open;
    blinking_.isVisible = !open;
}

}  // namespace kettle
