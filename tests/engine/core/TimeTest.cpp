// The physics-step accumulator: how many fixed steps each frame owes.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct StepCase {
    float delta;
    float scale;
    std::vector<int> steps;  // per frame
};

// Time left over after the whole steps carries into the next frame. With a step of 0.02 s, frames
// of 1/60 s build up 0.0167 (no step), 0.0333 (one, 0.0133 left), 0.03 (one, 0.01 left) and so on;
// the sixth uses up the remainder, so the seventh owes none again.
TEST(Time, StepsPerFrameFollowDeltaAndScale) {
    const std::vector<StepCase> cases = {
        {1.0f / 60, 1.0f, {0, 1, 1, 1, 1, 1, 0, 1}},
        {0.02f, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0.05f, 1.0f, {2, 3, 2, 3, 2, 3, 2, 3}},
        {1.0f, 1.0f, {16, 17, 17, 16, 17, 17, 16, 17}},  // capped at 1/3 s
        {1.0f / 60, 0.5f, {0, 0, 1, 0, 1, 0, 0, 1}},
        {1.0f / 60, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1.0f / 30, 2.0f, {3, 3, 4, 3, 3, 4, 3, 3}},
        {0.0f, 1.0f, {0, 0, 0}},
        {-1.0f, 1.0f, {0, 0}},  // a clock going backwards adds nothing
    };
    for (const StepCase& c : cases) {
        // Time is static, so a remainder from the previous case would shift this one's pattern.
        eng::Time::Reset();
        eng::Time::SetTimeScale(c.scale);
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) got.push_back(eng::Time::BeginFrame(c.delta));
        EXPECT_EQ(got, c.steps) << "delta " << c.delta << " scale " << c.scale;
    }
    eng::Time::Reset();
}

TEST(Time, ScaledAndUnscaledClocks) {
    eng::Time::Reset();
    eng::Time::SetTimeScale(0.25f);
    eng::Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(eng::Time::time(), 0.025, 1e-9);
    EXPECT_NEAR(eng::Time::unscaledTime(), 0.1, 1e-7);
    EXPECT_EQ(eng::Time::frameCount(), 1);
    // A negative scale is stored as 0: scaled time can stop but not run backwards.
    eng::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    eng::Time::Reset();
}

// Counts its fixed steps and keeps the deltaTime read in the latest one, to show what a component
// sees inside a step.
class FixedCounter : public eng::Component {
public:
    int fixedCalls = 0;
    float deltaSeen = 0;

protected:
    void FixedUpdate() override {
        ++fixedCalls;
        deltaSeen = eng::Time::deltaTime();
    }
};

TEST(Time, FixedUpdateRunsOncePerStepWithTheStepAsDelta) {
    vorn::test::TestWorld world;
    auto* counter = eng::GameObject::Create("Counter")->AddComponent<FixedCounter>();
    // The first 0.05 s owes two steps and leaves 0.01 s over, so the second owes three: five calls
    // in all.
    world.world().Frame(0.05f);
    world.world().Frame(0.05f);
    EXPECT_EQ(counter->fixedCalls, 5);
    EXPECT_FLOAT_EQ(counter->deltaSeen, eng::Time::kFixedDeltaTime);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);  // outside the step, the frame's delta
}

}  // namespace
