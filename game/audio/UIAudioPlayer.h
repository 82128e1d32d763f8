#pragma once
// One-shot interface sounds requested through onSFX. Each request cuts off whatever this player still sounds,
// so two requests in one frame leave only the second.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace vorn {

class UIAudioPlayer : public eng::Component {
public:
    // Its own source when unset.
    eng::Ref<eng::AudioSource> source;

protected:
    void Awake() override;

private:
    void OnSFX(eng::AudioClipPtr audioClip);
};

}  // namespace vorn
