#pragma once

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

    int columns;
    float scale;
    Vec2 step;
    float leftMargin;
};

// The full-screen, scrolling grid of the studio's games.
class GamesGrid : public PromotionScreen {
public:
    GamesGrid(Frame& frame, const Logger& log);

    // Until there are games to show.
    void showLoading();
    // `source` is where their icons are.
    void showGames(const std::vector<Game>& games, Directory source);

private:
    void addHeader();
    void addTitle();
    void addCell(const Game& game, Vec2 at, Directory source);
    void select(Node& cell, const Game& game);

    GridLayout layout_;
    ScrollView* icons_menu_ = nullptr;
    Handle<Node> loading_;
};

}  // namespace kettle::promotion
