#include "game/audio/UIAudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <memory>

namespace vorn {

void UIAudioPlayer::Awake() {
    if (!source) source = GetComponent<eng::AudioSource>();
    // A source that woke before this player may already have started its clip: interface sounds play on request only.
    if (eng::AudioSource* s = source.get()) {
        s->SetPlayOnAwake(false);
        s->Stop();
    }
    EventManager::onSFX.Add(this, &UIAudioPlayer::OnSFX);
}

eng::AudioClipPtr UIAudioPlayer::Share(const eng::AudioClip& clip) {
    const auto& names = eng::SoundBank::kClipNames;
    if (std::find(names.begin(), names.end(), clip.name()) != names.end()) {
        eng::AudioClipPtr banked = eng::SoundBank::Get(clip.name());
        if (banked.get() == &clip) return banked;
    }
    // The mixer may read a clip after the request returns, so a clip of unknown lifetime is copied.
    return std::make_shared<const eng::AudioClip>(clip);
}

void UIAudioPlayer::OnSFX(eng::AudioClip* audioClip) {
    eng::AudioSource* s = source.get();
    if (s == nullptr || audioClip == nullptr) return;
    s->SetClip(Share(*audioClip));
    s->Play();
}

}  // namespace vorn
