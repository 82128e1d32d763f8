// Contact filtering: the animated bones of living characters must not keep a
// corpse lying among them awake, yet rays still hit both and the bones still
// find trigger volumes such as a finish line.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::ContactFilter;
using eng::GameObject;
using eng::Physics;
using eng::Rigidbody;
using eng::Vec3;

namespace vorn::test {
namespace {

// Swings its bone back and forth every physics step, as a walk cycle would.
class Sway : public eng::Component {
public:
    Vec3 origin{0};
    float phase = 0;

protected:
    void FixedUpdate() override {
        phase += eng::Time::fixedDeltaTime() * 4;
        transform().SetPosition(origin + Vec3(0.3f * std::sin(phase), 0, 0));
    }
};

// A row of upright bone capsules, kinematic triggers, standing in the corpse.
std::vector<GameObject*> MakeBones(ContactFilter filter) {
    std::vector<GameObject*> bones;
    for (int i = 0; i < 4; ++i) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(i));
        const Vec3 at(0, 0.5f, -0.6f + 0.4f * static_cast<float>(i));
        bone->transform().SetPosition(at);
        auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
        capsule->SetRadius(0.15f);
        capsule->SetHeight(1.0f);
        capsule->SetTrigger(true);
        capsule->SetContactFilter(filter);
        AddBody(bone, true);
        bone->AddComponent<Sway>()->origin = at;
        bones.push_back(bone);
    }
    return bones;
}

TEST(ContactFilter, ACorpseAmongLivingBonesFallsAsleepAndRaysHitBoth) {
    TestWorld world;
    MakeGround();
    GameObject* corpse = MakeBox("Corpse", Vec3(0, 0.15f, 0), Vec3(1.6f, 0.3f, 0.5f));
    Rigidbody* rb = AddBody(corpse, false, 20);
    const auto bones = MakeBones(ContactFilter::KinematicSensor);
    EXPECT_TRUE(world.RunUntil([&] { return rb->IsSleeping(); }, 5.0));
    world.RunFor(1.0);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(eng::PhysicsWorld::Active()->triggerPairCount(), 0u);  // bones saw neither the corpse nor each other

    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.8f, -5), Vec3(0, 0, 1), hit, 300));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bone0");
    ASSERT_TRUE(Physics::Raycast(Vec3(0.7f, 0.15f, -5), Vec3(0, 0, 1), hit, 300));
    EXPECT_EQ(hit.collider->gameObject().name(), "Corpse");
}

TEST(ContactFilter, WithoutTheFilterTheBonesPairWithTheCorpseAndEachOther) {
    TestWorld world;
    MakeGround();
    AddBody(MakeBox("Corpse", Vec3(0, 0.15f, 0), Vec3(1.6f, 0.3f, 0.5f)), false, 20);
    const auto bones = MakeBones(ContactFilter::Everything);
    auto* log = bones[1]->AddComponent<TriggerLog>();
    world.RunFor(1.0);
    EXPECT_GT(eng::PhysicsWorld::Active()->triggerPairCount(), 0u);
    EXPECT_NE(std::find(log->events.begin(), log->events.end(), "enter Corpse"), log->events.end());
}

TEST(ContactFilter, AFilteredBoneStillCrossesAFinishLine) {
    TestWorld world;
    GameObject* line = MakeBox("FinishLine", Vec3(2, 0.5f, 0), Vec3(0.2f, 2, 4));
    line->SetLayer(eng::LayerMask::kIgnoreRaycast);
    line->GetComponent<eng::Collider>()->SetTrigger(true);
    auto* lineLog = line->AddComponent<TriggerLog>();
    auto bones = MakeBones(ContactFilter::KinematicSensor);
    GameObject* runner = bones[0];
    runner->GetComponent<Sway>()->SetEnabled(false);
    runner->AddComponent<TriggerLog>();
    for (int i = 0; i < 40; ++i) {
        runner->transform().Translate(Vec3(0.1f, 0, 0), eng::Space::World);
        world.Step();
    }
    EXPECT_EQ(lineLog->events, (std::vector<std::string>{"enter Bone0", "exit Bone0"}));
    // A dead bone turns dynamic and then takes part in everything again.
    runner->GetComponent<Rigidbody>()->SetKinematic(false);
    runner->GetComponent<eng::Collider>()->SetTrigger(false);
    MakeGround();
    world.RunFor(2.0);
    EXPECT_GT(runner->transform().position().y, -0.1f);  // it lies on the ground, not through it
}

}  // namespace
}  // namespace vorn::test
