// The bot in the shooting range: it kills targets only by releasing the pointer with the crosshair's ray on them,
// reaches the game through nothing but the input, keeps its finger on the screen, and in an innocent run shoots
// a contestant who is not a target.
#include "content/scenes/range/RangeScene.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Rotation.h"
#include "game/characters/Gamer.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

constexpr int kKills = 3;
constexpr double kKillSeconds = 40;  // game time for three kills, reloads and bullet time included

struct Screen {
    int width, height;
};

class BotInRange : public ::testing::TestWithParam<Screen> {};

// Every shot comes out of a release: a plain shot in the release's own frame with the crosshair's record, a
// headshot as a bullet time begun in that frame on the same agent.
void ExpectShotsFromReleases(const BotWorld& w) {
    for (const BotShot& s : w.shots) {
        if (!s.bulletTime) {
            EXPECT_TRUE(w.releaseFrames.count(s.frame)) << "a shot in frame " << s.frame << " without a release";
            EXPECT_TRUE(s.throughCrosshair) << "frame " << s.frame;
            continue;
        }
        const auto begun = std::find_if(w.bulletTimes.begin(), w.bulletTimes.end(),
                                        [&](const BotShot& b) { return b.target.get() == s.target.get(); });
        ASSERT_NE(begun, w.bulletTimes.end()) << "a bullet-time kill that never began";
        EXPECT_TRUE(w.releaseFrames.count(begun->frame)) << "bullet time begun in frame " << begun->frame;
        EXPECT_TRUE(begun->throughCrosshair);
        EXPECT_TRUE(s.head) << "bullet time is for headshots";
    }
}

// Presses and releases alternate, moves come only while pressed, and the finger never leaves the screen.
void ExpectAPersonsGestures(const BotWorld& w, const Screen& screen) {
    bool down = false;
    for (const eng::PointerEvent& e : w.events) {
        EXPECT_GE(e.position.x, 0.0f);
        EXPECT_LE(e.position.x, static_cast<float>(screen.width));
        EXPECT_GE(e.position.y, 0.0f);
        EXPECT_LE(e.position.y, static_cast<float>(screen.height));
        EXPECT_EQ(e.button, 0);
        switch (e.type) {
            case eng::PointerEvent::Type::Down: EXPECT_FALSE(down); down = true; break;
            case eng::PointerEvent::Type::Move: EXPECT_TRUE(down); break;
            case eng::PointerEvent::Type::Up: EXPECT_TRUE(down); down = false; break;
        }
    }
}

TEST_P(BotInRange, KillsTargetsByReleasingOnThemThroughTheCrosshair) {
    const Screen screen = GetParam();
    BotWorld w({.seed = 11, .screenWidth = screen.width, .screenHeight = screen.height});
    w.Load(RangeScene::kName);
    ASSERT_TRUE(w.world.RunUntil([&] { return w.Kills(true) >= kKills; }, kKillSeconds))
        << "kills " << w.Kills(true) << ", shots " << w.shots.size() << ", presses " << w.bot().counts().presses
        << ", swipes " << w.bot().counts().swipes;

    EXPECT_EQ(w.Kills(false), 0) << "nobody but targets";
    for (const BotShot& s : w.shots) EXPECT_TRUE(s.target.get() == nullptr || s.wasTarget);
    ExpectShotsFromReleases(w);
    ExpectAPersonsGestures(w, screen);
    EXPECT_GE(w.bot().counts().releases, kKills);
    EXPECT_EQ(w.playerDeaths, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, BotInRange,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 1920}, Screen{720, 1280}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(BotRange, WithItsInputCutItChangesNothing) {
    BotWorld w({.cutInput = true});
    w.Load(RangeScene::kName);
    w.world.RunFor(15);
    EXPECT_GT(w.bot().counts().presses + w.bot().counts().swipes, 0) << "it did try";
    EXPECT_FALSE(w.events.empty());
    EXPECT_TRUE(w.shots.empty()) << "no shot without the input";
    for (Agent* agent : w.scene().FindObjectsOfType<Agent>()) EXPECT_FALSE(agent->isDeath());
}

TEST(BotRange, AnInnocentRunShootsAContestantWhoIsNoTarget) {
    BotWorld w({.seed = 5, .aim = app::BotAim::Innocents});
    w.Load(RangeScene::kName);
    // Every contestant of the range is a target; this one, standing in the open, is not.
    const eng::Vec3 at{-9, 0, 20};
    eng::GameObject* go = eng::Instantiate("Gamer", at, eng::Rotation::LookRotation(-at), nullptr);
    ASSERT_NE(go, nullptr);
    const eng::Ref<Gamer> innocent = go->GetComponent<Gamer>();
    w.world.Step();
    ASSERT_FALSE(innocent->isTarget);

    ASSERT_TRUE(w.world.RunUntil([&] { return w.Kills(false) >= 1; }, 20)) << "shots " << w.shots.size();
    EXPECT_EQ(w.Kills(true), 0) << "no target is shot in an innocent run";
    ASSERT_FALSE(w.shots.empty());
    EXPECT_EQ(w.shots.back().target.get(), innocent.get());
    ExpectShotsFromReleases(w);
    // Shooting an innocent turns the guard's rifle on the player.
    EXPECT_TRUE(w.world.RunUntil([&] { return w.playerDeaths > 0; }, 20));
}

}  // namespace
}  // namespace vorn::test
