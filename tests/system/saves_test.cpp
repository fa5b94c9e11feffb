#include "engine/io/files.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "support/phone_disk.h"
#include "system_test.h"

namespace kettle::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::Not;

class Saves : public SystemTest {
protected:
    // On the phone's disk, which the game does not wait for between its steps.
    void startOnline() {
        start({.device = "android",
               .set = {{"network_mode", "https://"}},
               .server = &studio().server(),
               .disk = &disk,
               .diskPace = true});
    }

    PhoneDisk disk;
};

// Were a later save of a file to overtake the saves of others, a power cut could leave a set of files that
// the game never had at any one moment.
TEST_F(Saves, ReachTheDiskInTheOrderAskedForWhileTheDiskIsBusy) {
    disk.holdNextWrite();
    startOnline();
    tap("button_music_on");
    enterPlayroom();
    disk.letGo();
    const Dish dish = chooseBaby(Food::Bottle);
    winMiniGame(*this, Food::Bottle);
    press(kNext);
    cookAndFeed(*this, dish);
    leaveFor(scene::kPlayroom);
    engine().files().settle();

    // Pictures are downloads, which can be fetched again: they wait only for their own file.
    const auto stateFiles = [](std::vector<std::string> names) {
        std::erase_if(names, [](const std::string& name) { return name.ends_with(".png"); });
        names.erase(std::ranges::unique(names).begin(), names.end());
        return names;
    };
    EXPECT_EQ(stateFiles(disk.saved()), stateFiles(disk.asked()));
}

// Other apps are writing, so that every sync takes 400 ms, and the player sends the game to the background
// soon after it has started, while the saves of its start are still on their way. A phone ends an app that
// takes some seconds to go; this one may be ended at once when it has gone.
TEST_F(Saves, GoingToTheBackgroundHoldsTheGameBrieflyAndKeepsWhatTheGameSaved) {
    disk.slowSyncs(400ms);
    startOnline();
    visitGamesAndSwitchMusicOff();

    const auto asked = std::chrono::steady_clock::now();
    engine().send(SystemEvent::Suspend);
    const auto held = std::chrono::steady_clock::now() - asked;
    disk.endTheApp();
    // A download may still have been on its way, and the going to the background does not wait for them.
    allowError("cannot save game_");
    EXPECT_LT(held, 2s);
    EXPECT_EQ(readJson("session.dat")["music"], false);

    // What was on its way when the game was ended is gone once it starts again.
    start({.device = "android"});
    EXPECT_THAT(listFiles(), Not(Contains(EndsWith(".tmp"))));
}

}  // namespace
}  // namespace kettle::test
