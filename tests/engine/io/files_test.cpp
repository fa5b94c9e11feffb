#include "engine/io/files.h"

#include <csignal>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/folders.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Saved, Failed, Killed };

// From now on the kernel answers that system call of this process with the verdict.
void intercept(unsigned call, unsigned verdict) {
    sock_filter code[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1), BPF_STMT(BPF_RET | BPF_K, verdict),
                          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    const sock_fprog program{std::size(code), code};
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

class FilesTest : public testing::Test {
protected:
    static constexpr std::string_view kNew = "the new content";

    FilesTest() {
        fs::create_directory(documents);
        files.write("save", "old");
    }

    // Saves in a process of its own, which `sabotage` prepares.
    Outcome saveAfter(const std::function<void()>& sabotage) const {
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_DUMPABLE, 0);
            sabotage();
            syscall(SYS_exit_group, files.write("save", kNew) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) return Outcome::Killed;
        return WEXITSTATUS(status) == 0 ? Outcome::Saved : Outcome::Failed;
    }

    // Meets one fault twice: as a failure that the save must report, and as the death of the process.
    void expectOldContentToSurvive(const std::function<void(bool fatal)>& sabotage) const {
        EXPECT_EQ(saveAfter([&] { sabotage(false); }), Outcome::Failed);
        EXPECT_EQ(files.read("save"), "old");
        EXPECT_EQ(fileCount(), 1);
        EXPECT_EQ(saveAfter([&] { sabotage(true); }), Outcome::Killed);
        EXPECT_EQ(files.read("save"), "old");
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
    for (const unsigned call : std::vector<unsigned>{SYS_openat, SYS_write, SYS_close, kRename}) {
        SCOPED_TRACE(call);
        expectOldContentToSurvive(
            [&](bool fatal) { intercept(call, fatal ? SECCOMP_RET_KILL : SECCOMP_RET_ERRNO | EIO); });
    }
    // The disk's sync follows the save, which it can no longer spoil.
    EXPECT_EQ(saveAfter([] { intercept(SYS_fsync, SECCOMP_RET_ERRNO | EIO); }), Outcome::Saved);
    EXPECT_EQ(files.read("save"), kNew);

    // The last crash has left a longer draft behind.
    EXPECT_TRUE(files.write("save", "new"));
    EXPECT_EQ(files.read("save"), "new");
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
        expectOldContentToSurvive([&](bool fatal) { leaveRoom(bytes, fatal); });
    }
    EXPECT_EQ(saveAfter([&] { leaveRoom(kNew.size(), true); }), Outcome::Saved);
    EXPECT_EQ(files.read("save"), kNew);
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
