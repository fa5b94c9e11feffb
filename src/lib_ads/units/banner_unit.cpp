#include "lib_ads/units/banner_unit.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "frame/frame.h"

namespace kettle::ads {
namespace {

constexpr Vec2 kBorderSize{570, 60};
constexpr float kLandscapeOffset = -8;
constexpr Seconds kPreloadAfterShown = 5s;

}  // namespace

BannerUnit::BannerUnit(Mediation& mediation, bool& keep_banner_hidden)
    : InlineUnit(mediation, Unit::Banner, kBannerEvent, {.started = "show banner", .stopped = "show banner"}),
      keep_banner_hidden_(keep_banner_hidden),
      banner_border_enabled_(mediation.frame.nilopa_settings.banner_border) {}

bool BannerUnit::show_banner(AdService::ShowBanner options) {
    if (!admit(options.keep_state)) return false;
    if (!can_serve()) return true;
    // A hook passed over hands the request on to the next, and the answer with it. That calls no network,
    // so the loop goes no deeper.
    Attempt outcome = tryHook(options.next);
    while (outcome == Attempt::PassedOver) outcome = passOn();
    return outcome != Attempt::LoopOver;
}

AdUnit::Step BannerUnit::step() {
    return passOn() == Attempt::PassedOver ? Step::Again : Step::Done;
}

InlineUnit::Attempt BannerUnit::passOn() {
    return admit(true) && can_serve() ? tryHook(true) : Attempt::Loading;
}

bool BannerUnit::admit(bool keep_state) {
    if (!ad_unit_enabled() || mediation_.banners_disabled) {
        log_("show_banner() - banners disabled");
        return false;
    }
    log_("show_banner()");
    if (!keep_state) keep_banner_hidden_ = false;
    if (keep_banner_hidden_) return false;
    show_banner_border();
    return true;
}

InlineUnit::Attempt BannerUnit::tryHook(bool next) {
    const Attempt outcome = attempt(*map(), next);
    if (outcome == Attempt::LoopOver) set_preload_timer(mediation_.tuning.WATERFALL_LOOP_DELAY);
    return outcome;
}

void BannerUnit::onAdEvent(const AdEvent& event) {
    if (event.action != Action::Show) return;
    if (Placement* current = map()->current()) recordAnswer(*current, event.succeeded());
    set_preload_timer();
    if (event.succeeded()) {
        map()->starting_id.reset();
        mediation_.tuning.PRELOAD_AFTER_TIME[Unit::Banner] = kPreloadAfterShown;
    } else {
        walk();
    }
}

void BannerUnit::hide_banner(AdService::HideBanner options) {
    log_(fmt::format("hide_banner() {}", options.destroy));
    if (!options.keep_state) keep_banner_hidden_ = true;
    forEachHook([&](const Adapter& adapter, const Hook& hook) {
        const Adapter::Operation& operation =
            options.destroy && adapter.destroy_banner ? adapter.destroy_banner : adapter.hide_banner;
        if (operation) operation(hook);
    });
    if (options.destroy) banner_bg_.remove();
    if (banner_bg_) banner_bg_->isVisible = false;
}

void BannerUnit::show_banner_border() {
    if (!banner_border_enabled_ || keep_banner_hidden_) return;
    if (!map() || !ad_unit_enabled()) {
        log_("show_banner_border - banners disabled");
        return;
    }
    const Display& display = engine().display();
    if (!banner_bg_) {
        banner_bg_ = display.stage().add<Image>(
            {.file = "lib_ads/lib_ads_banner.png", .size = kBorderSize, .anchor = anchor::kTop});
        onTouch(*banner_bg_, [](const Touch&) { return true; });
    }
    const Box area = display.visibleArea();
    const float offset = mediation_.frame.nilopa_settings.orientation == "landscape" ? kLandscapeOffset : 0;
    const bool atBottom = map()->hooks.front().hook.yAlign() == "bottom";
    banner_bg_->rotation = atBottom ? 180 : 0;
    banner_bg_->moveTo({area.centre().x, atBottom ? area.yMax - offset : area.yMin + offset});
    banner_bg_->isVisible = true;
}

}  // namespace kettle::ads
