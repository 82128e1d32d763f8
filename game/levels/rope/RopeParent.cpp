#include "game/levels/rope/RopeParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace vorn {

void RopeParent::Awake() {
    mT = &transform();
    links_.clear();
    eng::Rigidbody* previous = nullptr;
    for (eng::Rigidbody* body : gameObject().GetComponentsInChildren<eng::Rigidbody>(true)) {
        if (!IsLinkOf(*body, transform())) continue;
        if (previous != nullptr) {
            if (auto* hinge = body->GetComponent<eng::HingeJoint>()) hinge->SetConnectedBody(previous);
        }
        links_.emplace_back(body);
        previous = body;
    }
}

// A body with another body between it and the rope's root hangs on a link; it is no link itself.
bool RopeParent::IsLinkOf(const eng::Rigidbody& body, const eng::Transform& root) {
    for (const eng::Transform* t = body.transform().parent(); t != nullptr && t != &root; t = t->parent()) {
        if (t->gameObject().GetComponent<eng::Rigidbody>() != nullptr) return false;
    }
    return true;
}

}  // namespace vorn
