/*
 * Trigger events switch a flag and Update adds the frame time while it is up, so leaving pauses
 * the sum and a later entry continues from it.
 */
#include "game/levels/cookiegamer/DetectMiddleCookieCollision.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

namespace vorn {

void DetectMiddleCookieCollision::Update() {
    if (_touchingNeedle) timeOverCenter_ += eng::Time::deltaTime();
}

void DetectMiddleCookieCollision::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag(Tags::Needle)) _touchingNeedle = true;
}

void DetectMiddleCookieCollision::OnTriggerExit(eng::Collider& other) {
    if (other.CompareTag(Tags::Needle)) _touchingNeedle = false;
}

}  // namespace vorn
