// The part of the screen the sky pass draws: exactly where view rays point up, so the horizon-coloured clear shows
// only where the sky would have been that colour anyway.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/SkyArea.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::SkyArea;
using eng::Vec2;

class SkyAreaTest : public ::testing::Test {
protected:
    SkyAreaTest() {
        eng::Screen::SetSize(540, 960);
        camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    }

    eng::Mat4 InverseViewProjection(float pitchDown, float roll = 0) {
        camera->transform().SetPosition({0, 5, 0});
        camera->transform().SetRotation(eng::Rotation::Euler({pitchDown, 0, roll}));
        return glm::inverse(camera->projectionMatrix() * camera->worldToCameraMatrix());
    }

    static bool Inside(const std::vector<Vec2>& polygon, const Vec2& p) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f) return false;
        }
        return !polygon.empty();
    }

    vorn::test::TestWorld world;
    eng::Camera* camera = nullptr;
};

TEST_F(SkyAreaTest, TheAreaHoldsEveryPointWhoseRayRisesAndNoneThatFalls) {
    struct Case {
        const char* name;
        float pitchDown, roll;
    };
    const std::vector<Case> cases = {
        {"level", 0, 0}, {"looking down a little", 12, 0}, {"looking up", -20, 0},
        {"rolled", 5, 25}, {"looking down steeply", 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Mat4 inverse = InverseViewProjection(c.pitchDown, c.roll);
        const std::vector<Vec2> area = SkyArea::AboveHorizon(inverse);
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const Vec2 p(-1 + 0.1f * static_cast<float>(i), -1 + 0.1f * static_cast<float>(j));
                // The ray runs near to far, so its height is to be read against the far plane's distance.
                const float h = SkyArea::RayHeight(inverse, p) / camera->farClipPlane;
                if (std::abs(h) < 1e-3f) continue;  // on the horizon either answer is right
                EXPECT_EQ(Inside(area, p), h > 0) << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(SkyAreaTest, LevelViewKeepsTheUpperHalfAndSteepViewsNone) {
    const std::vector<Vec2> level = SkyArea::AboveHorizon(InverseViewProjection(0));
    ASSERT_EQ(level.size(), 4u);
    for (const Vec2& p : level) EXPECT_GT(p.y, -1e-4f);
    EXPECT_TRUE(SkyArea::AboveHorizon(InverseViewProjection(80)).empty());
    EXPECT_EQ(SkyArea::AboveHorizon(InverseViewProjection(-80)).size(), 4u);  // all sky: the whole viewport
}

}  // namespace
