#include "game/audio/UIAudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "game/core/EventManager.h"

#include <memory>

namespace vorn {

void UIAudioPlayer::Awake() {
    if (!source) source = GetComponent<eng::AudioSource>();
    // A source that woke before this player may already have started its clip: interface sounds play on request only.
    if (eng::AudioSource* s = source.get()) {
        s->SetPlayOnAwake(false);
        s->Stop();
    }
    Keep(EventManager::onSFX.Subscribe(this, &UIAudioPlayer::OnSFX));
}

// The request shares the clip, so the mixer can go on reading it after the sender lets go.
void UIAudioPlayer::OnSFX(eng::AudioClipPtr audioClip) {
    eng::AudioSource* s = source.get();
    if (s == nullptr || audioClip == nullptr) return;
    s->SetClip(std::move(audioClip));
    s->Play();
}

}  // namespace vorn
