// The bot running red light, green light as a contestant, on the real scene and through the pointer alone: it
// presses the joystick on green, steers for the line, lets go before red and wins; playing the innocent it keeps
// the stick held through red, is caught and shot. With its events cut off, the player never moves.
#include "content/scenes/redlight/RedLightGamerScene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/Player_Gamer.h"
#include "game/levels/redlight/GameManager_RedGreenLight_AsGamer.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::test {
namespace {

// Green seconds, the reds between them and the shots of the caught.
constexpr double kLevelSeconds = 150;

struct RunRecord {
    std::vector<LevelCompleteInfo> completions;
    std::vector<bool> heldAtRed;  // whether a finger was on the screen as each red came
    std::vector<double> reds;
    double playerCaughtAt = -1;
    int downs = 0;
};

class BotRun {
public:
    explicit BotRun(const BotWorld::Options& options) : w(options) {
        w.Load(SceneIndexName(RedLightGamerScene::kIndex));
        keep_.Add(
            EventManager::onLevelCompleted.Subscribe([this](LevelCompleteInfo i) { r.completions.push_back(i); }));
        keep_.Add(EventManager::onLightStateChanged.Subscribe([this](LightState l) {
            if (l != LightState::Red) return;
            r.heldAtRed.push_back(eng::EventSystem::IsPressed(0, 0));
            r.reds.push_back(eng::Time::time());
        }));
        keep_.Add(EventManager::onAgentBecomeTarget.Subscribe([this](Agent* a) {
            if (a == Agent::Player.get().get() && r.playerCaughtAt < 0) r.playerCaughtAt = eng::Time::time();
        }));
        player = eng::SceneManager::GetActiveScene().FindObjectOfType<Player_Gamer>();
        start = player->transform().position();
    }
    bool Play() {
        return w.world.RunUntil([&] { return !r.completions.empty(); }, kLevelSeconds);
    }
    int Downs() const {
        int n = 0;
        for (const eng::PointerEvent& e : w.events) n += e.type == eng::PointerEvent::Type::Down;
        return n;
    }

    BotWorld w;
    RunRecord r;
    Player_Gamer* player = nullptr;
    eng::Vec3 start{0.0f};

private:
    eng::Subscriptions keep_;
};

class BotAtRedLightAsContestant : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BotAtRedLightAsContestant, RunsOnGreenStandsOnRedAndCrossesTheLine) {
    BotRun run({.seed = GetParam()});
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.r.completions.front().isSuccess) << "caught at " << run.r.playerCaughtAt;
    EXPECT_TRUE(run.player->isCompleted);
    EXPECT_FALSE(run.player->isTarget);
    EXPECT_EQ(GameManager_RedGreenLight_AsGamer::CompleteCount(), 1);
    ASSERT_FALSE(run.r.reds.empty()) << "the line is a few greens away";
    for (size_t i = 0; i < run.r.heldAtRed.size(); ++i) EXPECT_FALSE(run.r.heldAtRed[i]) << "red " << i;
    EXPECT_GE(run.Downs(), static_cast<int>(run.r.reds.size()) + 1) << "a press for every green it ran in";
    EXPECT_GT(run.player->transform().position().z - run.start.z, RedLightGamerScene::kFieldLength - 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotAtRedLightAsContestant, ::testing::Values(5u, 6u, 7u, 11u));

TEST(BotAtRedLightAsContestantInnocent, KeepsTheStickHeldThroughRedAndIsShot) {
    BotRun run({.seed = 5, .aim = app::BotAim::Innocents});
    ASSERT_TRUE(run.Play());
    EXPECT_FALSE(run.r.completions.front().isSuccess);
    ASSERT_FALSE(run.r.reds.empty());
    EXPECT_TRUE(run.r.heldAtRed.front()) << "moving as the doll turned";
    EXPECT_EQ(run.r.playerCaughtAt, run.r.reds.front());
    EXPECT_TRUE(run.player->isDeath());
    EXPECT_EQ(GameManager_RedGreenLight_AsGamer::CompleteCount(), 0);
}

// Nothing but the pointer moves the player: with the bot's events going nowhere it never leaves its place, and the
// end of the contestants' time has it shot.
TEST(BotAtRedLightAsContestantCutOff, WithoutItsEventsThePlayerNeverMoves) {
    BotRun run({.seed = 5, .cutInput = true});
    ASSERT_TRUE(run.Play());
    EXPECT_FALSE(run.r.completions.front().isSuccess);
    EXPECT_GT(run.Downs(), 0) << "it did try";
    EXPECT_LT(glm::distance(run.player->transform().position(), run.start), 0.5f) << "where it fell";
}

}  // namespace
}  // namespace vorn::test
