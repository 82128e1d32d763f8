/*
 * Drives the recoil marks from two events: an attack sets recoilVector, and an aim change sets the
 * alpha that aimColor asks for. Update then moves both on each frame, the recoil toward zero and
 * currentColor toward aimColor. The base Awake has to run too, since without aimT the hit test
 * returns before casting its ray.
 */
#include "game/combat/scopes/Aim_FPS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"

namespace vorn {
namespace {

constexpr float kColorRate = 3;     // per second: the marks fade in or out in about a third of a second
constexpr float kRecoilReturn = 2;  // recoil units per second back toward the rest spread
constexpr float kRecoilKick = 0.2f;

}  // namespace

void Aim_FPS::Awake() {
    Aim::Awake();
    recoilIndicatorImages.clear();
    recoilIndicators.clear();
    if (eng::Transform* parent = recoilIndicatorsParent.get()) {
        for (eng::Image* image : parent->gameObject().GetComponentsInChildren<eng::Image>(true)) {
            if (&image->gameObject() == &parent->gameObject()) continue;  // the marks are below it
            recoilIndicatorImages.emplace_back(image);
            recoilIndicators.emplace_back(&image->rectTransform());
        }
    }
    if (!recoilIndicatorImages.empty()) currentColor = aimColor = recoilIndicatorImages.front()->color;
    Keep(EventManager::onAim.Subscribe(this, &Aim_FPS::OnAim));
    Keep(EventManager::onAttack.Subscribe(this, &Aim_FPS::OnAttack));
}

void Aim_FPS::Update() {
    const float dt = eng::Time::deltaTime();
    // Only the length counts, not the direction: a kick of (0.2, 0.2) puts each mark about 0.28
    // along its parent's y axis.
    const eng::Vec3 spread(0.0f, glm::length(recoilVector), 0.0f);
    for (const eng::Ref<eng::RectTransform>& mark : recoilIndicators) {
        if (mark) mark->transform().SetLocalPosition(spread);
    }
    // Closes a share of the remaining gap, 0.05 of it at 60 frames per second; the clamp keeps a
    // long frame from overshooting.
    currentColor = glm::mix(currentColor, aimColor, eng::Mathf::Clamp01(dt * kColorRate));
    for (const eng::Ref<eng::Image>& image : recoilIndicatorImages) {
        if (image) image->color = currentColor;
    }
    recoilVector = eng::Vector::MoveTowards(recoilVector, eng::Vec3(0.0f), kRecoilReturn * dt);
}

void Aim_FPS::OnAim(bool state) {
    isAiming = state;
    aimColor = eng::Color(currentColor.r, currentColor.g, currentColor.b, state ? 1.0f : 0.0f);
    ShowIndicator(!state);
}

// Every attack spreads the marks, whoever made it.
void Aim_FPS::OnAttack(AttackDef /*record*/) {
    const float x = eng::Random::Float(-kRecoilKick, kRecoilKick);
    const float y = eng::Random::Float(-kRecoilKick, kRecoilKick);
    // Replaces the old kick instead of adding to it, so rapid fire never spreads the marks past
    // about 0.28.
    recoilVector = eng::Vec3(x, y, 0.0f);
}

}  // namespace vorn
