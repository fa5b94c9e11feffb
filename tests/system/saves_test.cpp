#include "engine/io/files.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "support/phone_disk.h"
#include "system_test.h"

namespace kettle::test {
namespace {

class Saves : public SystemTest {
protected:
    PhoneDisk disk;
};

// Were a later save of a file to overtake the saves of others, a power cut could leave a set of files that
// the game never had at any one moment.
TEST_F(Saves, ReachTheDiskInTheOrderAskedForWhileTheDiskIsBusy) {
    disk.holdNextWrite();
    start({.device = "android",
           .set = {{"network_mode", "https://"}},
           .server = &studio().server(),
           .disk = &disk,
           .savesKeepPace = false});
    tap("button_music_on");
    enterPlayroom();
    disk.letGo();
    const Dish dish = chooseBaby(Food::Bottle);
    winMiniGame(*this, Food::Bottle);
    press(kNext);
    cookAndFeed(*this, dish);
    leaveFor(scene::kPlayroom);
    engine().files().settle();

    const auto merged = [](std::vector<std::string> names) {
        names.erase(std::ranges::unique(names).begin(), names.end());
        return names;
    };
    EXPECT_EQ(merged(disk.saved()), merged(disk.asked()));
}

}  // namespace
}  // namespace kettle::test
