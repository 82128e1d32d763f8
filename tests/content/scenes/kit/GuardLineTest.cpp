// The guards' line: where its slots lie, how two facing lines share a count of guards, and that the guards stand
// in their slots facing the line's way.
#include "content/scenes/kit/GuardLine.h"

#include "content/prefabs/GuardPrefab.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/characters/VornSoldier.h"
#include "tests/content/scenes/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace vorn::test {
namespace {

using eng::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << "," << a.y << "," << a.z;
}

TEST(GuardLine, SlotsSpreadEvenlyWithNoneOnAnEnd) {
    struct Case {
        int slots;
        std::vector<float> along;  // of the way from `from` to `to`
    };
    const Case cases[] = {
        {1, {0.5f}},
        {2, {0.25f, 0.75f}},
        {4, {0.125f, 0.375f, 0.625f, 0.875f}},
    };
    const Vec3 from(-15, 0, -26), to(-15, 0, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        const GuardLine line(from, to, {1, 0, 0}, c.slots);
        ASSERT_EQ(line.slots(), c.slots);
        for (int i = 0; i < c.slots; ++i)
            ExpectNear(line.Slot(i), from + c.along[static_cast<size_t>(i)] * (to - from));
    }
    EXPECT_EQ(GuardLine(from, to, {1, 0, 0}, 0).slots(), 1);  // a line always has a slot
}

TEST(GuardLine, FacesItsDirection) {
    const struct {
        Vec3 facing;
        float yaw;
    } cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, 270}, {{0, 0, -1}, 180}};
    for (const auto& c : cases) {
        const GuardLine line(Vec3(0), {10, 0, 0}, c.facing, 3);
        EXPECT_NEAR(eng::Rotation::Angle(line.Facing(), eng::Rotation::Euler(0, c.yaw, 0)), 0, 1e-2f) << c.yaw;
    }
}

// Two lines either side of a field, as the red-light field stands its guards: guard 2k goes to slot k of the
// first line, 2k + 1 to slot k of the second, and an odd count leaves the second line's last slot empty.
TEST(GuardLine, FacingLinesTakeGuardsInTurn) {
    for (const int count : {4, 3, 1}) {
        SCOPED_TRACE(count);
        KitWorld kit;
        const int slots = (count + 1) / 2;
        const GuardLine left({-15, 0, -26}, {-15, 0, 14}, {1, 0, 0}, slots);
        const GuardLine right({15, 0, -26}, {15, 0, 14}, {-1, 0, 0}, slots);
        std::vector<VornSoldier*> guards;
        kit.Build([&](eng::Scene&) { guards = GuardLine::FillFacing(left, right, count); });
        ASSERT_EQ(static_cast<int>(guards.size()), count);
        for (int i = 0; i < count; ++i) {
            const GuardLine& line = i % 2 == 0 ? left : right;
            ExpectNear(guards[static_cast<size_t>(i)]->transform().position(), line.Slot(i / 2));
            // Facing across the field, toward the other line.
            const Vec3 forward = guards[static_cast<size_t>(i)]->transform().forward();
            EXPECT_NEAR(forward.x, i % 2 == 0 ? 1 : -1, 1e-4f);
        }
    }
}

TEST(GuardLine, FillPutsTheNamedGuardInEverySlot) {
    KitWorld kit;
    const GuardLine line({-6, 0, 30}, {6, 0, 30}, {0, 0, -1}, 3);
    std::vector<VornSoldier*> guards;
    kit.Build([&](eng::Scene&) { guards = line.Fill(nullptr, GuardPrefab::kSquareName); });
    ASSERT_EQ(guards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(guards[static_cast<size_t>(i)]->transform().position(), line.Slot(i));
        const auto* mesh = guards[static_cast<size_t>(i)]->GetComponentInChildren<eng::CharacterMesh>(true);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->look().symbol, eng::MaskShape::Square);
    }
}

TEST(GuardLine, AMissingPrefabPlacesNobodyAndSaysWhich) {
    KitWorld kit;
    eng::Log::BeginCapture();
    const std::vector<VornSoldier*> guards = GuardLine(Vec3(0), {4, 0, 0}, {0, 0, 1}, 2).Fill(nullptr, "NoSuchGuard");
    EXPECT_TRUE(eng::Log::CapturedContains("NoSuchGuard", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_TRUE(guards.empty());
}

}  // namespace
}  // namespace vorn::test
