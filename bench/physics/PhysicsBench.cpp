// Physics steps in the game's two heavy shapes: a crowd of living humanoids
// whose kinematic bone capsules all follow their animation every step (plus
// the aim ray), and a field of fresh ragdolls settling on the ground.
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using eng::GameObject;
using eng::Vec3;

struct BoneDef {
    const char* name;
    int parent;
    Vec3 local;   // origin in the parent bone's space
    int axis;     // capsule direction
    Vec3 center;  // capsule centre in the bone's space
    float radius, height;
};

// Eleven bones, as the humanoid skeleton has.
const BoneDef kBones[] = {
    {"Hips", -1, Vec3(0, 0, 0), 0, Vec3(0, 0, 0), 0.12f, 0.34f},
    {"Spine", 0, Vec3(0, 0.25f, 0), 1, Vec3(0, 0.17f, 0), 0.12f, 0.36f},
    {"Head", 1, Vec3(0, 0.36f, 0), 1, Vec3(0, 0.12f, 0), 0.1f, 0.26f},
    {"UpperArm.L", 1, Vec3(-0.2f, 0.25f, 0), 0, Vec3(-0.15f, 0, 0), 0.05f, 0.3f},
    {"LowerArm.L", 3, Vec3(-0.3f, 0, 0), 0, Vec3(-0.14f, 0, 0), 0.045f, 0.28f},
    {"UpperArm.R", 1, Vec3(0.2f, 0.25f, 0), 0, Vec3(0.15f, 0, 0), 0.05f, 0.3f},
    {"LowerArm.R", 5, Vec3(0.3f, 0, 0), 0, Vec3(0.14f, 0, 0), 0.045f, 0.28f},
    {"UpperLeg.L", 0, Vec3(-0.1f, -0.05f, 0), 1, Vec3(0, -0.2f, 0), 0.07f, 0.4f},
    {"LowerLeg.L", 7, Vec3(0, -0.42f, 0), 1, Vec3(0, -0.2f, 0), 0.06f, 0.4f},
    {"UpperLeg.R", 0, Vec3(0.1f, -0.05f, 0), 1, Vec3(0, -0.2f, 0), 0.07f, 0.4f},
    {"LowerLeg.R", 9, Vec3(0, -0.42f, 0), 1, Vec3(0, -0.2f, 0), 0.06f, 0.4f},
};
constexpr int kBoneCount = 11;

// A skeleton under `root` with a capsule, a body and (below the hips) a cone
// twist joint on every bone; living bones are kinematic sensor triggers.
std::vector<eng::Rigidbody*> MakeSkeleton(GameObject& root, bool alive) {
    std::vector<eng::Rigidbody*> bodies;
    std::vector<GameObject*> bones;
    for (const BoneDef& def : kBones) {
        eng::Transform* parent =
            def.parent < 0 ? &root.transform() : &bones[static_cast<size_t>(def.parent)]->transform();
        GameObject* bone = GameObject::Create(def.name, parent);
        bone->SetLayer(eng::LayerMask::NameToLayer("Ragdoll"));
        bone->transform().SetLocalPosition(def.local);
        auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
        capsule->SetDirection(def.axis);
        capsule->SetCenter(def.center);
        capsule->SetRadius(def.radius);
        capsule->SetHeight(def.height);
        capsule->SetTrigger(alive);
        capsule->SetContactFilter(eng::ContactFilter::KinematicSensor);
        auto* rb = bone->AddComponent<eng::Rigidbody>();
        rb->SetMass(5);
        rb->SetKinematic(alive);
        if (def.parent >= 0) {
            auto* joint = bone->AddComponent<eng::CharacterJoint>();
            Vec3 axis(0);
            axis[def.axis] = def.center[def.axis] < 0 ? -1.0f : 1.0f;
            joint->SetAxis(axis);
            joint->SetSwingAxis(def.axis == 1 ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
            joint->SetSwingLimits(60, 30);
            joint->SetTwistLimits(-20, 20);
            joint->SetConnectedBody(bodies[static_cast<size_t>(def.parent)]);
        }
        bones.push_back(bone);
        bodies.push_back(rb);
    }
    return bodies;
}

void MakeGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<eng::BoxCollider>()->SetSize(Vec3(200, 1, 200));
}

void BM_KinematicCrowdStep(benchmark::State& state) {
    vorn::test::TestWorld world;
    constexpr int kHumanoids = 456;
    constexpr int kColumns = 24;
    MakeGround();
    GameObject* line = GameObject::Create("FinishLine");
    line->SetLayer(eng::LayerMask::kIgnoreRaycast);
    line->transform().SetPosition(Vec3(0, 1, 30));
    auto* lineBox = line->AddComponent<eng::BoxCollider>();
    lineBox->SetSize(Vec3(60, 2, 0.5f));
    lineBox->SetTrigger(true);
    std::vector<GameObject*> roots;
    for (int i = 0; i < kHumanoids; ++i) {
        GameObject* root = GameObject::Create("Contestant");
        root->transform().SetPosition(
            Vec3(static_cast<float>(i % kColumns) * 1.2f - 14, 1.0f, static_cast<float>(i / kColumns) * 1.2f));
        MakeSkeleton(*root, true);
        roots.push_back(root);
    }
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(world.world().activeScene());
    physics.Step();  // builds everything
    float t = 0;
    int hits = 0;
    for (auto _ : state) {
        // The animation's share (posing the skeletons) is not timed.
        state.PauseTiming();
        t += 0.02f;
        for (size_t i = 0; i < roots.size(); ++i) {
            // A small sway, different for each contestant, moves every bone.
            const float phase = t * 4 + static_cast<float>(i);
            roots[i]->transform().Translate(Vec3(0.01f * std::sin(phase), 0, 0.02f), eng::Space::World);
            roots[i]->transform().SetLocalEulerAngles(Vec3(0, 10 * std::sin(phase), 0));
        }
        state.ResumeTiming();
        eng::RaycastHit hit;
        hits += eng::Physics::Raycast(Vec3(0, 1.6f, -20), Vec3(0.01f * std::sin(t), 0, 1), hit, 300) ? 1 : 0;
        physics.Step();
    }
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    state.counters["rayHits"] = hits;
}
BENCHMARK(BM_KinematicCrowdStep)->Unit(benchmark::kMillisecond)->Iterations(300);

// 50 ragdolls dropped from standing, stepped for 5 s: the mean over the whole
// fall and settle, and how many bodies are still awake at the end.
void BM_RagdollsSettling(benchmark::State& state) {
    vorn::test::TestWorld world;
    constexpr int kRagdolls = 50;
    MakeGround();
    for (int i = 0; i < kRagdolls; ++i) {
        GameObject* root = GameObject::Create("Corpse");
        root->transform().SetPosition(
            Vec3(static_cast<float>(i % 10) * 2.0f - 10, 1.2f, static_cast<float>(i / 10) * 2.0f));
        auto bodies = MakeSkeleton(*root, false);
        bodies[0]->SetVelocity(Vec3(std::sin(static_cast<float>(i)), 0, std::cos(static_cast<float>(i))));
    }
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(world.world().activeScene());
    for (auto _ : state) physics.Step();
    state.counters["awake"] = static_cast<double>(physics.awakeBodyCount());
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_RagdollsSettling)->Unit(benchmark::kMillisecond)->Iterations(250);

}  // namespace
