#include "content/scenes/kit/SoldierPost.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/ShellPrefabs.h"
#include "content/prefabs/SoldierPrefab.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/Spawn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/core/Layers.h"

namespace vorn {

eng::Quat SoldierPost::Facing(const SoldierPostSpec& spec) {
    if (spec.rotation) return *spec.rotation;
    return eng::Rotation::LookRotation(spec.lookAt - Stand(spec));
}

SoldierPostParts SoldierPost::Build(eng::Scene& scene, const SoldierPostSpec& spec) {
    SoldierPostParts parts;
    if (spec.height > 0) {
        BlockSpec post;
        post.name = spec.name;
        post.position = spec.base + eng::Vec3(0, spec.height / 2, 0);
        post.size = {spec.width, spec.height, spec.width};
        post.color = spec.color;
        post.paint = spec.paint;
        post.layer = Layers::Obstacle;
        parts.post = Blocks::Box(scene, post);
    }
    Spawn::Prefab(EffectPrefabs::kFXManagerName);  // blood and impacts where the shots land
    parts.sniperOverlay = Spawn::Prefab(ScopePrefabs::kSniperOverlayName);
    if (spec.fpsCrosshair) parts.fpsCrosshair = Spawn::Prefab(ScopePrefabs::kFPSCrosshairName);
    if (spec.hud) Spawn::Prefab(ShellPrefabs::kHUDName);
    Spawn::Prefab(ScopePrefabs::kTouchToAimAreaName);
    Spawn::Prefab(ScopePrefabs::kJoystickName);
    parts.soldier = Spawn::Prefab(SoldierPrefab::kName, Stand(spec), Facing(spec));
    if (parts.soldier != nullptr) parts.cameraRig = CameraRigPrefab::SpawnBeside(parts.soldier->transform());
    return parts;
}

}  // namespace vorn
