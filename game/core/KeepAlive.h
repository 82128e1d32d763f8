#pragma once
// Marks its object (with its whole tree) to survive scene loads.
#include "engine/core/Component.h"

namespace vorn {

class KeepAlive : public eng::Component {
protected:
    void Awake() override;
};

}  // namespace vorn
