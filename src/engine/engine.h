#pragma once

#include <memory>
#include <string_view>

#include "engine/core/signal.h"

namespace kettle {

class Alerts;
class Audio;
class Bus;
class Clock;
class Display;
class Errors;
class Files;
class Http;
class Input;
class Keeper;
class Log;
class Physics;
class Plugins;
class SceneManager;
class Shell;
class Timers;
class Tweens;
class Workers;
struct ContentConfig;
struct Device;
struct Platform;

// What is alive at the moment; the counts come back down when whatever raised them has gone.
struct LiveCounts {
    int nodes, timers, tweens, listeners, bodies, textures, sounds;

    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

// The engine's services and the step that drives them. Include the header of each service that you use.
class Engine {
public:
    Engine(const Platform& platform, const ContentConfig& content);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    [[nodiscard]] Alerts& alerts() const;
    [[nodiscard]] Audio& audio() const;
    [[nodiscard]] Bus& bus() const;
    [[nodiscard]] Clock& clock() const;
    [[nodiscard]] const Device& device() const;
    [[nodiscard]] Display& display() const;
    [[nodiscard]] Errors& errors() const;
    [[nodiscard]] Files& files() const;
    [[nodiscard]] Http& http() const;
    [[nodiscard]] Input& input() const;
    [[nodiscard]] Keeper& keeper() const;
    [[nodiscard]] Log& log() const;
    [[nodiscard]] Physics& physics() const;
    [[nodiscard]] Plugins& plugins() const;
    [[nodiscard]] Random& random() const;
    [[nodiscard]] SceneManager& scenes() const;
    [[nodiscard]] Shell& shell() const;
    [[nodiscard]] Timers& timers() const;
    [[nodiscard]] Tweens& tweens() const;
    // The threads of the work beside the game that is not saving.
    [[nodiscard]] Workers& workers() const;

    // One sixtieth of a second; nothing while the app is suspended.
    void step();
    // Which part of the step is running.
    [[nodiscard]] std::string_view phase() const { return phase_; }

    // Heard at once. A suspend also cancels the touch in progress. A suspend returns once every save of the
    // game's state asked for so far is on the disk, or after some seconds at the most; an exit once every
    // save is.
    void send(SystemEvent event);
    [[nodiscard]] bool suspended() const { return suspended_; }
    // Whether a save failed as the app exited, when the game could no longer tell the player; the saves
    // that failed are in the log.
    [[nodiscard]] bool lostSavesAtExit() const { return lostSaves_; }

    // Removes and frees everything on the stage. An app calls it before it destroys what its nodes refer to.
    void clearStage();

    [[nodiscard]] LiveCounts liveCounts() const;

    Signal<void(SystemEvent)> systemEvent;
    Signal<void()> enterFrame;

private:
    struct Services;

    // Answers whether there were any.
    bool reportFailedSaves();

    std::unique_ptr<Services> services_;
    std::string_view phase_ = "start-up";
    bool suspended_ = false;
    bool lostSaves_ = false;
};

}  // namespace kettle
