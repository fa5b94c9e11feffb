#pragma once

#include "app/app.h"
#include "support/fixture.h"

namespace kettle::test {

class StudioServer;

// The whole app. Nothing runs until the test launches or starts it.
class AppTest : public Fixture {
public:
    struct Options {
        std::string device = "desktop";
        std::optional<std::string> store;
        bool freetime = false;
        bool debug = false;
        std::vector<std::pair<std::string, Json>> set;  // settings to override
        std::uint64_t seed = 1;
        const StudioServer* server = nullptr;
        int patienceMs = 2000;             // for a server's answer; keep it short where the server is silent
        const Disk* disk = nullptr;        // the machine's when null; it must outlive the run
        const Threads* threads = nullptr;  // likewise
        bool diskPace = false;             // saves end at the disk's pace, not within their step
    };

    // A new run at time 0, on the test's data folder. The calendar goes on from the run before.
    void launch(Options options);
    // Also waits until start-up is over and the title has faded in.
    void start(Options options);
    void start() { start({}); }
    void restart() { start(options_); }
    void quit();

    [[nodiscard]] App& app() const { return *app_; }
    [[nodiscard]] Frame& frame() const { return app_->frame(); }

protected:
    void TearDown() override;

private:
    Options options_;
    std::unique_ptr<App> app_;
    bool launched_ = false;
};

}  // namespace kettle::test
