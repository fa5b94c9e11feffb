#pragma once

#include <array>

#include "studio.h"
#include "support/play_test.h"

// These tests run once with fixed seeds. For a longer search, set in the environment:
//   KETTLE_ROUNDS  how often each test runs, every time with another seed
//   KETTLE_SEED    the number of the first round; a failure names its round
//   KETTLE_EVENTS  how many input events the monkey makes at one go
namespace kettle::test {

int fromEnvironment(const char* name, int fallback);

inline constexpr std::array kDevices{"desktop", "android", "android-old", "tablet", "iphone", "ipad"};

struct Edition {
    const char* store;
    bool withAds = false;
    bool freetime = false;
};
// In the order of devices that suit them.
inline constexpr std::array<Edition, 6> kEditions{{{"windows"},
                                                   {.store = "play", .withAds = true},
                                                   {"amazon"},
                                                   {.store = "amazon", .freetime = true},
                                                   {.store = "itunes", .withAds = true},
                                                   {"velmora"}}};

// The whole game, with a player who finds the way through whatever comes up.
class SystemTest : public PlayTest {
public:
    enum class By { Touch, BackKey };

    // Runs that for each round, on a fresh installation. Stops at the first round that fails.
    void forEachRound(const std::function<void(int round)>& play);
    // Ends the run and deletes all of its files.
    void uninstall();
    // Started at its first use.
    Studio& studio();

    // Closes alerts, the gate, ads and promotion, until the game itself is in front.
    void dismissDialogs();
    // From anywhere to the playroom or the home screen. Throws when there is no way.
    void leaveFor(std::string_view destination, By by = By::Touch);

protected:
    void TearDown() override;

private:
    bool dismissDialog(By by);
    void leaveScene(By by);

    std::optional<Studio> studio_;
};

}  // namespace kettle::test
