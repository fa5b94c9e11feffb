/*
 * Draws the worm as two pictures of the same size, eyes open and eyes shut, and swaps them on a
 * timer chain that starts in the constructor.
 */
#include "world/garden/worm.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/damped_bounce.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{66, 53};
constexpr Duration kBlinkTime = 100ms;

}  // namespace

Worm::Worm(Engine& engine)
    : Group(engine),
      awake_(add<Image>({.file = imagePath("vgarden/earthworm1.png"), .size = kSize})),
      blinking_(
          add<Image>({.file = imagePath("vgarden/earthworm2.png"), .size = kSize, .isVisible = false})) {
    blink();
}

void Worm::bounce(Duration time, float amp) {
    dampedBounce(*this, {.time = time, .amp = amp});
}

void Worm::blink() {
    // The next wait is planned after the eyes have opened again, so blinks cannot overlap and one
    // chain keeps running. They come 1 to 3 seconds apart.
    after(1ms * random().integer(1000, 3000), [this] {
        setEyesOpen(false);
        after(kBlinkTime, [this] {
            setEyesOpen(true);
            blink();
        });
    });
}

void Worm::setEyesOpen(bool open) {
    awake_.isVisible = open;
    blinking_.isVisible = !open;
}

}  // namespace kettle
