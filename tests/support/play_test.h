#pragma once

#include "support/app_test.h"
#include "world/food.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle::test {

// The steps of playing the game. Each returns when what it has set off is over and the game takes input
// again.
class PlayTest : public AppTest {
public:
    // Parts of the names of the buttons' pictures.
    static constexpr std::string_view kClose = "gui/button_close1";
    static constexpr std::string_view kHome = "gui/button_home1";  // also a kitchen's way to the playroom
    static constexpr std::string_view kNext = "gui/button_next1";
    static constexpr std::string_view kOk = "gui/button_ok1";

    [[nodiscard]] World& world() const;

    // Until no press is being animated and no scene fades.
    void settle() const;
    // Taps a game button or a popup's button.
    void press(std::string_view button);
    // The back key, and what follows from it.
    void goBack();
    // Answers the open parental gate's question.
    void passGate();

    // From the home screen.
    void enterPlayroom();
    // From the home screen, once the remote configuration has shown the games button: a look at the grid,
    // closed with the back key, and the music switched off, as a player may do right after the start.
    void visitGamesAndSwitchMusicOff();
    void startInPlayroom(Options options);
    void startInPlayroom() { startInPlayroom({}); }

    // In the playroom.
    [[nodiscard]] Baby& babyWishing(Food food) const;
    // Taps that baby, which leads to its mini-game; answers its wish.
    Dish chooseBaby(Food food);
    // In a mini-game: goes on to that kitchen as "next" would, without playing.
    void skipToKitchen(std::string_view kitchen);

    // In a mini-game or a kitchen: the exit button, and OK on its popup.
    void exitToPlayroom();
    // After the verdict: "next", and OK on the finish popup.
    void finishChain();
};

}  // namespace kettle::test
