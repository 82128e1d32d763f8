#pragma once
// A fresh world with one object to tween, and a journal for callback order.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtx/io.hpp>  // prints vectors in failure messages
#include <string>
#include <utility>
#include <vector>

namespace vorn::test {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = TestWorld::kFrame;

    void Note(std::string what) { journal.push_back(std::move(what)); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Frames stepped until the tween is no longer active; `limit` + 1 when it never ends.
    int FramesUntilDone(const eng::TweenHandle& tween, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            if (!tween.IsActive()) return frame;
        }
        return limit + 1;
    }

    TestWorld world;
    eng::GameObject* coin = eng::GameObject::Create("Coin");
    eng::Transform& t = coin->transform();
    std::vector<std::string> journal;
};

inline void ExpectNear(const eng::Vec3& actual, const eng::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LE(glm::distance(actual, expected), tolerance) << actual << " vs " << expected;
}

}  // namespace vorn::test
