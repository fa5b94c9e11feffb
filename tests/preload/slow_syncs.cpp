// Loaded into a program ahead of the system's library, it makes each sync of a file or a folder take a
// second, as on a phone's disk while other apps write, so that a test can end the program while a save is
// under way.

#include <chrono>
#include <thread>

#include <dlfcn.h>

namespace {

constexpr std::chrono::seconds kSyncTime{1};

template <typename Sync>
int slowly(const char* name, int file) {
    std::this_thread::sleep_for(kSyncTime);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the library gives the function as a
    // pointer
    return reinterpret_cast<Sync*>(dlsym(RTLD_NEXT, name))(file);
}

}  // namespace

// The system's header names the parameter with a name reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fsync(int file) {
    return slowly<int(int)>("fsync", file);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fdatasync(int file) {
    return slowly<int(int)>("fdatasync", file);
}
