#include "support/samples.h"
#include "system_test.h"

namespace kettle::test {
namespace {

// A picture that the game keeps, where it fetches it from and how the screen shows it.
struct Kept {
    const char* role;
    std::string file;
    std::string address;
    std::string shownAs;
};

// The game over a cache of pictures that a cut connection or an older version has left damaged.
class StoredPictures : public SystemTest {
protected:
    // Each picture on its screen, in turn; answers whether each was drawn.
    std::map<std::string, bool> tour() {
        std::map<std::string, bool> drawn;
        // A picture from the documents is drawn once it has been unpacked beside the game.
        constexpr int kUnpackingSteps = 120;
        const auto look = [&](const Kept& kept) {
            waitFor(kept.shownAs);
            for (int steps = 0; get(kept.shownAs).missing && steps < kUnpackingSteps; ++steps) step();
            drawn[kept.role] = !get(kept.shownAs).missing;
        };
        start({.device = "iphone", .store = "itunes", .server = &studio().server()});
        waitFor("more_nilopa_games");
        tap("more_nilopa_games");
        look(kept_[0]);
        dismissDialogs();
        enterPlayroom();
        look(kept_[1]);
        chooseBaby(Food::Bottle);
        wait(10s);
        exitToPlayroom();
        look(kept_[2]);
        dismissDialogs();
        quit();
        return drawn;
    }

    [[nodiscard]] int timesFetched(const Kept& kept) {
        return static_cast<int>(studio().server().requests(kept.address).size());
    }

    const std::array<Kept, 3> kept_{{
        {"grid icon", "game_1-hd.png", "/new_icons/game_1-hd.png", "game_1.png"},
        {"promotion icon", std::string(kPromoIcon) + "a-hd.png", std::string("/") + kPromoIcon + "a-hd.png",
         std::string(kPromoIcon) + "a.png"},
        {"house-ad picture", "xpcache/logo-hd.png", "/x/logo-hd.png", "xpcache/logo-hd.png"},
    }};
};

TEST_F(StoredPictures, AreFetchedAgainAndDrawnWhenTheirFilesCannotBeDrawn) {
    tour();
    std::map<std::string, std::string> good;
    for (const Kept& kept : kept_) good[kept.role] = readFile(kept.file).value();

    const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
        {"cut short", [](const std::string& picture) { return picture.substr(0, picture.size() / 2); }},
        {"a web page", [](const std::string&) { return "<!DOCTYPE html><html><body>Log in</body></html>"; }},
        {"empty", [](const std::string&) { return ""; }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::map<std::string, int> fetched;
        for (const Kept& kept : kept_) {
            writeFile(kept.file, damage(good[kept.role]));
            fetched[kept.role] = timesFetched(kept);
        }
        const std::map<std::string, bool> drawn = tour();
        for (const Kept& kept : kept_) {
            SCOPED_TRACE(kept.role);
            EXPECT_EQ(timesFetched(kept), fetched[kept.role] + 1);
            EXPECT_TRUE(readFile(kept.file) == good[kept.role]) << "it holds the good picture";
            EXPECT_TRUE(drawn.at(kept.role));
        }
    }
}

}  // namespace
}  // namespace kettle::test
