#pragma once
// The cookie's centre, the shape that must stay whole: its fragments (bodies held in place until it cracks) and
// the sensors over it that time the needle. Break cracks it once: every fragment is lifted a little, made dynamic
// and pushed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class Rigidbody;
}

namespace vorn {

class DetectMiddleCookieCollision;

class CookieCenter : public eng::Component {
public:
    // Authored.
    std::vector<eng::Ref<eng::Rigidbody>> centerCookies;
    std::vector<eng::Ref<DetectMiddleCookieCollision>> detectMiddleCookieCollisions;
    eng::Vec3 forceToAddToCookiesCenter{0.0f};
    eng::Vec3 offsetToAddBeforeForce{0.0f};

    bool IsBroken() const { return isBroken_; }
    // The needle's time over every sensor of the centre, added up.
    float NeedleTimeOverCenter() const;
    void Break();

protected:
    void Awake() override;

private:
    bool isBroken_ = false;
};

}  // namespace vorn
