#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

namespace kettle {

// Runs `job(0)` to `job(count - 1)` spread over the machine's cores, and returns when all have ended.
// The jobs must share nothing that they change. An exception from one is thrown again here.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

// Work that goes on beside the game, each piece on a thread of its own. Its end waits for all of it.
class BackgroundWork {
public:
    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void start(std::function<void()> work);
    // Returns once all that has been started has ended.
    void finish();

private:
    std::vector<std::future<void>> running_;
};

}  // namespace kettle
