#include "desktop/graphics/drawing_threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/workers.h"

namespace kettle::desktop {
namespace {

constexpr const char* kDrawingThreads = "LP_NUM_THREADS";
// Kept for the saves, the sound and the network, which otherwise go on with fewer.
constexpr int kLeftForTheGame = 4;

// Up to `wanted`, each started and kept until all are, then ended.
int threadsTheSystemGives(int wanted) {
    std::mutex mutex;
    std::condition_variable counted;
    bool done = false;
    int given = 0;
    {
        std::vector<std::jthread> started;  // ended before what they wait on
        for (; given < wanted; ++given) {
            auto thread = systemThreads().start([&] {
                std::unique_lock lock(mutex);
                counted.wait(lock, [&] { return done; });
            });
            if (!thread) break;
            started.push_back(std::move(*thread));
        }
        {
            const std::scoped_lock lock(mutex);
            done = true;
        }
        counted.notify_all();
    }
    return given;
}

}  // namespace

void limitSoftwareDrawingThreads() {
    if (std::getenv(kDrawingThreads) != nullptr) return;
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    const int drawing =
        std::clamp(threadsTheSystemGives(cores + kLeftForTheGame) - kLeftForTheGame, 0, cores);
    setenv(kDrawingThreads, std::to_string(drawing).c_str(), 0);
}

}  // namespace kettle::desktop
