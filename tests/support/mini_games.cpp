/*
 * Plays three mini-games through a Fixture, with winMiniGame choosing by food. The pipes are
 * solved in advance: a search finds the whole route, and taps then turn the pieces to it. The
 * fruit and vegetable games look at the screen anew each turn and act on it until "next" shows. A
 * missing route or too many turns throws.
 */
#include "support/mini_games.h"

#include <algorithm>

#include "support/play_test.h"

namespace kettle::test {
namespace {

constexpr float kCell = 70;

// Rounded to whole numbers, since joinPipes compares these directions exactly and a sine or cosine
// can be a tiny fraction off. This suits quarter turns only.
Vec2 towards(float degrees) {
    const Vec2 way = Affine::of({}, degrees)(Vec2{1, 0});
    return {std::round(way.x), std::round(way.y)};
}

// The sides that a piece joins: a straight one left and right, a bend left and bottom.
std::array<Vec2, 2> endsOf(const Seen& piece) {
    return {towards(piece.rotation + 180),
            towards(piece.rotation + (piece.name.ends_with("pipe2.png") ? 90 : 0))};
}

// Extends the route through every piece and on to the funnel, trying each way that the next piece can lead.
bool findRoute(std::vector<Seen> pieces, Vec2 from, Vec2 way, Vec2 funnel,
               std::vector<std::pair<Vec2, Vec2>>& route) {
    const Vec2 cell = from + way * kCell;
    const auto piece =
        std::ranges::find_if(pieces, [cell](const Seen& one) { return (one.centre() - cell).length() < 1; });
    // The route is complete only when no piece is left over and the next cell lies within 35 of
    // the funnel.
    if (piece == pieces.end()) return pieces.empty() && (cell - funnel).length() < kCell / 2;
    const bool bend = piece->name.ends_with("pipe2.png");
    // This call's own copy loses the piece, so no route uses it twice and the recursion ends.
    pieces.erase(piece);
    // A bend leads to either side: from (1, 0) on to (0, 1) or (0, -1).
    for (const Vec2 out : bend ? std::vector<Vec2>{{way.y, way.x}, {-way.y, -way.x}} : std::vector{way}) {
        route.emplace_back(cell, out);
        if (findRoute(pieces, cell, out, funnel, route)) return true;
        route.pop_back();
    }
    return false;
}

void playUntilWon(Fixture& game, const std::function<void()>& turn) {
    constexpr int kMostTurns = 60 * 180;
    for (int turns = 0; !game.sees(PlayTest::kNext); ++turns) {
        if (turns == kMostTurns) throw std::runtime_error("cannot win " + game.scene());
        turn();
    }
}

}  // namespace

int joinPipes(Fixture& game) {
    const Seen tap = game.get("pipes/pipe_h");
    std::vector<Seen> pieces = game.all("pipes/pipe");
    // The name also matches the tap's own picture, which is no piece to turn.
    std::erase_if(pieces, [&tap](const Seen& one) { return one.node == tap.node; });
    Vec2 way = towards(tap.rotation);
    std::vector<std::pair<Vec2, Vec2>> route;
    if (!findRoute(pieces, tap.centre(), way, game.get("pipes/funnel").centre(), route)) {
        throw std::runtime_error("these pieces cannot lead to the funnel");
    }

    int taps = 0;
    for (const auto& leg : route) {
        Seen piece = *std::ranges::find_if(
            pieces, [&leg](const Seen& one) { return (one.centre() - leg.first).length() < 1; });
        // The piece must open to where the water comes from, -way, and to where it goes. A bend at
        // 0 joins 180 and 90; for water that enters at 180 and leaves at 270, one tap makes them
        // 270 and 180.
        for (; !std::ranges::is_permutation(endsOf(piece), std::array{-way, leg.second}); ++taps) {
            game.tap(leg.first);
            piece.rotation += 90;
        }
        way = leg.second;
    }
    return taps;
}

void winPipes(Fixture& game) {
    joinPipes(game);
    game.tap("pipes/wheel");
    game.waitFor(PlayTest::kNext);
}

void chaseFruit(Fixture& game) {
    constexpr float kPace = 8;
    const Seen basket = game.get("fgarden/basket_back");
    // With no fruit to catch, the target stays in line with the basket: the move goes nowhere but
    // still takes its step.
    Vec2 target{basket.centre().x, -1000};
    for (const Seen& item : game.all("fgarden/fruit")) {
        const bool falling = item.centre().y < basket.bounds.yMin && !item.name.ends_with("fruit7.png");
        if (falling && item.centre().y > target.y) target = item.centre();
    }
    game.move(basket.centre() + Vec2{std::clamp(target.x - basket.centre().x, -3 * kPace, 3 * kPace), 0});
}

void winFruitGarden(Fixture& game) {
    game.down(game.get("fgarden/basket_back").centre());
    playUntilWon(game, [&game] { chaseFruit(game); });
    game.move({160, 240});  // lifted over "next", the finger would press it
    game.up();
}

void waterBeds(Fixture& game) {
    constexpr Vec2 kGrip{0, 40};
    constexpr std::size_t kColumns = 4;
    constexpr int kMostSweeps = 3;
    const std::vector<Seen> beds = game.all("vgarden/soil_back");
    game.down(game.get("gardentube").bounds.pointAt(anchor::kTop) + kGrip);
    for (std::size_t stop = 0; game.all("vgarden/vegetable").size() < beds.size(); ++stop) {
        if (stop == kMostSweeps * beds.size()) throw std::runtime_error("the beds do not ripen");
        // Along one row, and back along the next.
        const std::size_t row = stop % beds.size() / kColumns;
        // With eight beds, stop 5 is row 1, column 3 - 1 = 2, so bed 6. This needs the beds listed
        // row by row, in full rows of four.
        const std::size_t column = row % 2 == 0 ? stop % kColumns : kColumns - 1 - stop % kColumns;
        game.slide(beds[row * kColumns + column].centre() + kGrip, 700ms);
    }
    game.up();
}

std::vector<Seen> risen(const Fixture& game, std::string_view name) {
    constexpr Vec2 kRisen{0, -4};  // from the centre of its bed
    const std::vector<Seen> beds = game.all("vgarden/soil_back");
    std::vector<Seen> found = game.all(name);
    std::erase_if(found, [&](const Seen& one) {
        // A centre 4 above the bed's matches exactly; one 3 below it is 7 away and left out.
        return std::ranges::none_of(
            beds, [&](const Seen& bed) { return (one.centre() - bed.centre() - kRisen).length() < 6; });
    });
    return found;
}

void harvest(Fixture& game) {
    game.waitFor("gui/progress_back");
    game.wait(700ms);
    playUntilWon(game, [&game] {
        const std::vector<Seen> up = risen(game, "vgarden/vegetable");
        if (up.empty()) return game.step(3);
        game.tap(up.front().centre());
    });
}

void winMiniGame(Fixture& game, Food food) {
    if (food == Food::Bottle) return winPipes(game);
    if (food == Food::Smoothie) return winFruitGarden(game);
    waterBeds(game);
    harvest(game);
}

}  // namespace kettle::test
