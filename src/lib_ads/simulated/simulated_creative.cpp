#include "lib_ads/simulated/simulated_creative.h"

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "frame/dialog_keys.h"
#include "frame/frame.h"
#include "frame/text.h"

namespace kettle::ads {
namespace {

constexpr int kPlaySeconds = 3;
constexpr Duration kBurstInterval = 50ms;
constexpr int kShortestBurstMs = 1000;
constexpr int kLongestBurstMs = 3000;
constexpr int kShapesAtOnce = 10;
constexpr int kSquareEvery = 3;
constexpr int kSmallestShape = 30;
constexpr int kLargestShape = 60;
constexpr int kTurnDegrees = 20;
constexpr float kStartScale = 0.1F;

constexpr float kCaptionHeight = 50;
constexpr float kMargin = 16;
constexpr float kTitleSize = 20;
constexpr float kSmallSize = 12;
constexpr float kCountdownSize = 72;
// Dark enough for white captions, whatever the colour.
constexpr Color kBackgroundShade{0.6F, 0.6F, 0.6F};

std::string titleOf(AdType type) {
    return capitals(replaceAll(nameOf(type), "_", " "));
}

}  // namespace

Color randomColor(Random& random) {
    return {random.fraction(), random.fraction(), random.fraction()};
}

SimulatedCreative::SimulatedCreative(Frame& frame, Params params)
    : Object(frame),
      onFinish_(std::move(params.onFinish)),
      area_(engine().display().safeArea()),
      shapes_(add<Group>()),
      secondsLeft_(kPlaySeconds) {
    add<Rect>({.size = frame.screen.actualSize(),
               .at = frame.screen.centre(),
               .fill = randomColor(random()) * kBackgroundShade})
        .toBack();
    onTouch(*this, [](const Touch&) { return true; });
    keysClaimed_ = claimBackKey(frame, *this, [this] { finish(false); });
    onEvent("debug_close_creative",
            [this](const Json& event) { finish(json::isSet(json::field(event, "finished"))); });
    addCaptions(params);

    if (params.type == AdType::Interstitial) {
        for (int i = 0; i < kShapesAtOnce; ++i) addShape(nextShape(), randomSpot());
    } else {
        playVideo();
    }
}

void SimulatedCreative::addCaptions(const Params& params) {
    const Vec2 title{area_.centre().x, area_.yMin + kMargin};
    add<Text>({.text = titleOf(params.type), .font = Font::SystemBold, .fontSize = kTitleSize, .at = title});
    if (!params.provider.empty()) {
        add<Text>({.text = "<= " + params.provider + " =>",
                   .fontSize = kSmallSize,
                   .at = title + Vec2{0, kTitleSize}});
    }

    auto& close = add<Group>();
    close.moveTo({area_.xMax - kMargin, title.y});
    close.add<Rect>({.size = {kCaptionHeight, kCaptionHeight}, .fill = kClear});
    close.add<Text>({.text = "X", .font = Font::SystemBold, .fontSize = kTitleSize});
    onTouch(close, [this](const Touch& touch) {
        if (touch.ended()) finish(false);
        return true;
    });
}

void SimulatedCreative::playVideo() {
    auto& countdown = add<Text>({.text = std::to_string(secondsLeft_),
                                 .font = Font::SystemBold,
                                 .fontSize = kCountdownSize,
                                 .at = area_.centre()});
    every(1s, [this, &countdown] {
        countdown.setText(std::to_string(--secondsLeft_));
        if (secondsLeft_ == 0) finish(true);
    });

    auto& counter =
        add<Text>({.text = "0", .fontSize = kSmallSize, .at = {area_.centre().x, area_.yMax - kMargin}});
    every(kBurstInterval, [this, &counter] {
        burst();
        counter.setText(std::to_string(shapes_.numChildren()));
    });
}

void SimulatedCreative::burst() {
    const Shape kind = nextShape();
    const Box spot = randomSpot();
    const Duration length = 1ms * random().integer(kShortestBurstMs, kLongestBurstMs);
    for (int i = 0; i < kShapesAtOnce; ++i) {
        after(length * i / kShapesAtOnce, [this, kind, spot, length] {
            Node& shape = addShape(kind, spot);
            shape.setScale(kStartScale);
            tween(shape, {.scale = 1, .time = length / 2, .easing = easing::outQuad}).thenRemove();
        });
    }
}

SimulatedCreative::Shape SimulatedCreative::nextShape() {
    return ++shapesChosen_ % kSquareEvery == 0 ? Shape::Square : Shape::Circle;
}

Box SimulatedCreative::randomSpot() const {
    const float size = random().whole(kSmallestShape, kLargestShape);
    const Box corners{area_.xMin, area_.yMin + kCaptionHeight, area_.xMax - size, area_.yMax - size};
    return Box::at(corners.pointAt({random().fraction(), random().fraction()}), {size, size});
}

Node& SimulatedCreative::addShape(Shape shape, const Box& spot) {
    const Color fill = randomColor(random());
    if (shape == Shape::Circle)
        return shapes_.add<Circle>({.radius = spot.width() / 2, .at = spot.centre(), .fill = fill});
    auto& square = shapes_.add<Rect>({.size = spot.size(), .at = spot.centre(), .fill = fill});
    square.rotation = kTurnDegrees * random().whole(1, 360 / kTurnDegrees);
    return square;
}

void SimulatedCreative::finish(bool success) {
    onFinish_(success);
    destroy();
}

}  // namespace kettle::ads
