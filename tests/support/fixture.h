#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "desktop/folders.h"
#include "drive/screen_reader.h"
#include "drive/virtual_host.h"
#include "engine/engine.h"
#include "engine/io/json.h"
#include "engine/native/alerts.h"

namespace kettle {

class Group;

// So that a failed expectation shows them readably.
void PrintTo(const Vec2& point, std::ostream* out);
void PrintTo(const Box& box, std::ostream* out);
void PrintTo(const LiveCounts& counts, std::ostream* out);

}  // namespace kettle

namespace kettle::test {

using drive::Seen;

// A device with a finger on it and eyes on its screen: the steps that all tests share. The test fails on any
// suppressed error or missing asset that it has not said it expects.
class Fixture : public testing::Test {
public:
    [[nodiscard]] drive::VirtualHost& host() const { return *host_; }
    [[nodiscard]] Engine& engine() const { return host_->engine(); }
    [[nodiscard]] Group& stage() const;

    // Time
    void step(int steps = 1) const;
    void wait(Duration time) const { host().wait(time); }
    // Throws, which fails the test, when the limit passes first.
    void waitUntil(const std::function<bool()>& condition, Duration limit = 20s) const;
    void waitFor(std::string_view name, Duration limit = 20s) const;
    void skip(std::chrono::seconds time) const { host().skip(time); }

    // The finger and the keys; every event takes one step.
    void down(Vec2 at);
    void move(Vec2 to);
    void up();
    void cancel();
    void tap(Vec2 at);
    void tap(std::string_view name) { tap(get(name).centre()); }
    // Moves the finger there evenly, a little in each step.
    void slide(Vec2 to, Duration time = 300ms);
    void drag(Vec2 from, Vec2 to, Duration time = 300ms);
    void key(const std::string& name) const { host().key(name); }
    void backKey() const { key(engine().device().isSimulator() ? "q" : "back"); }

    // The screen. A name is any part of a picture's path or of a text.
    [[nodiscard]] std::vector<Seen> all(std::string_view name = "") const;
    [[nodiscard]] bool sees(std::string_view name) const { return !all(name).empty(); }
    // The one in front; throws when there is none.
    [[nodiscard]] Seen get(std::string_view name) const;
    [[nodiscard]] const std::string& scene() const;
    [[nodiscard]] const Alert* alert() const { return engine().alerts().open(); }
    void answerAlert(std::optional<int> button) const;
    void shot(const std::string& path) const { host().shot(path); }

    // What went out since the start, or since `forgetEvents`.
    [[nodiscard]] std::vector<Json> events(std::string_view kind) const;
    [[nodiscard]] std::vector<std::string> urls() const;
    // How often a sound with that in its path has started.
    [[nodiscard]] int heard(std::string_view name) const;
    [[nodiscard]] std::vector<Json> busEvents(std::string_view name) const;
    // Objects with `op` and `args`.
    [[nodiscard]] std::vector<Json> pluginCalls(std::string_view plugin) const;
    // The arguments of each call of one operation.
    [[nodiscard]] std::vector<Json> pluginCalls(std::string_view plugin, std::string_view operation) const;
    [[nodiscard]] const std::string& log() const { return log_; }
    [[nodiscard]] bool logged(std::string_view text) const { return log_.find(text) != std::string::npos; }
    void forgetEvents();

    // Errors with this in their message are part of the test; at least one must occur.
    void expectError(std::string text) { expectedErrors_.push_back({std::move(text), true}); }
    void allowError(std::string text) { expectedErrors_.push_back({std::move(text), false}); }

    // The documents directory, which lasts for the whole test.
    [[nodiscard]] const std::string& dataFolder() const { return data_.path(); }
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const;
    // Null when it is missing or is no JSON.
    [[nodiscard]] Json readJson(const std::string& name) const;
    void writeFile(const std::string& name, std::string_view content) const;
    // The names of all files in it, sorted.
    [[nodiscard]] std::vector<std::string> listFiles() const;
    // The bytes of a file that the game ships with.
    [[nodiscard]] static std::string resource(const std::string& name);

protected:
    // The engine of the last host must be gone.
    void makeHost(drive::VirtualHost::Options options);
    void TearDown() override;

private:
    struct ExpectedError {
        std::string text;
        bool outstanding;
    };

    void checkErrors();
    // So that the folder holds what the game has saved.
    void settleSaves() const;

    desktop::TemporaryFolder data_;
    std::unique_ptr<drive::VirtualHost> host_;
    std::string log_;
    std::vector<ExpectedError> expectedErrors_;
    Vec2 finger_;
};

}  // namespace kettle::test
