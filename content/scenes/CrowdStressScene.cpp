#include "content/scenes/CrowdStressScene.h"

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

// High behind the field's near edge, looking down over the whole square (the
// reference field's view, scaled with the field so any crowd fills the picture).
const eng::Vec3 kCameraPosition{0, 30, -CrowdField::kReferenceHalfSize - 12};
const eng::Vec3 kCameraTarget{0, 0, 4};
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
    const float size = 2 * field.halfSize();
    Visual(scene, "Field", eng::Primitives::Plane(size, size, kSand), {0, 0.01f, 0});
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
    camera->transform().SetPosition(kCameraPosition * field.scale());
    camera->transform().LookAt(kCameraTarget * field.scale());
    camera->AddComponent<eng::Camera>()->fieldOfView = 60;
}

}  // namespace vorn
