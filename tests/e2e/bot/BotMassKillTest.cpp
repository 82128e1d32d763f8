// The bot at the mass-kill level, through the pointer alone: the level starts by itself, the bot presses on the
// aim area with the machine gun and holds the fire while it sweeps the crosshair from one runner to the next,
// kills several of them with far fewer presses than kills, and the level ends as a success. Cut off from the
// input, it kills nobody.
#include "content/scenes/masskill/MassKillScene.h"
#include "game/characters/Gamer.h"
#include "game/levels/masskill/GameManager_MassKill.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// The two seconds before the hunt, its 20 s and some to spare.
constexpr double kLevelSeconds = 30;
// A gunner who holds the fire on the crowd stops at least this many of the 48.
constexpr int kMinKills = 8;

class BotAtTheMassKill : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BotAtTheMassKill, HoldsTheMachineGunsFireAcrossTheRunnersAndTheLevelEndsAsASuccess) {
    BotWorld w({.seed = GetParam()});
    std::vector<LevelCompleteInfo> completions;
    std::vector<int64_t> pressFrames;
    w.Load(SceneIndexName(MassKillScene::kIndex));
    eng::Subscriptions keep;
    keep.Add(EventManager::onLevelCompleted.Subscribe([&](LevelCompleteInfo i) { completions.push_back(i); }));
    keep.Add(EventManager::onAim.Subscribe([&](bool on) {
        if (on) pressFrames.push_back(eng::Time::frameCount());
    }));
    ASSERT_TRUE(w.world.RunUntil([&] { return !completions.empty(); }, kLevelSeconds))
        << "shots " << w.shots.size() << ", kills " << w.Kills(true);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions.front().isSuccess);
    EXPECT_EQ(GameManager_MassKill::CompleteCount(), 1);
    EXPECT_EQ(w.playerDeaths, 0);

    // Shots that hit a body already down count once: the runners killed.
    std::set<const Agent*> killed;
    for (const BotShot& s : w.shots) {
        if (s.killed && s.wasTarget) killed.insert(s.target.get());
    }
    const int kills = static_cast<int>(killed.size());
    EXPECT_GE(kills, kMinKills) << "presses " << w.bot().counts().presses << ", holds " << w.bot().counts().holds;
    // Fire held, not a release per shot: no shot falls in a release's frame, and the presses are far fewer than
    // the kills, so some press held its fire across several runners.
    EXPECT_EQ(w.bot().counts().releases, 0);
    EXPECT_GE(w.bot().counts().presses, 1);
    EXPECT_LT(w.bot().counts().presses * 2, kills) << "presses " << w.bot().counts().presses;
    for (const BotShot& s : w.shots) {
        EXPECT_FALSE(w.releaseFrames.count(s.frame)) << "a shot in the frame of a release, " << s.frame;
        EXPECT_TRUE(s.throughCrosshair);
        EXPECT_FALSE(s.bulletTime);
    }
    // Every kill came between a press (the aim raised) and the release that followed it.
    ASSERT_FALSE(pressFrames.empty());
    for (const BotShot& s : w.shots) {
        if (!s.killed) continue;
        int64_t lastPress = -1;
        for (const int64_t p : pressFrames) {
            if (p <= s.frame) lastPress = p;
        }
        ASSERT_GE(lastPress, 0) << "a kill before any press";
        for (const int64_t r : w.releaseFrames) EXPECT_FALSE(r > lastPress && r < s.frame) << "a kill after a release";
    }
    EXPECT_EQ(w.Kills(false), 0) << "escaped runners are left alone";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotAtTheMassKill, ::testing::Values(5u, 6u, 7u, 9u, 11u));

// The kills are the soldier's answer to the bot's touches: with them cut off the bot still tries, nobody falls,
// and the countdown ends the level.
TEST(BotAtTheMassKillCut, WithItsInputCutNobodyFalls) {
    BotWorld w({.seed = 5, .cutInput = true});
    std::vector<LevelCompleteInfo> completions;
    w.Load(SceneIndexName(MassKillScene::kIndex));
    eng::Subscription s =
        EventManager::onLevelCompleted.Subscribe([&](LevelCompleteInfo i) { completions.push_back(i); });
    ASSERT_TRUE(w.world.RunUntil([&] { return !completions.empty(); }, kLevelSeconds));
    EXPECT_GE(w.bot().counts().presses, 1) << "it did try";
    EXPECT_TRUE(w.shots.empty());
    for (const Agent* agent : w.scene().FindObjectsOfType<Agent>()) EXPECT_FALSE(agent->isDeath());
}

}  // namespace
}  // namespace vorn::test
