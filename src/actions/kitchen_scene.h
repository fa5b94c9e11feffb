#pragma once

#include "actions/game_scene.h"
#include "world/food.h"
#include "world/ingredients_menu.h"

namespace kettle {

class Baby;
class Hint;
class Recipe;

// What the three kitchens share: the room, the baby that waits out of sight, the recipe card, and the way
// from the finished dish over the verdict back to the playroom. A kitchen puts its own objects on the
// worktop.
class KitchenScene : public GameScene {
public:
    void show(Phase phase) override;
    void hide(Phase phase) override;

protected:
    struct Params {
        Vec2 hint;  // from the screen's centre
        int barLevels;
    };

    KitchenScene(World& world, Params params);

    // "next" has been pressed before the verdict.
    virtual void proceed() = 0;

    [[nodiscard]] Vec2 fromCentre(Vec2 offset) const;
    // Makes an object on top of the worktop, that far from the screen's centre.
    template <class T>
    T& setOut(Vec2 offset, typename T::Params params) {
        T& object = worktop_.add<T>(world_, std::move(params));
        object.moveTo(fromCentre(offset));
        return object;
    }
    // In place of the menu there is, parked beside the screen.
    IngredientsMenu& addMenu(IngredientsMenu::Params params);
    // The height, in a vessel's coordinates, from which ingredients fall out of the menu.
    [[nodiscard]] float dropHeight() const;

    // The ingredient that the verdict goes by; the card shows at that step whether it is the right one.
    void choose(int case_, int step);
    [[nodiscard]] int chosen() const { return chosen_; }
    // Raises the bar to that level.
    void showProgress(int level);
    // The cooking is done: stars, a tick and "next".
    void dishIsReady();
    // The bar goes and the baby appears in its chair.
    void seatBaby();
    // The baby has had its meal. A right one shows after the delay.
    void giveVerdict(std::optional<Duration> joyDelay = {});

    [[nodiscard]] IngredientsMenu& menu() const { return *menu_; }
    [[nodiscard]] Baby& baby() const { return *baby_; }
    [[nodiscard]] Recipe& card() const { return *card_; }
    [[nodiscard]] Hint& hint() const { return *hint_; }

    // In content coordinates, before the table and behind the controls. It is cleared as the scene is left.
    Group& worktop_;

private:
    void addRoom(Vec2 hintOffset);
    void bringBabyIn();
    void addCard();
    bool look(const Touch& touch) const;
    void rejoice();
    void onNext() final;

    Handle<Baby> baby_;
    Handle<Recipe> card_;
    Handle<Hint> hint_;
    Handle<Node> chair_;
    Handle<IngredientsMenu> menu_;
    float bannerRoom_;
    int chosen_ = 0;
    int progress_ = 0;
    bool judged_ = false;
};

}  // namespace kettle
