/*
 * Builds the puzzle from a layout and runs it by touch. A tap on a piece goes to turn(), which
 * rotates it and calls pulse(); once all pieces fit, pulse() wobbles the wheel and keeps renewing
 * itself by a timer. A tap on the wheel goes to open(), which locks the grid and reports when the
 * wheel has turned. The rotation of each picture is the only record of how its piece lies.
 */
#include "world/pipes/pipe_grid.h"

#include <algorithm>

#include "engine/display/image.h"
#include "world/images.h"
#include "world/pipes/wobble.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Wobble kPulse{{{{0.08F, 90ms}, {-0.08F, 90ms}, {0.08F, 90ms}, {-0.08F, 60ms}}}, 150ms, 90ms};
constexpr Duration kPulseCycle = 3000ms;  // from the start of one to the next
constexpr float kOpenAngle = -105;

Vec2 centreOf(std::size_t column, std::size_t row) {
    // Half of the last indices, so that the grid is centred on the origin: the columns lie at
    // -105, -35, 35 and 105, the rows from -140 to 140.
    const Vec2 middle = Vec2{kPipeColumns - 1, kPipeRows - 1} / 2;
    return (Vec2{static_cast<float>(column), static_cast<float>(row)} - middle) * PipeGrid::kCell;
}

}  // namespace

PipeGrid::PipeGrid(World& world, Params params)
    : Group(world.engine),
      onOpened_(std::move(params.onOpened)),
      effects_(world, *this, {Effect::pipes_wheel, Effect::pipes_segment}) {
    for (std::size_t column = 0; column < kPipeColumns; ++column) {
        for (std::size_t row = 0; row < kPipeRows; ++row) {
            const PipeCell& cell = params.layout.at(row).at(column);
            const Vec2 at = centreOf(column, row);
            if (cell.type == PipeCell::Type::Tap) {
                addPart("pipes/pipe_h.png", at, cell.start_rot);
                wheel_ = &addPart("pipes/wheel.png", at, 0);
                whenReleased(*wheel_, [this] { open(); });
            } else if (cell.type != PipeCell::Type::Empty) {
                Node& piece =
                    addPart(cell.type == PipeCell::Type::Bend ? "pipes/pipe2.png" : "pipes/pipe1.png", at,
                            cell.start_rot);
                pieces_.push_back({&piece, cell});
                whenReleased(piece, [this, &piece] { turn(piece); });
            }
        }
    }
}

Node& PipeGrid::addPart(std::string_view file, Vec2 at, int rotation) {
    auto& part = add<Image>({.file = imagePath(file), .size = Vec2{kCell, kCell}, .at = at});
    part.rotation = static_cast<float>(rotation);
    return part;
}

void PipeGrid::whenReleased(Node& part, Callback action) {
    onTouch(part, [this, action = std::move(action)](const Touch& touch) {
        // The lock is tested here for pieces and wheel alike, so nothing can be turned or opened a
        // second time after open().
        if (touch.ended() && !locked_) action();
        return false;
    });
}

void PipeGrid::turn(Node& piece) {
    // Reduced before the quarter turn is added, so the value stays within 90 to 360 however often
    // the piece is tapped.
    piece.rotation = std::fmod(piece.rotation, 360.0F) + 90;
    pulse();
    effects_.playSound(Effect::pipes_segment);
}

bool PipeGrid::solved() const {
    // The tap is not among the pieces and so has no say.
    return std::ranges::all_of(pieces_, [](const Piece& piece) {
        return piece.cell.accepts(static_cast<int>(piece.image->rotation));
    });
}

// A cycle that has begun plays out, whatever happens to the pipe meanwhile.
void PipeGrid::pulse() {
    // This also ends the loop: a timer that fires after the pipe was broken or the wheel opened
    // finds the test failing and sets no new one.
    if (locked_ || !solved()) return;
    // If a piece is turned away and back within 3 s, the earlier timer is still waiting, and
    // without this two loops would run side by side.
    cancelTimers();
    after(kPulseCycle, [this] { pulse(); });
    wobble(*wheel_, kPulse, {});
}

void PipeGrid::open() {
    if (!solved()) return;
    locked_ = true;
    tween(*wheel_, {.rotation = kOpenAngle, .time = 600ms, .easing = easing::outQuad}).then(onOpened_);
    effects_.playSound(Effect::pipes_wheel);
}

}  // namespace kettle
