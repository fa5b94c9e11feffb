/*
 * Turns text commands into calls on the virtual host and the app's engine, and their results into
 * JSON. `answer` picks the handler by the line's first word; the handler takes its arguments from
 * the same Words and refuses bad ones by throwing, which `answer` turns into an error reply.
 * Handlers read their whole line before they act, so a malformed one changes nothing.
 */
#include "drive/driver.h"

#include <algorithm>
#include <array>

#include "drive/bench.h"
#include "drive/screen_reader.h"
#include "drive/words.h"
#include "engine/display/display.h"
#include "engine/engine.h"
#include "engine/io/bus.h"
#include "engine/io/json.h"
#include "engine/native/alerts.h"
#include "engine/scenes/scene_manager.h"

namespace kettle::drive {
namespace {

constexpr float kFarthest = 1e6F;
// A million seconds, which at sixty steps a second is 60 million steps for one command.
constexpr double kLongestWaitMs = 1e9;
constexpr double kLongestSkipSeconds = 1e10;
constexpr int kMostBenchSteps = 1'000'000;

std::string onlyWord(Words& words) {
    std::string word = words.word();
    words.end();
    return word;
}

Json toJson(const Spread& spread) {
    return {{"median", spread.median}, {"p99", spread.p99}, {"max", spread.max}};
}

}  // namespace

// `host_` is declared before `app_` because the app is built from its platform; it is also
// destroyed after it. The engine is started once both exist.
Driver::Driver(const VirtualHost::Options& options, const Launch& launch)
    : host_(options), app_(host_.platform(), launch) {
    host_.start(app_.engine());
}

// Runs while `app_` still exists, so that its engine can be told of the exit. After `quit` nothing
// is left to do, as the host has let go of the engine.
Driver::~Driver() {
    host_.stop();
}

// The stop comes first, because the answer is about the saves made at exit. The host has no engine
// afterwards, so no command may follow.
bool Driver::quit() {
    host_.stop();
    return !app_.engine().lostSavesAtExit();
}

std::string Driver::answer(std::string_view line) {
    using Command = std::pair<std::string_view, Json (Driver::*)(Words&)>;
    static constexpr std::array<Command, 17> kCommands{{
        {"wait", &Driver::wait},
        {"down", &Driver::touch<Touch::Phase::Began>},
        {"move", &Driver::touch<Touch::Phase::Moved>},
        {"up", &Driver::touch<Touch::Phase::Ended>},
        {"cancel", &Driver::touch<Touch::Phase::Cancelled>},
        {"key", &Driver::key},
        {"system", &Driver::system},
        {"skip", &Driver::skip},
        {"alert", &Driver::alert},
        {"emit", &Driver::emit},
        {"stub", &Driver::stub},
        {"panel", &Driver::panel},
        {"tree", &Driver::tree},
        {"state", &Driver::state},
        {"events", &Driver::events},
        {"shot", &Driver::shot},
        {"bench", &Driver::bench},
    }};
    try {
        Words words(line);
        const std::string name = words.word();
        const auto* command = std::ranges::find(kCommands, name, &Command::first);
        if (command == kCommands.end()) throw std::invalid_argument("unknown command: " + name);
        // A handler with nothing to tell returns an empty value, which gives the bare ok.
        // Otherwise the fields are encoded as an object that loses its opening brace: {"nodes":[]}
        // becomes {"ok":true,"nodes":[]}.
        const Json fields = (this->*command->second)(words);
        // "ok" comes first, where a person looks for it.
        return fields.empty() ? R"({"ok":true})" : R"({"ok":true,)" + json::encode(fields).substr(1);
    } catch (const std::exception& error) {
        return R"({"ok":false,"error":)" + json::encode(error.what()) + "}";
    }
}

Json Driver::wait(Words& words) {
    host_.wait(Duration(numberFrom(onlyWord(words), 0.0, kLongestWaitMs)));
    return {};
}

template <Touch::Phase phase>
Json Driver::touch(Words& words) {
    // Braces fix the order of evaluation from left to right, so x is read before y; the arguments
    // of a plain function call would not promise that.
    const Vec2 position{words.number(-kFarthest, kFarthest), words.number(-kFarthest, kFarthest)};
    words.end();
    host_.touch(phase, position);
    return {};
}

Json Driver::key(Words& words) {
    host_.key(onlyWord(words));
    return {};
}

Json Driver::system(Words& words) {
    const auto event = systemEventNamed(onlyWord(words));
    if (!event) throw std::invalid_argument("unknown system event");
    app_.engine().send(*event);
    return {};
}

Json Driver::skip(Words& words) {
    // Rounds to whole seconds, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A negative
    // number sets the calendar back.
    host_.skip(std::chrono::seconds(
        std::llround(numberFrom(onlyWord(words), -kLongestSkipSeconds, kLongestSkipSeconds))));
    return {};
}

Json Driver::alert(Words& words) {
    // Buttons count from 1. The number is read as an int, so 1.5 is refused for what is left after
    // the 1.
    const int button = numberFrom(onlyWord(words), 1, std::numeric_limits<int>::max());
    if (!app_.engine().alerts().answer(button)) throw std::invalid_argument("no open alert has that button");
    return {};
}

Json Driver::emit(Words& words) {
    const Json event = words.json();
    if (!json::field(event, "name").is_string())
        throw std::invalid_argument("an event is an object with a name");
    app_.engine().bus().dispatch(event);
    return {};
}

Json Driver::stub(Words& words) {
    const std::string plugin = words.word();
    const std::string operation = words.word();
    // The JSON is all the rest of the line, so it may hold blanks.
    host_.plugins().stub(plugin, operation, words.json());
    return {};
}

Json Driver::panel(Words& words) {
    if (!app_.openPanel(onlyWord(words))) throw std::invalid_argument("there is no such panel");
    return {};
}

// A picture that could not be loaded keeps its place, and is marked missing.
Json Driver::tree(Words& words) {
    words.end();
    Json nodes = Json::array();
    for (const Seen& seen : readScreen(app_.engine().display().stage())) {
        Json node = {{seen.isText ? "text" : "image", seen.name},
                     {"x", seen.centre().x},
                     {"y", seen.centre().y},
                     {"w", seen.bounds.width()},
                     {"h", seen.bounds.height()},
                     {"rotation", seen.rotation},
                     {"alpha", seen.alpha}};
        if (seen.missing) node["missing"] = true;
        nodes.push_back(std::move(node));
    }
    return {{"nodes", std::move(nodes)}};
}

Json Driver::state(Words& words) {
    words.end();
    const Engine& engine = app_.engine();
    const std::string& scene = engine.scenes().current();
    const Alert* open = engine.alerts().open();
    const LiveCounts live = engine.liveCounts();
    // No scene and no open alert come out as null, so that both keys are there in every answer.
    return {
        {"scene", scene.empty() ? Json() : Json(scene)},
        {"alert", open == nullptr
                      ? Json()
                      : Json{{"title", open->title}, {"message", open->message}, {"buttons", open->buttons}}},
        {"live",
         {{"nodes", live.nodes},
          {"timers", live.timers},
          {"tweens", live.tweens},
          {"listeners", live.listeners},
          {"bodies", live.bodies},
          {"textures", live.textures},
          {"sounds", live.sounds}}}};
}

Json Driver::events(Words& words) {
    words.end();
    // Leaves an empty array behind, so that each event is reported once.
    return {{"events", std::exchange(host_.events(), Json::array())}};
}

Json Driver::shot(Words& words) {
    host_.shot(words.text());
    return {};
}

Json Driver::bench(Words& words) {
    // The qualified name is needed, since the member `bench` hides the function here. With at
    // least one step, the spreads come from real samples and not from the zeros of an empty list.
    const BenchResult result = drive::bench(host_, numberFrom(onlyWord(words), 1, kMostBenchSteps));
    return {
        {"update_ms", toJson(result.update)}, {"draw_ms", toJson(result.draw)}, {"floor_ms", result.floor}};
}

}  // namespace kettle::drive
