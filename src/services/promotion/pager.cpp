/*
 * Lays pages in a ring and derives their places from position_, which may grow or fall without
 * limit. Dragging, snapping, turning and showPage all end in setPosition, which moves the pages,
 * hides the distant ones and reports the middle one. Each slide cancels the tweens before it, so
 * that two of them never pull at the position together.
 */
#include "services/promotion/pager.h"

#include <cmath>

#include "engine/display/shapes.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace kettle::promotion {
namespace {

constexpr Duration kTurnTime = 500ms;
constexpr Duration kShortestSnap = 100ms;
constexpr Duration kSnapTimePerUnit = 1ms;
constexpr Duration kLongestSwipe = 250ms;
constexpr float kShortestSwipe = 15;
constexpr float kSteepestSwipe = 30 * kRadiansPerDegree;

}  // namespace

Pager::Pager(Engine& engine, Params params)
    : Container(engine, params.view.size()), params_(std::move(params)) {
    moveTo(params_.view.centre());
    add<Rect>({.size = params_.view.size(), .fill = kClear});  // a page need not fill the view
    onTouch(*this, [this](const Touch& event) { return touch(event); });
}

Group& Pager::addPage() {
    auto& page = add<Container>(params_.view.size());
    pages_.push_back(&page);
    auto& content = page.add<Group>();
    // Undoes the move to the view's centre, so that content is placed in screen coordinates.
    content.moveTo(-params_.view.centre());
    return content;
}

void Pager::showPage(int page) {
    setPosition(static_cast<float>(page));
}

void Pager::turn(Direction direction) {
    // Rounding first makes a turn that interrupts a slide still end on a whole page.
    turn_ = slideTo(std::round(position_) + static_cast<float>(direction), kTurnTime);
}

bool Pager::touch(const Touch& touch) {
    // A single page has no neighbour, so it takes the touch but stays still.
    if (pages_.size() < 2) return true;
    if (touch.began() && params_.enabled()) {
        takeFocus();
        cancelTweens();
        touchStart_ = engine().clock().now();
    } else if (hasFocus() && touch.moved()) {
        // Pages follow the finger, so a move to the right lowers the position; a full width is one
        // page.
        setPosition(position_ - (touch.position.x - fingerX_) / width());
    } else if (hasFocus()) {
        release(touch.position - touch.start);
    }
    // Comes last, since the move above is measured from the previous event.
    fingerX_ = touch.position.x;
    return true;
}

void Pager::release(Vec2 way) {
    const float distance = std::abs(way.x);
    // A swipe is quick, long enough and nearly level, less than 30 degrees off the horizontal.
    const bool isSwipe = !reached(engine().clock().now() - touchStart_, kLongestSwipe) &&
                         distance > kShortestSwipe && std::atan2(std::abs(way.y), distance) < kSteepestSwipe;
    // After a longer way the neighbour is the middle page already.
    if (isSwipe && distance < width() / 2 && middleOffset() * way.x > 0) {
        // The middle page must still lean the way the finger went. In a view 400 wide, a quick 40
        // to the right takes position 0 to -0.1 and the page 40 right of the centre, so the row
        // turns to -1.
        turn(way.x > 0 ? Direction::Previous : Direction::Next);
    } else {
        // A page that rests 120 off the centre takes 100 + 120 = 220 ms to come back.
        slideTo(std::round(position_), kShortestSnap + kSnapTimePerUnit * std::abs(middleOffset()));
    }
}

Tween Pager::slideTo(float position, Duration time) {
    cancelTweens();
    return tween(*this, {.time = time, .easing = easing::inOutSine})
        .onUpdate([this, from = position_, position](float progress) {
            setPosition(std::lerp(from, position, progress));
        });
}

void Pager::setPosition(float position) {
    position_ = position;
    const auto count = static_cast<float>(pages_.size());
    int index = 0;
    for (Container* page : pages_) {
        const auto place = static_cast<float>(index);
        // The remainder picks the shorter way round the ring. Of three pages at position 2, page 0
        // gets 1 rather than -2 and stands ready on the right.
        const float pagesAway = std::remainder(place - position, count);
        page->x = pagesAway * width();
        page->isVisible = std::abs(pagesAway) < 1;
        // Compares round the ring as well, so position -1 of three pages reports page 2.
        if (std::remainder(place - std::round(position), count) == 0) params_.onPage(index);
        ++index;
    }
}

float Pager::middleOffset() const {
    return (std::round(position_) - position_) * width();
}

}  // namespace kettle::promotion
