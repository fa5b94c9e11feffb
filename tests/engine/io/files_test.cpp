#include "engine/io/files.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ranges>
#include <set>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/folders.h"
#include "engine/engine.h"
#include "engine/io/save_queue.h"
#include "support/engine_test.h"
#include "support/phone_disk.h"
#include "support/thread_limit.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Saved, Failed, Killed };

// From now on the kernel answers that system call of every thread of this process with the verdict. An open
// is met only when its flags under the mask are those.
void intercept(unsigned call, unsigned verdict, unsigned flagsMask = 0, unsigned flags = 0) {
    sock_filter code[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 4),
                          BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
                          BPF_STMT(BPF_ALU | BPF_AND | BPF_K, flagsMask),
                          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, flags, 0, 1),
                          BPF_STMT(BPF_RET | BPF_K, verdict),
                          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    const sock_fprog program{std::size(code), code};
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program);
}

// Whether a check of the test under way has failed since it had made that many.
bool failedSince(int checks) {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int check = checks; check < result.total_part_count(); ++check) {
        if (result.GetTestPartResult(check).failed()) return true;
    }
    return false;
}

class FilesTest : public testing::Test {
protected:
    static constexpr std::string_view kNew = "the new content";

    FilesTest() {
        fs::create_directory(documents);
        saveNow("old");
    }

    void saveNow(std::string_view content) const {
        files.write("save", content);
        files.settle();
    }

    // Runs in a process of its own, whose system calls it may make fail for good, and waits for it to end:
    // saved when it answers true. The files that it opens are left as they are at its end, as a system
    // leaves an app that it ends, since their own end would meet the faults too.
    static Outcome apart(const std::function<bool(std::optional<Files>& own)>& body) {
        std::fflush(stdout);  // what the child prints comes after this process's own
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_DUMPABLE, 0);
            std::optional<Files> own;
            syscall(SYS_exit_group, body(own) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) return Outcome::Killed;
        return WEXITSTATUS(status) == 0 ? Outcome::Saved : Outcome::Failed;
    }

    // Saves in a process of its own, which `sabotage` prepares, and waits for the disk.
    Outcome saveAfter(const std::function<void()>& sabotage) const {
        return apart([&](std::optional<Files>& own) {
            own.emplace(root.path(), documents);
            own->settle();  // the drafts of the run before are gone
            sabotage();
            const bool accepted = own->write("save", kNew);
            own->settle();
            return accepted && own->failedSaves().empty();
        });
    }

    // Meets one fault twice: as a failure that the save must report, and as the death of the process. Either
    // leaves the file with that content.
    void expectToLeave(std::string_view content, const std::function<void(bool fatal)>& sabotage) const {
        EXPECT_EQ(saveAfter([&] { sabotage(false); }), Outcome::Failed);
        EXPECT_EQ(files.read("save"), content);
        EXPECT_EQ(fileCount(), 1);
        saveNow("old");
        EXPECT_EQ(saveAfter([&] { sabotage(true); }), Outcome::Killed);
        EXPECT_EQ(files.read("save"), content);
        saveNow("old");
    }

    [[nodiscard]] long fileCount() const { return std::distance(fs::directory_iterator(documents), {}); }

    desktop::TemporaryFolder root;
    fs::path documents = root.path() + "/documents";
    Files files{root.path(), documents};
};

TEST_F(FilesTest, ASaveSurvivesAFaultInEachOfItsSystemCalls) {
#ifdef SYS_rename
    constexpr unsigned kRename = SYS_rename;
#else
    constexpr unsigned kRename = SYS_renameat;
#endif
    struct Step {
        const char* name;
        unsigned call;
        std::string_view leaves;
        unsigned flagsMask = 0;
        unsigned flags = 0;
    };
    // The content must be on the disk before the name changes, and the name after.
    for (const Step& step : std::vector<Step>{{"ask whether the folder takes files", SYS_access, "old"},
                                              {"open the draft", SYS_openat, "old", O_EXCL, O_EXCL},
                                              {"write", SYS_write, "old"},
                                              {"sync the content", SYS_fdatasync, "old"},
                                              {"close", SYS_close, "old"},
                                              {"rename", kRename, "old"},
                                              {"open the folder", SYS_openat, kNew, O_DIRECTORY, O_DIRECTORY},
                                              {"sync the folder", SYS_fsync, kNew}}) {
        SCOPED_TRACE(step.name);
        expectToLeave(step.leaves, [&](bool fatal) {
            intercept(step.call, fatal ? SECCOMP_RET_KILL_PROCESS : SECCOMP_RET_ERRNO | EIO, step.flagsMask,
                      step.flags);
        });
    }

    // The last crash has left a longer draft behind.
    EXPECT_EQ(saveAfter([] {}), Outcome::Saved);
    EXPECT_EQ(files.read("save"), kNew);
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(FilesTest, ASaveSurvivesADiskThatFillsAtAnyByte) {
    const auto leaveRoom = [](rlim_t bytes, bool fatal) {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, fatal ? SIG_DFL : SIG_IGN);
    };
    for (rlim_t bytes = 0; bytes < kNew.size(); ++bytes) {
        SCOPED_TRACE(bytes);
        expectToLeave("old", [&](bool fatal) { leaveRoom(bytes, fatal); });
    }
    EXPECT_EQ(saveAfter([&] { leaveRoom(kNew.size(), true); }), Outcome::Saved);
    EXPECT_EQ(files.read("save"), kNew);
}

// Wherever a draft is to be removed, at the start or once a save has failed, one that stays is reported as a
// save that fails, and no later save of its file meets it, as long as it is there.
TEST_F(FilesTest, ADraftThatCannotBeRemovedIsReportedAndStaysOutOfTheWay) {
    files.makeFolder("xpcache");
    struct Case {
        const char* where;
        std::string file;  // whose draft stays
        std::function<void(test::PhoneDisk&)> sabotage;
        bool saves;  // or the start's sweep meets the draft
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases{
        {"the sweep of an ended run's drafts",
         "session.dat",
         [&](test::PhoneDisk& disk) {
             std::ofstream(documents / ".session.dat.tmp").put('x');
             std::ofstream(documents / "xpcache/.plain.2.tmp").put('x');
             disk.failRemovals();
         },
         false,
         {"session.dat", "xpcache/plain"}},
        {"the removal of a draft that could not take its name",
         "save",
         [](test::PhoneDisk& disk) {
             disk.failRenames();
             disk.failRemovals();
         },
         true,
         {"save", "save"}},
        {"the removal of a draft that could not be written whole",
         "save",
         [](test::PhoneDisk& /*disk*/) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 1;
             std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limit);
             intercept(SYS_unlink, SECCOMP_RET_ERRNO | EIO);
         },
         true,
         {"save", "save"}},
    };
    // In a process of its own, since the system call that it makes fail stays failed.
    const auto leave = [&](const Case& each, test::PhoneDisk& disk, std::optional<Files>& files) {
        const int checked =
            testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        const fs::path draft = SaveQueue::draftOf(documents / each.file);
        rlimit room{};
        getrlimit(RLIMIT_FSIZE, &room);
        each.sabotage(disk);
        const Files& own = files.emplace(root.path(), documents, disk);
        if (each.saves) own.write(each.file, kNew);
        own.settle();
        std::vector<std::string> reported = own.failedSaves();
        std::ranges::sort(reported);
        EXPECT_EQ(reported, each.reported);
        EXPECT_TRUE(fs::exists(draft));

        disk.failRenames(false);
        disk.failRemovals(false);
        setrlimit(RLIMIT_FSIZE, &room);
        own.write(each.file, "after");
        own.settle();
        EXPECT_THAT(own.failedSaves(), testing::IsEmpty());
        EXPECT_EQ(disk.takenNames(), 0);
        EXPECT_EQ(own.read(each.file), "after");
        EXPECT_TRUE(fs::exists(draft));
        return !failedSince(checked);
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        test::PhoneDisk disk;
        EXPECT_EQ(apart([&](std::optional<Files>& own) { return leave(each, disk, own); }), Outcome::Saved);
        const Files next(root.path(), documents);  // whose start sweeps away what is left
        next.settle();
    }
}

// A disk that keeps what the system holds for it apart from what has reached it, folder by folder. Armed, it
// can fail one step, hold one until it is let go, or lose the power before one: then nothing changes on it
// any more.
class ModelDisk : public Disk {
public:
    struct Faults {
        std::optional<int> failAt;
        std::optional<int> holdAt;
        std::optional<int> cutBefore;
    };

    // Counting from the next step.
    void arm(Faults faults) {
        const std::scoped_lock lock(mutex_);
        const auto later = [&](std::optional<int> step) {
            return step ? std::optional(*step + steps_) : step;
        };
        faults_ = {later(faults.failAt), later(faults.holdAt), later(faults.cutBefore)};
    }
    void waitForTheHold() const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return holding_; });
    }
    [[nodiscard]] bool holding() const {
        const std::scoped_lock lock(mutex_);
        return holding_;
    }
    void letGo() const {
        {
            const std::scoped_lock lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    // The power goes now, whatever step is under way.
    void cut() const {
        const std::scoped_lock lock(mutex_);
        off_ = true;
    }
    // Whether the step that it was armed for has come.
    [[nodiscard]] bool struck() const {
        const std::scoped_lock lock(mutex_);
        return steps_ > faults_.failAt.value_or(faults_.cutBefore.value_or(faults_.holdAt.value_or(steps_)));
    }

    // What the files hold once the power is back, in each way that it can come back: a folder's names that
    // have not reached the disk may be lost or kept, each folder's on its own, but what is not on the disk
    // of a file's content is lost.
    [[nodiscard]] std::vector<std::vector<std::optional<std::string>>> afterPowerCut(
        const std::vector<std::string>& paths) const {
        const std::scoped_lock lock(mutex_);
        std::set<std::string> folders;
        for (const std::string& path : paths) folders.insert(folderOf(path));
        std::vector<std::vector<std::optional<std::string>>> outcomes;
        for (std::size_t kept = 0; kept < std::size_t{1} << folders.size(); ++kept) {
            auto& files = outcomes.emplace_back();
            for (const std::string& path : paths) {
                const auto folder = std::distance(folders.begin(), folders.find(folderOf(path)));
                const Names& names = (kept >> folder & 1U) != 0 ? cached_ : stored_;
                const auto found = names.find(path);
                files.push_back(found != names.end() ? std::optional(found->second->stored) : std::nullopt);
            }
        }
        return outcomes;
    }
    [[nodiscard]] std::vector<std::optional<std::string>> afterPowerCut(const std::string& path) const {
        std::vector<std::optional<std::string>> outcomes;
        for (const auto& files : afterPowerCut(std::vector{path})) outcomes.push_back(files.front());
        return outcomes;
    }
    // The contents that came under a name, in their order.
    [[nodiscard]] std::vector<std::string> named() const {
        const std::scoped_lock lock(mutex_);
        return named_;
    }

    [[nodiscard]] bool canWrite(const std::string& /*path*/) const override { return pass(); }
    [[nodiscard]] Made create(const std::string& path, std::string_view content) const override {
        if (!pass()) return Made::Failed;
        const std::scoped_lock lock(mutex_);
        if (cached_.contains(path)) return Made::Taken;
        cached_[path] =
            std::make_shared<Node>(Node{.cached = std::string(content), .stored = std::string(content)});
        return Made::Written;
    }
    [[nodiscard]] bool rename(const std::string& from, const std::string& to) const override {
        if (!pass()) return false;
        const std::scoped_lock lock(mutex_);
        const auto found = cached_.find(from);
        if (found == cached_.end()) return false;
        cached_[to] = found->second;
        named_.push_back(found->second->cached);
        cached_.erase(from);
        return true;
    }
    [[nodiscard]] bool syncFolder(const std::string& path) const override {
        if (!pass()) return false;
        const std::scoped_lock lock(mutex_);
        std::erase_if(stored_, [&](const auto& file) { return folderOf(file.first) == path; });
        for (const auto& file : cached_) {
            if (folderOf(file.first) == path) stored_.insert(file);
        }
        return true;
    }
    [[nodiscard]] bool remove(const std::string& path) const override {
        if (!pass()) return false;
        const std::scoped_lock lock(mutex_);
        cached_.erase(path);
        return true;
    }
    [[nodiscard]] std::optional<std::string> read(const std::string& path) const override {
        const std::scoped_lock lock(mutex_);
        const auto found = cached_.find(path);
        return found != cached_.end() ? std::optional(found->second->cached) : std::nullopt;
    }

private:
    struct Node {
        std::string cached;
        std::string stored;
    };
    using Names = std::map<std::string, std::shared_ptr<Node>>;

    static std::string folderOf(const std::string& path) { return fs::path(path).parent_path(); }

    // Counts the step, and answers whether it is taken.
    bool pass() const {
        std::unique_lock lock(mutex_);
        const int step = steps_++;
        if (step == faults_.holdAt) {
            holding_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !holding_; });
        }
        if (step == faults_.cutBefore) off_ = true;
        return !off_ && step != faults_.failAt;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool holding_ = false;
    mutable int steps_ = 0;
    mutable bool off_ = false;
    Faults faults_;
    mutable Names cached_;
    mutable Names stored_;
    mutable std::vector<std::string> named_;
};

using EngineFiles = test::EngineTest;

TEST_F(EngineFiles, ASaveThatFailsOnTheWayIsReportedAtTheNextStep) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t allowed = std::exchange(limit.rlim_cur, 0);
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_TRUE(engine().files().write("table.json", "{}")) << "it can be opened";
    engine().files().settle();
    limit.rlim_cur = allowed;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);

    expectError("cannot save table.json");
    step();
    EXPECT_FALSE(engine().files().exists("table.json"));
}

// Removing a file is a save of its own, and one that fails is heard as any save is; at the end of the game,
// when no step follows, in the log and in the exit.
TEST_F(EngineFiles, AFailedRemovalAndASaveThatFailsAsTheGameEndsAreReported) {
    test::PhoneDisk disk;
    start({.disk = &disk});
    engine().files().write("adid.json", "{}");
    step();
    disk.failRemovals();
    EXPECT_TRUE(engine().files().remove("adid.json"));
    expectError("cannot save adid.json");
    step();
    EXPECT_FALSE(engine().lostSavesAtExit());

    disk.leaveRoom(0);
    engine().files().write("session.dat", "{}");
    expectError("cannot save session.dat");
    Engine& ended = engine();
    host().stop();
    EXPECT_TRUE(ended.lostSavesAtExit());
}

constexpr auto kPath = "/documents/save";

TEST(SaveSteps, AFailureOrAPowerCutAtAnyStepLeavesTheOldContentOrTheNew) {
    bool saved = false;
    for (int step = 0; !saved; ++step) {
        for (const bool powerCut : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (powerCut ? "power cut before step " : "failure of step ") << step);
            ModelDisk disk;
            const Files files("", "/documents", disk);
            files.write("save", "old");
            files.settle();
            disk.arm(powerCut ? ModelDisk::Faults{.cutBefore = step} : ModelDisk::Faults{.failAt = step});
            const bool accepted = files.write("save", "new");
            files.settle();
            const bool failed = !accepted || !files.failedSaves().empty();

            saved = !disk.struck();
            EXPECT_EQ(failed, !saved);
            for (const auto& content : disk.afterPowerCut(kPath)) {
                if (saved) {
                    EXPECT_EQ(content, "new");
                } else {
                    EXPECT_TRUE(content == "old" || content == "new") << content.value_or("no file");
                }
            }
            if (!powerCut) {
                EXPECT_EQ(files.read("save"), disk.read(kPath)) << "what the game sees is on the disk";
            }
        }
    }
}

TEST(SaveSteps, AReadSeesTheSaveUnderWayAndNamesChangeInTheOrderAskedFor) {
    ModelDisk disk;
    const Files files("", "/documents", disk);
    disk.arm({.holdAt = 1});  // the first step beside the game
    files.write("save", "first");
    disk.waitForTheHold();
    EXPECT_EQ(files.read("save"), "first");
    EXPECT_TRUE(files.exists("save"));
    files.write("save", "second");
    files.write("other", "more");
    files.write("save", "third");
    files.write("save", "fourth");
    EXPECT_EQ(files.read("save"), "fourth");
    EXPECT_EQ(files.read("other"), "more");

    disk.letGo();
    files.settle();
    // The third may have given way to the fourth, if it had not begun: nothing stood between them.
    std::vector<std::string> named = disk.named();
    std::erase(named, "third");
    EXPECT_EQ(named, (std::vector<std::string>{"first", "second", "more", "fourth"}));
    EXPECT_EQ(files.read("save"), "fourth");
    for (const auto& content : disk.afterPowerCut(kPath)) EXPECT_EQ(content, "fourth");
}

TEST(SaveSteps, APowerCutAtAnyStepLeavesTheFilesAsTheGameHadThemAtOneMoment) {
    // Asked for while the disk is busy with the first, in two folders that reach the disk each on its own.
    const std::vector<std::string> names{"a", "b", "xpcache/t"};
    const std::vector<std::pair<std::size_t, std::string>> saves{{2, "t1"}, {0, "a1"}, {1, "b1"}, {2, "t2"},
                                                                 {0, "a2"}, {0, "a3"}, {2, "t3"}, {1, "b2"}};
    using Moment = std::vector<std::optional<std::string>>;  // of each name
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back("/documents/" + name);
    std::vector<Moment> had{Moment(names.size())};
    for (const auto& [file, content] : saves) {
        had.push_back(had.back());
        had.back()[file] = content;
    }

    // The power goes while the step is under way, once the steps that need not wait for it have been taken.
    bool cut = true;
    for (int step = 0; cut; ++step) {
        SCOPED_TRACE(testing::Message() << "power cut during step " << step);
        ModelDisk disk;
        const Files files("", "/documents", disk);
        disk.arm({.holdAt = 1});
        files.write(names[saves.front().first], saves.front().second);
        disk.waitForTheHold();
        for (const auto& [file, content] : saves | std::views::drop(1)) files.write(names[file], content);
        disk.arm({.holdAt = step});
        disk.letGo();
        while (!disk.holding() && !files.settle(Files::Saves::All, 1ms)) {
        }
        cut = disk.struck();
        if (cut) {
            files.settle(Files::Saves::All, 20ms);
            disk.cut();
            disk.letGo();
        }
        files.settle();
        for (const Moment& left : disk.afterPowerCut(paths)) {
            EXPECT_THAT(had, testing::Contains(left));
            if (!cut) {
                EXPECT_EQ(left, had.back());
            }
        }
    }
}

// The system may refuse any thread, from the first on; then the saves are carried out by the thread that
// asks for them.
TEST_F(FilesTest, EverySaveEndsWhicheverThreadTheSystemRefuses) {
    files.makeFolder("cache");
    for (int allowed = 0; allowed <= most_threads::kSaves; ++allowed) {
        SCOPED_TRACE(testing::Message() << allowed << " threads allowed");
        const std::string last = "last of " + std::to_string(allowed);
        test::ThreadLimit threads;
        threads.allow(allowed);
        {
            const Files own(root.path(), documents, systemDisk(), threads);
            own.write("gone", "soon");
            for (const std::string& content : {std::string("first"), std::string("second"), last}) {
                own.write("save", content);
                own.write("cache/table", content);
            }
            const Files::Saving picture = own.store("cache/picture", last);
            EXPECT_TRUE(own.remove("gone"));
            EXPECT_TRUE(own.settle(Files::Saves::All, 20s));
            EXPECT_TRUE(picture.valid() && picture.get());
            EXPECT_THAT(own.failedSaves(), testing::IsEmpty());
        }
        EXPECT_EQ(threads.running(), 0) << "the saves' threads have ended with them";
        for (const char* name : {"save", "cache/table", "cache/picture"}) EXPECT_EQ(files.read(name), last);
        EXPECT_FALSE(files.exists("gone"));
        EXPECT_EQ(fileCount(), 2);
    }
}

// Other apps keep the disk busy, and the game saves its state in two folders faster than the disk syncs.
TEST_F(FilesTest, ATrickleOfSavesOnSlowSyncsSyncsAFolderOnceAtATimeOnAFewThreads) {
    constexpr int kSaves = 50;
    const auto threadsNow = [] { return std::distance(fs::directory_iterator("/proc/self/task"), {}); };
    const std::array<std::string, 5> names{"save", "other", "save", "other", "xpcache/table"};
    test::PhoneDisk disk;
    disk.slowSyncs(50ms);
    test::ThreadLimit threads;
    const long atRest = threadsNow();
    long most = atRest;
    {
        const Files own(root.path(), documents, disk, threads);
        own.makeFolder("xpcache");
        for (int i = 0; i < kSaves; ++i) {
            own.write(names.at(i % names.size()), std::to_string(i));
            most = std::max(most, threadsNow());
            std::this_thread::sleep_for(10ms);
        }
        own.settle();
        EXPECT_THAT(own.failedSaves(), testing::IsEmpty());
    }
    EXPECT_EQ(disk.mostSyncsOfAFolder(), 1);
    EXPECT_LE(threads.started(), most_threads::kSaves);
    EXPECT_LE(most - atRest, most_threads::kSaves);
    for (int last = kSaves - 1; const std::string& name : names | std::views::reverse | std::views::take(3))
        EXPECT_EQ(files.read(name), std::to_string(last--)) << name;
}

// The game saves three files in two folders in turn, faster than the disk syncs: each draft's name is let go
// of once and only once, so that no save finds its own drafts in its way.
TEST_F(FilesTest, AStreamOfSavesOnSlowSyncsNeverMeetsItsOwnDrafts) {
    constexpr int kRounds = 30;
    const std::array<std::string, 3> names{"session.dat", "lib_ads_data.json", "xpcache/plain"};
    test::PhoneDisk disk;
    disk.slowSyncs(30ms);
    {
        const Files own(root.path(), documents, disk);
        own.makeFolder("xpcache");
        for (int round = 0; round < kRounds; ++round) {
            for (const std::string& name : names) {
                own.write(name, std::to_string(round));
                std::this_thread::sleep_for(2ms);
            }
        }
        own.settle();
        EXPECT_THAT(own.failedSaves(), testing::IsEmpty());
    }
    EXPECT_EQ(disk.takenNames(), 0);
    for (const std::string& name : names) EXPECT_EQ(files.read(name), std::to_string(kRounds - 1)) << name;
}

// A reader of the file from elsewhere, beside saves that put one of another size in its place again and
// again.
TEST_F(FilesTest, AReadFindsTheOldContentOrTheNewWhole) {
    const std::string large(60'000, 'l');
    const std::string small(1'000, 's');
    saveNow(large);
    std::atomic<bool> saving = true;
    int reads = 0;
    std::map<std::string, int> others;  // what a read found that was neither, and how often
    std::jthread reader([&] {
        for (; saving; ++reads) {
            const auto found = systemDisk().read(documents / "save");
            if (found != large && found != small)
                ++others[found ? std::to_string(found->size()) + " bytes" : "no file"];
        }
    });
    for (int i = 0; i < 200; ++i) saveNow(i % 2 == 0 ? small : large);
    saving = false;
    reader.join();
    EXPECT_GT(reads, 200);
    EXPECT_THAT(others, testing::IsEmpty());
}

// Whatever sits where a save would put its draft, made after the start's sweep, the save steps past it and
// leaves it as it is.
TEST_F(FilesTest, WhateverSitsAtADraftsNameTheSaveGoesOn) {
    files.settle();
    std::ofstream(documents / "target").put('t');
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> obstacles{
        {"a named pipe", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a link to a file", [&](const fs::path& at) { fs::create_symlink(documents / "target", at); }},
        {"a link to nothing", [](const fs::path& at) { fs::create_symlink("nowhere", at); }},
        {"a plain file", [](const fs::path& at) { std::ofstream(at).put('x'); }},
    };
    for (const auto& [what, make] : obstacles) {
        SCOPED_TRACE(what);
        const std::vector<fs::path> taken{SaveQueue::draftOf(documents / "save"),
                                          SaveQueue::draftOf(documents / "save", 1)};
        for (const fs::path& draft : taken) make(draft);
        const fs::file_type kind = fs::symlink_status(taken.front()).type();

        EXPECT_TRUE(files.write("save", what));
        EXPECT_TRUE(files.settle(Files::Saves::All, 10s));
        EXPECT_THAT(files.failedSaves(), testing::IsEmpty());
        EXPECT_EQ(systemDisk().read(documents / "save"), what);
        for (const fs::path& draft : taken) {
            EXPECT_EQ(fs::symlink_status(draft).type(), kind);
            fs::remove(draft);
        }
        EXPECT_EQ(systemDisk().read(documents / "target"), "t");
    }
}

TEST_F(FilesTest, KeepsBytesInFoldersAndReportsObstacles) {
    const std::string bytes("a\0\r\n\xff", 5);
    EXPECT_FALSE(files.write("cache/file", bytes));
    EXPECT_TRUE(files.makeFolder("cache"));
    EXPECT_TRUE(files.makeFolder("cache"));
    EXPECT_TRUE(files.write("cache/file", bytes));
    EXPECT_EQ(files.read("cache/file"), bytes);
    EXPECT_TRUE(files.write("cache/file", ""));
    EXPECT_EQ(files.read("cache/file"), "");

    EXPECT_FALSE(files.makeFolder("save"));
    EXPECT_FALSE(files.write("cache", bytes));
    EXPECT_EQ(files.read("cache"), std::nullopt);
    EXPECT_TRUE(files.remove("cache/file"));
    EXPECT_FALSE(files.remove("cache/file"));
}

TEST_F(FilesTest, NoNameLeadsOutOfItsDirectory) {
    const Files outer(root.path(), root.path());
    outer.write("secret", "kept");
    files.makeFolder("cache");
    for (const std::string& name : std::vector<std::string>{
             "../secret", "cache/../../secret", root.path() + "/secret", "", "..", {"save\0.png", 9}}) {
        EXPECT_FALSE(files.exists(name) || files.read(name) || files.write(name, "") || files.remove(name) ||
                     files.makeFolder(name) || isPlainFileName(name))
            << name;
    }
    EXPECT_EQ(outer.read("secret"), "kept");

    EXPECT_TRUE(isPlainFileName("icon 1..png"));
    for (const std::string& name : std::vector<std::string>{".hidden", "a/b", "a\\b", std::string(300, 'a')})
        EXPECT_FALSE(isPlainFileName(name)) << name;
}

}  // namespace
}  // namespace kettle
