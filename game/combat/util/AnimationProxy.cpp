/*
 * Finds the clip player once on waking and starts it on request, doing nothing without one.
 */
#include "game/combat/util/AnimationProxy.h"

#include "engine/ui/UIAnimation.h"

namespace vorn {

void AnimationProxy::Awake() { _animation = GetComponent<eng::UIAnimation>(); }

void AnimationProxy::Play() {
    if (_animation == nullptr) return;
    if (!rewindBeforePlay && _animation->isPlaying()) return;
    _animation->Play();
}

}  // namespace vorn
