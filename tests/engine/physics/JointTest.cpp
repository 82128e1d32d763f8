// Joints: chains that hold under gravity (the rope), and joints that let go.
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using eng::GameObject;
using eng::Joint;
using eng::Rigidbody;
using eng::Vec3;

namespace vorn::test {
namespace {

constexpr int kLinks = 6;
constexpr float kLinkLength = 0.5f;
const Vec3 kAnchor(0, 10, 0);

using AddJointFn = std::function<Joint*(GameObject&)>;

// Links hang sideways from a kinematic anchor, each jointed at its top end to
// the one before, so gravity swings the chain down around the anchor.
std::vector<Rigidbody*> HangChain(const AddJointFn& addJoint, int count = kLinks) {
    std::vector<Rigidbody*> links;
    Rigidbody* previous = AddBody(MakeBox("Anchor", kAnchor, Vec3(0.2f, 0.2f, 0.2f)), true);
    for (int i = 0; i < count; ++i) {
        const Vec3 at = kAnchor + Vec3((i + 0.5f) * kLinkLength, 0, 0);
        GameObject* link = eng::GameObject::Create("Link" + std::to_string(i));
        link->transform().SetPosition(at);
        auto* capsule = link->AddComponent<eng::CapsuleCollider>();
        capsule->SetDirection(0);
        capsule->SetRadius(0.05f);
        capsule->SetHeight(kLinkLength * 0.9f);
        Rigidbody* rb = AddBody(link);
        Joint* joint = addJoint(*link);
        joint->SetAnchor(Vec3(-kLinkLength / 2, 0, 0));
        joint->SetConnectedBody(previous);
        links.push_back(rb);
        previous = rb;
    }
    return links;
}

TEST(Joint, AChainHangsFromItsAnchor) {
    const struct {
        const char* name;
        AddJointFn add;
    } cases[] = {
        {"hinge",
         [](GameObject& go) -> Joint* {
             auto* j = go.AddComponent<eng::HingeJoint>();
             j->SetAxis(Vec3(0, 0, 1));  // turns in the vertical plane of the chain
             return j;
         }},
        {"character",
         [](GameObject& go) -> Joint* {
             auto* j = go.AddComponent<eng::CharacterJoint>();
             j->SetAxis(Vec3(1, 0, 0));  // twists along the link, as a limb does
             j->SetSwingLimits(120, 120);
             j->SetTwistLimits(-30, 30);
             return j;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        const std::vector<Rigidbody*> links = HangChain(c.add);
        world.RunFor(3.0);
        const float reach = kLinks * kLinkLength;
        const Vec3 last = links.back()->transform().position();
        EXPECT_LT(glm::length(last - kAnchor), reach + 0.2f);  // held, not fallen away
        EXPECT_LT(last.y, kAnchor.y - reach * 0.5f);           // and swung down
        for (Rigidbody* link : links) EXPECT_TRUE(link->GetComponent<Joint>()->isConnected());
    }
}

// How far apart the chain's joints have been pulled: each link's top end from
// the bottom end of the one above (the anchor for the first).
float JointGaps(const std::vector<Rigidbody*>& links) {
    float gaps = 0;
    Vec3 above = kAnchor;
    for (Rigidbody* link : links) {
        gaps += glm::distance(link->transform().TransformPoint(Vec3(-kLinkLength / 2, 0, 0)), above);
        above = link->transform().TransformPoint(Vec3(kLinkLength / 2, 0, 0));
    }
    return gaps;
}

TEST(Joint, MoreSolverPassesHoldAChainWithAHeavyEndTighter) {
    const auto widestGaps = [](int iterations) {
        TestWorld world;
        eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(world.world().activeScene());
        EXPECT_EQ(physics.solverIterations(), eng::PhysicsWorld::kDefaultSolverIterations);
        physics.SetSolverIterations(iterations);
        const std::vector<Rigidbody*> links = HangChain([](GameObject& go) -> Joint* {
            auto* j = go.AddComponent<eng::HingeJoint>();
            j->SetAxis(Vec3(0, 0, 1));
            return j;
        });
        links.back()->SetMass(4);  // a weight on a light chain, as a body on the rope
        float widest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            widest = std::max(widest, JointGaps(links));
        }
        return widest;
    };
    const float loose = widestGaps(1);
    const float tight = widestGaps(30);
    EXPECT_GT(loose, 2 * tight) << "loose " << loose << ", tight " << tight;
    EXPECT_LT(tight, 0.1f);

    TestWorld world;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(world.world().activeScene());
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {7, 7}, {1000, 100}}) {
        physics.SetSolverIterations(asked);
        EXPECT_EQ(physics.solverIterations(), kept) << asked;
    }
}

// One limb held out sideways: a narrow cone keeps it near where it was
// connected, a wide one lets it swing down.
TEST(Joint, ACharacterJointKeepsItsLimbWithinTheCone) {
    const struct {
        float swing;
        float minDrop, maxDrop;  // of the limb's centre, 0.25 m from the joint
    } cases[] = {{10, 0.0f, 0.1f}, {120, 0.2f, 0.26f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swing);
        TestWorld world;
        const std::vector<Rigidbody*> limb = HangChain(
            [&](GameObject& go) -> Joint* {
                auto* j = go.AddComponent<eng::CharacterJoint>();
                j->SetAxis(Vec3(1, 0, 0));
                j->SetSwingLimits(c.swing, c.swing);
                j->SetTwistLimits(-5, 5);
                return j;
            },
            1);
        world.RunFor(3.0);
        const float drop = kAnchor.y - limb[0]->transform().position().y;
        EXPECT_GE(drop, c.minDrop);
        EXPECT_LE(drop, c.maxDrop);
    }
}

// A body held under a kinematic anchor by a fixed joint, then let go.
TEST(Joint, AFixedJointLetsGoAtRunTime) {
    const struct {
        const char* name;
        std::function<void(eng::FixedJoint&)> release;
    } cases[] = {
        {"connected body set to null", [](eng::FixedJoint& j) { j.SetConnectedBody(nullptr); }},
        {"joint disabled", [](eng::FixedJoint& j) { j.SetEnabled(false); }},
        {"joint destroyed", [](eng::FixedJoint& j) { eng::Destroy(&j); }},
        {"anchor body destroyed", [](eng::FixedJoint& j) { eng::Destroy(&j.connectedBody()->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Rigidbody* anchor = AddBody(MakeBox("Rope", Vec3(0, 10, 0), Vec3(0.2f, 0.2f, 0.2f)), true);
        GameObject* hand = MakeBall("Hand", Vec3(0, 9.5f, 0), 0.1f);
        AddBody(hand);
        auto* joint = hand->AddComponent<eng::FixedJoint>();
        joint->SetConnectedBody(anchor);
        world.RunFor(1.0);
        EXPECT_NEAR(hand->transform().position().y, 9.5f, 0.05f);
        EXPECT_TRUE(joint->isConnected());
        c.release(*joint);
        world.RunFor(1.0);
        EXPECT_LT(hand->transform().position().y, 6.0f);
    }
}

TEST(Joint, ConnectsAtRunTimeWhereTheBodiesStand) {
    TestWorld world;
    Rigidbody* rope = AddBody(MakeBox("Rope", Vec3(0, 10, 0), Vec3(0.2f, 0.2f, 0.2f)), true);
    GameObject* hand = MakeBall("Hand", Vec3(0, 8, 0), 0.1f);
    AddBody(hand);
    auto* joint = hand->AddComponent<eng::FixedJoint>();
    EXPECT_FALSE(joint->isConnected());
    world.RunFor(0.5);
    const float caught = hand->transform().position().y;
    EXPECT_LT(caught, 7.5f);
    joint->SetConnectedBody(rope);
    EXPECT_TRUE(joint->isConnected());
    world.RunFor(1.0);
    EXPECT_NEAR(hand->transform().position().y, caught, 0.05f);
    // Moving the kinematic rope carries the hand along.
    rope->transform().SetPosition(Vec3(1, 10, 0));
    world.RunFor(1.0);
    EXPECT_NEAR(hand->transform().position().x, 1.0f, 0.05f);
}

// A joint is looked at again only when one of its bodies changes; each change
// below must still reach it, or the hand falls.
TEST(Joint, FollowsItsBodiesThroughLaterChanges) {
    const struct {
        const char* name;
        bool startKinematic;
        std::function<void(TestWorld&, GameObject&)> change;
    } cases[] = {
        {"the held body turns dynamic", true,
         [](TestWorld&, GameObject& hand) { hand.GetComponent<Rigidbody>()->SetKinematic(false); }},
        {"the held body is replaced", false,
         [](TestWorld& world, GameObject& hand) {
             eng::Destroy(hand.GetComponent<Rigidbody>());
             world.Step(1);
             AddBody(&hand);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Unrelated jointed pairs, so the crowd of joints is not just this one.
        for (int i = 0; i < 3; ++i) {
            Rigidbody* post = AddBody(MakeBox("Post", Vec3(5.0f + i, 10, 0), Vec3(0.2f, 0.2f, 0.2f)), true);
            GameObject* weight = MakeBall("Weight", Vec3(5.0f + i, 9.5f, 0), 0.1f);
            AddBody(weight);
            weight->AddComponent<eng::FixedJoint>()->SetConnectedBody(post);
        }
        Rigidbody* anchor = AddBody(MakeBox("Rope", Vec3(0, 10, 0), Vec3(0.2f, 0.2f, 0.2f)), true);
        GameObject* hand = MakeBall("Hand", Vec3(0, 9.5f, 0), 0.1f);
        AddBody(hand, c.startKinematic);
        auto* joint = hand->AddComponent<eng::FixedJoint>();
        joint->SetConnectedBody(anchor);
        world.RunFor(0.5);
        EXPECT_EQ(joint->isConnected(), !c.startKinematic);
        c.change(world, *hand);
        EXPECT_TRUE(joint->isConnected());
        world.RunFor(1.0);
        EXPECT_NEAR(hand->transform().position().y, 9.5f, 0.05f);
    }
}

}  // namespace
}  // namespace vorn::test
