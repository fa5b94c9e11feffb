// Plays the three chains by touch on `desktop`, drawing every step, and prints how long things took.

#include "drive/bench.h"

#include <atomic>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "desktop/graphics/picture_files.h"
#include "engine/core/workers.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"
#include "frame/frame.h"
#include "lib_ads/adapter.h"
#include "lib_ads/lib_ads_utils.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "support/phone_disk.h"
#include "support/picture_makers.h"
#include "support/samples.h"
#include "system/studio.h"

namespace kettle::test {
namespace {

using drive::Spread;

// In MiB: "VmRSS" for now, "VmHWM" for the peak.
double memory(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field + ":") {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes / 1024;
}

// The worst that the figure is over any stretch of that many seconds.
double atBusiest(const std::vector<double>& samples, double Spread::*figure, std::size_t seconds) {
    const auto window = static_cast<std::ptrdiff_t>(std::min(samples.size(), seconds * kStepsPerSecond));
    double worst = 0;
    for (auto first = samples.begin(); samples.end() - first >= window && window > 0; ++first) {
        worst = std::max(worst, Spread::of({first, first + window}).*figure);
    }
    return worst;
}

class Bench : public PlayTest {
protected:
    struct Samples {
        std::vector<double> updates;
        std::vector<double> draws;
        double building = 0;
    };

    // One dot, so that the graphics driver has loaded its shader compiler, as it has for any window that
    // draws.
    void drawEmptyWindow() const {
        auto& dot = stage().add<Text>({.text = "."});
        drive::timeDrawing(host());
        dot.remove();
    }

    void timeStep(const Callback& step) {
        const std::string before = scene();
        const double update = drive::millisecondsOf(step);
        const double draw = drive::timeDrawing(host());
        work_ += update + draw;
        Samples& samples = scenes_[scene()];
        samples.draws.push_back(draw);
        if (scene() == before) {
            samples.updates.push_back(update);
        } else {
            samples.building = std::max(samples.building, update);
        }
    }

    void printScenes(double floor) const {
        fmt::print("Floor: {:.2f} ms. Times as multiples of it, each scene at its busiest:\n\n", floor);
        constexpr std::string_view kRow = "{:<16}{:>14}{:>14}{:>14}{:>20}\n";
        fmt::print(kRow, "", "draw, median", "update, p99", "building", "slowest draw");
        fmt::print(kRow, "target", "3", "0.5", "30", "");
        for (const auto& [name, samples] : scenes_) {
            if (name.empty()) continue;
            const auto times = [floor](double milliseconds) {
                return fmt::format("{:.2f}", milliseconds / floor);
            };
            fmt::print(kRow, name.substr(name.rfind('.') + 1),
                       times(atBusiest(samples.draws, &Spread::median, 2)),
                       times(atBusiest(samples.updates, &Spread::p99, 5)), times(samples.building),
                       times(Spread::of(samples.draws).max));
        }
    }

    std::map<std::string, Samples> scenes_;
    double work_ = 0;
};

TEST_F(Bench, AllThreeChains) {
    work_ = drive::millisecondsOf([this] {
        launch({});
        drawEmptyWindow();
    });
    const double emptyWindow = memory("VmRSS");
    host().aroundStep = [this](const Callback& step) { timeStep(step); };

    waitFor("menu/logo");
    const double untilTitle = work_;
    wait(4s);
    enterPlayroom();
    for (const Food food : {Food::Bottle, Food::Smoothie, Food::Soup}) {
        wait(2s);
        const Dish wish = chooseBaby(food);
        winMiniGame(*this, food);
        wait(2s);
        press(kNext);
        cookAndFeed(*this, wish);
        wait(2s);
        finishChain();
        forgetEvents();
    }

    const double peak = memory("VmHWM");
    printScenes(drive::measureFloor(host()));
    fmt::print("\nPeak memory: {:.0f} MiB, {:.2f} times an empty window's {:.0f} MiB (target 1.35)\n", peak,
               peak / emptyWindow, emptyWindow);
    fmt::print("Work until the title begins to fade in: {:.0f} ms (target 250)\n", untilTitle);
}

// A games list far longer than the studio's, stored with all its icons, as a long-lived install could
// have it.
void storeGamesList(const Fixture& fixture, int games, std::int64_t now) {
    Json list = {{"from_web", true}};
    const std::string icon = Fixture::resource("cross_v3/dozy_owlet-hd.png");
    for (int number = 1; number <= games; ++number) {
        const std::string id = "game_" + std::to_string(number);
        list[std::to_string(number)] = {{"app_id", id},
                                        {"app_name", id},
                                        {"url_icon", "games.example.com/icons/" + id + ".png"},
                                        {"url_icon_hd", "games.example.com/icons/" + id + "-hd.png"},
                                        {"url_store", "store.example.com/" + id}};
        fixture.writeFile(id + "-hd.png", icon);
    }
    fixture.writeFile("crosspromo_v3.json", list.dump());
    fixture.writeFile("crosspromo_v3_version_local.json",
                      Json({{"version", games}, {"last_update", now}}).dump());
}

TEST_F(Bench, AHugeGamesGrid) {
    constexpr int kGames = 20'000;
    start({.set = {{"more_nilopa_games", true}}});
    drawEmptyWindow();
    storeGamesList(*this, kGames, engine().clock().epochSeconds());

    // Every step from the one that opens the grid, with its drawing.
    std::vector<double> steps;
    std::vector<double> draws;
    host().aroundStep = [&](const Callback& step) {
        const double update = drive::millisecondsOf(step);
        if (!frame().KEY_EVENT_BLOCKED) return;
        draws.push_back(drive::timeDrawing(host()));
        steps.push_back(update + draws.back());
    };
    // The network's answers and the checks of the stored icons included.
    const double untilIcons = drive::millisecondsOf([&] {
        tap("more_nilopa_games");
        waitFor("game_1");
    });
    waitUntil([&] { return steps.size() >= kStepsPerSecond; });
    const double firstSecond = std::accumulate(steps.begin(), steps.begin() + kStepsPerSecond, 0.0);
    wait(1s);
    const Vec2 middle = engine().display().visibleArea().centre();
    for (int flick = 0; flick < 3; ++flick) drag(middle + Vec2{0, 150}, middle - Vec2{0, 150}, 200ms);
    wait(2s);

    const double floor = drive::measureFloor(host());
    fmt::print(
        "\nA grid of {} games: its first icons show {:.2f} s after the tap, its first second takes {:.2f} s "
        "(target 2), and its drawing median is {:.2f} times the floor (target 3)\n",
        kGames, untilIcons / 1000, firstSecond / 1000, Spread::of(draws).median / floor);
}

// From the tap on the button to the first icons, on the first look at the list in a run. In the window each
// step takes a frame at the least, so the player waits for the longer of the frame and the step, step by
// step; the work alone is the time on this thread.
TEST_F(Bench, FirstIconsOfAShortAndALongGamesList) {
    constexpr double kFrameMs = 1000.0 / kStepsPerSecond;
    struct Figure {
        int games;
        double workMs;
        double playerMs;
    };
    std::vector<Figure> figures;
    for (const int games : {20, 20'000}) {
        start({.set = {{"more_nilopa_games", true}}});
        drawEmptyWindow();
        storeGamesList(*this, games, engine().clock().epochSeconds());
        double playerMs = 0;
        host().aroundStep = [&](const Callback& step) {
            playerMs += std::max(kFrameMs, drive::millisecondsOf(step));
        };
        const double workMs = drive::millisecondsOf([&] {
            tap("more_nilopa_games");
            waitFor("game_1");
        });
        host().aroundStep = nullptr;
        figures.push_back({games, workMs, playerMs});
        quit();
    }
    fmt::print(
        "\nThe first icons of {} games show {:.2f} s after the tap ({:.2f} s of work), and of {} games "
        "{:.2f} s ({:.2f} s of work): {:.1f} times (target 3)\n",
        figures[0].games, figures[0].playerMs / 1000, figures[0].workMs / 1000, figures[1].games,
        figures[1].playerMs / 1000, figures[1].workMs / 1000, figures[1].playerMs / figures[0].playerMs);
}

// From now on, "VmHWM" counts from what is in memory now.
void forgetThePeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Twenty stored icons that are large progressive JPEGs, against twenty ordinary ones: the game's peak memory
// from the tap on the grid until every icon's look has ended and every icon is drawn, and how long that took.
TEST_F(Bench, TheMemoryOfTwentyLargeStoredIcons) {
    constexpr int kIcons = 20;
    struct Figure {
        double peakMiB;
        double lookMs;
        std::size_t mostLent;
    };
    const auto drawnIcons = [&] {
        return std::ranges::count_if(all("game_"), [](const drive::Seen& seen) {
            return !seen.isText && !seen.missing && seen.name.ends_with(".png");
        });
    };
    const auto grid = [&](const std::string* icon) {
        start({.set = {{"more_nilopa_games", true}}});
        drawEmptyWindow();
        storeGamesList(*this, kIcons, engine().clock().epochSeconds());
        for (int number = 1; icon != nullptr && number <= kIcons; ++number)
            writeFile("game_" + std::to_string(number) + "-hd.png", *icon);
        forgetThePeak();
        const double lookMs = drive::millisecondsOf([&] {
            tap("more_nilopa_games");
            waitUntil([&] { return drawnIcons() == kIcons; }, 600s);
        });
        engine().workers().finish();
        const Figure figure{memory("VmHWM"), lookMs, engine().workers().memory().mostLent()};
        quit();
        return figure;
    };
    const Figure ordinary = grid(nullptr);
    const Figure large = grid(&largeProgressiveGradient());
    constexpr double kMiB = 1 << 20;
    fmt::print(
        "\nTwenty stored icons of 4096 × 4096 ({:.0f} KB each, progressive) take the game to {:.0f} MiB, "
        "twenty "
        "ordinary ones to {:.0f} MiB: {:.0f} MiB more (target 256), with at most {:.0f} MiB of a budget of "
        "{:.0f} "
        "lent beside the game. Looking at them and drawing them takes {:.2f} s, the ordinary ones {:.2f} s\n",
        static_cast<double>(largeProgressiveGradient().size()) / 1000, large.peakMiB, ordinary.peakMiB,
        large.peakMiB - ordinary.peakMiB, static_cast<double>(large.mostLent) / kMiB,
        static_cast<double>(most_memory::kBeside) / kMiB, large.lookMs / 1000, ordinary.lookMs / 1000);
}

// The largest picture that a screen takes, in smooth colours, as a photograph would have them.
std::string largestPicture() {
    constexpr int kSide = 4096;
    Bitmap bitmap{kSide, kSide, std::vector<std::uint8_t>(std::size_t{4} * kSide * kSide)};
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        const std::size_t pixel = i / 4;
        bitmap.pixels[i] = static_cast<std::uint8_t>(pixel % kSide / 16);
        bitmap.pixels[i + 1] = static_cast<std::uint8_t>(pixel / kSide / 16);
        bitmap.pixels[i + 2] = 128;
        bitmap.pixels[i + 3] = 255;
    }
    return desktop::encodePng(std::move(bitmap)).value();
}

// The first two of 20 stored icons are legitimate pictures that take most of a second or more each to decode:
// how soon the look at them, in the middle of their decoding, has ended after the grid closes, the game goes
// to the background, and the game quits.
TEST_F(Bench, TheLookAtIconsThatTakeLongToDecodeEndsWithTheGridOrTheGame) {
    constexpr auto kBegun = 100ms;
    const std::array<const char*, 3> ends{"the grid closes", "the game goes to the background", "it quits"};
    std::vector<double> endedMs;
    for (std::size_t end = 0; end < ends.size(); ++end) {
        start({.set = {{"more_nilopa_games", true}}, .diskPace = true});
        drawEmptyWindow();
        storeGamesList(*this, 20, engine().clock().epochSeconds());
        writeFile("game_1-hd.png", slowPng());
        writeFile("game_2-hd.png", slowJpeg());
        tap("more_nilopa_games");
        waitFor("close_button");
        std::this_thread::sleep_for(kBegun);
        Workers& workers = engine().workers();  // taken before the host lets go of the engine
        if (end == 0) {
            backKey();
            waitUntil(
                [&] { return !sees("close_button"); });  // the grid, and with it the look's owner, is gone
        }
        if (end == 1) engine().send(SystemEvent::Suspend);
        if (end == 2) host().stop();
        endedMs.push_back(drive::millisecondsOf([&] { workers.finish(); }));
        if (end == 1) engine().send(SystemEvent::Resume);
        quit();
    }
    const double wholeMs = drive::millisecondsOf([] { (void)desktop::decodePictureIn(slowPng()); });
    fmt::print(
        "\nThe look at icons that take long to decode ends {:.0f} ms after {}, {:.0f} ms after {} and "
        "{:.0f} ms after {} (target 200), where the quicker of them takes {:.0f} ms in full\n",
        endedMs[0], ends[0], endedMs[1], ends[1], endedMs[2], ends[2], wholeMs);
}

// A house ad with a picture of 4096 × 4096, blurred by its template, loaded from the studio's server and
// shown through the house network: how long the game's thread is held by the showing, its first drawing
// included, and by the longest step of the load, which takes in the pictures unpacked beside the game.
TEST_F(Bench, AHouseAdWithTheLargestPicture) {
    constexpr int kPatienceMs = 120'000;  // for the download's check of so large a picture
    constexpr int kRounds = 3;
    Studio studio;
    Json creative = studio.good(Studio::Answer::Creative);
    Json layout = studio.good(Studio::Answer::Template);
    creative["assets"]["assets"]["poster"] = studio.server().host() + "/x/poster.png";
    layout["template"]["layout"]["items"]["poster"] = {
        {"asset", "poster"}, {"w", 300}, {"h", 300}, {"z", 5}, {"blur", 8}};
    studio.serve(Studio::Answer::Creative, json::encode(creative));
    studio.serve(Studio::Answer::Template, json::encode(layout));
    const std::string poster = largestPicture();
    for (const char* path : {"/x/poster.png", "/x/poster-hd.png"}) studio.server().onPicture(path, poster);

    start({.set = {{"showAds", false}}, .server = &studio.server(), .patienceMs = kPatienceMs});
    drawEmptyWindow();
    ads::AdUtils adUtils(frame());
    adUtils.ADID = "123e4567-e89b-42d3-a456-426614174000";
    const std::unique_ptr<ads::Adapter> adapter = ads::makeAdapter({frame(), adUtils}, ads::XP_PROVIDER);
    adapter->init({.pid = "42"});
    fmt::print("\n");
    for (int round = 1; round <= kRounds; ++round) {
        double longestStep = 0;
        host().aroundStep = [&](const Callback& step) {
            longestStep = std::max(longestStep, drive::millisecondsOf(step));
        };
        const std::size_t before = busEvents("interstitial_event").size();
        adapter->load_interstitial({.pid = "42"});
        waitUntil([&] { return busEvents("interstitial_event").size() > before; }, 600s);
        host().aroundStep = nullptr;
        const double showing = drive::millisecondsOf([&] { adapter->show_interstitial({}); });
        const double drawing = drive::timeDrawing(host());
        fmt::print(
            "Showing a house ad with a picture of 4096 × 4096 holds the game's thread {:.1f} ms, {:.1f} ms "
            "of it the first drawing (target 100); its load at most {:.1f} ms a step ({})\n",
            showing + drawing, drawing, longestStep, round == 1 ? "fetched" : "cached");
        waitFor(kAdClose);
        tap(kAdClose);
    }
}

// The costliest pictures of under 1 MB to decode that a view may take from the documents, one for each path.
// The PNG takes the longest of all to decode, and no decoder can take it at a smaller scale, so it makes the
// largest texture of a full-screen creative. An icon's JPEG, even decoded at an eighth, holds nearly the
// whole memory budget with its coefficients, so that the icons are unpacked one at a time and keep the grid
// waiting the longest.
const std::string& costliestIcon() {
    return slowestJpegUnderAMegabyte();
}
const std::string& costliestPromotionIcon() {
    return slowestJpegUnderAMegabyte();
}
const std::string& costliestPromotionCreative() {
    return slowestPngUnderAMegabyte();
}

void collectPictures(const Node& node, std::string_view name, std::vector<const Image*>& found) {
    if (const auto* group = dynamic_cast<const Group*>(&node)) {
        for (const Node* child : group->children()) collectPictures(*child, name, found);
    } else if (const auto* image = dynamic_cast<const Image*>(&node);
               image && image->file().starts_with(name)) {
        found.push_back(image);
    }
}

// Whether that many pictures of that name below the root are drawn, hidden ones included: the carousel
// shows one page at a time, and the promotion's button one icon, while every one of them is unpacked.
bool drawnAll(const Node& root, std::string_view name, std::size_t count) {
    std::vector<const Image*> pictures;
    collectPictures(root, name, pictures);
    return pictures.size() >= count && std::ranges::all_of(pictures, &Image::loaded);
}

TEST_F(Bench, PicturesFromTheDocumentsThatTakeLongToDecode) {
    constexpr int kIcons = 20;
    const std::string apps = "abc";  // the promoted apps, by their letters
    constexpr int kPatienceMs = 120'000;
    StudioServer server;
    server.onJson("/c/nilopa_rc.php", R"({"success":1,"xp":1})");
    server.onJson("/nilopa_igxp.php", sampleIconList(server, apps).dump());
    for (const char letter : apps) {
        const std::string sku(1, letter);
        for (const char* ending : {".png", "-hd.png"}) {
            server.onPicture("/" + std::string(kPromoIcon) + sku + ending, costliestPromotionIcon());
            server.onPicture("/" + std::string(kPromoCreative) + sku + ending, costliestPromotionCreative());
        }
    }
    start({.set = {{"more_nilopa_games", true}}, .patienceMs = kPatienceMs});
    drawEmptyWindow();
    // The longest step of the game's thread, its drawing included, from the tap until every picture that the
    // condition waits for is drawn. Each step waits for the work beside the game that it started, which is
    // not timed.
    const auto longestStepUntil = [this](const Callback& tap, const std::function<bool()>& drawn) {
        double longest = 0;
        host().aroundStep = [&](const Callback& step) {
            const double update = drive::millisecondsOf(step);
            longest = std::max(longest, update + drive::timeDrawing(host()));
        };
        tap();
        waitUntil(drawn, 600s);
        host().aroundStep = nullptr;
        return longest;
    };
    // What each picture costs the work beside the game: its decoding in full, the best of two.
    const auto decodingSeconds = [](const std::string& content) {
        double best = std::numeric_limits<double>::max();
        for (int round = 0; round < 2; ++round) {
            best = std::min(best,
                            drive::millisecondsOf([&] { EXPECT_TRUE(desktop::decodePictureIn(content)); }));
        }
        return best / 1000;
    };
    fmt::print(
        "\nDecoded in full, the icons' picture ({} KB) takes {:.2f} s, the creatives' ({} KB) {:.2f} s\n",
        costliestIcon().size() / 1000, decodingSeconds(costliestIcon()),
        costliestPromotionCreative().size() / 1000, decodingSeconds(costliestPromotionCreative()));
    storeGamesList(*this, kIcons, engine().clock().epochSeconds());
    for (int number = 1; number <= kIcons; ++number)
        writeFile("game_" + std::to_string(number) + "-hd.png", costliestIcon());
    waitFor("more_nilopa_games");

    const double grid = longestStepUntil([&] { tap("more_nilopa_games"); },
                                         [&] { return drawnAll(stage(), "game_", kIcons); });
    fmt::print(
        "From the tap until each of {} icons that take long to decode is drawn in the grid, the game's "
        "longest "
        "step, its drawing included, takes {:.1f} ms (target 100)\n",
        kIcons, grid);
    quit();

    start({.server = &server, .patienceMs = kPatienceMs});
    drawEmptyWindow();
    // The first visit fetches the list and its pictures; the second takes them from the documents.
    enterPlayroom();
    waitUntil([&] { return drawnAll(stage(), kPromoIcon, apps.size()); }, 600s);
    press(kHome);
    const double icon = longestStepUntil([&] { enterPlayroom(); },
                                         [&] { return drawnAll(stage(), kPromoIcon, apps.size()); });
    const double carousel = longestStepUntil([&] { tap(kPromoIcon); },
                                             [&] { return drawnAll(stage(), kPromoCreative, apps.size()); });
    fmt::print(
        "From the tap until its pictures are drawn, the game's longest step takes {:.1f} ms for the "
        "promotion's icon and {:.1f} ms for its carousel (target 100)\n",
        icon, carousel);
}

// Another program that keeps the disk busy: it writes a large file and syncs it, again and again.
class BusyDisk {
public:
    explicit BusyDisk(const std::string& folder)
        : writer_([path = folder + "/other.bin"](const std::stop_token& stop) {
              const std::string chunk(std::size_t{4} << 20, 'o');
              while (!stop.stop_requested()) {
                  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                  if (file < 0) return;
                  const bool written =
                      ::write(file, chunk.data(), chunk.size()) > 0 && ::fdatasync(file) == 0;
                  ::close(file);
                  if (!written) return;
              }
          }) {}

private:
    std::jthread writer_;
};

TEST_F(Bench, SavesOnTheGamesThread) {
    constexpr int kSaves = 300;
    start();
    const std::string content(600, 's');  // as large as the game's larger state files
    const auto measure = [&] {
        std::vector<double> asking;
        std::vector<double> whole;
        for (int save = 0; save < kSaves; ++save) {
            whole.push_back(drive::millisecondsOf([&] {
                asking.push_back(
                    drive::millisecondsOf([&] { engine().files().write("bench.json", content); }));
                engine().files().settle();
            }));
            step();
        }
        return std::pair{Spread::of(asking), Spread::of(whole)};
    };
    const auto print = [](const char* disk, const std::pair<Spread, Spread>& spreads) {
        fmt::print(
            "A save of 600 bytes on {} disk costs the game's thread {:.0f} µs, at worst {:.0f} µs; the "
            "whole save takes {:.2f} ms, at worst {:.2f} ms\n",
            disk, spreads.first.median * 1000, spreads.first.max * 1000, spreads.second.median,
            spreads.second.max);
    };
    fmt::print("\n");
    print("an idle", measure());
    const BusyDisk other(dataFolder());
    print("a busy", measure());
}

// Other apps are writing, so that every sync takes 400 ms or a second, and the player sends the game to the
// background right after a visit to the games grid and a tap on the music switch, while the saves of its
// start are still on their way.
TEST_F(Bench, GoingToTheBackgroundOnABusyDisk) {
    struct Case {
        Duration sync;
        int targetMs;
    };
    const Studio studio;
    allowError("cannot save");  // what was still on its way when the system ended the game
    fmt::print("\n");
    for (const Case& busy : {Case{400ms, 2000}, Case{1s, 3000}}) {
        for (const auto& file : std::filesystem::directory_iterator(dataFolder())) remove_all(file.path());
        PhoneDisk disk;
        disk.slowSyncs(busy.sync);
        start({.device = "android",
               .set = {{"network_mode", "https://"}},
               .server = &studio.server(),
               .disk = &disk,
               .diskPace = true});
        visitGamesAndSwitchMusicOff();

        const double held = drive::millisecondsOf([this] { engine().send(SystemEvent::Suspend); });
        fmt::print(
            "Going to the background on a disk whose syncs take {} ms holds the game for {:.0f} ms "
            "(target {})\n",
            std::chrono::duration_cast<std::chrono::milliseconds>(busy.sync).count(), held, busy.targetMs);
        disk.endTheApp();
        quit();
    }
}

}  // namespace
}  // namespace kettle::test
