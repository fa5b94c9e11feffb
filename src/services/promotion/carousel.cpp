#include "services/promotion/carousel.h"

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/io/json.h"
#include "frame/frame.h"
#include "frame/lib_loading.h"
#include "services/promotion/buttons.h"
#include "services/promotion/pictures.h"

namespace kettle::promotion {
namespace {

constexpr Vec2 kDownloadSize{180, 56};
constexpr float kPulseScale = 1.1F;
constexpr Duration kPulseTime = 750ms;
constexpr Vec2 kArrowSize{30, 35};
constexpr Vec2 kDotSize{10, 10};
constexpr float kDotStep = 15;
constexpr Vec2 kStickerSize{45, 31};
constexpr Vec2 kCloseSize{40, 40};

// From the edges of the view:
constexpr float kDownloadMarginPortrait = 23;
constexpr float kDownloadMarginLandscape = 5;
constexpr float kArrowInset = 20;
constexpr float kDotsInset = 10;
constexpr Vec2 kStickerInset{4, 3};
constexpr float kCloseInset = 25;

Image& addPicture(Group& parent, const std::string& name, Vec2 size, Vec2 at) {
    return parent.add<Image>({.file = "cross_icon/" + name, .size = size, .at = at});
}

bool isPortrait(const Box& view) {
    return view.width() < view.height();
}

Vec2 downloadButtonPlace(const Box& view) {
    const Vec2 inCorner = view.pointAt(anchor::kBottomRight) - kDownloadSize * kPulseScale / 2;
    return isPortrait(view) ? Vec2{view.centre().x, inCorner.y - kDownloadMarginPortrait}
                            : inCorner - Vec2{kDownloadMarginLandscape, kDownloadMarginLandscape};
}

}  // namespace

Carousel::Carousel(Frame& frame, Params params)
    : PromotionScreen(frame, params.log), onClosed_(std::move(params.onClosed)) {
    log_("Creating crosspromo");
    swallowTouches(add<Rect>({.size = view_.size(), .at = view_.centre(), .fill = kBlack}));
    pager_ = &add<Pager>({.view = view_,
                          .enabled = [this] { return enabled(); },
                          .onPage = [this](int page) { set_dot(page); }});
    int count = 0;
    int start = 0;
    for (const PromotedApp& app : params.apps) {
        new_creative(app);
        if (app.app_sku == params.sku) start = count;
        ++count;
    }
    if (count > 1) {
        addArrow(Pager::Direction::Previous);
        addArrow(Pager::Direction::Next);
        new_dots(count);
    }
    pager_->showPage(start);

    const float sideInset = frame.utils.get_safe_offset();
    const float topInset = isPortrait(view_) ? frame.utils.get_safe_offset(Orientation::Portrait) : 0;
    const Vec2 stickerAt{view_.xMin + sideInset + kStickerInset.x, view_.yMax - kStickerInset.y};
    addPicture(*this, "xp_ad_sticker.png", kStickerSize, stickerAt).anchor = anchor::kBottomLeft;

    const Vec2 closeAt{view_.xMax - kCloseInset - sideInset, view_.yMin + kCloseInset + topInset};
    closeOnPress(addPicture(*this, "xp_cancel.png", kCloseSize, closeAt), shortBounce());
}

void Carousel::on_destroy() {
    log_("Destroying crosspromo");
    onClosed_();
}

void Carousel::new_creative(const PromotedApp& app) {
    Group& page = pager_->addPage();
    Image& creative = page.add<Image>({.file = get_file_name(app.creative.url, true),
                                       .size = app.creative.size,
                                       .at = view_.centre(),
                                       .directory = Directory::Documents});
    standInWhileUnpacking(creative, [this, &page]() -> Node& {
        Node& dots = new_loading_dots(frame(), page);
        dots.moveTo(view_.centre());
        return dots;
    });
    Image& button = addPicture(page, "xp_download_now_red.png", kDownloadSize, downloadButtonPlace(view_));
    onPress(
        button, [this] { return enabled(); }, [this, &button, app] { onDownload(button, app); });
    animate_download_button(button);
}

// The pulse and the bounce of a press have one name, so each replaces the other.
void Carousel::animate_download_button(Node& button) {
    frame().ui_effects.bounce(button,
                              {.times = {kPulseTime, kPulseTime}, .scales = {kPulseScale, 1}, .loop = true});
}

void Carousel::onDownload(Node& button, const PromotedApp& app) {
    answerPressAlone(button, shortBounce(button.xScale), [this, &button, app] {
        animate_download_button(button);
        frame().utils.logEvent("crosspromo_creative_touched", {{"app_name", app.app_name}});
        if (app.app_url) openBehindGate(app.app_url);
    });
}

void Carousel::addArrow(Pager::Direction direction) {
    const auto side = static_cast<float>(direction);
    const float reach = view_.width() / 2 - kArrowInset - frame().utils.get_safe_offset();
    Image& arrow = addPicture(*this, "xp_arrow.png", kArrowSize, view_.centre() + Vec2{side * reach, 0});
    arrow.xScale = side;
    onPress(
        arrow, [this] { return enabled() && !pager_->turning(); },
        [this, &arrow, side, direction] {
            answerPress(frame(), arrow, shortBounce(side));
            pager_->turn(direction);
        });
}

void Carousel::new_dots(int count) {
    Vec2 at{view_.centre().x - static_cast<float>(count - 1) * kDotStep / 2, view_.yMax - kDotsInset};
    for (int dot = 0; dot < count; ++dot, at.x += kDotStep) {
        dots_.push_back({addPicture(*this, "xp_spot_empty.png", kDotSize, at),
                         addPicture(*this, "xp_spot_full.png", kDotSize, at)});
    }
}

void Carousel::set_dot(int page) {
    for (int index = 0; const Dot& dot : dots_) {
        dot.full.isVisible = index++ == page;
        dot.empty.isVisible = !dot.full.isVisible;
    }
}

}  // namespace kettle::promotion
