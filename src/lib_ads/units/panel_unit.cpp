/*
 * Loads the panel through the inline waterfall and shows it when it fills, unless the game keeps
 * it hidden. tryHook() starts a load, onAdEvent() walks on after a failure or calls show_panel(),
 * and show_panel() walks when it has nothing to show.
 */
#include "lib_ads/units/panel_unit.h"

namespace kettle::ads {

PanelUnit::PanelUnit(Mediation& mediation)
    : InlineUnit(mediation, Unit::Panel, kPanelEvent, {.started = "show panel", .stopped = "load panel"}) {}

void PanelUnit::preload_panel(bool next) {
    if (tryHook(next) == Step::Again) walk();
}

AdUnit::Step PanelUnit::tryHook(bool next) {
    log_("preload_panel()");
    const RoadMapRef map = serving();
    // Loading and LoopOver both stop the walk: the one waits for an answer, the other has run out
    // of hooks.
    return map && attempt(*map, next) == Attempt::PassedOver ? Step::Again : Step::Done;
}

bool PanelUnit::show_panel(Show options) {
    log_("show_panel()");
    // Plain options clear the flag, keep_hidden sets it, and keep_state alone leaves it as it was.
    if (options.keep_hidden || !options.keep_state) keep_panel_hidden = options.keep_hidden;
    if (keep_panel_hidden) return false;
    // Tested after the hidden flag, so a panel that is hidden anyway does not use up the one
    // refusal.
    if (std::exchange(panel_disabled_on_next_show, false)) {
        log_("show_panel() - panel_disabled_on_next_show");
        return false;
    }
    const RoadMapRef map = serving();
    if (!map) return true;
    const Placement* loaded = map->loaded();
    if (const Adapter::Operation* show = loaded != nullptr ? showOperation(loaded->hook) : nullptr) {
        (*show)(loaded->hook);
    } else {
        walk();
    }
    return true;
}

void PanelUnit::hide_panel(bool keep_state) {
    log_("hide_panel()");
    if (!keep_state) keep_panel_hidden = true;
    forEachHook([](const Adapter& adapter, const Hook& hook) {
        if (adapter.hide_panel) adapter.hide_panel(hook);
    });
}

void PanelUnit::onAdEvent(const AdEvent& event) {
    Placement* current = map()->current();
    if (event.action != Action::Preload || current == nullptr) return;
    recordAnswer(*current, event.succeeded());
    // A panel that its network cannot show is no fill: the loop must still come to its end.
    if (!event.succeeded() || showOperation(current->hook) == nullptr) {
        walk();
        return;
    }
    log_("reset panel preload counter");
    map()->starting_id.reset();
    // Without keep_state a fill would clear keep_panel_hidden and open a panel that the game has
    // hidden.
    show_panel({.keep_state = true});
}

}  // namespace kettle::ads
