/*
 * Taps toys and measures how they move, what they play and where they end up. The balls, the duck
 * and the shelf toy are those of the playroom, while the cubes are added by their test with limits
 * of its own. Balls are followed step by step, since their highest point lies between two rests.
 */
#include "world/toys.h"

#include <algorithm>

#include "support/play_test.h"

namespace kettle::test {
namespace {

class Toys : public PlayTest {
protected:
    void SetUp() override { startInPlayroom(); }

    // Kicks a ball, lets it come to rest, and answers how high it rose.
    float kick(std::string_view name) {
        const Node& ball = *get(name).node;
        const float rest = ball.y;
        float top = rest;
        tap(name);
        // Eight seconds of game time, in which the ball has to settle. As y grows downward, the
        // least y is the highest point.
        for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
            step();
            top = std::min(top, ball.y);
        }
        EXPECT_NEAR(ball.y, rest, 1) << name;
        EXPECT_NEAR(ball.x, 0, 1) << name;
        return rest - top;
    }
};

TEST_F(Toys, BallsBounceSettleAndCanBeKickedAgain) {
    for (const auto* name : {"toy5.png", "toy11.png", "toy12.png", "toy13.png"}) {
        for (int round = 0; round < 3; ++round) EXPECT_GT(kick(name), 60) << name;
    }
    // One of the four balls has the beach sound and three the small one, at three kicks each: 3
    // and 9.
    EXPECT_EQ(heard("beach_touch"), 3);
    EXPECT_EQ(heard("small_touch"), 9);
    EXPECT_GE(heard("beach_bounce"), 3);
    EXPECT_GE(heard("small_bounce"), 9);
    EXPECT_EQ(kick("toy2.png"), 0);
}

TEST_F(Toys, BallInTheAirIgnoresKicksAndIsPutBackWhenSwitchedOn) {
    const Vec2 rest = get("toy13.png").centre();
    tap(rest);
    wait(250ms);
    EXPECT_LT(get("toy13_shadow").alpha, 0.3F);
    tap(rest);
    EXPECT_EQ(heard("small_touch"), 1);

    auto& ball = dynamic_cast<Ball&>(*get("toy13.png").node->parent());
    // Switched off and on in mid-air, with no step between, so the ball must be back at once and
    // not by falling.
    ball.setActive(false);
    ball.setActive(true);
    EXPECT_NEAR(get("toy13.png").centre().y, rest.y, 1);
    EXPECT_EQ(get("toy13_shadow").alpha, 1);
    EXPECT_GT(kick("toy13.png"), 60);
}

TEST_F(Toys, CubesSwingBetweenTheirLimits) {
    // A tap moves a cube by 7, and it turns round when the next 7 would exceed its limit. The
    // second number of params limits the way left, the third the way right: 20 allows two moves to
    // -14, 25 three to -21, and 6 none.
    const struct {
        Cube::Params params;
        std::vector<float> offsets;
    } cases[] = {
        {{9, 20, 5}, {-7, -14, -7, 0, -7}},
        {{8, 25, 0}, {-7, -14, -21, -14, -7, 0, -7}},
        {{7, 0, 15}, {7, 14, 7, 0, 7}},
        {{7, 6, 6}, {0}},
    };
    for (const auto& each : cases) {
        auto& cube = stage().add<Cube>(world(), each.params);
        cube.moveTo({200, 20});
        for (const float offset : each.offsets) {
            tap(cube.position());
            wait(650ms);
            EXPECT_NEAR(cube.x, 200 + offset, 0.01);
            // It moves on a slant: at offset -14, y is 20 + 4 = 24.
            EXPECT_NEAR(cube.y, 20 - offset * 2 / 7, 0.01);
        }
        cube.remove();
    }
}

TEST_F(Toys, DuckSqueaksAndSpringsBackButTheShelfToyRests) {
    tap("toy6.png");
    tap(get("toy3.png").bounds.pointAt({0.5F, 0.1F}));
    wait(1s);
    EXPECT_EQ(heard("play_duck"), 1);
    EXPECT_NEAR(get("toy6.png").bounds.width(), 47 * 0.975, 0.01);
    EXPECT_NEAR(get("toy3.png").bounds.width(), 50, 0.01);
}

}  // namespace
}  // namespace kettle::test
