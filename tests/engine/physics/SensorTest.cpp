// Living bones (kinematic bodies of KinematicSensor colliders) follow their
// transforms only lazily: these pin that every way of looking at one sees it
// where its transform is, and that it leaves that state from where it stands.
#include "engine/core/World.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using eng::GameObject;
using eng::Physics;
using eng::Rigidbody;
using eng::Vec3;

namespace vorn::test {
namespace {

// An upright bone capsule, centred off its object as a ragdoll's are.
GameObject* MakeBone(const std::string& name, const Vec3& at) {
    GameObject* bone = GameObject::Create(name);
    bone->transform().SetPosition(at);
    auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
    capsule->SetCenter(Vec3(0, 0.5f, 0));
    capsule->SetRadius(0.15f);
    capsule->SetHeight(1.0f);
    capsule->SetTrigger(true);
    capsule->SetContactFilter(eng::ContactFilter::KinematicSensor);
    AddBody(bone, true)->SetUseGravity(false);
    return bone;
}

std::string NearestName(const Vec3& origin, const Vec3& direction) {
    eng::RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, 300)) return "";
    return hit.collider->gameObject().name();
}

TEST(Sensor, QueriesSeeABoneWhereItsTransformIsAndInOrderWithEverythingElse) {
    TestWorld world;
    GameObject* bone = MakeBone("Bone", Vec3(0, 0, 10));
    world.Step();
    EXPECT_EQ(NearestName(Vec3(0, 0.5f, 0), Vec3(0, 0, 1)), "Bone");

    // Moved between steps, as the animation moves bones before the next step's ray.
    bone->transform().SetPosition(Vec3(3, 0, 10));
    const Vec3 centre = bone->GetComponent<Rigidbody>()->worldCenterOfMass();
    EXPECT_NEAR(glm::distance(centre, Vec3(3, 0.5f, 10)), 0.0f, 1e-4f);
    EXPECT_EQ(NearestName(Vec3(0, 0.5f, 0), Vec3(0, 0, 1)), "");
    EXPECT_EQ(NearestName(Vec3(3, 0.5f, 0), Vec3(0, 0, 1)), "Bone");

    // The nearest hit is taken over bones and the world's colliders alike.
    MakeBox("Wall", Vec3(3, 0.5f, 12), Vec3(2, 2, 0.2f));
    MakeBone("Behind", Vec3(3, 0, 14));
    GameObject* front = MakeBone("Front", Vec3(3, 0, 6));
    const auto hits = Physics::RaycastAll(eng::Ray(Vec3(3, 0.5f, 0), Vec3(0, 0, 1)), 300);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Bone", "Wall", "Behind"}));
    EXPECT_EQ(NearestName(Vec3(3, 0.5f, 20), Vec3(0, 0, -1)), "Behind");
    EXPECT_EQ(NearestName(Vec3(3, 0.5f, 0), Vec3(0, 0, 1)), "Front");
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 6 - 0.15f, 0.01f);
    EXPECT_EQ(hits[0].rigidbody, front->GetComponent<Rigidbody>());
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
}

TEST(Sensor, ABoneLeavesTheLivingStateFromWhereItsTransformIs) {
    const struct {
        const char* name;
        bool keepTrigger;  // only the body changes, so its shape is not rebuilt
    } cases[] = {{"body turned dynamic", true}, {"body dynamic and collider solid", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        GameObject* bone = MakeBone("Bone", Vec3(0, 2, 0));
        auto* rb = bone->GetComponent<Rigidbody>();
        world.Step();
        bone->transform().SetPosition(Vec3(4, 3, 1));
        world.Step();
        bone->transform().SetPosition(Vec3(5, 3, 1));  // moved once more, with no query since

        rb->SetKinematic(false);
        if (!c.keepTrigger) bone->GetComponent<eng::Collider>()->SetTrigger(false);
        world.Step();
        // One step of a free fall from (5, 3, 1), not a jump back to where it was built.
        const Vec3 p = bone->transform().position();
        EXPECT_NEAR(p.x, 5, 1e-3f);
        EXPECT_NEAR(p.z, 1, 1e-3f);
        EXPECT_NEAR(p.y, 3, 0.01f);
    }
}

TEST(Sensor, ABodyJointedToAMovingBoneFollowsIt) {
    TestWorld world;
    GameObject* bone = MakeBone("Bone", Vec3(0, 5, 0));
    GameObject* weight = MakeBall("Weight", Vec3(0, 4, 0), 0.1f);
    Rigidbody* rb = AddBody(weight);
    rb->SetUseGravity(false);
    weight->AddComponent<eng::FixedJoint>()->SetConnectedBody(bone->GetComponent<Rigidbody>());
    world.Step();
    for (int i = 0; i < 60; ++i) {
        bone->transform().Translate(Vec3(0.05f, 0, 0), eng::Space::World);
        world.Step();
    }
    const float dragged = weight->transform().position().x;
    EXPECT_NEAR(dragged, 3.0f, 0.5f);  // dragged along, a little behind
    world.Step(60);                    // then it catches up with the bone at rest
    EXPECT_GT(weight->transform().position().x, dragged);
    EXPECT_NEAR(weight->transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(weight->transform().position().y, 4.0f, 0.1f);
}

// An arm of living bones: a shoulder body, an elbow without a body of its own,
// a forearm body under it and a hand body at its end, each a capsule along x.
struct Arm {
    GameObject* shoulder;
    GameObject* elbow;
    GameObject* forearm;
    GameObject* hand;

    explicit Arm(const Vec3& at) {
        shoulder = Segment("Shoulder", nullptr, at, true);
        elbow = GameObject::Create("Elbow", &shoulder->transform());
        elbow->transform().SetLocalPosition(Vec3(0.5f, 0, 0));
        forearm = Segment("Forearm", elbow, Vec3(0.3f, 0, 0), true);
        hand = Segment("Hand", forearm, Vec3(0.5f, 0, 0), true);
    }

    static GameObject* Segment(const std::string& name, GameObject* parent, const Vec3& at, bool body) {
        GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->transform().SetLocalPosition(at);
        auto* capsule = go->AddComponent<eng::CapsuleCollider>();
        capsule->SetDirection(0);
        capsule->SetCenter(Vec3(0.2f, 0, 0));
        capsule->SetRadius(0.06f);
        capsule->SetHeight(0.4f);
        capsule->SetTrigger(true);
        capsule->SetContactFilter(eng::ContactFilter::KinematicSensor);
        if (body) AddBody(go, true)->SetUseGravity(false);
        return go;
    }
};

// Every collider a ray straight down through `point` passes.
std::vector<std::string> NamesBelow(const Vec3& point) {
    std::vector<std::string> names;
    for (const auto& h : Physics::RaycastAll(eng::Ray(point + Vec3(0, 5, 0), Vec3(0, -1, 0)), 20))
        names.push_back(h.collider->gameObject().name());
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Vec3 CapsuleCentre(GameObject* go) { return go->transform().TransformPoint(Vec3(0.2f, 0, 0)); }

TEST(Sensor, EveryBoneOfATurningChainIsFoundWhereItsTransformIs) {
    TestWorld world;
    Arm arm(Vec3(0, 1, 0));
    world.Step();
    // Poses far from the one the chain was built in: turned at every joint,
    // the whole arm carried off, folded back on itself.
    const struct {
        const char* name;
        Vec3 at, shoulder, elbow, forearm;  // position; local Euler angles
    } poses[] = {
        {"built", Vec3(0, 1, 0), Vec3(0), Vec3(0), Vec3(0)},
        {"raised", Vec3(0, 1, 0), Vec3(0, 0, 80), Vec3(0, 0, 10), Vec3(0, 0, 0)},
        {"swung behind", Vec3(0, 1, 0), Vec3(0, 150, 0), Vec3(0, 40, 0), Vec3(0, 60, 0)},
        {"folded", Vec3(0, 1, 0), Vec3(0, 0, 0), Vec3(0, 170, 0), Vec3(0, 0, 0)},
        {"carried off", Vec3(12, 1, -7), Vec3(0, 90, 30), Vec3(0, -60, 0), Vec3(0, -90, 0)},
    };
    Vec3 handWas = CapsuleCentre(arm.hand);
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.name);
        arm.shoulder->transform().SetPosition(pose.at);
        arm.shoulder->transform().SetLocalEulerAngles(pose.shoulder);
        arm.elbow->transform().SetLocalEulerAngles(pose.elbow);
        arm.forearm->transform().SetLocalEulerAngles(pose.forearm);
        world.Step();
        for (GameObject* bone : {arm.shoulder, arm.forearm, arm.hand}) {
            EXPECT_TRUE(Has(NamesBelow(CapsuleCentre(bone)), bone->name())) << bone->name();
        }
        const Vec3 hand = CapsuleCentre(arm.hand);
        if (glm::distance(hand, handWas) > 0.3f) {
            EXPECT_FALSE(Has(NamesBelow(handWas), "Hand")) << "left behind";
        }
        handWas = hand;
    }
}

TEST(Sensor, ABoneBelowABodyThatStopsFollowingItsTransformIsStillFound) {
    TestWorld world;
    Arm arm(Vec3(0, 1, 0));
    // The hand first: a query that reaches a bone's group refreshes the others too.
    const auto allFound = [&] {
        for (GameObject* bone : {arm.hand, arm.forearm, arm.shoulder}) {
            EXPECT_TRUE(Has(NamesBelow(CapsuleCentre(bone)), bone->name())) << bone->name();
        }
    };
    allFound();  // each query builds what changed first
    // The forearm goes limp: physics moves it (and the hand with it) apart
    // from the shoulder, as far as anything may put it.
    arm.forearm->GetComponent<Rigidbody>()->SetKinematic(false);
    allFound();
    arm.forearm->transform().SetPosition(Vec3(6, 1, 4));
    allFound();
    // And back in the chain once it follows its transform again.
    arm.forearm->GetComponent<Rigidbody>()->SetKinematic(true);
    allFound();
    arm.shoulder->transform().SetPosition(Vec3(-5, 1, 0));
    allFound();
}

TEST(Sensor, ATriggerFindsTheBoneOfAChainThatReachesIt) {
    TestWorld world;
    Arm arm(Vec3(0, 1, 0));
    GameObject* line = MakeBox("Line", Vec3(1.5f, 1, 0), Vec3(0.2f, 0.4f, 2));
    line->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    auto* log = arm.hand->AddComponent<TriggerLog>();
    arm.elbow->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // the hand points away from the line
    world.Step(2);
    EXPECT_TRUE(log->events.empty());
    arm.elbow->transform().SetLocalEulerAngles(Vec3(0));  // reaching out, the hand's capsule crosses it
    world.Step(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Line"}));
}

}  // namespace
}  // namespace vorn::test
