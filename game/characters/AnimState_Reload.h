#pragma once
// Sits on a character model next to its animator: when the animator leaves the "Reload" state, the player
// soldier holding the model (on the animator's object or above it) gets its magazine back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

namespace vorn {

class AnimState_Reload : public eng::Component {
public:
    static constexpr const char* kState = "Reload";

    bool listening() const { return exitId_ != 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::Animator> animator_;
    int exitId_ = 0;
};

}  // namespace vorn
