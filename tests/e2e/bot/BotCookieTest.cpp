// The bot at the sugar cookie, through the pointer alone: it taps the menu, shoots each contestant whose cookie
// breaks (crying where it sits or running off) and, when the contestants' time is up, the ones left in the
// player's 15 s, and wins; told to shoot an innocent, it shoots one still carving and the guards end the level.
#include "content/scenes/cookie/CookieScene.h"
#include "game/characters/Gamer.h"
#include "game/levels/cookie/GameManager_Sugar.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

// The menu, 80 s of carving, the player's 15 s and the bullet times on the way.
constexpr double kLevelSeconds = 150;

struct LevelRecord {
    std::vector<LevelCompleteInfo> completions;
    std::vector<Agent*> targets;
    std::vector<Agent*> deaths;
    int playerTimeEnds = 0;
    int playerBecameTarget = 0;
};

class BotAtTheCookie : public ::testing::TestWithParam<uint32_t> {
protected:
    void Play(BotWorld& w, LevelRecord& r) {
        w.Load(SceneIndexName(CookieScene::kIndex));
        keep_.Add(EventManager::onLevelCompleted.Subscribe([&r](LevelCompleteInfo i) { r.completions.push_back(i); }));
        keep_.Add(EventManager::onAgentBecomeTarget.Subscribe([&r](Agent* a) { r.targets.push_back(a); }));
        keep_.Add(EventManager::onAgentDeath.Subscribe([&r](Agent* a) { r.deaths.push_back(a); }));
        keep_.Add(EventManager::onTimerEnd.Subscribe([&r](Team t) { r.playerTimeEnds += t == Team::Player; }));
        keep_.Add(EventManager::onPlayerBecomeTarget.Subscribe([&r] { ++r.playerBecameTarget; }));
        ASSERT_TRUE(w.world.RunUntil([&] { return !r.completions.empty(); }, kLevelSeconds))
            << "targets " << r.targets.size() << ", deaths " << r.deaths.size() << ", shots " << w.shots.size();
    }

    eng::Subscriptions keep_;
};

TEST_P(BotAtTheCookie, ShootsEveryTargetAsItBreaksAndWins) {
    BotWorld w({.seed = GetParam()});
    LevelRecord r;
    Play(w, r);
    std::string killed;
    for (const BotShot& s : w.shots) {
        killed += std::to_string(s.target.get() != nullptr ? s.target->GetID() : -1) + (s.wasTarget ? "t " : "i ");
    }
    ASSERT_TRUE(r.completions.front().isSuccess)
        << "player time ends " << r.playerTimeEnds << ", player became target " << r.playerBecameTarget << ", targets "
        << r.targets.size() << ", shots: " << killed;
    EXPECT_EQ(w.Kills(false), 0) << "nobody but targets";
    for (const BotShot& s : w.shots) {
        EXPECT_TRUE(s.target.get() == nullptr || s.wasTarget);
        if (!s.bulletTime) {
            EXPECT_TRUE(w.releaseFrames.count(s.frame)) << "a shot without a release";
        }
    }
    EXPECT_EQ(w.playerDeaths, 0);
    EXPECT_EQ(GameManager_Sugar::CompleteCount(), 1);
    // Every contestant whose cookie broke was shot; the others finished.
    for (Agent* t : r.targets) EXPECT_TRUE(t->isDeath()) << "target " << t->GetID();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotAtTheCookie, ::testing::Values(5u, 6u, 7u, 11u));

TEST(BotAtTheCookieInnocent, ShootsAContestantStillCarvingAndLoses) {
    BotWorld w({.seed = 5, .aim = app::BotAim::Innocents});
    w.Load(SceneIndexName(CookieScene::kIndex));
    std::vector<LevelCompleteInfo> completions;
    eng::Subscription s =
        EventManager::onLevelCompleted.Subscribe([&](LevelCompleteInfo i) { completions.push_back(i); });
    ASSERT_TRUE(w.world.RunUntil([&] { return !completions.empty(); }, kLevelSeconds));
    EXPECT_FALSE(completions.front().isSuccess);
    ASSERT_GE(w.Kills(false), 1);
    const BotShot& first = w.shots.front();
    ASSERT_NE(first.target.get(), nullptr);
    EXPECT_FALSE(first.wasTarget) << "the first shot is the innocent";
    auto* gamer = dynamic_cast<Gamer*>(first.target.get());
    ASSERT_NE(gamer, nullptr);
    EXPECT_FALSE(gamer->isCompleted) << "still carving";
    EXPECT_EQ(w.playerDeaths, 1) << "the guards shot the player";
    EXPECT_EQ(GameManager_Sugar::CompleteCount(), 0);
}

}  // namespace
}  // namespace vorn::test
