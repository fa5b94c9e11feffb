/*
 * Lets the monkey loose at many points of the game and then asks that the game can still be led
 * home and entered again. Each run begins with `startFor`, which draws device, edition and
 * settings from `chance_`, then goes to its place, gives the monkey a seed from the same source
 * and ends with `expectTheWayHome`. `startFor` has to come first, as it seeds `chance_` and notes
 * the node count that the way home is measured against. The chain tests play one step more before
 * each new run, and where the monkey stays, `tryUntil` finishes what it has left half done.
 */
#include "monkey.h"

#include <iostream>

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "frame/frame.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "support/samples.h"
#include "world/baby.h"

namespace kettle::test {
namespace {

using Range = Monkey::Range;

constexpr int kEvents = 300;

// Whatever the monkey has done, nothing has gone wrong and the game goes on.
class MonkeyTest : public SystemTest {
protected:
    // On a device and an edition that the round and the place decide.
    void startFor(int round, std::string_view place, bool needsStudio = false) {
        uninstall();
        // Round, place and test name make the seed, so a run can be repeated without those before
        // it. For round 0 and a place that begins with "ho" it goes 0, 104, 104 * 31 + 111 = 3335,
        // and long names simply wrap around. GoogleTest puts the parameter into the name of a
        // parameterised test, so the variants of a chain get seeds of their own.
        auto seed = static_cast<std::uint64_t>(round);
        for (const char letter :
             std::string(place) + testing::UnitTest::GetInstance()->current_test_info()->name())
            seed = seed * 31 + static_cast<std::uint64_t>(letter);
        chance_ = Random(seed);
        // A draw that is added, dropped or moved shifts those after it, and old seeds then give
        // other runs. No coin is drawn here when the studio is needed.
        const bool online = needsStudio || chance_.coin();
        const char* storeWithAds = chance_.coin() ? "play" : "itunes";
        const Edition edition = online ? Edition{storeWithAds} : kEditions[chance_.index(kEditions.size())];
        // The desktop, which comes first, has only a debug build's simulated ads.
        const char* device = kDevices.at(chance_.integer(needsStudio ? 1 : 0, kDevices.size() - 1));
        const bool gate = chance_.coin();
        const Options options{.device = device,
                              .store = edition.store,
                              .freetime = edition.freetime,
                              .debug = !needsStudio && chance_.coin(),
                              .set = {{"parental_gate", gate}, {"network_mode", "https://"}},
                              .seed = seed,
                              .server = online ? &studio().server() : nullptr};
        // `emplace` takes the former run's trace away before it puts up the new one, as scoped
        // traces have to go in the reverse order of their making. Being a member, it still marks
        // failures after this method has returned.
        trace_.emplace(
            __FILE__, __LINE__,
            fmt::format("from {} on {} for {}; freetime {}, debug {}, gate {}, online {}", place,
                        options.device, edition.store, edition.freetime, options.debug, gate, online));
        start(options);
        // Counted before anything has been touched, so that `expectTheWayHome` can tell whether
        // nodes were left behind.
        atHome_ = online ? std::nullopt : std::optional(engine().liveCounts());
    }

    void letLoose(Range range) {
        Monkey monkey(*this, chance_.index(1U << 30U));
        events_ += monkey.play(fromEnvironment("KETTLE_EVENTS", kEvents), range);
        wait(1s);
    }

    // For a scene in an unknown state: tries the moves in turn, and passes over those that no longer apply.
    void tryUntil(const std::vector<CookingStep>& moves, std::size_t first,
                  const std::function<bool()>& done) {
        constexpr int kPasses = 3;
        for (int pass = 0; pass < kPasses; ++pass) {
            // Only the first pass begins at `first`; the others begin at the start, since the
            // monkey may have undone earlier moves. Four moves with `first` at 2 make at most 2 +
            // 4 + 4 = 10 tries.
            for (std::size_t next = pass == 0 ? first : 0; next < moves.size(); ++next) {
                dismissDialogs();
                while (world().recipe || sees("title_quit")) press(kClose);
                // Asked before each move, because the monkey may have reached the goal by itself.
                if (done()) return;
                try {
                    moves[next].play();
                } catch (const std::exception&) {
                    // A move that broke off halfway may have left its touch going, which would
                    // disturb the next one.
                    cancel();
                }
            }
        }
        if (!done()) throw std::runtime_error("cannot finish " + scene());
    }

    void expectTheWayHome() {
        const bool hasBackKey = engine().device().isAndroid() || engine().device().isSimulator();
        // A device without a back key goes by touch, and then no coin is drawn.
        leaveFor(scene::kHome, hasBackKey && chance_.coin() ? By::BackKey : By::Touch);
        wait(2s);
        dismissDialogs();
        EXPECT_FALSE(world().any_button_used);
        EXPECT_FALSE(frame().KEY_EVENT_BLOCKED);
        EXPECT_EQ(engine().liveCounts().bodies, 0);
        if (atHome_) {
            EXPECT_EQ(engine().liveCounts().nodes, atHome_->nodes);
        }
        waitUntil([this] { return soundsPlaying() <= 1; });  // the music
        // Comes after the counts, which are those of the home screen, and shows that the game can
        // still be entered.
        enterPlayroom();
    }

    void TearDown() override {
        std::cout << events_ << " input events\n";
        SystemTest::TearDown();
        // Goes after the base class has torn down, so that a failure found there still names its
        // run.
        trace_.reset();
    }

private:
    [[nodiscard]] int soundsPlaying() const {
        int count = 0;
        for (int channel = 1; channel <= Audio::kChannels; ++channel)
            count += engine().audio().onChannel(channel).playing() ? 1 : 0;
        return count;
    }

    Random chance_{0};
    std::optional<testing::ScopedTrace> trace_;
    std::optional<LiveCounts> atHome_;  // promotion comes and goes, so only without a server
    int events_ = 0;
};

TEST_F(MonkeyTest, RoamsFromTheHomeScreenAndThePlayroom) {
    forEachRound([this](int round) {
        for (const std::string_view place : {"home", "playroom"}) {
            startFor(round, place);
            if (place == "playroom") enterPlayroom();
            letLoose(Range::Roams);
            expectTheWayHome();
        }
    });
}

TEST_F(MonkeyTest, RoamsFromPromotionAndAds) {
    const auto open = [this](std::string_view picture) {
        waitFor(picture);
        tap(picture);
    };
    // The names go into the seed and the trace through `startFor`, so a renamed place gets a
    // different run.
    const CookingStep places[] = {
        {"grid", [&] { open("more_nilopa_games"); }},
        {"carousel",
         [&] {
             enterPlayroom();
             open(kPromoIcon);
         }},
        {"ad",
         [&] {
             enterPlayroom();
             chooseBaby(Food::Bottle);
             wait(10s);
             exitToPlayroom();
             waitFor(kAdClose);
         }},
    };
    forEachRound([&](int round) {
        for (const CookingStep& place : places) {
            startFor(round, place.name, /*needsStudio=*/true);
            place.play();
            letLoose(Range::Roams);
            expectTheWayHome();
        }
    });
}

class MonkeyInAChain : public MonkeyTest, public testing::WithParamInterface<std::tuple<Food, Range>> {
protected:
    [[nodiscard]] static Food food() { return std::get<Food>(GetParam()); }
    [[nodiscard]] static Range range() { return std::get<Range>(GetParam()); }

    std::vector<CookingStep> gameSteps() {
        if (food() != Food::Soup) return {{"game", [this] { winMiniGame(*this, food()); }}};
        return {{"watering", [this] { waterBeds(*this); }}, {"harvest", [this] { harvest(*this); }}};
    }

    // Starts the monkey before each of the steps that `arrive` answers, and after the last.
    void fromEachStep(int round, const std::function<std::vector<CookingStep>()>& arrive,
                      const std::function<bool()>& goalReached) {
        // `count` is known only once `arrive` has answered; until then 0 <= 0 lets the first run
        // through. The two steps of soup give three runs, with 0, 1 and 2 steps played before the
        // monkey starts. A failure ends the loop before another start replaces the run that
        // failed.
        for (std::size_t played = 0, count = 0; played <= count && !HasFailure(); ++played) {
            startFor(round, fmt::format("step {}", played));
            enterPlayroom();
            std::vector<CookingStep> steps = arrive();
            count = steps.size();
            for (std::size_t next = 0; next < played; ++next) steps[next].play();

            // Noted before the monkey starts: if the scene has changed or this baby has gone
            // afterwards, there is nothing left to finish.
            const std::string place = scene();
            const Handle<Baby> baby = world().curr_baby;
            letLoose(range());
            if (range() == Range::Stays) {
                // The monkey may have done only the first half of a step that ends with a choice.
                steps.push_back({"choice", [this] { pickFromMenu(*this, 1); }});
                // After the last step `played` is the index of the choice just added, so the first
                // pass tries that alone. `goalReached` is asked last because `fed` reads through
                // `world().curr_baby`, which need not be there once the scene or the baby has
                // changed.
                tryUntil(steps, played, [&] { return scene() != place || !baby || goalReached(); });
            }
            expectTheWayHome();
        }
    }
};

TEST_P(MonkeyInAChain, FromEachStepOfTheMiniGame) {
    const auto arrive = [this] {
        chooseBaby(food());
        return gameSteps();
    };
    forEachRound([&](int round) { fromEachStep(round, arrive, [this] { return sees(kNext); }); });
}

TEST_P(MonkeyInAChain, FromEachStepOfTheKitchen) {
    const auto fed = [this] { return world().curr_baby->isFedCorrect().has_value(); };
    forEachRound([&](int round) {
        const auto arrive = [this, round] {
            chooseBaby(food());
            skipToKitchen(kitchenOf(food()));
            // Cases count from 1: round 0 cooks case 1, and round `kCases` comes back to it.
            return cookingSteps(*this, {food(), 1 + round % kCases});
        };
        fromEachStep(round, arrive, fed);
    });
}

// Three foods and two ranges make six variants of each chain test. Their names have to differ and
// to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, MonkeyInAChain,
                         testing::Combine(testing::Values(Food::Bottle, Food::Smoothie, Food::Soup),
                                          testing::Values(Range::Stays, Range::Roams)),
                         [](const auto& info) {
                             return fmt::format(
                                 "{}_{}", nameOf(std::get<Food>(info.param)),
                                 std::get<Range>(info.param) == Range::Stays ? "stays" : "roams");
                         });

}  // namespace
}  // namespace kettle::test
