/*
 * Builds the alert dialog anew each time the engine's alerts report a change: the old group goes,
 * and if an alert is open, a new one is put on the overlay. The helpers stack the card's parts by
 * a running y, starting at the top margin. Answers go back to the engine's alerts, as a button's
 * number or, from the back key, as nothing.
 */
#include "desktop/alert_view.h"

#include "engine/display/display.h"
#include "engine/display/push_button.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/engine.h"
#include "engine/native/alerts.h"

namespace kettle::desktop {
namespace {

constexpr float kWidth = 264;
constexpr float kMargin = 18;
constexpr float kGap = 10;
constexpr float kButtonHeight = 36;
constexpr float kInnerWidth = kWidth - 2 * kMargin;
constexpr Color kInk = Color::bytes(44, 52, 66);
constexpr Color kAccent = Color::bytes(52, 132, 222);

// Each adds its part below y, and moves y on.
void addParagraph(Group& card, float& y, const std::string& text, Font font, float size) {
    const Text& paragraph = card.add<Text>({.text = text,
                                            .font = font,
                                            .fontSize = size,
                                            .at = {0, y},
                                            .anchor = anchor::kTop,
                                            .fill = kInk,
                                            .width = kInnerWidth,
                                            .align = TextAlign::Centre});
    y += paragraph.height() + kGap;
}

void addButtons(Group& card, float& y, const std::vector<std::string>& labels) {
    // One pitch is a button and its gap. Two labels give (228 + 10) / 2 = 119, so each button is
    // 109 wide and the centres lie at -59.5 and 59.5, which fills the inner width from -114 to
    // 114.
    const float pitch = (kInnerWidth + kGap) / static_cast<float>(labels.size());
    float x = (pitch - kInnerWidth - kGap) / 2;
    int number = 0;
    for (const std::string& label : labels) {
        // Buttons are numbered from 1, in the order of the labels.
        card.add<PushButton>(
            {.label = label,
             .size = {pitch - kGap, kButtonHeight},
             .at = {x, y + kGap / 2 + kButtonHeight / 2},
             .fontSize = 12,
             .fill = kAccent,
             .labelColor = kWhite,
             .onRelease = [&card, button = ++number] { card.engine().alerts().answer(button); }});
        x += pitch;
    }
    y += kGap / 2 + kButtonHeight;
}

}  // namespace

AlertView::AlertView(Engine& engine) : Owner(engine) {
    engine.alerts().changed.connect(*this, [this] { refresh(); });
}

AlertView::~AlertView() {
    // The overlay holds the dialog, whose key handler points back at this view, so it must not
    // outlast it.
    dialog_.remove();
}

void AlertView::refresh() {
    dialog_.remove();
    const Alert* alert = engine().alerts().open();
    if (alert == nullptr) return;

    const Display& display = engine().display();
    auto& dialog = display.overlay().add<Group>();
    dialog_ = dialog;
    dialog.moveTo(display.contentCentre());
    dialog.add<Rect>({.size = display.actualContentSize(), .fill = kBlack, .alpha = 0.45F});
    dialog.onTouch(dialog, [](const Touch& /*touch*/) { return true; });
    dialog.onKey([this](const Key& key) {
        // The letter q counts as back only on a simulator. Only the press answers, so the release
        // that follows does not answer again.
        const bool back = key.keyName == "back" || (key.keyName == "q" && engine().device().isSimulator());
        if (back && key.down()) engine().alerts().answer(std::nullopt);
        return true;
    });

    auto& card = dialog.add<Group>();
    float y = kMargin;
    addParagraph(card, y, alert->title, Font::SystemBold, 16);
    addParagraph(card, y, alert->message, Font::System, 13);
    addButtons(card, y, alert->buttons);
    // The card's height is known only now, so its background is added last and then sent behind
    // the text and buttons.
    card.add<Rect>({.size = {kWidth, y + kMargin}, .anchor = anchor::kTop, .cornerRadius = 14}).toBack();
    card.anchorChildren = true;
}

}  // namespace kettle::desktop
