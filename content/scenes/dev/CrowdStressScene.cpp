#include "content/scenes/dev/CrowdStressScene.h"

#include "content/scenes/dev/CrowdField.h"
#include "content/scenes/dev/CrowdScene.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Static.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace vorn {
namespace {

eng::Static<int> gCount{kCrowdDefault};

// High behind the field's near edge, looking down over the whole ground: the
// view of a 50 m field, scaled with the field's larger half extent so any crowd
// fills the picture.
constexpr float kCameraHeight = 30, kCameraBehindEdge = 12;

// The field and its obstacles as the eye sees them; their colliders and
// walkable sources come from the stress scene itself.
void BuildVisuals(eng::Scene& scene, const CrowdField& field) {
    Blocks::Paint(scene, "Field", nullptr, 2 * field.halfWidth(), 2 * field.halfDepth(), Palette::kArenaSand,
                  {0, 0.01f, 0});
    for (const CrowdObstacle& o : field.Obstacles()) {
        BlockOptions look;
        look.name = "Obstacle";
        look.position = o.centre + eng::Vec3(0, o.size.y / 2, 0);
        look.size = o.size;
        look.color = Palette::kArenaPillar;
        look.collider = look.navigation = false;
        Blocks::Box(scene, look);
    }
}

}  // namespace

void CrowdStressScene::SetCount(int count) { gCount = std::clamp(count, kCrowdMin, kCrowdMax); }
int CrowdStressScene::count() { return gCount; }

void CrowdStressScene::Build(eng::Scene& scene) {
    BuildCrowdScene(scene, count());
    const CrowdField field(count());
    BuildVisuals(scene, field);
    eng::RenderSettings& settings = eng::RenderSettings::Of(scene);
    settings.fog = true;
    settings.fogStartDistance = 60;
    settings.fogEndDistance = 140;
    eng::GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    const float scale = std::max(field.halfWidth(), field.halfDepth()) / CrowdField::kLayoutHalfSize;
    camera->transform().SetPosition({0, kCameraHeight * scale, -field.halfDepth() - kCameraBehindEdge * scale});
    camera->transform().LookAt(eng::Vec3(0));
    camera->AddComponent<eng::Camera>()->fieldOfView = 60;
}

}  // namespace vorn
