#pragma once
// The finish line of the red-light levels: a trigger volume that no bullet stops. Every body part of a
// contestant that crosses it tells the contestant it has finished; the contestant counts only the first.
#include "engine/core/Component.h"

namespace vorn {

class GreenLine : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace vorn
