// The shared generator: inclusive ranges and reproducible seeds.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Draws many values from the shared generator after setting a fixed seed, and checks their bounds,
// the shape of the vector results and repeatability. Each test seeds first, so its draws do not
// depend on the tests that ran before it.
TEST(Random, IntRangesIncludeBothEnds) {
    eng::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(eng::Random::Int(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(eng::Random::Int(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = eng::Random::Int(3, -3);  // reversed bounds still give the range
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
}

TEST(Random, FloatsStayInsideTheClosedRangeAndShapes) {
    eng::Random::Seed(11);
    for (int i = 0; i < 5000; ++i) {
        const float f = eng::Random::Float(0.1f, 1.0f);
        EXPECT_GE(f, 0.1f);
        EXPECT_LE(f, 1.0f);
        const eng::Vec3 s = eng::Random::InsideUnitSphere();
        // The small margin absorbs float rounding for points close to the surface.
        EXPECT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f + 1e-6f);
        const eng::Vec2 d = eng::Random::InsideUnitCircle();
        EXPECT_LE(d.x * d.x + d.y * d.y, 1.0f + 1e-6f);
        const eng::Vec3 o = eng::Random::OnUnitSphere();
        EXPECT_NEAR(o.x * o.x + o.y * o.y + o.z * o.z, 1.0f, 1e-4f);
    }
}

TEST(Random, TheSameSeedGivesTheSameRun) {
    auto draw = [] {
        std::vector<float> v;
        // Mixes float and integer draws, so the seed has to fix both kinds for two runs to match
        // exactly.
        for (int i = 0; i < 50; ++i) v.push_back(eng::Random::Float(-10, 10) + eng::Random::Int(0, 100));
        return v;
    };
    eng::Random::Seed(42);
    const auto first = draw();
    eng::Random::Seed(42);
    EXPECT_EQ(first, draw());
    eng::Random::Seed(43);
    EXPECT_NE(first, draw());
}

}  // namespace
