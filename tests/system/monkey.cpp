#include "monkey.h"

#include "engine/display/display.h"

namespace kettle::test {
namespace {

// Larger pictures are backdrops, which `anywhere` hits often enough.
constexpr float kLargestThing = 280;

}  // namespace

int Monkey::play(int events, Range range) {
    const std::string home = game_.scene();
    for (events_ = 0; events_ < events;) {
        act();
        if (!game_.events("exit").empty()) {
            finger_.reset();
            game_.restart();
        }
        game_.forgetEvents();
        if (range == Range::Stays) mindTheScene(home);
    }
    lift();
    return events_;
}

void Monkey::act() {
    struct Whim {
        int percent;
        void (Monkey::*act)();
    };
    static constexpr Whim kWhims[] = {
        {34, &Monkey::tapSomething}, {6, &Monkey::tapAnywhere}, {5, &Monkey::hammer},    {20, &Monkey::drag},
        {5, &Monkey::scribble},      {6, &Monkey::hold},        {5, &Monkey::pressBack}, {12, &Monkey::pause},
        {2, &Monkey::putAway},       {5, &Monkey::answer},
    };
    int draw = random_.integer(0, 99);
    const Whim* whim = kWhims;
    while ((draw -= whim->percent) >= 0) ++whim;
    (this->*whim->act)();
}

// A tap beside the exit popup takes it away again.
void Monkey::mindTheScene(const std::string& home) {
    if (game_.scene() != home || !game_.sees("title_quit")) return;
    lift();
    game_.tap(game_.engine().display().contentCentre() - Vec2{0, 150});
}

Vec2 Monkey::anywhere() {
    return game_.engine().display().visibleArea().pointAt({random_.fraction(), random_.fraction()});
}

// Of pictures that look alike only one is drawn, or fifty grains of powder would get all the attention.
Vec2 Monkey::onSomething() {
    const Box screen = game_.engine().display().visibleArea();
    std::map<std::string, std::vector<Box>> things;
    for (const Seen& seen : game_.all()) {
        if (seen.bounds.height() < kLargestThing && screen.contains(seen.centre()))
            things[seen.name].push_back(seen.bounds);
    }
    if (things.empty()) return anywhere();
    const auto& alike = std::next(things.begin(), random_.integer(0, std::ssize(things) - 1))->second;
    const Box thing = alike[random_.index(alike.size())];
    return random_.coin() ? thing.centre() : thing.pointAt({random_.fraction(), random_.fraction()});
}

void Monkey::down(Vec2 at) {
    lift();
    game_.down(*(finger_ = at));
    ++events_;
}

void Monkey::moveTo(Vec2 to) {
    const Vec2 from = finger_.value();
    const int moves = random_.integer(1, 8);
    for (int i = 1; i <= moves; ++i)
        game_.move(from + (to - from) * static_cast<float>(i) / static_cast<float>(moves));
    finger_ = to;
    events_ += moves;
}

void Monkey::lift() {
    if (!std::exchange(finger_, std::nullopt)) return;
    random_.integer(1, 10) == 1 ? game_.cancel() : game_.up();
    ++events_;
}

void Monkey::tapSomething() {
    down(onSomething());
    lift();
}

void Monkey::tapAnywhere() {
    down(anywhere());
    lift();
}

void Monkey::hammer() {
    const Vec2 at = onSomething();
    for (int taps = random_.integer(2, 5); taps > 0; --taps) {
        down(at);
        lift();
        game_.step(random_.integer(0, 10));
    }
}

// Goes on with what the finger holds, if it is down.
void Monkey::drag() {
    if (!finger_) down(onSomething());
    moveTo(random_.integer(1, 4) == 1 ? anywhere() : onSomething());
    if (random_.integer(1, 4) > 1) lift();
}

// A mouse can leave the window with its button down.
void Monkey::scribble() {
    if (!finger_) down(onSomething());
    for (int strokes = random_.integer(2, 4); strokes > 0; --strokes)
        moveTo(anywhere() + Vec2{random_.whole(-100, 100), random_.whole(-100, 100)});
}

void Monkey::hold() {
    down(onSomething());
}

void Monkey::pressBack() {
    game_.backKey();
    ++events_;
}

void Monkey::pause() {
    game_.step(random_.integer(1, 8) == 1 ? random_.integer(60, 300) : random_.integer(1, 40));
}

// Now and then the clock has been set back meanwhile.
void Monkey::putAway() {
    static constexpr std::array<std::chrono::seconds, 6> kAbsences{0s, 5s, 2min, 25h, 40 * 24h, -3h};
    game_.engine().send(SystemEvent::Suspend);
    finger_.reset();
    game_.skip(kAbsences[random_.index(kAbsences.size())]);
    game_.engine().send(SystemEvent::Resume);
    events_ += 2;
}

// A grown-up passes by.
void Monkey::answer() {
    if (const Alert* alert = game_.alert()) {
        game_.answerAlert(random_.integer(1, static_cast<int>(alert->buttons.size())));
        game_.step();
        ++events_;
    } else if (game_.sees("parental_gate/continue") && game_.sees(" = ")) {
        lift();
        try {
            game_.passGate();
        } catch (const std::runtime_error&) {
            game_.step();  // it closed by itself, on a right answer given before
        }
    }
}

}  // namespace kettle::test
