#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/io/disk.h"
#include "engine/native/device.h"
#include "engine/time/clock.h"

namespace kettle {

class Graphics;
class Mixer;
class Plugins;
class Shell;

// Everything that the engine takes from the machine around it. All of it outlives the engine.
struct Platform {
    Device device;
    std::string resourceDirectory;
    std::string documentsDirectory;
    std::optional<std::string> trustedCertificates;
    Graphics& graphics;
    Mixer& mixer;
    Shell& shell;
    Plugins& plugins;
    Clock::Calendar calendar;
    std::uint64_t seed;
    Log::Sink log;
    const Disk& disk = systemDisk();
    const Threads& threads = systemThreads();
};

// What the engine must know of the app before the app runs. The content area is scaled to fit the screen
// whole.
struct ContentConfig {
    Vec2 size;
    std::string imageSuffix;  // of the pictures with twice the pixels
    float imageSuffixFromScale;
};

}  // namespace kettle
