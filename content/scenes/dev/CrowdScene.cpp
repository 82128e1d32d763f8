#include "content/scenes/dev/CrowdScene.h"

#include "content/scenes/dev/CrowdCrosshair.h"
#include "content/scenes/dev/CrowdDirector.h"
#include "content/scenes/dev/CrowdField.h"
#include "content/scenes/kit/Blocks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <string>

namespace vorn {
namespace {

constexpr float kGroundDepth = 1;
constexpr float kMinSpeed = 2.6f, kMaxSpeed = 4.2f;  // m/s: joggers to sprinters
constexpr float kRunClipSpeed = 3.4f;                // the ground speed the run cycle's stride fits
constexpr float kTurnSpeed = 540;                    // degrees per second: runners turn on the spot
constexpr float kAcceleration = 10;
constexpr int kNumbers = 456;         // tracksuit numbers 001..456
constexpr float kEyeBehindEdge = 9;   // metres: the sniper stands back from the near edge
constexpr float kEyeHeight = 8;       // and above the crowd
constexpr float kSweepShare = 0.72f;  // of the field's half width and depth: the aim crosses most of it

// A box that is both a collider and a source of the walkable mesh; the stress scene draws its looks apart.
void Block(eng::Scene& scene, const std::string& name, const eng::Vec3& centre, const eng::Vec3& size, bool walkable,
           std::string_view layer) {
    BlockOptions block;
    block.name = name;
    block.position = centre;
    block.size = size;
    block.walkable = walkable;
    block.layer = layer;
    block.visible = false;
    Blocks::Box(scene, block);
}

// One ground under every plot: seams between ground boxes would catch bodies sliding over them.
void BuildField(eng::Scene& scene, const CrowdField& field) {
    const eng::Vec3 size(2 * field.halfWidth(), kGroundDepth, 2 * field.halfDepth());
    Block(scene, "Ground", {0, -kGroundDepth / 2, 0}, size, true, "Ground");
    for (const CrowdObstacle& o : field.Obstacles()) {
        Block(scene, "Obstacle", o.centre + eng::Vec3(0, o.size.y / 2, 0), o.size, false, "Obstacle");
    }
}

void AddRunner(CrowdDirector& director, eng::Transform& crowd, const CrowdField& field, int plot) {
    const int number = eng::Random::Int(1, kNumbers);
    eng::HumanoidOptions options;
    options.name = "Contestant " + std::to_string(number);
    eng::Humanoid* h = eng::Humanoid::Create(&crowd, eng::Mannequin::Contestant(number), options);
    h->transform().SetPosition(field.RandomFreePoint(plot));
    h->transform().SetRotation(eng::Rotation::Euler(0, eng::Random::Float(0, 360), 0));

    auto* agent = h->gameObject().AddComponent<eng::NavMeshAgent>();
    const float speed = eng::Random::Float(kMinSpeed, kMaxSpeed);
    agent->SetSpeed(speed);
    agent->SetAngularSpeed(kTurnSpeed);
    agent->SetAcceleration(kAcceleration);

    eng::Animator* animator = h->animator();
    animator->SetSpeed(speed / kRunClipSpeed);
    animator->SetFloat("variation", static_cast<float>(eng::Random::Int(0, 2)));
    animator->Play("Run");  // again, so the variation picks the clip
    director.AddRunner(*h, *agent, plot);
}

}  // namespace

void BuildCrowdScene(eng::Scene& scene, int count) {
    count = std::clamp(count, kCrowdMin, kCrowdMax);
    const CrowdField field(count);
    BuildField(scene, field);

    eng::GameObject* crosshair = scene.CreateGameObject("Crosshair");
    auto* aim = crosshair->AddComponent<CrowdCrosshair>();
    aim->eye = eng::Vec3(0, kEyeHeight, -(field.halfDepth() + kEyeBehindEdge));
    aim->sweep = kSweepShare * eng::Vec2(field.halfWidth(), field.halfDepth());
    eng::GameObject* crowd = scene.CreateGameObject("Crowd");
    auto* director = crowd->AddComponent<CrowdDirector>();
    director->SetCrosshair(aim);
    director->SetField(field);
    for (int i = 0; i < count; ++i) AddRunner(*director, crowd->transform(), field, field.PlotOf(i));

    eng::NavMesh::Of(scene).Build();
}

}  // namespace vorn
