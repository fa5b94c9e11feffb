/*
 * Derives the shown frame from one clock, elapsed_, at each tick; setFrame sets that clock to the
 * start of the frame it shows, while play and pause only start and stop the ticks.
 */
#include "engine/display/sprite.h"

#include <algorithm>

namespace kettle {

Sprite::Sprite(Engine& engine, Params params)
    : Image(engine, {.file = std::move(params.file), .at = params.at, .frame = params.frames.at(0)}),
      frames_(std::move(params.frames)),
      sequences_(std::move(params.sequences)),
      sequence_(sequences_.at(0)) {
    show(1);
}

void Sprite::setSequence(std::string_view name) {
    const auto found = std::ranges::find(sequences_, name, &Sequence::name);
    if (found == sequences_.end()) return;
    sequence_ = *found;
    pause();
    setFrame(1);
}

void Sprite::setFrame(int frame) {
    show(std::clamp(frame, 1, sequence_.count));
    elapsed_ = sequence_.time * (frame_ - 1) / sequence_.count;
}

void Sprite::play() {
    if (!ticker_) ticker_ = onFrame([this] { tick(); });
}

void Sprite::tick() {
    constexpr double kRoundingSlack = 1e-6;
    elapsed_ += kStep;
    // With 4 frames in 1 s, 0.5 s gives 2, the third frame. The slack keeps a quotient just under
    // 2 from showing the second frame for another step.
    const auto shown =
        static_cast<std::int64_t>(elapsed_ / sequence_.time * sequence_.count + kRoundingSlack);
    if (sequence_.loopCount > 0 && shown / sequence_.count >= sequence_.loopCount) {
        pause();
        show(sequence_.count);
    } else {
        show(static_cast<int>(shown % sequence_.count) + 1);
    }
}

void Sprite::show(int frame) {
    frame_ = frame;
    showFrame(frames_.at(static_cast<std::size_t>(sequence_.start + frame - 2)));
}

}  // namespace kettle
