#pragma once
// One point along a cookie piece's edge. The first time the needle enters it, it shakes the hand holding the
// needle, counts one more touched point on its piece and hides itself: each point counts once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorn {

class CookiePiece;

class DetectCookieCollision : public eng::Component {
public:
    // Authored: the piece whose edge this point lies on.
    eng::Ref<CookiePiece> parentCookiePiece;
    bool touchedAlready = false;

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace vorn
