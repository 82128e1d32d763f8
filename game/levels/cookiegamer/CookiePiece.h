#pragma once
// One piece of the cookie's outline. The needle touching the sensors along its edge counts up; once more than four
// have been touched the piece breaks off: its body turns dynamic, is pushed away and falls under physics, and
// Finished is raised with it. A piece with more sensors breaks off again (a new push, Finished again) for every
// further sensor touched.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/core/BusEvent.h"

namespace eng {
class Rigidbody;
}

namespace vorn {

class CookiePiece : public eng::Component {
public:
    // A piece holds until more than this many of its edge sensors have been touched.
    static constexpr int kNodesToBreak = 4;

    // Raised with the piece each time it breaks off.
    static inline PublicEvent<CookiePiece*> Finished;

    // Authored: the piece's body (kinematic until it breaks off) and the impulse that sends it away.
    eng::Ref<eng::Rigidbody> rb;
    eng::Vec3 forceToAdd{0.0f};

    bool IsFinished() const { return isFinished_; }
    int nodesTouched() const { return _nodesTouched; }

    // One more edge sensor touched.
    void TouchedNode();

protected:
    void Awake() override;

private:
    void BreakOff();

    int _nodesTouched = 0;
    bool isFinished_ = false;
};

}  // namespace vorn
