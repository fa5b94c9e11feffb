/*
 * Loads one voice for each listed effect and keeps the playbacks started from it. Playing and
 * repeating go through ready(), which turns down an inactive player, a dead owner and an unknown
 * effect, and drops ended playbacks; start() then adds a new one if a channel is free. Stopping
 * and pausing walk the stored playbacks, whatever the active flag says.
 */
#include "world/sound_effects_player.h"

#include <algorithm>

#include <fmt/core.h>

#include "frame/frame.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float EFFECTS_VOLUME = 0.9F;

}  // namespace

SoundEffectsPlayer::SoundEffectsPlayer(World& world, Owner& owner, const std::vector<Effect>& names)
    : world_(world), owner_(owner), active_(world.frame.session.sound) {
    const std::string extension = world.frame.utils.get_sfx_suffix();
    for (const Effect effect : names) {
        const auto file = fileOf(effect);
        // An effect without a file, or whose sound does not load, gets no voice, and ready() then
        // answers null for it.
        if (!file) continue;
        if (SoundRef sound = world.engine.audio().load(fmt::format("assets/sounds/{}{}", *file, extension))) {
            voices_.push_back({effect, std::move(sound)});
        }
    }
}

void SoundEffectsPlayer::playSound(Effect effect, const Options& options) {
    // The session's switch is asked anew here, while repeatSound() goes by active_ alone.
    Voice* voice = world_.frame.session.sound ? ready(effect) : nullptr;
    if (voice == nullptr) return;
    // A single playback is resumed with the options it began with. Two or more, which
    // repeatSound() can bring about, are left as they are.
    if (voice->instances.empty()) {
        start(*voice, options);
    } else if (voice->instances.size() == 1) {
        voice->instances.front().resume();
    }
}

void SoundEffectsPlayer::repeatSound(Effect effect, const Options& options) {
    if (Voice* voice = ready(effect)) start(*voice, options);
}

void SoundEffectsPlayer::stopSound(std::optional<Effect> effect) {
    forInstances(effect, &Playback::stop);
}

void SoundEffectsPlayer::pauseSound(std::optional<Effect> effect) {
    forInstances(effect, &Playback::pause);
}

void SoundEffectsPlayer::delete_() {
    // Stopping comes first, because the playbacks to stop are reached through the voices. With
    // those gone, the player stays silent even if it is made active again.
    stopSound();
    voices_.clear();
    active_ = false;
}

SoundEffectsPlayer::Voice* SoundEffectsPlayer::ready(Effect effect) {
    const auto found = std::ranges::find(voices_, effect, &Voice::effect);
    if (!active_ || !owner_.alive() || found == voices_.end()) return nullptr;
    // Were ended playbacks kept, playSound() would count them, and try to resume one instead of
    // starting afresh.
    std::erase_if(found->instances, [](const Playback& instance) { return !instance; });
    return &*found;
}

void SoundEffectsPlayer::start(Voice& voice, const Options& options) {
    Audio& audio = world_.engine.audio();
    // Channel 0 stands for none free; the sound is then skipped, and nothing is stored.
    if (audio.findFreeChannel() == 0) {
        world_.engine.log().print("Audio: no free channel!");
        return;
    }
    voice.instances.push_back(
        audio.play(owner_, voice.sound,
                   {.volume = EFFECTS_VOLUME, .loops = options.loops, .duration = options.duration}));
}

void SoundEffectsPlayer::forInstances(std::optional<Effect> effect, void (Playback::*operation)() const) {
    for (const Voice& voice : voices_) {
        if (effect && voice.effect != effect) continue;
        for (const Playback& instance : voice.instances) (instance.*operation)();
    }
}

}  // namespace kettle
