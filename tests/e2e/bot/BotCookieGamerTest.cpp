// The bot at the sugar cookie carved as a contestant, on the real scene, through the pointer alone: on every map
// variant's shape it traces the outline with the joystick, breaks every piece off and wins without resting on the
// centre; with its pointer cut off the needle never moves and the time runs out; told to play the innocent it
// rests the needle on the centre, the cookie cracks and the guards end the level.
#include "content/prefabs/CookieOutline.h"
#include "content/scenes/cookiegamer/CookieGamerScene.h"
#include "engine/core/SceneManager.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookiePiece.h"
#include "game/levels/cookiegamer/GameManager_Sugar_AsGamer.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

// The intro, the camera's move in, the player's 30 s, the second after and the guards' shots.
constexpr double kLevelSeconds = 45;

struct Carving {
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    int pieces = 0;
    double ready = -1;
};

// The scene with one map variant, so each shape is played in turn.
void LoadVariant(BotWorld& w, int variant) {
    CookieGamerRoomOptions room;
    room.mapVariant = variant;
    eng::SceneManager::Register(static_cast<int>(CookieGamerScene::kIndex), SceneIndexName(CookieGamerScene::kIndex),
                                [room](eng::Scene& scene) { CookieGamerScene::BuildWith(scene, room); });
    w.Load(SceneIndexName(CookieGamerScene::kIndex));
}

GameManager_Sugar_AsGamer* Level() { return GameManager_Sugar_AsGamer::Instance.get().get(); }

void Play(BotWorld& w, Carving& c, eng::Subscriptions& keep) {
    keep.Add(EventManager::onLevelCompleted.Subscribe([&c](LevelCompleteInfo i) {
        c.completions.push_back(i);
        c.completionTimes.push_back(eng::Time::time());
    }));
    keep.Add(CookiePiece::Finished.Subscribe([&c](CookiePiece*) { ++c.pieces; }));
    ASSERT_TRUE(w.world.RunUntil(
        [&] {
            if (c.ready < 0 && Level() != nullptr && Level()->isReady()) c.ready = eng::Time::time();
            return !c.completions.empty();
        },
        kLevelSeconds));
}

struct BotCase {
    int variant;
    uint32_t seed;
};

class BotCarvesTheCookie : public testing::TestWithParam<BotCase> {};

TEST_P(BotCarvesTheCookie, TracesTheOutlineAndWins) {
    BotWorld w({.seed = GetParam().seed});
    LoadVariant(w, GetParam().variant);
    Carving c;
    eng::Subscriptions keep;
    Play(w, c, keep);
    ASSERT_FALSE(c.completions.empty());
    const Cookie* cookie = Level()->cookie.get();
    ASSERT_NE(cookie, nullptr);
    EXPECT_TRUE(c.completions.front().isSuccess) << "pieces off " << c.pieces << " of " << cookie->cookiePieces.size()
                                                 << ", time over the centre " << cookie->NeedleTimeOverCenter();
    EXPECT_TRUE(cookie->IsFinished());
    EXPECT_FALSE(cookie->IsBroken());
    EXPECT_LT(cookie->NeedleTimeOverCenter(), Level()->timeOverCenterCookieToLose) << "it kept off the centre";
    EXPECT_EQ(w.playerDeaths, 0);
    EXPECT_LT(c.completionTimes.front() - c.ready, GameManager_Sugar_AsGamer::kPlayerTime) << "inside the time";
    // Pointer events only: a press, drags, and the finger lifted again once carving was over.
    ASSERT_FALSE(w.events.empty());
    EXPECT_EQ(w.events.front().type, eng::PointerEvent::Type::Down);
    EXPECT_FALSE(w.releaseFrames.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BotCarvesTheCookie,
                         testing::Values(BotCase{0, 5}, BotCase{1, 5}, BotCase{2, 5}, BotCase{3, 5}, BotCase{0, 11},
                                         BotCase{2, 7}, BotCase{3, 9}),
                         [](const auto& info) {
                             return std::string(CookieOutline::NameOf(CookieGamerRoom::ShapeOf(info.param.variant))) +
                                    "Seed" + std::to_string(info.param.seed);
                         });

// The bot's only line to the game is the pointer: cut it and the needle stays where it started.
TEST(BotCarvesTheCookieCut, WithoutItsPointerTheNeedleNeverMovesAndTimeRunsOut) {
    BotWorld w({.seed = 5, .cutInput = true});
    LoadVariant(w, 0);
    Carving c;
    eng::Subscriptions keep;
    Play(w, c, keep);
    ASSERT_FALSE(c.completions.empty());
    EXPECT_FALSE(c.completions.front().isSuccess);
    EXPECT_EQ(c.pieces, 0);
    EXPECT_FALSE(w.events.empty()) << "it tried";
    EXPECT_EQ(w.playerDeaths, 1);
}

TEST(BotCarvesTheCookieInnocent, RestsOnTheCentreAndLoses) {
    BotWorld w({.seed = 5, .aim = app::BotAim::Innocents});
    LoadVariant(w, 1);
    Carving c;
    eng::Subscriptions keep;
    Play(w, c, keep);
    ASSERT_FALSE(c.completions.empty());
    const Cookie* cookie = Level()->cookie.get();
    EXPECT_FALSE(c.completions.front().isSuccess);
    EXPECT_TRUE(cookie->IsBroken()) << "the centre cracked";
    EXPECT_GT(cookie->NeedleTimeOverCenter(), Level()->timeOverCenterCookieToLose);
    EXPECT_EQ(c.pieces, 0);
    EXPECT_EQ(w.playerDeaths, 1) << "the guards shot the player";
    EXPECT_TRUE(Level()->player->isDeath());
}

}  // namespace
}  // namespace vorn::test
