#include "game/combat/effects/Blood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace vorn {

void Blood::Awake() {
    mT = &transform();
    image = GetComponent<eng::MeshRenderer>();
}

void Blood::OnEnable() {
    mT->SetLocalScale(eng::Vec3(0.0f));
    // A stopped run leaves its values behind; the new run has drawn none yet.
    timer = 0;
    StartRoutine(Grow());
}

eng::Routine Blood::Grow() {
    co_await eng::Seconds(eng::Random::Float(0, kMaxDelay));
    timer = eng::Random::Float(0.5f, 2.0f);
    const eng::Color base = image != nullptr ? image->material.color : eng::Color{1, 1, 1, 1};
    aimColor = {base.r, base.g, base.b, kFinalAlpha};
    curColor = {base.r, base.g, base.b, eng::Random::Float(0.2f, 0.6f)};
    lerpMag = eng::Random::Float(0.5f, 1.5f);
    aimScale = eng::Vec3(1.0f) * eng::Random::Float(1.0f, 4.0f);
    // Routines only run while the object is active, so "while active" needs no extra check.
    while (timer > 0) {
        GrowStep(eng::Time::deltaTime());
        co_await eng::NextFrame();
    }
}

void Blood::GrowStep(float dt) {
    const float t = std::clamp(dt * lerpMag, 0.0f, 1.0f);
    mT->SetLocalScale(mT->localScale() + (aimScale - mT->localScale()) * t);
    // A fractional ease toward the final alpha, then a capped step so it cannot jump.
    const float step = dt * kAlphaRate;
    float alpha = curColor.a + (aimColor.a - curColor.a) * std::clamp(step, 0.0f, 1.0f);
    alpha += std::clamp(aimColor.a - alpha, -step, step);
    curColor.a = alpha;
    if (image != nullptr) image->material.color = curColor;
    timer -= dt;
}

}  // namespace vorn
