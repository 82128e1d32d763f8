/*
 * Steers the music by a target volume: events and the saved option set aimVolume through
 * ChangeVolume, and a single Fade routine moves volume toward it frame by frame. isVolumeChanging
 * marks that routine as running, so a second one is not started beside it. Switching the music off
 * skips the fade and stops the source directly.
 */
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"
#include "game/core/ToggleType.h"

#include <cmath>

namespace vorn {

void MusicManager::Awake() {
    if (!audioSource) audioSource = GetComponent<eng::AudioSource>();
    if (eng::AudioSource* source = audioSource.get()) {
        source->SetVolume(volume);
        if (!clips.empty()) source->SetClip(clips.front());
    }
    Keep(EventManager::onToggle.Subscribe(this, &MusicManager::OnToggle));
    Keep(EventManager::onGameStart.Subscribe(this, &MusicManager::OnGameStart));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &MusicManager::OnLevelCompleted));
}

void MusicManager::Start() {
    isActive = OptionsData::GetSavedData(ToggleType::Music);
    if (isActive) {
        ChangeVolume(kPlayingVolume);
    } else {
        StopSource();
    }
}

void MusicManager::StopSource() {
    if (eng::AudioSource* source = audioSource.get()) source->Stop();
}

void MusicManager::ChangeVolume(float newVolume) {
    aimVolume = newVolume;
    if (newVolume > 0) {
        if (eng::AudioSource* source = audioSource.get()) source->Play();
    }
    // A running fade reads aimVolume afresh each frame, so it turns to the new target without a
    // restart.
    if (!isVolumeChanging) fade_ = StartRoutine(Fade());
}

eng::Routine MusicManager::Fade() {
    isVolumeChanging = true;
    // From 0.5 to 0 this ends within 0.01 of the target, after about 2.45 s; near zero the source
    // is then stopped.
    while (std::abs(aimVolume - volume) > kCloseEnough) {
        volume = eng::Mathf::MoveTowards(volume, aimVolume, eng::Time::deltaTime() * kFadePerSecond);
        if (eng::AudioSource* source = audioSource.get()) source->SetVolume(volume);
        co_await eng::NextFrame();
    }
    if (aimVolume < kCloseEnough) StopSource();
    isVolumeChanging = false;
}

void MusicManager::OnToggle(ToggleType toggleType, bool state) {
    if (toggleType != ToggleType::Music) return;
    isActive = state;
    if (isActive) {
        ChangeVolume(kPlayingVolume);
    } else {
        StopSource();
    }
}

void MusicManager::OnGameStart() {
    if (isActive) ChangeVolume(0);
}

// The fade-out may still run: the new fade-in starts from wherever it got to.
void MusicManager::OnLevelCompleted(LevelCompleteInfo) {
    if (!isActive) return;
    StopRoutine(fade_);
    // A stopped fade never reaches the line that clears this flag, and with it still set
    // ChangeVolume would start no new fade.
    isVolumeChanging = false;
    ChangeVolume(kPlayingVolume);
}

}  // namespace vorn
