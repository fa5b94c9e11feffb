/*
 * Owns the engine's services and drives them in a fixed order. The constructor builds them inside
 * Services, and the accessors hand out references into it or into the platform it holds. step()
 * runs one round of the game and ends with the frame listeners and a sweep of the keeper. send()
 * handles system events apart from that round and sets the flag that makes step() do nothing. Both
 * record in phase_ what is running.
 */
#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/core/errors.h"
#include "engine/core/keeper.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/textures.h"
#include "engine/input/input.h"
#include "engine/io/bus.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/native/alerts.h"
#include "engine/native/plugins.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/timers.h"
#include "engine/time/tweens.h"

namespace kettle {
namespace {

// The longest that send() lets a suspend wait for the saves of state.
constexpr Duration kLongestSuspend = 3s;

}  // namespace

// No service may use the engine while it is being made or destroyed.
struct Engine::Services {
    // Members are made in the order of their declarations, whatever this list says. The platform
    // comes first because others are made from its parts, and the display comes before the input
    // that refers to it. Destruction runs the other way, so the workers go before the files that
    // their jobs read.
    Services(Engine& engine, Platform itsPlatform, const ContentConfig& content)
        : platform(std::move(itsPlatform)),
          errors(engine),
          timers(engine),
          display(engine, platform.graphics, platform.device, content),
          scenes(engine),
          physics(engine),
          audio(engine, platform.mixer),
          http(engine, platform.trustedCertificates) {}

    Platform platform;
    Keeper keeper;
    Log log{platform.log};
    Clock clock{platform.calendar};
    Random random{platform.seed};
    Files files{platform.resourceDirectory, platform.documentsDirectory, platform.disk, platform.threads};
    Workers workers{platform.threads, most_threads::kBeside,
                    most_memory::kBeside};  // after what its jobs use
    Errors errors;
    Bus bus;
    Alerts alerts;
    Timers timers;
    Tweens tweens;
    Display display;
    Input input{display};
    SceneManager scenes;
    Physics physics;
    Audio audio;
    Http http;
};

// The services are handed the engine while services_ is still unset; it gets its value only when
// all of them exist. An accessor called from a service's constructor would have nothing to reach.
Engine::Engine(const Platform& platform, const ContentConfig& content)
    : services_(std::make_unique<Services>(*this, platform, content)) {}

// The nodes and tasks are ended here while every service still exists, since services_ is
// destroyed only after this body has run.
Engine::~Engine() {
    display().root().clear();
    keeper().endAll();
    keeper().sweep();
}

// clang-format off
Alerts& Engine::alerts() const { return services_->alerts; }
// These accessors are const yet give out services that can be changed, because a unique_ptr does
// not pass its own constness on to what it points to.
Audio& Engine::audio() const { return services_->audio; }
Bus& Engine::bus() const { return services_->bus; }
Clock& Engine::clock() const { return services_->clock; }
const Device& Engine::device() const { return services_->platform.device; }
Display& Engine::display() const { return services_->display; }
Errors& Engine::errors() const { return services_->errors; }
Files& Engine::files() const { return services_->files; }
Http& Engine::http() const { return services_->http; }
Input& Engine::input() const { return services_->input; }
Keeper& Engine::keeper() const { return services_->keeper; }
Log& Engine::log() const { return services_->log; }
Physics& Engine::physics() const { return services_->physics; }
Plugins& Engine::plugins() const { return services_->platform.plugins; }
Random& Engine::random() const { return services_->random; }
SceneManager& Engine::scenes() const { return services_->scenes; }
Shell& Engine::shell() const { return services_->platform.shell; }
Timers& Engine::timers() const { return services_->timers; }
Tweens& Engine::tweens() const { return services_->tweens; }
Workers& Engine::workers() const { return services_->workers; }
// clang-format on

void Engine::step() {
    // Looked at only here, so a suspend sent from within a step lets the rest of that step run.
    if (suspended_) return;
    // phase_ is a view and does not keep its text alive, so the names given here must be literals
    // or last as long.
    const auto run = [this](std::string_view phase, auto& service) {
        phase_ = phase;
        service.step();
    };
    clock().advance();
    // Set by hand, because this phase is not a call of a service's step().
    phase_ = "files";
    reportFailedSaves();
    run("input", input());
    run("network", http());
    run("plugins", plugins());
    run("audio", audio());
    run("timers", timers());
    run("tweens", tweens());
    run("timers", timers());  // those that the tweens' completions started, at moments before this step
    run("physics", physics());
    phase_ = "frame listeners";
    // The listeners run after the timers, tweens and physics, so they see the positions and values
    // of this step.
    enterFrame.emit();
    // Comes last, so that it also covers what the frame listeners ended.
    keeper().sweep();
}

void Engine::send(SystemEvent event) {
    phase_ = nameOf(event);
    if (event == SystemEvent::Exit) http().quit();
    if (event == SystemEvent::Suspend || event == SystemEvent::Resume) {
        // Only these two events change the flag: Suspend sets it and Resume clears it, while Start
        // and Exit leave it as it was.
        suspended_ = event == SystemEvent::Suspend;
        audio().setSuspended(suspended_);
        http().setSuspended(suspended_);
        // Done before the event goes out, so listeners of the suspend find the touch already
        // cancelled.
        if (suspended_) input().cancelTouch();
    }
    // Goes out before the waits below, so that saves which the listeners ask for now are among
    // those waited for. suspended() already gives the new state.
    systemEvent.emit(event);
    // A system may end a suspended or exiting app without a word, and one that takes some seconds to go to
    // the background; on a disk that stalls, the saves go on without the game. Downloads can be fetched
    // again, so only a quitting app waits for them.
    if (event == SystemEvent::Suspend) files().settle(Files::Saves::OfState, kLongestSuspend);
    if (event == SystemEvent::Exit) {
        // Unlike the suspend, this sets no time limit. In the assignment below, the report stands
        // left of the "or", so it is made even when lostSaves_ is already true.
        files().settle();
        // No step follows to report them.
        lostSaves_ = reportFailedSaves() || lostSaves_;
    }
}

bool Engine::reportFailedSaves() {
    const std::vector<std::string> failed = files().failedSaves();
    for (const std::string& name : failed) errors().report("cannot save " + name);
    return !failed.empty();
}

// Empties the stage, not the whole root as the destructor does, and sweeps at once instead of
// leaving that to the end of the next step.
void Engine::clearStage() {
    display().stage().clear();
    keeper().sweep();
}

// Counted afresh at each call. Nodes are counted from the root, not just from the stage that
// clearStage() empties.
LiveCounts Engine::liveCounts() const {
    return {.nodes = display().root().countNodes(),
            .timers = keeper().count(Task::Kind::Timer),
            .tweens = keeper().count(Task::Kind::Tween),
            .listeners = keeper().count(Task::Kind::Listener),
            .bodies = keeper().count(Task::Kind::Body),
            .textures = display().textures().count(),
            .sounds = audio().loadedCount()};
}

}  // namespace kettle
