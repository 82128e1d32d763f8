/*
 * Copies each link's position and rotation to its look in LateUpdate, skipping a pair when either
 * reference is empty.
 */
#include "game/levels/rope/RopeLook.h"

#include "engine/core/Transform.h"

namespace vorn {

void RopeLook::LateUpdate() {
    for (const Piece& piece : pieces) {
        const eng::Transform* link = piece.link.get();
        eng::Transform* look = piece.look.get();
        if (link != nullptr && look != nullptr) look->SetPositionAndRotation(link->position(), link->rotation());
    }
}

}  // namespace vorn
