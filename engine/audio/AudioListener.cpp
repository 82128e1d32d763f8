/*
 * Holds the global pause flag and master volume. Each setter stores its value before calling
 * Audio::SyncListener, which passes changes to the mixer; AudioSource::AdvanceAll reads the pause
 * to freeze its own clock.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Static.h"

#include <algorithm>

namespace eng {
namespace {

Static<bool>& paused() {
    static Static<bool> value(false);
    return value;
}

Static<float>& masterVolume() {
    static Static<float> value(1.0f);
    return value;
}

}  // namespace

bool AudioListener::pause() { return paused(); }

void AudioListener::SetPause(bool p) {
    paused() = p;
    Audio::SyncListener();
}

float AudioListener::volume() { return masterVolume(); }

void AudioListener::SetVolume(float v) {
    masterVolume() = std::clamp(v, 0.0f, 1.0f);
    Audio::SyncListener();
}

}  // namespace eng
