// Transform hierarchy maths and handles.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Non-fatal checks, so one call reports each axis that is off; the tolerance absorbs float
// rounding from chained transforms.
void ExpectNear(const eng::Vec3& a, const eng::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    vorn::test::TestWorld world;
    eng::Transform& parent = eng::GameObject::Create("Parent")->transform();
    eng::Transform& child = eng::GameObject::Create("Child", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(eng::Rotation::Euler(0, 90, 0));  // yaw right: +Z becomes +X
    parent.SetLocalScale({2, 2, 2});
    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (10,
    // 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
}

// Marking may stop at a dirty node only if everything below that node is dirty too. Reading mid
// cleans root and mid but leaves leaf dirty, so the last move of root has to reach leaf through
// nodes that are clean again.
TEST(Transform, RepeatedMovesWithoutReadsStillReachDeepChildren) {
    vorn::test::TestWorld world;
    eng::Transform& root = eng::GameObject::Create("Root")->transform();
    eng::Transform& mid = eng::GameObject::Create("Mid", &root)->transform();
    eng::Transform& leaf = eng::GameObject::Create("Leaf", &mid)->transform();
    leaf.SetLocalPosition({0, 1, 0});
    ExpectNear(leaf.position(), {0, 1, 0});
    const uint32_t seen = leaf.version();
    mid.SetLocalPosition({1, 0, 0});   // marks the subtree dirty
    root.SetLocalPosition({0, 0, 5});  // meets dirty nodes and stops early
    ExpectNear(mid.position(), {1, 0, 5});  // cleans root and mid only
    root.SetLocalPosition({0, 0, 7});       // leaf is still dirty from before
    // Asking for the version must notice the pending change, though nothing has read leaf's
    // position since.
    EXPECT_NE(leaf.version(), seen);
    ExpectNear(leaf.position(), {1, 1, 7});
}

TEST(Transform, ReparentingKeepsTheWorldPoseByDefault) {
    vorn::test::TestWorld world;
    eng::Transform& a = eng::GameObject::Create("A")->transform();
    eng::Transform& b = eng::GameObject::Create("B")->transform();
    a.SetPosition({1, 2, 3});
    a.SetRotation(eng::Rotation::Euler(10, 20, 30));
    b.SetPosition({-5, 0, 4});
    b.SetRotation(eng::Rotation::Euler(0, -45, 0));
    a.SetParent(&b);
    ExpectNear(a.position(), {1, 2, 3});
    EXPECT_TRUE(eng::Rotation::Equal(a.rotation(), eng::Rotation::Euler(10, 20, 30)));
    // With false the local values stay and the world pose may jump: a's local pose was relative to
    // b and now counts from the world origin.
    a.SetParent(nullptr, false);
    EXPECT_FALSE(eng::Vector::Equal(a.position(), eng::Vec3(1, 2, 3)));
    // A parent cannot become its own descendant's child.
    a.SetParent(&b);
    // b is a's parent at this point, so the call is refused and b stays without a parent.
    b.SetParent(&a);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, DestroyedObjectsReadNullThroughRefs) {
    vorn::test::TestWorld world;
    eng::GameObject* go = eng::GameObject::Create("Doomed");
    eng::Ref<eng::GameObject> ref(go);
    eng::Ref<eng::Transform> refT(&go->transform());
    const size_t live = eng::Object::LiveCount();
    eng::Destroy(go);
    // The refs turn null at once, before the next Step. The live count drops by two because the
    // object takes its Transform with it.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(refT);
    EXPECT_EQ(eng::Object::LiveCount(), live - 2);
    world.Step();
    // A new object may reuse the slot; the old handle must still read null.
    eng::GameObject* other = eng::GameObject::Create("Other");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(other));
}

}  // namespace
