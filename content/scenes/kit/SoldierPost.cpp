/*
 * Assembles the player's position in a fixed order: post, effects and overlays, soldier, camera
 * rig. The rig comes last because it needs the soldier's transform and looks for the overlays when
 * it wakes. Stand and Facing give the soldier's pose from the same options that size the post.
 */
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

eng::Quat SoldierPost::Facing(const SoldierPostOptions& site) {
    if (site.rotation) return *site.rotation;
    // The direction starts at the feet, so with base 0, height 4.5 and lookAt (0, 0, 1) it is (0,
    // -4.5, 1), a downward look. The target must differ from the standing point, or there is no
    // direction.
    return eng::Rotation::LookRotation(site.lookAt - Stand(site));
}

SoldierPostParts SoldierPost::Build(eng::Scene& scene, const SoldierPostOptions& site) {
    SoldierPostParts parts;
    if (site.height > 0) {
        BlockOptions post;
        post.name = site.name;
        // A block is placed by its centre, so a height of 4.5 on ground at 0 puts the centre at
        // 2.25 and the top at 4.5, where Stand puts the feet.
        post.position = site.base + eng::Vec3(0, site.height / 2, 0);
        post.size = {site.width, site.height, site.width};
        post.color = site.color;
        post.paint = site.paint;
        post.layer = Layers::Obstacle;
        parts.post = Blocks::Box(scene, post);
    }
    Spawn::Prefab(EffectPrefabs::kFXManagerName);  // blood and impacts where the shots land
    parts.sniperOverlay = Spawn::Prefab(ScopePrefabs::kSniperOverlayName);
    if (site.fpsCrosshair) parts.fpsCrosshair = Spawn::Prefab(ScopePrefabs::kFPSCrosshairName);
    if (site.hud) Spawn::Prefab(ShellPrefabs::kHUDName);
    Spawn::Prefab(ScopePrefabs::kTouchToAimAreaName);
    Spawn::Prefab(ScopePrefabs::kJoystickName);
    parts.soldier = Spawn::Prefab(SoldierPrefab::kName, Stand(site), Facing(site));
    // Without a soldier there is no rig, and both fields stay null for the caller to check.
    if (parts.soldier != nullptr) parts.cameraRig = CameraRigPrefab::SpawnBeside(parts.soldier->transform());
    return parts;
}

}  // namespace vorn
