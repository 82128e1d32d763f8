/*
 * Answers onTimerTickSound by putting the tick clip on one audio source and starting it; without a
 * source or a clip the tick passes silently.
 */
#include "game/audio/SFXManager.h"

#include "engine/audio/AudioSource.h"
#include "game/core/EventManager.h"

namespace vorn {

void SFXManager::Awake() {
    if (!audioSource) audioSource = GetComponent<eng::AudioSource>();
    Keep(EventManager::onTimerTickSound.Subscribe(this, &SFXManager::OnTimerTickSound));
}

void SFXManager::OnTimerTickSound() {
    eng::AudioSource* source = audioSource.get();
    if (source == nullptr || !clockTick) return;
    source->SetClip(clockTick);
    source->Play();
}

}  // namespace vorn
