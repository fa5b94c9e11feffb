/*
 * Drives a virtual host for the tests: it steps time, sends touches, reads the screen and looks
 * through the events that the host records. Screen lookups and waits go through the stage of the
 * running engine, so they need a started host. File access first lets pending saves finish. Error
 * events are checked against the expected ones whenever events are dropped, a host is replaced or
 * the test ends, so none slips by between runs.
 */
#include "support/fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/display/display.h"
#include "engine/io/files.h"
#include "engine/scenes/scene_manager.h"

namespace kettle {

// GoogleTest finds PrintTo through the namespace of the argument's type, so these stand in kettle
// and not in kettle::test.
void PrintTo(const Vec2& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

void PrintTo(const Box& box, std::ostream* out) {
    *out << "x " << box.xMin << " to " << box.xMax << ", y " << box.yMin << " to " << box.yMax;
}

void PrintTo(const LiveCounts& counts, std::ostream* out) {
    *out << counts.nodes << " nodes, " << counts.timers << " timers, " << counts.tweens << " tweens, "
         << counts.listeners << " listeners, " << counts.bodies << " bodies, " << counts.textures
         << " textures, " << counts.sounds << " sounds";
}

}  // namespace kettle

namespace kettle::test {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> contentOf(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // An empty file gives an empty string, while only one that cannot be opened gives nullopt.
    return (std::ostringstream() << file.rdbuf()).str();
}

bool holds(const Json& text, std::string_view part) {
    return text.get_ref<const std::string&>().find(part) != std::string::npos;
}

}  // namespace

Group& Fixture::stage() const {
    return engine().display().stage();
}

void Fixture::step(int steps) const {
    for (int i = 0; i < steps; ++i) host().step();
}

void Fixture::waitUntil(const std::function<bool()>& condition, Duration limit) const {
    // The condition is tried before the first step and once more after the last. With a limit of 0
    // one step is still made, and the throw comes only if the condition fails after it too.
    for (Duration waited = 0ms; !condition(); waited += kStep) {
        if (waited > limit) throw std::runtime_error("waited in vain, in the scene " + scene());
        step();
    }
}

void Fixture::waitFor(std::string_view name, Duration limit) const {
    for (Duration waited = 0ms; !sees(name) && waited <= limit; waited += kStep) step();
    // Called for its throw, which names the picture that never came.
    std::ignore = get(name);
}

void Fixture::down(Vec2 at) {
    // Keeps the place, because up and cancel end the touch there and slide sets out from it.
    host().touch(Touch::Phase::Began, finger_ = at);
}

void Fixture::move(Vec2 to) {
    host().touch(Touch::Phase::Moved, finger_ = to);
}

void Fixture::up() {
    host().touch(Touch::Phase::Ended, finger_);
}

void Fixture::cancel() {
    host().touch(Touch::Phase::Cancelled, finger_);
}

void Fixture::tap(Vec2 at) {
    down(at);
    up();
}

void Fixture::slide(Vec2 to, Duration time) {
    // A copy, since each move overwrites finger_.
    const Vec2 from = finger_;
    // One move for each kStep of the time, rounded, but at least one, so a slide of no time still
    // reaches its end.
    const int steps = std::max(1, static_cast<int>(std::lround(time / kStep)));
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
}

void Fixture::drag(Vec2 from, Vec2 to, Duration time) {
    down(from);
    slide(to, time);
    up();
}

std::vector<Seen> Fixture::all(std::string_view name) const {
    std::vector<Seen> seen = drive::readScreen(stage());
    // A part of the name is enough, so one name may match several pictures; the rest keep their
    // order on the screen.
    std::erase_if(seen, [name](const Seen& one) { return one.name.find(name) == std::string::npos; });
    return seen;
}

Seen Fixture::get(std::string_view name) const {
    const std::vector<Seen> seen = all(name);
    if (seen.empty())
        throw std::runtime_error("no \"" + std::string(name) + "\" is to be seen in the scene " + scene());
    // Of several matches the last one read wins.
    return seen.back();
}

const std::string& Fixture::scene() const {
    return engine().scenes().current();
}

void Fixture::answerAlert(std::optional<int> button) const {
    if (!engine().alerts().answer(button)) throw std::runtime_error("no open alert has that button");
}

std::vector<Json> Fixture::events(std::string_view kind) const {
    std::vector<Json> found;
    for (const Json& event : host().events()) {
        if (event["kind"].get_ref<const std::string&>() == kind) found.push_back(event);
    }
    return found;
}

std::vector<std::string> Fixture::urls() const {
    std::vector<std::string> opened;
    for (const Json& event : events("url")) opened.push_back(event["url"]);
    return opened;
}

int Fixture::heard(std::string_view name) const {
    // Counts events, not files: a sound played twice counts as 2.
    return static_cast<int>(std::ranges::count_if(
        events("sound"), [name](const Json& event) { return holds(event["file"], name); }));
}

std::vector<Json> Fixture::busEvents(std::string_view name) const {
    std::vector<Json> found;
    for (const Json& event : events("bus")) {
        if (json::text(event["event"]["name"]) == name) found.push_back(event["event"]);
    }
    return found;
}

std::vector<Json> Fixture::pluginCalls(std::string_view plugin) const {
    std::vector<Json> found;
    for (const Json& event : events("plugin")) {
        if (json::text(event["name"]) == plugin)
            found.push_back({{"op", event["op"]}, {"args", event["args"]}});
    }
    return found;
}

std::vector<Json> Fixture::pluginCalls(std::string_view plugin, std::string_view operation) const {
    std::vector<Json> found;
    // Narrows the other overload's result to one operation and keeps just the arguments.
    for (const Json& call : pluginCalls(plugin)) {
        if (json::text(call["op"]) == operation) found.push_back(call["args"]);
    }
    return found;
}

void Fixture::forgetEvents() {
    // Must come before the clearing, or errors recorded so far would vanish unchecked.
    checkErrors();
    host().events() = Json::array();
    log_.clear();
}

std::optional<std::string> Fixture::readFile(const std::string& name) const {
    settleSaves();
    return contentOf(dataFolder() + "/" + name);
}

Json Fixture::readJson(const std::string& name) const {
    // Text that does not decode gives a null Json, and a missing file is decoded as empty text.
    return json::decode(readFile(name).value_or("")).value_or(Json());
}

void Fixture::writeFile(const std::string& name, std::string_view content) const {
    // A save still under way could otherwise land later and replace this content.
    settleSaves();
    const fs::path path = fs::path(dataFolder()) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> Fixture::listFiles() const {
    settleSaves();
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder())) {
        // Names are relative to the data folder, the form that readFile and writeFile take.
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(dataFolder()));
    }
    // Directory iteration has no set order, so sorting lets tests compare whole lists.
    std::ranges::sort(names);
    return names;
}

void Fixture::settleSaves() const {
    // With no started host there is nothing to settle, which lets a test lay out files before its
    // first run.
    if (host_ && host_->started()) engine().files().settle();
}

std::string Fixture::resource(const std::string& name) {
    // A missing resource makes value throw.
    return contentOf(desktop::resourceFolder() + "/" + name).value();
}

void Fixture::makeHost(drive::VirtualHost::Options options) {
    // Checks the old run's errors while its host still exists, and empties the log for the new
    // one.
    if (host_) forgetEvents();
    // Runs that name no folder share the test's, so a later run finds what an earlier one saved.
    if (options.dataFolder.empty()) options.dataFolder = dataFolder();
    options.log = [this](std::string_view line) { log_.append(line).push_back('\n'); };
    host_ = std::make_unique<drive::VirtualHost>(options);
}

void Fixture::TearDown() {
    // This clears the outstanding marks that the loop below tests, so it must run first.
    if (host_) checkErrors();
    for (const ExpectedError& expected : expectedErrors_) {
        EXPECT_FALSE(expected.outstanding) << "no error said \"" << expected.text << '"';
    }
}

void Fixture::checkErrors() {
    for (const Json& error : events("error")) {
        bool expected = false;
        // No break on a match: one error settles every expectation whose text it contains. A
        // settled expectation still matches, so the same error may come again without failing the
        // test.
        for (ExpectedError& candidate : expectedErrors_) {
            if (!holds(error["message"], candidate.text)) continue;
            expected = true;
            candidate.outstanding = false;
        }
        EXPECT_TRUE(expected) << "unexpected error: " << error["message"];
    }
}

}  // namespace kettle::test
