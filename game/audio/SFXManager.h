#pragma once
// The level timer's clock tick, played on every tick the timer display asks for.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace vorn {

class SFXManager : public eng::Component {
public:
    eng::AudioClipPtr clockTick;
    // Its own source when unset.
    eng::Ref<eng::AudioSource> audioSource;

protected:
    void Awake() override;

private:
    void OnTimerTickSound();
};

}  // namespace vorn
