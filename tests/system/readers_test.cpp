/*
 * Feeds the game damaged answers and damaged files, and asks that it goes on and keeps its other
 * files. `forEachMutant` first plays an undisturbed `tour`, whose files become the good state, and
 * then takes its sample. For each mutant it restores those files, lets `plant` put the damage in,
 * plays the tour again and checks the files with `expectKept`. One test class plants its mutant in
 * what the studio serves, the other in a file. What `plant` removes from `good` is exempt from the
 * check.
 */
#include <filesystem>

#include "engine/core/random.h"
#include "frame/frame.h"
#include "mutation.h"
#include "support/samples.h"
#include "system_test.h"

namespace kettle::test {
namespace {

using Answer = Studio::Answer;
using Contents = std::map<std::string, std::string>;

constexpr int kMutants = 8;

// The game with damaged input for one of its readers.
class Readers : public SystemTest {
protected:
    // One run that meets everything that is read. The store is the one with the most services.
    void tour() {
        start({.device = "iphone", .store = "itunes", .server = &studio().server()});
        visit("more_nilopa_games");
        enterPlayroom();
        wait(8s);
        visit(kPromoIcon);
        chooseBaby(Food::Bottle);
        exitToPlayroom();
        wait(1500ms);
        frame().utils.rateDialog();
        // Files are restored and damaged between tours, so none may leave the game running.
        quit();
    }

    [[nodiscard]] Contents stateFiles() const {
        Contents contents;
        for (const std::string& name : listFiles()) {
            if (!name.ends_with(".png")) contents[name] = readFile(name).value();
        }
        return contents;
    }

    void restore(const Contents& contents) const {
        // Overwrites these files and leaves alone any others that a run has added.
        for (const auto& [name, content] : contents) writeFile(name, content);
    }

    // They may have been brought up to date, but none has gone or has become unreadable.
    void expectKept(const Contents& good) const {
        for (const auto& [name, content] : good) {
            EXPECT_NE(readFile(name).value_or(""), "") << name;
            // Content that is not JSON stands as null here, so `readJson` has to answer null for
            // it as well.
            EXPECT_EQ(readJson(name).type(), json::decode(content).value_or(Json()).type()) << name;
        }
    }

    // Of what `sample` answers, each on the files of a run in which all was well.
    void forEachMutant(const std::function<std::string()>& sample,
                       const std::function<void(const std::string& mutant, Contents& good)>& plant) {
        tour();
        forgetEvents();
        allowError("cannot load the picture");  // one that damaged input names is reported and left out
        const Contents files = stateFiles();
        // Taken after the tour, since a file has to be there before it can be sampled.
        const std::string text = sample();
        // Each seed owns eight numbers: seed 3 with two rounds runs 24 to 39, and mutant 29
        // reports 29 / 8 = 3, the seed that brings it back.
        const int first = fromEnvironment("KETTLE_SEED", 0) * kMutants;
        const int end = first + fromEnvironment("KETTLE_ROUNDS", 1) * kMutants;
        for (int number = first; number < end && !HasFailure(); ++number) {
            Random random(static_cast<std::uint64_t>(number));
            const std::string mutant = mutate(text, random);
            SCOPED_TRACE("KETTLE_SEED=" + std::to_string(number / kMutants) + ": " + mutant.substr(0, 3000));
            restore(files);
            // `plant` edits this copy, and `files` stays whole for the next mutant.
            Contents good = files;
            plant(mutant, good);
            tour();
            expectKept(good);
            forgetEvents();
        }
    }

private:
    void visit(std::string_view button) {
        // Damaged input may have taken the button away, which is no failure.
        if (!sees(button)) return;
        tap(button);
        wait(1500ms);
        drag({260, 200}, {60, 120}, 100ms);
        dismissDialogs();
    }
};

struct Served {
    const char* name;
    Answer answer;
    const char* spares = "";  // the file that keeps the game from asking again
};

class DamagedAnswer : public Readers, public testing::WithParamInterface<Served> {};

TEST_P(DamagedAnswer, BreaksNothing) {
    const Served& served = GetParam();
    int asked = 0;
    forEachMutant([&] { return json::encode(studio().good(served.answer)); },
                  [&](const std::string& mutant, Contents& good) {
                      // `asked` holds the count at the last planting, so the tour since then must
                      // have asked for this answer. If the first tour asks once, the first
                      // planting compares 0 with 1, and the next needs more than 1. Without this a
                      // mutant could pass unread.
                      EXPECT_LT(std::exchange(asked, studio().timesAsked(served.answer)),
                                studio().timesAsked(served.answer));
                      studio().serve(served.answer, mutant);
                      if (good.erase(served.spares) > 0)
                          std::filesystem::remove(dataFolder() + "/" + served.spares);
                      // More than a day goes by before the next tour, which then has to ask again.
                      skip(25h);
                  });
}

INSTANTIATE_TEST_SUITE_P(, DamagedAnswer,
                         testing::Values(Served{"RemoteConfig", Answer::RemoteConfig},
                                         Served{"PrivacyNotice", Answer::PrivacyNotice, "gdpr_notice.json"},
                                         Served{"Mediation", Answer::Mediation},
                                         Served{"Creative", Answer::Creative},
                                         Served{"Template", Answer::Template, "xpcache/tall.json"},
                                         Served{"Referrer", Answer::Referrer, "lab_ref.json"},
                                         Served{"IconList", Answer::IconList},
                                         Served{"GamesList", Answer::GamesList}),
                         [](const auto& info) { return info.param.name; });

class DamagedFile : public Readers, public testing::WithParamInterface<std::string> {};

TEST_P(DamagedFile, BreaksNothing) {
    const std::string& name = GetParam();
    // `value()` throws if the tour has left no such file, so each name listed below has to be one
    // that it leaves.
    forEachMutant([&] { return readFile(name).value(); },
                  [&](const std::string& mutant, Contents& good) {
                      good.erase(name);
                      writeFile(name, mutant);
                  });
}

INSTANTIATE_TEST_SUITE_P(, DamagedFile,
                         testing::Values("session.dat", "options.data", "lib_ads_settings.json",
                                         "lib_ads_data.json", "adid.json", "lab_ref.json",
                                         "xpcache/tall.json", "crosspromo_icon.json",
                                         "crosspromo_icon_local.json", "crosspromo_v3.json",
                                         "crosspromo_v3_version_local.json", "singular.json"),
                         [](const auto& info) {
                             // Test names cannot hold dots or slashes: `xpcache/tall.json` becomes
                             // `xpcache_tall`.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             std::ranges::replace(name, '/', '_');
                             return name;
                         });

}  // namespace
}  // namespace kettle::test
