#pragma once

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/io/directory.h"
#include "services/promotion/games_list.h"
#include "services/promotion/promotion_screen.h"

namespace kettle {
class ScrollView;
}

namespace kettle::promotion {

// Where the icons stand in the grid's scrolling content.
struct GridLayout {
    GridLayout(Vec2 viewSize, float usableWidth);

    // From 0; a fraction lies between two columns.
    [[nodiscard]] Vec2 centreOf(float column, int row) const;
    [[nodiscard]] Vec2 centreOf(std::size_t index) const;
    // The rows, from 0, whose places reach between those heights; the last is before the first when none
    // does.
    [[nodiscard]] std::pair<int, int> rowsAcross(float top, float bottom) const;

    int columns;
    float scale;
    Vec2 step;
    float leftMargin;
};

// The full-screen, scrolling grid of the studio's games. However long the list, only the rows in and next
// to the window are built, so it opens, draws and scrolls alike for twenty games or for thousands.
class GamesGrid : public PromotionScreen {
public:
    GamesGrid(Frame& frame, const Logger& log);

    // Until there are games to show.
    void showLoading();
    // `source` is where their icons are. Only the cells of the first `checked` are built, whose icons are
    // known to be there. No games leave those shown as they are.
    void showGames(std::vector<Game> games, Directory source,
                   std::size_t checked = std::numeric_limits<std::size_t>::max());
    // The icons of that many games from the first are known to be there.
    void iconsChecked(std::size_t checked) { checked_ = std::max(checked_, checked); }
    [[nodiscard]] bool showsGames() const { return !games_.empty(); }
    // How many cells the grid builds first, at the top of the list.
    [[nodiscard]] std::size_t firstCells() const;

private:
    void addHeader();
    void addTitle();
    // The places of the cells near the window, from the first to one past the last.
    [[nodiscard]] std::pair<std::size_t, std::size_t> nearWindow(float top) const;
    // Builds the cells that scrolling has brought near the window and lets go of those it has left.
    void fillWindow();
    Node& addCell(std::size_t index);
    void select(Node& cell, const Game& game);

    GridLayout layout_;
    ScrollView* icons_menu_ = nullptr;
    Handle<Node> loading_;
    std::vector<Game> games_;
    std::size_t checked_ = 0;
    Directory source_ = Directory::Documents;
    std::map<std::size_t, Handle<Node>> cells_;  // by the game's place in the list, from 0
};

}  // namespace kettle::promotion
