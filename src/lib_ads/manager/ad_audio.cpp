/*
 * Handles the game's audio around ads: audio_fix picks the mix mode at start, and on_ios_ads_event
 * mutes everything when an ad starts and sets a timer to restore it when the ad ends.
 */
#include "lib_ads/manager/ad_audio.h"

#include "engine/audio/audio.h"
#include "frame/frame.h"
#include "lib_ads/manager/mediation.h"

namespace kettle::ads {
namespace {

constexpr Duration kResumeDelay = 1000ms;
constexpr float kMutedVolume = 0.0001F;

}  // namespace

AdAudio::AdAudio(const Mediation& mediation) : Owner(mediation.frame.engine), mediation_(mediation) {}

void AdAudio::audio_fix(bool force) {
    const Settings& settings = mediation_.frame.nilopa_settings;
    const bool needed = settings.targetPlatform == "itunes" && mediation_.providers.allows("ironsource");
    // An explicit setting beats the computed need in both directions, and force beats both.
    if (force || settings.lib_ads_apply_audio_fix.value_or(needed)) {
        engine().audio().setMixMode(Audio::MixMode::Ambient);
    } else {
        mediation_.log("AUDIO_FIX: audio fix NOT applied");
    }
}

void AdAudio::on_ios_ads_event(Ad ad) {
    if (mediation_.frame.nilopa_settings.targetPlatform != "itunes") return;
    if (ad == Ad::Ended) {
        // A second end while a restore is pending keeps the first timer and does not prolong the
        // silence.
        if (!restoring_) restoring_ = after(kResumeDelay, [this] { restore(); });
        return;
    }
    // An ad hard on the heels of another must not have the game's sound come back over it.
    restoring_.cancel();
    engine().audio().pauseAll();
    engine().audio().setMasterVolume(kMutedVolume);
}

void AdAudio::restore() {
    engine().audio().resumeAll();
    // resumeAll also wakes the music, so it is paused again for a player who turned it off, and
    // before the volume returns.
    if (!mediation_.frame.session.music) mediation_.frame.sounds.channels.bgMusic.pause();
    engine().audio().setMasterVolume(1);
}

}  // namespace kettle::ads
