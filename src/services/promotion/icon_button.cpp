/*
 * Turns through the promoted apps' icons inside one button. The module calls onDataReady(), which
 * builds the icons through load_icons(); from then on change_crosspromo_icon() picks the next
 * index, showIcon() reveals that picture once it is drawn, and a timer leads back to
 * change_crosspromo_icon(). A press opens the carousel and stops the timer until resumeRotation().
 * The children of icons_ and the entries of displayTimes_ share their indexes, and icon_id_ points
 * into both.
 */
#include "services/promotion/icon_button.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/image.h"
#include "engine/io/bus.h"
#include "frame/frame.h"
#include "services/promotion/lib_crosspromo_icon.h"
#include "services/promotion/pictures.h"

namespace kettle::promotion {
namespace {

constexpr Duration kResumeDelay = 250ms;

}  // namespace

IconButton::IconButton(CrosspromoIcon& module, float icon_scale)
    : PromotionButton(module.frame_), module_(module), icon_scale_(icon_scale), icons_(add<Group>()) {
    isVisible = false;
    onEvent("change_crosspromo_icon", [this](const Json& /*event*/) { change_crosspromo_icon(); });
    onEvent("show_crosspromo_icon", [this](const Json& event) { show_crosspromo_icon(event); });
}

void IconButton::onDataReady(bool no_bounce) {
    const Settings& settings = frame().nilopa_settings;
    // Cleared first, so that with ads off and no forcing the button stays hidden and
    // remote_config_event() cannot bring it up.
    can_be_visible_ = false;
    if (!settings.adsOn() && !settings.force_show_crosspromo_icon) return;
    if (settings.show_crosspromo_icon != true) {
        can_be_visible_ = true;
        return;
    }
    if (displayTimes_.empty()) {
        load_icons();
    } else {
        module_.log_("Set to reload icons on icon change");
        // Icons already in rotation stay until the next change, so the one on show is not torn
        // away halfway.
        reload_on_icon_change_ = true;
    }
    show(no_bounce);
}

void IconButton::resumeRotation() {
    changeIconAfter(kResumeDelay);
}

void IconButton::on_destroy() {
    if (icon_id_) module_.last_icon_id_ = icon_id_;
}

void IconButton::remote_config_event() {
    const bool wanted = frame().nilopa_settings.show_crosspromo_icon == true;
    if (wanted && !isVisible && can_be_visible_) onDataReady(false);
    if (!wanted && isVisible) shrinkAway();
}

void IconButton::load_icons() {
    icons_.clear();
    displayTimes_.clear();
    for (const PromotedApp& app : module_.get_games_data()) {
        auto& icon = icons_.add<Image>({.file = get_file_name(app.icon.url, true),
                                        .size = app.icon.size * icon_scale_,
                                        .isVisible = false,
                                        .directory = Directory::Documents});
        actOnPress(icon, shortBounce(), [this, sku = app.app_sku] { openCarousel(sku); });
        displayTimes_.push_back(app.display_time);
    }
    // Taken out of the module, so it serves one button; the call below then moves one further: a
    // stored 2 of five icons starts at 3.
    if (module_.last_icon_id_) icon_id_ = std::exchange(module_.last_icon_id_, std::nullopt);
    change_crosspromo_icon();
}

void IconButton::change_crosspromo_icon() {
    // The flag is cleared before load_icons() calls back here, which keeps the two from calling
    // each other without end.
    if (std::exchange(reload_on_icon_change_, false)) return load_icons();
    if (displayTimes_.empty()) return;

    // With three icons, no index gives 0, 1 gives 2, and 2 wraps to 0. An index left from a longer
    // list also ends at 0.
    const std::size_t next = icon_id_ && *icon_id_ + 1 < displayTimes_.size() ? *icon_id_ + 1 : 0;
    icon_id_ = next;
    showIcon();

    auto_icon_change_.cancel();
    if (displayTimes_.size() == 1) return;
    module_.log_(fmt::format("Set auto refresh timer to {}ms", displayTimes_[next].count()));
    changeIconAfter(displayTimes_[next]);
}

// An icon that is still on its way leaves the one before it on show until it is drawn.
void IconButton::showIcon() {
    const std::vector<Node*> icons = icons_.children();
    auto& icon = static_cast<Image&>(*icons.at(*icon_id_));
    // The callback reads icon_id_ afresh, so an icon that arrives late cannot replace a newer
    // choice.
    if (icon.unpacking()) return icon.whenUnpacked([this] { showIcon(); });
    if (!icon.loaded()) return;
    for (Node* other : icons) other->isVisible = other == &icon;
    if (std::exchange(popInOnFirstIcon_, false)) popIn();
}

bool IconButton::showsIcon() const {
    return std::ranges::any_of(icons_.children(), &Node::isVisible);
}

void IconButton::changeIconAfter(Duration delay) {
    auto_icon_change_.cancel();
    auto_icon_change_ = after(delay, [this] { change_crosspromo_icon(); });
}

void IconButton::show(bool no_bounce) {
    if (std::exchange(isVisible, true)) return;
    setScale(1);
    if (no_bounce) return;
    // An empty button would pop in unseen.
    if (showsIcon()) {
        popIn();
    } else {
        // showIcon() takes this flag when the first picture is drawn, and pops in then, once.
        popInOnFirstIcon_ = true;
    }
}

void IconButton::show_crosspromo_icon(const Json& options) {
    // Anything but true hides the icons, while the timer keeps turning them.
    icons_.isVisible = json::field(options, "mode") == true;
    if (isVisible && icons_.isVisible && json::field(options, "bounce") == true) popIn();
}

void IconButton::openCarousel(const std::string& sku) {
    module_.new_crosspromo(sku);
    auto_icon_change_.cancel();
    frame().utils.logEvent("crosspromo_opened", {{"opened", true}});
    engine().bus().dispatch({{"name", "on_crosspromo_open"}, {"mode", true}});
}

}  // namespace kettle::promotion
