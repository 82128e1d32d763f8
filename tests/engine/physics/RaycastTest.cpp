// Ray casts: what a ray through the crosshair hits, and what it never hits.
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using eng::GameObject;
using eng::LayerMask;
using eng::Physics;
using eng::Vec3;

namespace vorn::test {
namespace {

// A target box 10 m ahead of the origin, its front face at z = 9.5.
struct Field {
    // Null until the test loop makes the box, which happens before arrange runs.
    GameObject* target = nullptr;
    GameObject* obstacle = nullptr;  // created only by the cases that want one
};

// One row of the table: arrange changes a fresh scene that holds just the target, then a single
// ray is cast with the given distance and mask.
struct RayCase {
    const char* name;
    std::function<void(Field&)> arrange;
    float maxDistance;
    uint32_t mask;
    const char* expected;  // name of the object hit, or null for a miss
};

// These are layer indices, not masks, so the cases shift them: 1u << kAgent selects the layer and
// ~(1u << kAgent) leaves it out. They are set at namespace scope, outside the life of any
// TestWorld.
const int kAgent = LayerMask::NameToLayer("Agent");
const int kObstacle = LayerMask::NameToLayer("Obstacle");

// Its front face is at z = 4.9, well before the target's 9.5, and it is wide enough to cover the
// ray along the z axis.
void AddObstacle(Field& f) { f.obstacle = MakeBox("Obstacle", Vec3(0, 0, 5), Vec3(2, 2, 0.2f)); }

TEST(Raycast, HitsAndMissesAlongTheCrosshair) {
    // The rays start at the origin, so the target's face is 9.5 m away: a limit of 9.0 ends short
    // of it and 9.6 just reaches it. The ignore layer must win over the mask, even when the mask
    // names that layer and nothing else.
    const std::vector<RayCase> cases = {
        {"plain hit", [](Field&) {}, 300, LayerMask::kEverything, "Target"},
        {"mask has the target's layer", [](Field& f) { f.target->SetLayer(kAgent); }, 300, 1u << kAgent, "Target"},
        {"mask lacks the target's layer", [](Field& f) { f.target->SetLayer(kAgent); }, 300, ~(1u << kAgent), nullptr},
        {"ignore layer with everything in the mask", [](Field& f) { f.target->SetLayer(LayerMask::kIgnoreRaycast); },
         300, LayerMask::kEverything, nullptr},
        {"ignore layer named in the mask", [](Field& f) { f.target->SetLayer(LayerMask::kIgnoreRaycast); }, 300,
         1u << LayerMask::kIgnoreRaycast, nullptr},
        {"a trigger is hit", [](Field& f) { f.target->GetComponent<eng::Collider>()->SetTrigger(true); }, 300,
         LayerMask::kEverything, "Target"},
        {"obstacle in front of the target", AddObstacle, 300, LayerMask::kEverything, "Obstacle"},
        {"obstacle on a layer the mask leaves out",
         [](Field& f) {
             AddObstacle(f);
             // With the obstacle's layer masked out, the ray has to pass through it and report the
             // target behind, not end in a miss.
             f.obstacle->SetLayer(kObstacle);
         },
         300, ~(1u << kObstacle), "Target"},
        {"max distance too short", [](Field&) {}, 9.0f, LayerMask::kEverything, nullptr},
        {"max distance just long enough", [](Field&) {}, 9.6f, LayerMask::kEverything, "Target"},
        {"disabled collider", [](Field& f) { f.target->GetComponent<eng::Collider>()->SetEnabled(false); }, 300,
         LayerMask::kEverything, nullptr},
        {"inactive object", [](Field& f) { f.target->SetActive(false); }, 300, LayerMask::kEverything, nullptr},
        {"re-enabled collider",
         [](Field& f) {
             auto* c = f.target->GetComponent<eng::Collider>();
             c->SetEnabled(false);
             // Switching the collider back on must make it visible to rays again with no step in
             // between.
             c->SetEnabled(true);
         },
         300, LayerMask::kEverything, "Target"},
        {"kinematic body moved aside by its transform",
         [](Field& f) {
             AddBody(f.target, true);
             // This first ray makes the physics side take in the old pose, so the move below is a
             // real change and not just the starting place. No step follows, so the next ray must
             // itself notice the new transform. The moved box spans x from 4.5 to 5.5, clear of
             // the ray at x = 0.
             ASSERT_TRUE(Physics::Raycast(eng::Ray(Vec3(0), Vec3(0, 0, 1))));  // built where it stood
             f.target->transform().SetPosition(Vec3(5, 0, 10));
         },
         300, LayerMask::kEverything, nullptr},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the objects and layers of one row out of the next.
        TestWorld world;
        Field field;
        field.target = MakeBox("Target", Vec3(0, 0, 10), Vec3(1, 1, 1));
        c.arrange(field);
        eng::RaycastHit hit;
        const bool found = Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit, c.maxDistance, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found);
            // A miss must also leave no collider in the result, so callers can test either one.
            EXPECT_EQ(hit.collider, nullptr);
        } else {
            // Fatal, because the next line reads through hit.collider; a failure here also skips
            // the remaining cases.
            ASSERT_TRUE(found);
            EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        }
    }
}

TEST(Raycast, ReportsPointNormalDistanceAndTheBoneColliderOfABody) {
    TestWorld world;
    // A body with two child colliders, as a ragdoll bone with a head on it.
    GameObject* bone = GameObject::Create("Bone");
    bone->transform().SetPosition(Vec3(0, 1, 10));
    // The body sits on the parent, which has no collider itself; the two child boxes supply its
    // shapes.
    eng::Rigidbody* rb = AddBody(bone, true);
    GameObject* head = MakeBox("Head", Vec3(0, 2, 10), Vec3(1, 1, 1), &bone->transform());
    head->SetTag("Head");
    GameObject* body = MakeBox("Body", Vec3(0, 0.5f, 10), Vec3(1, 1, 1), &bone->transform());
    body->SetTag("DamageCollider");

    const struct {
        float height;
        const char* tag;
    } aims[] = {{2.0f, "Head"}, {0.5f, "DamageCollider"}};
    // Head covers heights 1.5 to 2.5 and Body covers 0 to 1, so each ray goes through the middle
    // of one box and misses the other.
    for (const auto& aim : aims) {
        SCOPED_TRACE(aim.tag);
        eng::RaycastHit hit;
        // The direction has length 2 on purpose of the check below: the distance must still come
        // out as 9.5 metres, not 4.75 multiples of the direction.
        ASSERT_TRUE(Physics::Raycast(eng::Ray(Vec3(0, aim.height, 0), Vec3(0, 0, 2)), hit, 300));
        EXPECT_EQ(hit.collider->tag(), aim.tag);
        // The hit names the child's collider but the parent's body, so the tag tells which part
        // was struck while a push can go to the whole.
        EXPECT_EQ(hit.rigidbody, rb);
        EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
        EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
        EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
        EXPECT_NEAR(hit.point.y, aim.height, 0.01f);
        // The normal points out of the struck face, back towards the start of the ray.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST(Raycast, AllHitsComeNearestFirst) {
    TestWorld world;
    // Made out of distance order, so the expected list can't come from creation order. Near is a
    // trigger and still counts, Hidden is in the path but on the ignored layer, and Aside begins
    // at x = 2.5, beside the ray.
    MakeBox("Far", Vec3(0, 0, 20), Vec3(1, 1, 1));
    MakeBox("Near", Vec3(0, 0, 5), Vec3(1, 1, 1))->GetComponent<eng::Collider>()->SetTrigger(true);
    MakeBall("Middle", Vec3(0, 0, 12), 0.5f);
    MakeBox("Hidden", Vec3(0, 0, 8), Vec3(1, 1, 1))->SetLayer(LayerMask::kIgnoreRaycast);
    MakeBox("Aside", Vec3(3, 0, 8), Vec3(1, 1, 1));

    const auto hits = Physics::RaycastAll(eng::Ray(Vec3(0, 0, 0), Vec3(0, 0, 1)), 300);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));
    // Checked fatally, since hits[1] is read next.
    ASSERT_EQ(hits.size(), 3u);
    // Middle is a ball of radius 0.5 centred at z = 12, so the ray meets it at 12 - 0.5 = 11.5.
    EXPECT_NEAR(hits[1].distance, 11.5f, 0.01f);
}

TEST(Raycast, MissesWithoutAPhysicsWorldOrAfterTheSceneIsGone) {
    TestWorld world;
    // Nothing has been made yet, so the query must cope with an empty scene and report a miss.
    EXPECT_FALSE(Physics::Raycast(eng::Ray(Vec3(0), Vec3(0, 0, 1))));
    GameObject* target = MakeBox("Target", Vec3(0, 0, 10), Vec3(1, 1, 1));
    EXPECT_TRUE(Physics::Raycast(eng::Ray(Vec3(0), Vec3(0, 0, 1))));
    eng::Destroy(target);
    // Cast before any step: a destroyed object must stop being hit at once, and the step below
    // must not bring it back.
    EXPECT_FALSE(Physics::Raycast(eng::Ray(Vec3(0), Vec3(0, 0, 1))));
    world.Step();
    EXPECT_FALSE(Physics::Raycast(eng::Ray(Vec3(0), Vec3(0, 0, 1))));
}

}  // namespace
}  // namespace vorn::test
