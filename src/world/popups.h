#pragma once

#include <functional>
#include <string_view>

#include "frame/lib_object.h"
#include "world/key_back_handler.h"

namespace kettle {

struct World;

// What the two popups share: a dimmed screen that takes every touch, a frame with a title, and buttons that
// are pressed while the finger is over them. A popup is centred on its origin.
class Popup : public Object, public BackButtonListener {
protected:
    explicit Popup(World& world);

    void addTitle(std::string_view file, Vec2 itsSize, float itsY);
    // `action` runs when the finger lifts over the button.
    Node& new_toggle_button(std::string_view prefix, Vec2 at, std::function<void(Node& button)> action);
    // Hears the touches that begin on an item, to their end, unless the popup is closing.
    void track(Node& item, std::function<void(const Touch&)> handler = {});
    // Plays a button's press, during which the popup is deaf, and then runs the outcome.
    void close(Node& button, Callback outcome);

    World& world_;
    Node& black_;
    Group& front_;

private:
    bool closing_ = false;
};

// Asks whether to leave for the playroom.
class ExitPopup : public Popup {
public:
    struct Params {
        std::function<void(bool confirmed)> callback;  // is expected to destroy the popup
    };

    ExitPopup(World& world, Params params);

    void onBackButtonPressed() override { black_.simulateTap(); }

private:
    void confirm();

    Params params_;
};

// Ends a chain of scenes. When an interstitial is due, its OK button waits for the ad to close.
class FinishPopup : public Popup {
public:
    struct Params {
        Callback callback;
    };

    FinishPopup(World& world, Params params);

    // Also while the button is hidden.
    void onBackButtonPressed() override { button_.simulateTap(); }

private:
    void new_icon_bubble();
    void show_game_over_buttons(bool shown);
    void accept();

    Params params_;
    Node& button_;
    Timer fallback_;
};

}  // namespace kettle
