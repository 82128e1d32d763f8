#pragma once
// The ground at the bottom of the gap: a contestant whose body reaches it dies there.
#include "engine/core/Component.h"

namespace vorn {

class GroundCollider : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace vorn
