/*
 * Hands its own object to the engine's keep-alive call on Awake.
 */
#include "game/core/KeepAlive.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace vorn {

void KeepAlive::Awake() { eng::KeepAlive(&gameObject()); }

}  // namespace vorn
