/*
 * Shows a sideways scrolling strip of ingredients and reports the one that is chosen. A touch goes
 * two ways: a wide band passes it to the strip for scrolling, while the item under it tracks the
 * same touch as a possible tap. Neither claims it, and a sideways move beyond kSwipe rules the tap
 * out. show and hide slide the whole menu by a relative way, so their sides must match.
 */
#include "world/ingredients_menu.h"

#include "engine/display/image.h"
#include "engine/display/scroll_view.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kStripSize{360, 80};
constexpr float kBandHeight = 400;  // a swipe anywhere in this band scrolls the strip
constexpr float kMargin = 12.5F;
constexpr float kItemSize = 65;
// 32.5 + 50 = 82.5 from centre to centre, which leaves 17.5 between two items before scaling.
constexpr float kItemPitch = kItemSize / 2 + 50;
constexpr float kIconSize = 58.5F;
constexpr float kItemScale = 0.95F;
constexpr float kSwipe = 10;

std::string_view iconPrefix(IngredientsMenu::Kind kind) {
    switch (kind) {
        case IngredientsMenu::Kind::Vegetables: return "soup/icon_vegetable";
        case IngredientsMenu::Kind::Spices: return "soup/icon_spice";
        case IngredientsMenu::Kind::Flavours: return "milk/icon_flavour";
        case IngredientsMenu::Kind::Fruits: return "smoothie/icon_fruit";
    }
    return {};
}

}  // namespace

IngredientsMenu::IngredientsMenu(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      effects_(world, *this, {Effect::menu_touch, Effect::menu_slide}) {
    const float screenWidth = world.frame.screen.Xa;
    auto& band = add<Rect>({.size = {screenWidth, kBandHeight}, .fill = kClear});
    onTouch(band, [this, &band](const Touch& touch) {
        // The start of the touch decides, so a swipe that leaves the band keeps scrolling.
        if (band.contentBounds().contains(touch.start)) strip_->handleTouch(touch);
        return false;
    });

    add<Image>({.file = imagePath("gui/submenu.png"), .size = kStripSize});
    strip_ = &add<ScrollView>({.size = {screenWidth, kStripSize.y},
                               .scrollSize = {kMargin + kItemPitch * kCases, kStripSize.y},
                               .vertical = false});
    for (int case_ = 1; case_ <= kCases; ++case_) addItem(case_);
    // Starts at the far end, so that show has a way to scroll back.
    strip_->scrollTo(strip_->maxOffset());
}

void IngredientsMenu::addItem(int case_) {
    auto& item = strip_->content().add<Group>();
    // Items are placed by their centres: the first at 12.5 + 32.5 = 45, the second at 127.5.
    item.moveTo({kMargin + kItemSize / 2 + kItemPitch * static_cast<float>(case_ - 1), kStripSize.y / 2 - 1});
    item.setScale(kItemScale);

    // An item has two complete looks, plain and selected, and select switches which is visible.
    const auto addLook = [&](int number, std::string_view iconSuffix) {
        auto& look = item.add<Group>();
        look.add<Image>({.file = imagePath("gui/submenu_icon", number), .size = Vec2{kItemSize, kItemSize}});
        look.add<Image>({.file = imagePath(iconPrefix(params_.kind), case_, iconSuffix),
                         .size = Vec2{kIconSize, kIconSize}});
        return &look;
    };
    items_.push_back({addLook(1, "_1.png"), addLook(2, "_2.png")});
    items_.back().select(false);

    onTouch(item, [this, case_](const Touch& touch) {
        if (active_) touchItem(case_, touch);
        return false;
    });
}

void IngredientsMenu::touchItem(int case_, const Touch& touch) {
    if (touch.began()) {
        held_ = Press{case_, touch.start};
    } else if (std::abs(touch.position.x - touch.start.x) > kSwipe) {
        // Lost for the rest of the touch, even if the finger returns, since a press is noted only
        // when a touch begins.
        held_.reset();
    } else if (touch.over() && std::exchange(held_, std::nullopt) == Press{case_, touch.start}) {
        choose(case_);
    }
}

void IngredientsMenu::choose(int case_) {
    // In a modal menu a second tap on the chosen item does nothing; otherwise it is reported
    // again.
    if (std::exchange(selected_, case_) == case_ && params_.isModal) return;
    // Numbers run from 1 like the cases, in the order in which the items were added.
    for (int number = 1; const Item& item : items_) item.select(number++ == case_);
    if (params_.onItemTap) params_.onItemTap(case_);
    effects_.playSound(Effect::menu_touch);
}

void IngredientsMenu::Item::select(bool on) const {
    normal->isVisible = !on;
    selected->isVisible = on;
}

void IngredientsMenu::show(Side side) {
    toFront();
    // Scrolling by itself tells the player that there is more than fits the screen.
    slide(side).then([this] { strip_->scrollTo({}, 600ms); });
}

void IngredientsMenu::hide(Side side) {
    slide(side);
}

Tween IngredientsMenu::slide(Side side) {
    effects_.playSound(Effect::menu_slide);
    // Half of both widths takes a centred menu just out of view: with 480 for each, the way is
    // 480.
    const float way = (world_.frame.screen.Xa + width()) / 2;
    // Right moves the menu leftwards in show and hide alike. After show(Right), hide(Left) returns
    // it to where it came from, and hide(Right) sends it on across the screen.
    return tween(*this, {.x = side == Side::Right ? -way : way, .time = 200ms, .delta = true});
}

}  // namespace kettle
