// The bot at the tug of war, in the real scene, through the pointer alone: it waits while the teams pull, and once
// the losing team hangs over the gap it shoots the rope or the hanging losers, never a winner, and wins when the
// last of them is dead; told to shoot an innocent, it shoots a winner and the guards end the level.
#include "content/scenes/rope/RopeScene.h"
#include "engine/core/Subscription.h"
#include "game/characters/Gamer.h"
#include "game/levels/rope/GameManager_Rope_AsSoldier.h"
#include "game/levels/rope/Rope_Looser.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// The menu, the pull and drift, the hanging team's hunt with its bullet times and reloads, the drop.
constexpr double kLevelSeconds = 120;

struct RopeShot {
    int64_t frame = 0;
    bool throughCrosshair = false;
};

// One level played by the bot, with the rope's shots and the level's moments on record.
class RopeBotRun {
public:
    void Play(app::BotAim aim, uint32_t seed) {
        BotWorld::Options options;
        options.seed = seed;
        options.aim = aim;
        world = std::make_unique<BotWorld>(options);
        world->Load(SceneIndexName(RopeScene::kIndex));
        loadedAt = eng::Time::time();
        controller = world->scene().FindObjectOfType<GameManager_Rope_AsSoldier>();
        ASSERT_NE(controller, nullptr);
        keep.Add(EventManager::onAttack.Subscribe([this](const AttackDef& a) {
            if (dynamic_cast<Rope_Looser*>(a.aimInfo.target.get()) == nullptr) return;
            const AimInfo& now = Aim::aimInfo.get();
            ropeShots.push_back({eng::Time::frameCount(),
                                 a.aimInfo.target.get() == now.target.get() && a.aimInfo.collider == now.collider});
        }));
        keep.Add(EventManager::onRopeTeamFailed.Subscribe([this] { failedAt = eng::Time::time(); }));
        keep.Add(EventManager::onLevelCompleted.Subscribe([this](LevelCompleteInfo info) {
            completions.push_back(info);
            completedAt = eng::Time::time();
        }));
        world->world.RunUntil([this] { return !completions.empty(); }, kLevelSeconds);
    }
    bool IsWinner(const Agent* agent) const {
        for (const eng::Ref<Gamer>& g : controller->winnerTeam) {
            if (g.get() == agent) return true;
        }
        return false;
    }

    std::unique_ptr<BotWorld> world;
    eng::Subscriptions keep;
    GameManager_Rope_AsSoldier* controller = nullptr;
    std::vector<RopeShot> ropeShots;
    std::vector<LevelCompleteInfo> completions;
    double loadedAt = 0, failedAt = -1, completedAt = -1;
};

class BotAtTheRope : public ::testing::TestWithParam<uint32_t>, public RopeBotRun {};

TEST_P(BotAtTheRope, WaitsForTheLosersToGoOverShootsThemOrTheRopeAndWins) {
    Play(app::BotAim::Targets, GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(completions.empty()) << "shots " << world->shots.size() << ", rope shots " << ropeShots.size();
    EXPECT_TRUE(completions.front().isSuccess);
    ASSERT_GE(failedAt, 0);
    EXPECT_EQ(world->bot().counts().releases > 0, true);
    for (const BotShot& s : world->shots) {
        EXPECT_FALSE(IsWinner(s.target.get())) << "never a winner";
        EXPECT_TRUE(s.target.get() == nullptr || s.wasTarget) << "nobody but a hanging loser";
        if (!s.bulletTime) {
            EXPECT_TRUE(world->releaseFrames.count(s.frame)) << "a shot without a release";
        }
    }
    for (const RopeShot& s : ropeShots) {
        EXPECT_TRUE(world->releaseFrames.count(s.frame)) << "a rope shot without a release";
        EXPECT_TRUE(s.throughCrosshair);
    }
    EXPECT_LE(ropeShots.size(), 1u) << "a cut rope is no target";
    EXPECT_EQ(world->playerDeaths, 0);
    EXPECT_EQ(controller->deathCount, static_cast<int>(controller->looserTeam.size()));
    EXPECT_EQ(GameManager_Rope_AsSoldier::CompleteCount(), 1);
    std::cout << "seed " << GetParam() << ": over the edge " << failedAt - loadedAt << " s after the load, won "
              << completedAt - loadedAt << " s after it; " << ropeShots.size() << " rope shot(s), "
              << world->Kills(true) << " loser(s) shot\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotAtTheRope, ::testing::Values(2u, 4u, 5u, 6u, 7u, 11u));

TEST(BotAtTheRopeInnocent, ShootsAWinnerAndTheGuardsEndTheLevel) {
    RopeBotRun run;
    run.Play(app::BotAim::Innocents, 5);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_FALSE(run.completions.empty());
    EXPECT_FALSE(run.completions.front().isSuccess);
    ASSERT_FALSE(run.world->shots.empty());
    const BotShot& first = run.world->shots.front();
    ASSERT_NE(first.target.get(), nullptr);
    EXPECT_TRUE(run.IsWinner(first.target.get())) << "the first shot is a winner";
    EXPECT_FALSE(first.wasTarget);
    EXPECT_TRUE(first.killed);
    EXPECT_GE(run.failedAt, 0) << "the aim comes up only once the losers hang";
    EXPECT_EQ(run.world->playerDeaths, 1) << "the guards shot the player";
    EXPECT_EQ(GameManager_Rope_AsSoldier::CompleteCount(), 0);
}

}  // namespace
}  // namespace vorn::test
