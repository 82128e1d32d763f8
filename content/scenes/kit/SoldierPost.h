#pragma once
// The soldier's post: where the player's soldier stands over a field. It builds the post (a concrete block,
// unless the height is 0), the effects manager and the aiming overlays (canvases of their own, which the
// camera rig looks for when it wakes, so they come first), then "Player_Soldier" on top of the post turned
// toward the target, and the camera rig at the soldier's eye. Needs the prefabs registered.
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/Palette.h"
#include "engine/math/Types.h"

#include <optional>
#include <string>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn {

struct SoldierPostOptions {
    eng::Vec3 base{0};          // the post's foot on the ground
    float height = 4.5f;        // the soldier stands this high; 0 builds no post
    eng::Vec3 lookAt{0, 0, 1};  // the soldier (and so the rig) faces this point
    // An exact authored turn, used as given in place of lookAt (the body stays upright; a pitch only starts
    // the aim looking up or down).
    std::optional<eng::Quat> rotation;
    float width = 2.4f;  // the post's side
    eng::Color color = Palette::kConcrete;
    BlockPaint paint = BlockPaint::Baked;
    std::string name = "Post";
    bool fpsCrosshair = false;  // also the machine gun's crosshair overlay
    bool hud = false;           // also the HUD, for scenes without the level shell
};

struct SoldierPostParts {
    eng::GameObject* post = nullptr;
    eng::GameObject* soldier = nullptr;
    eng::GameObject* cameraRig = nullptr;
    eng::GameObject* sniperOverlay = nullptr;
    eng::GameObject* fpsCrosshair = nullptr;
};

class SoldierPost {
public:
    static SoldierPostParts Build(eng::Scene& scene, const SoldierPostOptions& site);
    // Where the soldier's feet are: on top of the post.
    static eng::Vec3 Stand(const SoldierPostOptions& site) { return site.base + eng::Vec3(0, site.height, 0); }
    // The soldier's turn: site.rotation, or toward lookAt from where it stands.
    static eng::Quat Facing(const SoldierPostOptions& site);
};

}  // namespace vorn
