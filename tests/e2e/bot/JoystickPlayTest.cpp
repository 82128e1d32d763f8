// The bot's thumb on the joystick, on its own: the pilot's press, drags and release through the real pointer
// system, and the red-light runner's reading of the light bar (when to hold the stick and when to let go).
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/RedLightRunner.h"
#include "content/prefabs/AllPrefabs.h"
#include "content/prefabs/ScopePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

using app::JoystickPilot;
using app::RedLightRunner;
using eng::Vec2;

class Pilot : public testing::Test {
protected:
    Pilot() {
        eng::Screen::SetSize(540, 960);
        AllPrefabs::Register();
        joystick = eng::Instantiate(ScopePrefabs::kJoystickName)->GetComponent<EasyJoystick>();
        joystick->onPointerDown.Add([this](Vec2 p) { downs.push_back(p); });
        joystick->onPointerUp.Add([this](Vec2) { ++ups; });
        joystick->onDeltaJoystick.Add([this](Vec2 d) { deltas.push_back(d); });
        world.Step();  // the radius is measured when it starts
    }
    // One frame: the pilot's look, then the frame that reads its event.
    bool Fly(const JoystickPilot::Wish& wish) {
        const bool pushed = pilot.Fly(*joystick, wish, [](eng::PointerEvent::Type type, Vec2 at) {
            eng::Input::PushPointer({type, 0, at, 0});
        });
        world.Step();
        return pushed;
    }

    TestWorld world;
    EasyJoystick* joystick = nullptr;
    JoystickPilot pilot;
    std::vector<Vec2> downs, deltas;
    int ups = 0;
};

TEST_F(Pilot, PressesWhereTheThumbRestsDragsToTheWishAndLifts) {
    EXPECT_FALSE(Fly({})) << "nothing wanted, nothing pushed";
    EXPECT_TRUE(Fly({true, {0, 0.9f}}));
    ASSERT_EQ(downs.size(), 1u);
    const Vec2 thumb = downs.front();
    EXPECT_NEAR(thumb.x, 0.5f * 540, 1);
    EXPECT_NEAR(thumb.y, 0.2f * 960, 1);
    EXPECT_TRUE(joystick->joystickRect->gameObject().activeSelf()) << "drawn where the thumb rests";
    const struct {
        Vec2 stick, reported;
    } steps[] = {
        {{0, 0.9f}, {0, 0.9f}}, {{0.6f, 0.8f}, {0.6f, 0.8f}}, {{3, 0}, {1, 0}},  // held at the rim
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.stick.x) + ", " + std::to_string(s.stick.y));
        Fly({true, s.stick});
        EXPECT_FALSE(Fly({true, s.stick})) << "the finger is there already";
        ASSERT_FALSE(deltas.empty());
        EXPECT_LT(glm::distance(deltas.back(), s.reported), 1e-3f);
    }
    EXPECT_EQ(downs.size(), 1u) << "one press for the whole run";
    EXPECT_TRUE(Fly({}));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(eng::EventSystem::IsPressed());
    EXPECT_FALSE(Fly({}));
    EXPECT_TRUE(Fly({true, {0, 1}}));
    EXPECT_EQ(downs.size(), 2u) << "a new press for the next run";
}

// The bar as the runner sees it, a stretch at a time, one look a frame.
struct Stretch {
    double seconds;
    bool shown;
    float from, to;           // the fill over the stretch
    bool timeStands = false;  // an advert: game time does not move
};

struct RunnerCase {
    const char* name;
    std::vector<Stretch> bar;
    bool innocent;
    // The game times the runner held the stick from and until, one pair per run.
    std::vector<std::pair<double, double>> holds;
};

std::vector<std::pair<double, double>> Holds(const RunnerCase& c) {
    RedLightRunner runner;
    std::vector<std::pair<double, double>> holds;
    double now = 0;
    bool held = false;
    for (const Stretch& s : c.bar) {
        const int frames = static_cast<int>(s.seconds / TestWorld::kFrame + 0.5);
        for (int i = 1; i <= frames; ++i) {
            if (!s.timeStands) now += TestWorld::kFrame;
            runner.Observe(s.shown, s.from + (s.to - s.from) * static_cast<float>(i) / static_cast<float>(frames), now);
            const bool hold = runner.Hold(c.innocent);
            if (hold && !held) holds.push_back({now, now});
            if (hold) holds.back().second = now;
            held = hold;
        }
    }
    return holds;
}

TEST(RedLightRunner, HoldsFromTheStartOfGreenAndLetsGoAMarginBeforeRed) {
    const double f = TestWorld::kFrame;
    const std::vector<RunnerCase> cases = {
        {"one green of 4 s, then red", {{4, true, 0, 1}, {2, true, 1, 1}}, false, {{2 * f, 4 - 0.35 - f}}},
        {"a red bar that stands is never run on", {{3, true, 1, 1}}, false, {}},
        {"before the first light the bar is hidden", {{3, false, 0, 0}}, false, {}},
        {"the next green is run too",
         {{3, true, 0, 1}, {2, true, 1, 1}, {3, true, 0, 1}, {1, true, 1, 1}},
         false,
         {{2 * f, 3 - 0.35 - f}, {5 + 2 * f, 8 - 0.35 - f}}},
        {"an advert mid-green stops nothing and teaches nothing",
         {{1, true, 0, 0.25f}, {1, true, 0.25f, 0.25f, true}, {3, true, 0.25f, 1}, {1, true, 1, 1}},
         false,
         {{2 * f, 4 - 0.35 - f}}},
        {"the innocent holds on through red", {{4, true, 0, 1}, {2, true, 1, 1}}, true, {{2 * f, 6}}},
    };
    for (const RunnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto holds = Holds(c);
        ASSERT_EQ(holds.size(), c.holds.size());
        for (size_t i = 0; i < holds.size(); ++i) {
            EXPECT_NEAR(holds[i].first, c.holds[i].first, f / 2) << "run " << i;
            EXPECT_NEAR(holds[i].second, c.holds[i].second, 1.5 * f) << "run " << i;
        }
    }
}

}  // namespace
}  // namespace vorn::test
