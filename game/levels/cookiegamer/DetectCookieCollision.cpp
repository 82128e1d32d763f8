/*
 * Turns a needle entry into a shake of the hand above the needle's collider and a count on the
 * piece, which may break off within that call. The point is used up even when no hand or piece is
 * found.
 */
#include "game/levels/cookiegamer/DetectCookieCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/levels/cookiegamer/CookieGameHand.h"
#include "game/levels/cookiegamer/CookiePiece.h"

namespace vorn {

void DetectCookieCollision::OnTriggerEnter(eng::Collider& other) {
    if (touchedAlready || !other.CompareTag(Tags::Needle)) return;
    touchedAlready = true;
    if (CookieGameHand* hand = other.GetComponentInParent<CookieGameHand>(true)) hand->Shake();
    if (CookiePiece* piece = parentCookiePiece.get()) piece->TouchedNode();
    gameObject().SetActive(false);
}

}  // namespace vorn
