/*
 * Holds the centre's fragments still from Awake on, sums the needle times of its sensors on
 * request, and lets the fragments go when Break is called. It only reports the time; the level's
 * controller compares it with the allowance and decides when to break.
 */
#include "game/levels/cookiegamer/CookieCenter.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/cookiegamer/DetectMiddleCookieCollision.h"

namespace vorn {

void CookieCenter::Awake() {
    for (const eng::Ref<eng::Rigidbody>& ref : centerCookies) {
        if (eng::Rigidbody* body = ref.get()) {
            body->SetKinematic(true);
            body->SetUseGravity(false);
        }
    }
}

float CookieCenter::NeedleTimeOverCenter() const {
    float total = 0;
    for (const eng::Ref<DetectMiddleCookieCollision>& ref : detectMiddleCookieCollisions) {
        if (const DetectMiddleCookieCollision* sensor = ref.get()) total += sensor->TimeOverCenter();
    }
    return total;
}

void CookieCenter::Break() {
    if (isBroken_) return;
    isBroken_ = true;
    for (const eng::Ref<eng::Rigidbody>& ref : centerCookies) {
        eng::Rigidbody* body = ref.get();
        if (body == nullptr) continue;
        eng::Transform& t = body->transform();
        // Shifted while still kinematic. The body must turn dynamic before AddForce below, because
        // a kinematic body ignores forces.
        t.SetPosition(t.position() + offsetToAddBeforeForce);
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->WakeUp();
        body->AddForce(forceToAddToCookiesCenter, eng::ForceMode::Impulse);
    }
}

}  // namespace vorn
