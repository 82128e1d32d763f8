// The ragdoll on a humanoid's bones: alive, kinematic triggers that a ray finds
// where the animation put them; dead, a jointed body that falls, comes to rest
// on the ground and sleeps, keeping the tags game code gave its bones.
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using eng::Bone;
using eng::Vec3;

namespace vorn::test {
namespace {

// Rays cast with this mask see only the Ragdoll layer, so the ground can't be what they hit.
const uint32_t kRagdollMask = eng::LayerMask::GetMask({"Ragdoll"});

// Game code tags the head "Head" and every other bone "DamageCollider".
void TagBones(eng::Ragdoll& ragdoll) {
    for (int i = 0; i < eng::kBoneCount; ++i) {
        const Bone b = eng::Bones::At(i);
        // The tag goes on the object that holds the bone's collider, not its body: a hand has its
        // own collider but shares the forearm's body.
        ragdoll.collider(b)->gameObject().SetTag(b == Bone::Head ? "Head" : "DamageCollider");
    }
}

void ExpectTags(const eng::Ragdoll& ragdoll) {
    for (int i = 0; i < eng::kBoneCount; ++i) {
        const Bone b = eng::Bones::At(i);
        EXPECT_EQ(ragdoll.collider(b)->tag(), b == Bone::Head ? "Head" : "DamageCollider") << eng::Bones::Info(b).name;
    }
}

// Bones::Info gives the centre in the bone's own space. Going through the collider's transform
// turns it into the current world position, whether animation or physics moved the bone.
Vec3 CapsuleCentre(const eng::Ragdoll& ragdoll, Bone b) {
    return ragdoll.collider(b)->transform().TransformPoint(eng::Bones::Info(b).centre);
}

class RagdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the
        // characters are placed. It reaches 20 from the origin along x and z.
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<eng::BoxCollider>()->SetSize(Vec3(40, 1, 40));
        ground->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    }

    // The root is moved and turned only after creation, so the tests step the world before they
    // look for bones at the new place. The state names the animation to play, and yaw turns the
    // figure about the vertical axis.
    eng::Humanoid* MakeHumanoid(const std::string& state, const Vec3& at = Vec3(0), float yaw = 0) {
        eng::HumanoidOptions options;
        options.state = state;
        eng::Humanoid* h = eng::Humanoid::Create(nullptr, eng::Mannequin::Contestant(7), options);
        h->transform().SetPosition(at);
        h->transform().SetRotation(eng::Rotation::Euler(0, yaw, 0));
        return h;
    }

    // Constructed before SetUp runs, so the ground and the characters have a world to be created
    // in.
    TestWorld world;
};

TEST_F(RagdollTest, AliveBonesAreKinematicTriggersThatRaysFindWhereTheAnimationPutsThem) {
    eng::Humanoid* h = MakeHumanoid("Run");
    eng::Ragdoll& ragdoll = *h->ragdoll();
    TagBones(ragdoll);
    EXPECT_FALSE(ragdoll.isRagdoll());
    EXPECT_NEAR(ragdoll.totalMass(), 70.0f, 0.5f);
    // HandL has no body of its own, so this compares the chest with the whole forearm body that
    // carries the hand.
    EXPECT_GT(ragdoll.body(Bone::Chest)->mass(), 5 * ragdoll.body(Bone::HandL)->mass());
    // The bone whose body moves each bone, and the bone its joint hangs on:
    // spine, neck, hands and feet ride on the body above them.
    struct Carried {
        // For a carried bone jointedTo just repeats the carrier and isn't compared, and neither is
        // the entry for the hips, which have no joint.
        Bone bone, carrier, jointedTo;
    };
    const std::vector<Carried> layout = {
        {Bone::Hips, Bone::Hips, Bone::Hips},
        {Bone::Spine, Bone::Hips, Bone::Hips},
        {Bone::Chest, Bone::Chest, Bone::Hips},
        {Bone::Neck, Bone::Chest, Bone::Chest},
        {Bone::Head, Bone::Head, Bone::Chest},
        {Bone::UpperArmL, Bone::UpperArmL, Bone::Chest},
        {Bone::LowerArmL, Bone::LowerArmL, Bone::UpperArmL},
        {Bone::HandL, Bone::LowerArmL, Bone::LowerArmL},
        {Bone::UpperArmR, Bone::UpperArmR, Bone::Chest},
        {Bone::LowerArmR, Bone::LowerArmR, Bone::UpperArmR},
        {Bone::HandR, Bone::LowerArmR, Bone::LowerArmR},
        {Bone::UpperLegL, Bone::UpperLegL, Bone::Hips},
        {Bone::LowerLegL, Bone::LowerLegL, Bone::UpperLegL},
        {Bone::FootL, Bone::LowerLegL, Bone::LowerLegL},
        {Bone::UpperLegR, Bone::UpperLegR, Bone::Hips},
        {Bone::LowerLegR, Bone::LowerLegR, Bone::UpperLegR},
        {Bone::FootR, Bone::LowerLegR, Bone::LowerLegR},
    };
    // Bones missing from the table would go unchecked, so its size must match the skeleton's.
    ASSERT_EQ(layout.size(), static_cast<size_t>(eng::kBoneCount));
    int bodies = 0;
    for (const Carried& c : layout) {
        const Bone b = c.bone;
        SCOPED_TRACE(std::string(eng::Bones::Info(b).name));
        ASSERT_NE(ragdoll.collider(b), nullptr);
        EXPECT_TRUE(ragdoll.collider(b)->isTrigger());
        EXPECT_EQ(ragdoll.collider(b)->layer(), eng::LayerMask::NameToLayer("Ragdoll"));
        ASSERT_NE(ragdoll.body(b), nullptr);
        EXPECT_TRUE(ragdoll.body(b)->isKinematic());
        EXPECT_EQ(ragdoll.body(b), ragdoll.body(c.carrier));
        EXPECT_EQ(ragdoll.collider(b)->attachedRigidbody(), ragdoll.body(b)) << "the collider moves with its carrier";
        const bool own = c.carrier == b;
        bodies += own ? 1 : 0;
        // A bone that owns its body has body and collider on one object. For a carried bone they
        // differ: the collider is on the hand, the body on the forearm.
        EXPECT_EQ(&ragdoll.body(b)->gameObject() == &ragdoll.collider(b)->gameObject(), own);
        // The hips are the root that the other bodies hang from, so they own a body but no joint.
        // The chest has both, and a hand has neither.
        const bool jointed = own && b != Bone::Hips;
        ASSERT_EQ(ragdoll.joint(b) != nullptr, jointed);
        if (jointed) {
            EXPECT_EQ(ragdoll.joint(b)->connectedBody(), ragdoll.body(c.jointedTo));
        }
    }
    // Of the 17 bones, spine, neck, two hands and two feet are carried, which leaves 11 bodies.
    EXPECT_EQ(bodies, 11);

    // The hand swings through the run cycle: wherever it is, a ray from the
    // side finds it there, and the head from the front, tagged as the game set it.
    std::vector<float> handHeights;
    for (int sample = 0; sample < 4; ++sample) {
        world.Step(7);
        const Vec3 hand = CapsuleCentre(ragdoll, Bone::HandR);
        handHeights.push_back(hand.y);
        // All hits are collected because another limb may cross the ray, and the nearest hit alone
        // could then hide the hand.
        const auto hits = eng::Physics::RaycastAll(eng::Ray(hand + Vec3(3, 0, 0), Vec3(-1, 0, 0)), 10, kRagdollMask);
        const auto found = std::find_if(hits.begin(), hits.end(), [&](const eng::RaycastHit& hit) {
            return hit.collider == ragdoll.collider(Bone::HandR);
        });
        ASSERT_NE(found, hits.end()) << "sample " << sample;
        // The ray starts 3 from the capsule's centre and stops at its surface, one radius earlier.
        // A radius of 0.05, for example, would give 2.95.
        EXPECT_NEAR(found->distance, 3 - eng::Bones::Info(Bone::HandR).radius, 0.02f);

        const Vec3 head = CapsuleCentre(ragdoll, Bone::Head);
        eng::RaycastHit hit;
        // The figure faces +Z, so this ray starts 4 in front of the face and runs back towards it.
        ASSERT_TRUE(eng::Physics::Raycast(eng::Ray(head + Vec3(0, 0, 4), Vec3(0, 0, -1)), hit, 10, kRagdollMask));
        EXPECT_EQ(hit.collider, ragdoll.headCollider());
        EXPECT_EQ(hit.collider->tag(), "Head");
        EXPECT_NEAR(hit.point.y, head.y, 0.02f);
    }
    const auto [low, high] = std::minmax_element(handHeights.begin(), handHeights.end());
    // Without this spread a frozen animation would pass the loop above, with the same pose sampled
    // four times.
    EXPECT_GT(*high - *low, 0.03f) << "the samples caught the hand in different places";

    // Moving the character moves its bones with it.
    h->transform().SetPosition(Vec3(6, 0, 0));
    // The step lets the bones and their colliders catch up with the moved root before the ray is
    // cast.
    world.Step();
    const Vec3 head = CapsuleCentre(ragdoll, Bone::Head);
    // The tolerance leaves room for the running pose, which needn't hold the head exactly above
    // the root.
    EXPECT_NEAR(head.x, 6, 0.3f);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eng::Ray(head + Vec3(0, 0, 4), Vec3(0, 0, -1)), hit, 10, kRagdollMask));
    EXPECT_EQ(hit.collider, ragdoll.headCollider());
    // The same ray through the head finds nothing on these layers, so a living character doesn't
    // block queries for ground or obstacles.
    EXPECT_FALSE(eng::Physics::Raycast(eng::Ray(head + Vec3(0, 0, 4), Vec3(0, 0, -1)), 10,
                                       eng::LayerMask::GetMask({"Ground", "Obstacle"})));

    // Forces do nothing to a living bone.
    const Vec3 before = ragdoll.body(Bone::Chest)->transform().position();
    ragdoll.body(Bone::Chest)->AddExplosionForce(5000, before - Vec3(0, 0, 0.5f), 3, 0, eng::ForceMode::Impulse);
    // With the animation stopped, any movement in the next ten steps could only come from the
    // explosion.
    h->animator()->SetSpeed(0);
    world.Step(10);
    EXPECT_LT(glm::distance(ragdoll.body(Bone::Chest)->transform().position(), before), 0.05f);
}

// One way to die: the animation state and heading at the moment of death. The velocity is in world
// axes, so the sideways runner, turned by 90 from +Z to +X, gets (3.5, 0, 0).
struct Death {
    const char* name;
    const char* state;
    float yaw;
    Vec3 velocity;  // what the body keeps of its run
};

TEST_F(RagdollTest, ADeadBodyFallsComesToRestOnTheGroundAndSleeps) {
    const std::vector<Death> deaths = {
        {"standing", "Idle", 0, Vec3(0)},
        {"running forward", "Run", 0, Vec3(0, 0, 3.5f)},
        {"running sideways", "Run", 90, Vec3(3.5f, 0, 0)},
        {"crouching", "Crouch", 200, Vec3(0)},
        {"jumping", "Jump", 30, Vec3(0, 2, 1)},
    };
    std::vector<eng::Humanoid*> bodies;
    for (size_t i = 0; i < deaths.size(); ++i) {
        // The five stand at x = -12, -6, 0, 6 and 12. Even the outermost can slide the permitted 4
        // and still be on the ground, which ends at 20.
        bodies.push_back(
            MakeHumanoid(deaths[i].state, Vec3(-12.0f + 6.0f * static_cast<float>(i), 0, 0), deaths[i].yaw));
        TagBones(*bodies.back()->ragdoll());
    }
    // Gives each animation time to reach a pose of its own, so the bodies don't all fall from the
    // same one.
    world.RunFor(0.4);
    for (size_t i = 0; i < deaths.size(); ++i) {
        eng::Ragdoll& r = *bodies[i]->ragdoll();
        // The bodies must stop being kinematic before they are given a velocity, since a kinematic
        // body goes where it is put. The animator is switched off as well, or it would keep posing
        // bones that physics now moves.
        r.ActivateRagdoll();
        r.SetVelocity(deaths[i].velocity);
        EXPECT_TRUE(r.isRagdoll());
        EXPECT_FALSE(bodies[i]->animator()->enabled());
    }
    const auto allAsleep = [&] {
        return std::all_of(bodies.begin(), bodies.end(), [](eng::Humanoid* h) { return h->ragdoll()->isAsleep(); });
    };
    // Waits for one moment when all five sleep at once, and gives up after 6 seconds.
    EXPECT_TRUE(world.RunUntil(allAsleep, 6.0)) << "awake: " << eng::PhysicsWorld::Active()->awakeBodyCount();
    // A body that jitters may doze off briefly, so they must still be asleep a second later.
    world.RunFor(1.0);
    EXPECT_TRUE(allAsleep()) << "something woke it again";

    for (size_t i = 0; i < deaths.size(); ++i) {
        SCOPED_TRACE(deaths[i].name);
        eng::Ragdoll& r = *bodies[i]->ragdoll();
        const Vec3 start = bodies[i]->transform().position();
        const Vec3 hips = CapsuleCentre(r, Bone::Hips);
        EXPECT_GT(hips.y, 0.05f);
        EXPECT_LT(hips.y, 0.4f) << "lying, not standing";
        // Height is zeroed on both sides, so only the distance slid along the ground counts.
        EXPECT_LT(glm::distance(Vec3(hips.x, 0, hips.z), Vec3(start.x, 0, start.z)), 4.0f) << "slid, not flung";
        for (int b = 0; b < eng::kBoneCount; ++b) {
            const Bone bone = eng::Bones::At(b);
            SCOPED_TRACE(std::string(eng::Bones::Info(bone).name));
            EXPECT_FALSE(r.collider(bone)->isTrigger());
            EXPECT_FALSE(r.body(bone)->isKinematic());
            // Resting contacts may sink in slightly, so up to 0.03 below the surface is accepted.
            EXPECT_GT(r.collider(bone)->bounds().min().y, -0.03f) << "not through the ground";
            EXPECT_LT(glm::distance(CapsuleCentre(r, bone), hips), 1.2f) << "held together";
            // Each bone still hangs at its parent's joint: nothing was torn off.
            if (bone != Bone::Hips) {
                // Bending a joint turns the bone but leaves its local position alone, so any
                // change here means the joint has stretched. The hips are left out because they
                // travel freely with the fall.
                EXPECT_LT(
                    glm::distance(r.collider(bone)->transform().localPosition(), eng::Bones::Info(bone).restPosition),
                    0.05f);
            }
        }
        ExpectTags(r);
    }
}

TEST_F(RagdollTest, AnExplosionPushesADeadBoneAndTheBodyCanBeRaisedAgain) {
    eng::Humanoid* h = MakeHumanoid("Run");
    eng::Ragdoll& ragdoll = *h->ragdoll();
    TagBones(ragdoll);
    world.RunFor(0.3);
    ragdoll.ActivateRagdoll();
    // This body also carries the neck, and the head and upper arms are jointed to it, so a push
    // here drags the rest along.
    eng::Rigidbody& chest = *ragdoll.body(Bone::Chest);
    // A shot from behind, as the game's damage does it: a force for one step.
    chest.AddExplosionForce(20000, chest.worldCenterOfMass() - Vec3(0, 0, 0.3f), 3, 0.1f, eng::ForceMode::Force);
    world.Step(3);
    // The blast is centred 0.3 behind the chest, so the push goes towards +Z.
    EXPECT_GT(chest.velocity().z, 5.0f);
    ASSERT_TRUE(world.RunUntil([&] { return ragdoll.isAsleep(); }, 8.0));
    EXPECT_GT(CapsuleCentre(ragdoll, Bone::Chest).z, 0.5f) << "it went the way it was pushed";
    ExpectTags(ragdoll);

    // The same push on everything from below lifts the whole body.
    const float hipsY = CapsuleCentre(ragdoll, Bone::Hips).y;
    // The body is asleep at this point, so the push has to wake it too. The blast is centred 0.5
    // below the hips, which sends them upwards.
    ragdoll.AddExplosionForceToAll(300, CapsuleCentre(ragdoll, Bone::Hips) - Vec3(0, 0.5f, 0), 5, 0,
                                   eng::ForceMode::Impulse);
    world.Step(10);
    EXPECT_GT(CapsuleCentre(ragdoll, Bone::Hips).y, hipsY + 0.2f);

    // Back to life: kinematic triggers in the animator's hands, bones in their layout.
    ragdoll.ActivateRagdoll(false);
    EXPECT_FALSE(ragdoll.isRagdoll());
    EXPECT_TRUE(h->animator()->enabled());
    // Lets the animator pose the bones again before their layout is checked.
    world.Step(3);
    for (int b = 1; b < eng::kBoneCount; ++b) {
        const Bone bone = eng::Bones::At(b);
        EXPECT_TRUE(ragdoll.collider(bone)->isTrigger());
        EXPECT_TRUE(ragdoll.body(bone)->isKinematic());
        // Much tighter than the 0.05 allowed for a fallen body: once physics lets go, whatever
        // stretch the joints had must be gone.
        EXPECT_LT(
            glm::distance(ragdoll.collider(bone)->transform().localPosition(), eng::Bones::Info(bone).restPosition),
            1e-4f);
    }
    ExpectTags(ragdoll);
}

}  // namespace
}  // namespace vorn::test
