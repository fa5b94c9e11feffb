/*
 * Builds the gate's layers and runs its question from the first touch to the callback. The
 * constructor claims the back key, then lays down the backdrop, the pad and the front layer with
 * the question. Pad keys edit the text of `input_text_`, which `judge` compares with `sum_`. A
 * right answer leads to the success callback and the end of the dialog, a wrong one to a shake and
 * an empty answer. `enabled_` shuts out the pad and the buttons while an outcome is being handled.
 */
#include "frame/gate_dialog.h"

#include <array>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "frame/dialog_keys.h"
#include "frame/frame.h"
#include "frame/image_definition.h"
#include "frame/sheet.h"

namespace kettle {
namespace {

constexpr Color kQuestionColor = Color::bytes(59, 59, 59);
constexpr Color kInputColor = Color::bytes(161, 161, 161);
constexpr Color kRightColor = Color::bytes(150, 216, 126);
constexpr Color kWrongColor = Color::bytes(255, 0, 0);

constexpr Vec2 kKeySize{58, 30};
constexpr Vec2 kFirstKey{-58, -14};
// Each name is both the key's picture and, except for "back", the digit it enters. The null leaves
// a gap, which still takes up a column, so "0" stands under "8".
constexpr std::array<std::array<const char*, 3>, 4> kPad{
    {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {nullptr, "0", "back"}}};
// Enough for every answer, as the sums go no higher than 99.
constexpr std::size_t kMostDigits = 2;
constexpr Duration kSuccessDelay = 1000ms;

std::string picture(const std::string& name) {
    return "images/parental_gate/" + name + ".png";
}

// Sixteen full rows; the last five frames run down the first column and on into the second.
SpriteData ageGateSheet() {
    constexpr int kColumns = 5;
    constexpr int kInFullRows = 80;
    const std::vector<Box> grid = gridOfFrames(45, kColumns, 20);
    std::vector<Box> frames(grid.begin(), grid.begin() + kInFullRows);
    // The picks are cells 80, 85, 90, 95 and 81 of the grid, which bring the frames to the 85 that
    // the sequence counts.
    for (const int cell : {0, kColumns, 2 * kColumns, 3 * kColumns, 1})
        frames.push_back(grid[kInFullRows + cell]);
    return {frames, {{.name = "age_gate", .count = 85, .time = 3119.997803ms}}};
}

}  // namespace

GateDialog::GateDialog(Frame& frame, ParentalGate::Options options)
    : Object(frame), options_(std::move(options)), log_(frame, "PARENTRAL_GATE") {
    // Leaving by the back key runs neither of the callbacks in the options.
    keysClaimed_ = claimBackKey(frame, *this, [this] { destroy(); });
    onKey([this](const Key& key) {
        log_(fmt::format("key pressed - phase: {}, keyName: {}", key.down() ? "down" : "up", key.keyName));
        return false;
    });
    moveTo(frame.screen.centre());
    // Consumes the touches that the keys and buttons leave, so they don't reach what lies beneath
    // the dialog.
    onTouch(*this, [](const Touch& /*touch*/) { return true; });

    Group& back = *add_layer("back");
    back.add<Rect>(
        {.size = engine().display().visibleArea().size() + Vec2{20, 0}, .fill = kBlack, .alpha = 0.35F});
    back.add<Image>({.file = picture("bg"), .size = Vec2{183, 265}});

    Group& middle = *add_layer("middle");
    Vec2 at = kFirstKey;
    for (const auto& row : kPad) {
        for (const char* key : row) {
            if (key != nullptr) addKey(middle, key, at);
            at.x += kKeySize.x;
        }
        at = {kFirstKey.x, at.y + kKeySize.y};
    }

    Group& front = *add_layer("front");
    addHeading(front);
    addQuestion(front);
    addButton(front, "cancel", {85, 30}, {-42.5F, 110}, &GateDialog::giveUp);
    addButton(front, "continue", {85, 30}, {42.5F, 110}, &GateDialog::judge);
    addButton(front, "cancel_big", {41, 41}, {83, -115}, &GateDialog::giveUp);
}

void GateDialog::addHeading(Group& layer) {
    add_image({.image = picture("age_gate"), .sprite_data = ageGateSheet(), .x = -44, .y = -97}, layer);
    Text::Params heading{
        .text = "FOR\nPARENTS", .font = Font::SystemBold, .fontSize = 13, .at = {32, -94.5F}};
    // The black copy goes in first and the second lies one unit higher, which makes the first its
    // shadow.
    layer.add<Text>(heading).fill = kBlack;
    layer.add<Text>(heading).y -= 1;
}

// The ones add up without a carry, and neither of them is 0.
void GateDialog::addQuestion(Group& layer) {
    while (sum_ % 10 < 2) sum_ = random().integer(15, 99);
    // Sums ending in 0 or 1 have been drawn again by now, since they leave no ones to split. For a
    // sum of 57, tens of 2 and ones of 3 make 23 + 34; tens may go up to 5 and ones up to 6, so
    // the second number keeps at least 1 in its ones.
    const int tens = random().integer(1, sum_ / 10);
    const int first = tens * 10 + random().integer(1, sum_ % 10 - 1);
    const std::string question = fmt::format("{} + {} = ", first, sum_ - first);
    log_(question + std::to_string(sum_));

    const Text::Params line{
        .font = Font::SystemBold, .fontSize = 25, .at = {0, -50}, .anchor = anchor::kLeft};
    text_ = &layer.add<Text>(line);
    text_->setText(question);
    text_->x = -text_->width() / 2 - 17;
    input_text_ = &layer.add<Text>(line);
    input_text_->x = text_->x + text_->width();
    awaitAnswer();
}

// The key's focus tells whether the press still counts. Sliding off the key drops it for good, and
// the two pictures follow it. On release the key must be entered before the focus is given up, or
// the press would be lost.
void GateDialog::addKey(Group& layer, const std::string& key, Vec2 at) {
    auto& button = layer.add<Group>();
    button.moveTo(at);
    auto& inactive = button.add<Image>(
        {.file = picture(key == "back" ? "button_back" : "button_inactive"), .size = kKeySize});
    auto& active =
        button.add<Image>({.file = picture("button_active"), .size = kKeySize, .isVisible = false});
    button.add<Image>({.file = picture(key), .size = kKeySize});

    onTouch(button, [this, key, &button, &inactive, &active](const Touch& touch) {
        if (!enabled_) return true;
        if (touch.began()) button.takeFocus();
        if (touch.over() && button.hasFocus()) enter(key);
        if (touch.over() || !button.contentBounds().contains(touch.position)) button.releaseFocus();
        active.isVisible = button.hasFocus();
        inactive.isVisible = !button.hasFocus();
        return true;
    });
}

void GateDialog::addButton(Group& layer, const char* name, Vec2 size, Vec2 at, void (GateDialog::*action)()) {
    auto& button = layer.add<Image>({.file = picture(name), .size = size, .at = at});
    onTouch(button, [this, &button, action](const Touch& touch) {
        if (!enabled_) return true;
        if (touch.began()) button.takeFocus();
        if (touch.over() && button.contentBounds().contains(touch.position)) {
            // Cleared before the action so that a second tap can't run it again; after a wrong
            // answer `awaitAnswer` sets it once more.
            enabled_ = false;
            (this->*action)();
        }
        return true;
    });
}

void GateDialog::enter(const std::string& key) {
    std::string digits = input_text_->text();
    if (key != "back") {
        digits += key;
    } else if (!digits.empty()) {
        digits.pop_back();
    }
    // A third digit is cut off: "12" followed by "3" stays "12".
    input_text_->setText(digits.substr(0, kMostDigits));
}

// Compares text, so an empty answer is simply wrong. Touches stay shut out until the shake ends
// or, after a right answer, until the dialog is gone.
void GateDialog::judge() {
    const bool right = input_text_->text() == std::to_string(sum_);
    log_(right ? "SUCCESS" : "WRONG");
    text_->fill = input_text_->fill = right ? kRightColor : kWrongColor;
    if (right) {
        after(kSuccessDelay, [this] {
            keysClaimed_.reset();  // the gate is passed: whatever follows may hear keys
            guarded(engine(), options_.success_callback);
            destroy();
        });
        return;
    }
    frame().ui_effects.bouncexy(*this, {.name = kMainTween,
                                        .times = {40ms, 80ms, 80ms, 70ms, 70ms, 40ms},
                                        .offsets_x = {x - 5, x + 5, x - 5, x + 3, x - 3, x},
                                        .offsets_y = {y, y, y, y, y, y},
                                        .fixed = true,
                                        .callback = [this] { awaitAnswer(); }});
}

void GateDialog::giveUp() {
    log_("FAILED");
    guarded(engine(), options_.fail_callback);
    destroy();
}

// Needs both texts to exist, which is why `addQuestion` calls it last.
void GateDialog::awaitAnswer() {
    enabled_ = true;
    text_->fill = kQuestionColor;
    input_text_->fill = kInputColor;
    input_text_->setText("");
}

}  // namespace kettle
