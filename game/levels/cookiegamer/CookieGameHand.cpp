/*
 * Runs the shake as one timed routine that raises the animator's switch and the dust, then lowers
 * them one after the other. Its handle is kept so that a new touch can replace a running shake.
 */
#include "game/levels/cookiegamer/CookieGameHand.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace vorn {

void CookieGameHand::Awake() {
    if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
}

// A hand put away mid-shake comes back still, without dust.
void CookieGameHand::OnDisable() {
    _shakeHandCR = {};
    SetShaking(false);
    ShowParticles(false);
}

void CookieGameHand::Shake() {
    // Without this the older run would end the new shake early: touches at 0 and 0.2 s would stop
    // it at 0.3 s, not 0.5 s.
    StopRoutine(_shakeHandCR);
    _shakeHandCR = StartRoutine(ShakeRoutine());
}

bool CookieGameHand::isShaking() const {
    const eng::Animator* a = animator.get();
    return a != nullptr && a->GetBool(kShaking);
}

eng::Routine CookieGameHand::ShakeRoutine() {
    ShowParticles(true);
    SetShaking(true);
    co_await eng::Seconds(kShakeSeconds);
    SetShaking(false);
    co_await eng::Seconds(kParticleSeconds);
    ShowParticles(false);
    _shakeHandCR = {};
}

void CookieGameHand::SetShaking(bool state) {
    if (eng::Animator* a = animator.get()) a->SetBool(kShaking, state);
}

void CookieGameHand::ShowParticles(bool shown) {
    if (eng::GameObject* particles = handParticles.get()) particles->SetActive(shown);
}

}  // namespace vorn
