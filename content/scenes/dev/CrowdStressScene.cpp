#include "content/scenes/dev/CrowdStressScene.h"

#include "content/scenes/dev/CrowdField.h"
#include "content/scenes/dev/CrowdScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Static.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace vorn {
namespace {

eng::Static<int> gCount{kCrowdDefault};

// High behind the field's near edge, looking down over the whole ground: the
// view of a 50 m field, scaled with the field's larger half extent so any crowd
// fills the picture.
constexpr float kCameraHeight = 30, kCameraBehindEdge = 12;
const eng::Color kSand{0.86f, 0.76f, 0.58f, 1};
const eng::Color kPillar{0.93f, 0.36f, 0.55f, 1};

void Visual(eng::Scene& scene, const char* name, eng::MeshData mesh, const eng::Vec3& at) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
}

// The field and its obstacles as the eye sees them; their colliders and
// walkable sources come from the stress scene itself.
void BuildVisuals(eng::Scene& scene, const CrowdField& field) {
    Visual(scene, "Field", eng::Primitives::Plane(2 * field.halfWidth(), 2 * field.halfDepth(), kSand), {0, 0.01f, 0});
    for (const CrowdObstacle& o : field.Obstacles()) {
        Visual(scene, "Obstacle", eng::Primitives::Box(o.size, kPillar), o.centre + eng::Vec3(0, o.size.y / 2, 0));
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
