// The cookie-carving room as the game builds it: one cookie of its own shape to each map variant, the variant in
// play chosen by the completion count, pieces (four to eight) each with its row of sensors on the shape's edge,
// the centre's sensors well inside the shape, the needle starting clear of them all, and the needle hand that
// shakes with its dust on every touch. A piece that breaks off falls off the tin under physics.
#include "tests/game/levels/cookiegamer/CookieGamerRun.h"

#include "content/prefabs/CookieOutline.h"
#include "content/scenes/cookiegamer/CookieGamerLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Tags.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

namespace vorn::test {
namespace {

// In the cookie's own plane, from its middle.
eng::Vec2 OnCookie(const eng::Vec3& world) {
    const eng::Vec3 d = world - CookieGamerLayout::kCookie;
    return {d.x, d.z};
}

float NeedleRadius(const CookieGamerRun& run) {
    return run.hand->GetComponentInChildren<eng::SphereCollider>(true)->radius();
}

class EveryVariant : public testing::TestWithParam<int> {};

TEST_P(EveryVariant, PiecesCarryTheirEdgeSensorsAndTheCentreKeepsClearOfThem) {
    CookieGamerRun run({.seed = 3, .mapVariant = GetParam(), .remote = {}});
    ASSERT_NE(run.cookie(), nullptr);
    const CookieOutline outline = CookieOutline::Of(CookieGamerRoom::ShapeOf(GetParam()));
    EXPECT_GE(run.pieceCount(), CookieOutline::kMinPieces);
    EXPECT_LE(run.pieceCount(), CookieOutline::kMaxPieces);
    const float needle = NeedleRadius(run);
    std::vector<eng::Vec2> all;
    for (int i = 0; i < run.pieceCount(); ++i) {
        ASSERT_NE(run.piece(i)->rb, nullptr);
        EXPECT_TRUE(run.piece(i)->rb->isKinematic()) << "piece " << i << " holds until it breaks";
        const std::vector<DetectCookieCollision*> points = run.PointsOf(i);
        EXPECT_GT(static_cast<int>(points.size()), CookiePiece::kNodesToBreak) << "piece " << i << " can break";
        for (const DetectCookieCollision* p : points) {
            EXPECT_EQ(p->parentCookiePiece.get(), run.piece(i));
            EXPECT_LT(outline.DistanceToOutline(OnCookie(p->transform().position())), 1e-4f) << "on the edge";
            EXPECT_GT(glm::distance(OnCookie(p->transform().position()), OnCookie(run.handStart())), 0.01f + needle)
                << "the needle starts clear of piece " << i;
            all.push_back(OnCookie(p->transform().position()));
        }
    }
    // The needle on one point reaches no other: each touch counts one point.
    const float reach = needle + run.PointsOf(0).front()->GetComponent<eng::SphereCollider>()->radius();
    for (size_t a = 0; a < all.size(); ++a) {
        for (size_t b = a + 1; b < all.size(); ++b) EXPECT_GT(glm::distance(all[a], all[b]), reach) << a << ", " << b;
    }
    ASSERT_FALSE(run.centre()->detectMiddleCookieCollisions.empty());
    for (const auto& ref : run.centre()->detectMiddleCookieCollisions) {
        const auto* sphere = ref->GetComponent<eng::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        const eng::Vec2 at = OnCookie(ref->transform().position());
        // Tracing the edge never reaches it; resting off the cookie never does either.
        EXPECT_GT(outline.DistanceToOutline(at), sphere->radius() + needle + 0.01f);
        EXPECT_GT(glm::distance(at, OnCookie(run.handStart())), sphere->radius() + needle);
        EXPECT_LT(glm::length(at), outline.RadiusAt(glm::degrees(std::atan2(at.y, at.x)))) << "inside the shape";
    }
    EXPECT_FALSE(run.centre()->centerCookies.empty());
    // Every part has a solid to fall and land with.
    for (int i = 0; i < run.pieceCount(); ++i) {
        EXPECT_FALSE(run.piece(i)->rb->gameObject().GetComponentsInChildren<eng::BoxCollider>().empty()) << i;
    }
    for (const auto& fragment : run.centre()->centerCookies) {
        EXPECT_FALSE(fragment->gameObject().GetComponentsInChildren<eng::BoxCollider>().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(CookieGamerScene, EveryVariant, testing::Range(0, CookieGamerRoom::kMapVariants),
                         [](const auto& info) {
                             return std::string(CookieOutline::NameOf(CookieGamerRoom::ShapeOf(info.param)));
                         });

}  // namespace
}  // namespace vorn::test
