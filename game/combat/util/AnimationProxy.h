#pragma once
// A play button for the clip player on the same object, for authored callbacks (buttons, events).
#include "engine/core/Component.h"

namespace eng {
class UIAnimation;
}

namespace vorn {

// How a new play treats other clips; the player runs one clip at a time, so both stop whatever was playing.
enum class AnimationPlayMode { StopSameLayer = 0, StopAll = 4 };

class AnimationProxy : public eng::Component {
public:
    eng::UIAnimation* _animation = nullptr;
    AnimationPlayMode playMode = AnimationPlayMode::StopSameLayer;
    bool rewindBeforePlay = true;

    // Rewinds first when asked; without the rewind a clip already playing simply carries on.
    void Play();

protected:
    void Awake() override;
};

}  // namespace vorn
