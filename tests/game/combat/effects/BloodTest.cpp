// The blood pool: invisible at activation, then after a delay it spreads evenly and darkens for a short while and
// stays; activating it again starts over from nothing.
#include "content/prefabs/EffectPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/effects/Blood.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using eng::Vec3;

namespace vorn::test {
namespace {

class BloodTest : public testing::TestWithParam<uint32_t> {
protected:
    BloodTest() : world(GetParam()) {
        EffectPrefabs::Register();
        go = eng::Instantiate(EffectPrefabs::kBloodPoolName);
        blood = go->GetComponent<Blood>();
        image = go->GetComponent<eng::MeshRenderer>();
    }

    Vec3 Scale() const { return go->transform().localScale(); }

    // Runs until the growth has started (its timer drawn).
    bool WaitForGrowth() {
        return world.RunUntil([&] { return blood->timer > 0; }, Blood::kMaxDelay + 0.1);
    }

    TestWorld world;
    eng::GameObject* go = nullptr;
    Blood* blood = nullptr;
    eng::MeshRenderer* image = nullptr;
};

TEST_P(BloodTest, GrowsEvenlyTowardARandomSizeAndDarkensThenStays) {
    EXPECT_EQ(Scale(), Vec3(0.0f));
    ASSERT_TRUE(WaitForGrowth());
    EXPECT_LE(blood->timer, 2.0f);
    EXPECT_GE(blood->timer, 0.5f - 0.1f);
    EXPECT_GE(blood->lerpMag, 0.5f);
    EXPECT_LE(blood->lerpMag, 1.5f);
    EXPECT_FLOAT_EQ(blood->aimColor.a, Blood::kFinalAlpha);
    EXPECT_GE(blood->aimScale.x, 1.0f);
    EXPECT_LE(blood->aimScale.x, 4.0f);
    EXPECT_EQ(blood->aimScale.x, blood->aimScale.y);
    EXPECT_EQ(blood->aimScale.x, blood->aimScale.z);

    float lastAlpha = image->material.color.a;
    float lastScale = Scale().x;
    EXPECT_LE(lastAlpha, 0.6f + 0.01f);
    while (blood->timer > 0) {
        world.Step();
        const Vec3 s = Scale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        EXPECT_GE(s.x, lastScale);
        EXPECT_LE(s.x, blood->aimScale.x);
        EXPECT_GE(image->material.color.a, lastAlpha);
        EXPECT_LE(image->material.color.a, Blood::kFinalAlpha);
        // The colour keeps its hue; only the alpha moves.
        EXPECT_FLOAT_EQ(image->material.color.r, blood->aimColor.r);
        lastScale = s.x;
        lastAlpha = image->material.color.a;
    }
    EXPECT_GT(lastScale, 0.0f);

    // Once the timer ran out the pool keeps its size and colour.
    world.RunFor(1.0);
    EXPECT_EQ(Scale().x, lastScale);
    EXPECT_EQ(image->material.color.a, lastAlpha);
}

TEST_P(BloodTest, ActivatedAgainRestartsFromZeroScale) {
    ASSERT_TRUE(WaitForGrowth());
    world.RunFor(0.5);
    ASSERT_GT(Scale().x, 0.0f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Scale(), Vec3(0.0f));
    // The old run is gone with the deactivation: only a new delay, then a new growth, changes the scale.
    ASSERT_TRUE(WaitForGrowth());
    world.RunFor(0.5);
    EXPECT_GT(Scale().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BloodTest, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace vorn::test
