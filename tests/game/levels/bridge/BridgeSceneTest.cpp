// The glass bridge played in the real scene: what the scene holds, the hint at the start, the line setting off,
// the hunts (the player's time, the shot at the false panel or at the contestant, the crossing resuming), the
// losses (a tempered panel, the time running out) and the win when the last of the line lands.
#include "tests/game/levels/bridge/BridgeRun.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Player_Soldier.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMap.h"
#include "game/core/GameOffer.h"
#include "game/core/Tags.h"
#include "game/levels/bridge/GlassBridgeParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace vorn::test {
namespace {

using L = BridgeLayout;
constexpr double kFrame = TestWorld::kFrame;

bool Moved(const std::vector<eng::Vec3>& before, const BridgeRun& run) {
    for (size_t i = 0; i < run.line.size(); ++i) {
        if (!eng::Vector::Equal(before[i], run.line[i]->transform().position())) return true;
    }
    return false;
}

std::vector<eng::Vec3> Positions(const BridgeRun& run) {
    std::vector<eng::Vec3> at;
    for (const eng::Ref<Gamer>& g : run.line) at.push_back(g->transform().position());
    return at;
}

TEST(BridgeScene, BuildsTheBridgeTheLineTheGuardsAndThePost) {
    eng::Log::BeginCapture();
    BridgeRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    ASSERT_NE(run.controller, nullptr);
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Regular);
    EXPECT_EQ(run.controller->playerTime, 10);
    EXPECT_EQ(run.controller->basePlayerTime, 10);
    EXPECT_EQ(run.records.jumpScenes, 1);
    EXPECT_EQ(run.records.sniperRatios, std::vector<float>{0.25f});
    eng::Scene& scene = eng::SceneManager::GetActiveScene();

    // 6 to 9 rows of two, one false and one tempered, under the bridge's marked root, in bridge order.
    ASSERT_GE(run.rows.size(), 6u);
    ASSERT_LE(run.rows.size(), 9u);
    GlassBridgeParent* bridge = scene.FindObjectOfType<GlassBridgeParent>();
    ASSERT_NE(bridge, nullptr);
    float lastZ = 0;
    for (const eng::Ref<GlassGroup>& row : run.rows) {
        EXPECT_EQ(row->GetComponentInParent<GlassBridgeParent>(), bridge);
        EXPECT_GT(row->transform().position().z, lastZ);
        lastZ = row->transform().position().z;
        ASSERT_NE(row->failGlass, nullptr);
        ASSERT_NE(row->trueGlass, nullptr);
        EXPECT_TRUE(row->failGlass->isFalse);
        EXPECT_FALSE(row->trueGlass->isFalse);
        EXPECT_EQ(row->failGlass->group.get(), row.get());
        EXPECT_EQ(row->trueGlass->group.get(), row.get());
        EXPECT_FALSE(row->isRevealed);
    }
    // 8 to 16 contestants queued behind the jump-off spot, each with its authored failPhase, navigation off.
    ASSERT_GE(run.line.size(), 8u);
    ASSERT_LE(run.line.size(), 16u);
    for (size_t i = 0; i < run.line.size(); ++i) {
        const Gamer& g = *run.line[i];
        EXPECT_LT(g.transform().localPosition().z, 0) << i;
        EXPECT_EQ(g.failPhase, BridgeScene::kFailPhases[i]);
        EXPECT_FALSE(g.navAgent()->enabled()) << "the bridge moves them itself";
        if (i > 0) {
            EXPECT_LT(g.transform().position().z, run.line[i - 1]->transform().position().z);
        }
    }
    EXPECT_EQ(run.controller->activeGamersList.size(), run.line.size());
    EXPECT_EQ(static_cast<int>(scene.FindObjectsOfType<VornSoldier>().size()), L::kGuards);
    EXPECT_GT(run.controller->endPos.z, lastZ + GlassPrefab::kPanelSize);
    EXPECT_NE(scene.FindObjectOfType<Player_Soldier>(), nullptr);
}

TEST(BridgeScene, ItsOfferIsTheMachineGunBonusLevel) {
    BridgeRun run;
    const GameOffer* offer = run.controller->GameOfferOnEnd();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->LoadingScene(), SceneIndex::BonusLevel_MassKill);
    EXPECT_EQ(run.controller->gameOfferOnEnd_ios, run.controller->gameOfferOnEnd);
}

// A shot down at a panel finds the panel; the shards wait hidden where no ray sees them.
TEST(BridgeScene, PanelsAreWhatTheScopeHitsAndTheirShardsWaitHidden) {
    BridgeRun run;
    for (const eng::Ref<GlassGroup>& row : run.rows) {
        for (Glass* panel : {row->failGlass.get(), row->trueGlass.get()}) {
            eng::RaycastHit hit;
            const eng::Vec3 above = panel->transform().position() + eng::Vec3(0.2f, 6, 0.1f);
            ASSERT_TRUE(eng::Physics::Raycast(above, {0, -1, 0}, hit, 10));
            EXPECT_TRUE(hit.collider->CompareTag(Tags::DamageCollider));
            EXPECT_EQ(dynamic_cast<Glass*>(hit.collider->GetComponentInParent<IDamagable>()), panel);
            EXPECT_FALSE(panel->IsFlesh());
            EXPECT_GE(panel->shards().size(), 6u);
            EXPECT_LE(panel->shards().size(), 10u);
            for (const eng::Ref<eng::Rigidbody>& shard : panel->shards()) {
                EXPECT_FALSE(shard->gameObject().activeInHierarchy());
                EXPECT_TRUE(shard->isKinematic());
                EXPECT_EQ(shard->gameObject().layer(), eng::LayerMask::kIgnoreRaycast);
            }
            EXPECT_FALSE(panel->outline->enabled());
        }
    }
}

// Tempered and false look the same until the start; then only the false ones glow, for 2 s, and come back
// exactly to how they were.
TEST(BridgeScene, TheFalsePanelsGlowForTwoSecondsAfterTheStart) {
    BridgeRun run;
    const eng::Color rest = run.rows[0]->failGlass->meshRenderer->material.color;
    for (const eng::Ref<GlassGroup>& row : run.rows) {
        EXPECT_EQ(row->failGlass->meshRenderer->material.color, rest);
        EXPECT_EQ(row->trueGlass->meshRenderer->material.color, rest);
    }
    run.StartPlay();
    run.world.RunFor(1.2);
    for (const eng::Ref<GlassGroup>& row : run.rows) {
        const Glass& fail = *row->failGlass;
        EXPECT_TRUE(fail.glowing());
        EXPECT_GT(glm::distance(fail.meshRenderer->material.color, rest), 0.2f) << "on its way to the glow colour";
        EXPECT_TRUE(fail.outline->enabled());
        EXPECT_GT(fail.outline->OutlineWidth(), 3);
        EXPECT_EQ(fail.outline->OutlineColor(), Glass::kFalseOutline);
        EXPECT_EQ(row->trueGlass->meshRenderer->material.color, rest);
        EXPECT_FALSE(row->trueGlass->outline->enabled());
    }
    run.world.RunFor(0.9);  // 2.1 s after the start
    for (const eng::Ref<GlassGroup>& row : run.rows) {
        EXPECT_FALSE(row->failGlass->glowing());
        EXPECT_EQ(row->failGlass->meshRenderer->material.color, rest);
        EXPECT_FALSE(row->failGlass->outline->enabled());
    }
}

// The head sets off a second after the start; the rest wait until it has crossed a row.
TEST(BridgeScene, TheHeadSetsOffASecondAfterTheStartAndReleasesTheNextOnItsFirstRow) {
    BridgeRun run;
    run.StartPlay();
    const std::vector<eng::Vec3> start = Positions(run);
    run.world.RunFor(BridgeController::kFirstReleaseDelay - 2 * kFrame);
    EXPECT_FALSE(Moved(start, run));
    run.world.RunFor(4 * kFrame);
    EXPECT_FALSE(eng::Vector::Equal(run.line[0]->transform().position(), start[0])) << "walking up";
    Gamer& head = *run.line[0];
    float highest = 0;  // the jump is an arc: up, then down onto the panel
    ASSERT_TRUE(run.world.RunUntil(
        [&] {
            highest = std::max(highest, head.transform().position().y);
            return BridgeRun::PanelUnder(head) != nullptr;
        },
        10));
    EXPECT_GT(highest, 1.5f);
    EXPECT_LT(highest, BridgeController::kLift);
    EXPECT_LT(eng::Vector::Distance(head.transform().position(), BridgeRun::PanelUnder(head)->transform().position()),
              0.1f)
        << "it landed on the panel";
    EXPECT_EQ(BridgeRun::PanelUnder(head)->group.get(), run.rows[0].get());
    EXPECT_TRUE(run.rows[0]->isRevealed);
    for (size_t i = 1; i < run.line.size(); ++i) {
        EXPECT_TRUE(eng::Vector::Equal(run.line[i]->transform().position(), start[i])) << i << " waits";
    }
    EXPECT_EQ(run.controller->gamerIndex, 1);
    ASSERT_TRUE(run.world.RunUntil([&] { return run.controller->gamerIndex == 2; }, 3));
    run.world.RunFor(0.5);
    EXPECT_FALSE(eng::Vector::Equal(run.line[1]->transform().position(), start[1])) << "the second sets off";
    EXPECT_TRUE(eng::Vector::Equal(run.line[2]->transform().position(), start[2]));
}

// Taken while a back-of-the-line contestant holds it, the head's first panel keeps it at the jump-off spot.
TEST(BridgeScene, AFollowerWaitsUntilThePanelIsFree) {
    BridgeRun run;
    Glass& first = *run.rows[0]->trueGlass;
    Gamer& holder = *run.line.back();
    first.OnGamerJump(&holder);
    run.StartPlay();
    Gamer& head = *run.line[0];
    run.world.RunFor(6);
    EXPECT_EQ(BridgeRun::PanelUnder(head), nullptr);
    EXPECT_LT(eng::Vector::Distance(head.transform().localPosition(), eng::Vector::Zero), 0.05f) << "waiting";
    first.OnGamerLeave();
    ASSERT_TRUE(run.world.RunUntil([&] { return BridgeRun::PanelUnder(head) != nullptr; }, 3));
    EXPECT_EQ(BridgeRun::PanelUnder(head), &first);
    EXPECT_EQ(first.upGamer(), &head);
}

struct HuntCase {
    const char* name;
    bool atPanel;  // the false panel under the target, or the target itself
};

class Hunt : public testing::TestWithParam<HuntCase> {};

// While the target stands on its false panel everyone waits and the player has 10 s. Shot, it dies, the
// player's time stops where it is, and the crossing goes on.
TEST_P(Hunt, TheTargetShotStopsThePlayersTimeAndTheCrossingResumes) {
    BridgeRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    const double shown = run.records.ActiveTimes().front();
    Gamer& target = *run.Failed();
    EXPECT_EQ(&target, run.line[0].get());
    Glass& panel = *BridgeRun::PanelUnder(target);
    EXPECT_TRUE(panel.isFalse);
    EXPECT_TRUE(panel.outline->enabled());
    EXPECT_EQ(panel.outline->OutlineWidth(), Glass::kOutlineWidth);
    EXPECT_TRUE(target.isTarget);
    run.world.RunFor(1);  // let the flights under way land
    const std::vector<eng::Vec3> held = Positions(run);
    run.world.RunFor(2.05);
    EXPECT_FALSE(Moved(held, run)) << "the bridge waits";
    const std::vector<int> ticks = run.PlayerTicksSince(shown);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks.front(), 10);
    EXPECT_TRUE(run.controller->playerTimerRunning());

    if (GetParam().atPanel) {
        BridgeRun::ShootPanel(panel);
    } else {
        BridgeRun::ShootGamer(target);
    }
    EXPECT_TRUE(target.isDeath());
    EXPECT_EQ(run.Failed(), nullptr);
    EXPECT_FALSE(run.controller->playerTimerRunning());
    EXPECT_EQ(run.records.targetActive.back(), false);
    const int left = run.controller->playerTime;
    EXPECT_GE(left, 6);
    EXPECT_EQ(std::count(run.controller->activeGamersList.begin(), run.controller->activeGamersList.end(), &target), 0);
    EXPECT_EQ(panel.upGamer(), nullptr);
    const std::vector<eng::Vec3> after = Positions(run);
    run.world.RunFor(3);
    EXPECT_TRUE(Moved(after, run)) << "the crossing resumes";
    EXPECT_EQ(run.controller->playerTime, left) << "the time stays where it stopped";
    EXPECT_FALSE(run.Completed());
    EXPECT_EQ(run.records.playerTargeted, 0) << "a target, not an innocent";
    if (GetParam().atPanel) {
        EXPECT_TRUE(panel.isBroken);
        EXPECT_TRUE(panel.group->isBreaked);
        EXPECT_LT(target.GetAimPos().y, L::kDeckY - 10) << "it fell into the drop";
        for (const eng::Ref<eng::Rigidbody>& shard : panel.shards()) {
            EXPECT_FALSE(shard->isKinematic());
            EXPECT_LT(shard->transform().position().y, L::kDeckY - 5) << "the shards fall";
        }
    } else {
        EXPECT_FALSE(panel.isBroken);
        EXPECT_FALSE(panel.group->isBreaked);
    }
}

INSTANTIATE_TEST_SUITE_P(BridgeScene, Hunt,
                         testing::Values(HuntCase{"FalsePanelShot", true}, HuntCase{"TargetShot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TemperedCase {
    const char* name;
    bool occupied;  // the tempered panel a contestant stands on, or one ahead that nobody reached
};

class TemperedShot : public testing::TestWithParam<TemperedCase> {};

TEST_P(TemperedShot, LosesAtOnce) {
    BridgeRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    run.world.RunFor(1);
    Glass* panel = run.rows.back()->trueGlass.get();
    Gamer* standing = nullptr;
    if (GetParam().occupied) {
        for (const eng::Ref<Gamer>& g : run.line) {
            if (Glass* p = BridgeRun::PanelUnder(*g); p != nullptr && !p->isFalse) standing = g.get();
        }
        ASSERT_NE(standing, nullptr);
        panel = BridgeRun::PanelUnder(*standing);
    }
    const double now = eng::Time::time();
    BridgeRun::ShootPanel(*panel);
    ASSERT_EQ(run.records.completions.size(), 1u);
    EXPECT_FALSE(run.records.completions[0].isSuccess);
    EXPECT_EQ(run.records.completionTimes[0], now);
    EXPECT_TRUE(panel->isBroken);
    EXPECT_FALSE(panel->group->isBreaked) << "only the false panel's break marks the row";
    if (standing != nullptr) {
        EXPECT_TRUE(standing->isDeath()) << "it fell";
    }
    run.world.RunFor(2);
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_EQ(BridgeController::CompleteCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BridgeScene, TemperedShot,
                         testing::Values(TemperedCase{"NobodyOnIt", false}, TemperedCase{"UnderAContestant", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's 10 s run out: the guards shoot the player and the level is lost.
TEST(BridgeScene, ThePlayersTimeRunningOutLosesThroughTheGuards) {
    BridgeRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    const double shown = run.records.ActiveTimes().front();
    ASSERT_TRUE(run.world.RunUntil([&] { return !run.records.timerEnds.empty(); }, 11));
    EXPECT_EQ(run.records.timerEnds.front(), Team::Player);
    EXPECT_NEAR(eng::Time::time() - shown, BridgeController::kPlayerTime, 3 * kFrame);
    const std::vector<int> ticks = run.PlayerTicksSince(shown);
    ASSERT_EQ(ticks.size(), 11u);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(ticks[static_cast<size_t>(i)], 10 - i);
    EXPECT_FALSE(run.Completed()) << "the guards have yet to shoot";
    ASSERT_TRUE(run.world.RunUntil([&] { return run.Completed(); }, 8));
    EXPECT_FALSE(run.records.completions[0].isSuccess);
    ASSERT_NE(Agent::Player.get().get(), nullptr);
    EXPECT_TRUE(Agent::Player.get()->isDeath());
    EXPECT_FALSE(run.Failed()->isDeath()) << "the target outlived the player";
    EXPECT_EQ(BridgeController::CompleteCount(), 0);
}

// Every target gets the whole time again: the field is reset to 10 s and the stopped timer resumed, which
// ticks the reset value less the second it resumes with.
TEST(BridgeScene, EveryTargetGetsThePlayersTimeAfresh) {
    BridgeRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    run.world.RunFor(3.05);
    EXPECT_EQ(run.controller->playerTime, 7);
    BridgeRun::ShootPanel(*BridgeRun::PanelUnder(*run.Failed()));
    ASSERT_TRUE(run.RunToHunt(2, 40));
    const double shown = run.records.ActiveTimes()[1];
    const std::vector<int> ticks = run.PlayerTicksSince(shown);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), BridgeController::kPlayerTime - 1);
    ASSERT_TRUE(run.world.RunUntil([&] { return !run.records.timerEnds.empty(); }, 11));
    EXPECT_NEAR(eng::Time::time() - shown, BridgeController::kPlayerTime - 1, 3 * kFrame);
}

struct ShooterCase {
    uint32_t seed;
    double delay;  // seconds from the target shown to the shot
    bool timed;    // the whole level within 45 to 120 s
};

class GoodShooter : public testing::TestWithParam<ShooterCase> {};

// Shooting each false panel in good time wins when the last of the line lands; nobody but the targets dies,
// and no panel ever holds two contestants.
TEST_P(GoodShooter, WinsWhenTheLastOfTheLineLands) {
    const ShooterCase& c = GetParam();
    BridgeRun run({.seed = c.seed, .remote = {}, .failPhases = {}});
    run.StartPlay();
    int sharedPanels = 0;
    const bool won = run.PlayWell(c.delay, 200, [&] {
        std::set<const Glass*> held;
        for (const eng::Ref<Gamer>& g : run.line) {
            const Glass* p = BridgeRun::PanelUnder(*g);
            if (p != nullptr && !g->isDeath() && !held.insert(p).second) ++sharedPanels;
        }
    });
    ASSERT_TRUE(won);
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_EQ(sharedPanels, 0);
    const double seconds = run.records.completionTimes.front() - run.started;
    if (c.timed) {
        EXPECT_GE(seconds, 45);
        EXPECT_LE(seconds, 120);
    }
    Gamer& last = *run.line.back();
    EXPECT_FALSE(last.isDeath());
    EXPECT_LT(eng::Vector::Distance(last.transform().position(), run.controller->endPos), 2.5f) << "it has landed";
    EXPECT_EQ(run.records.deaths.size(), 4u) << "the four authored failers";
    for (Agent* dead : run.records.deaths) EXPECT_TRUE(dead->isTarget);
    EXPECT_EQ(run.records.playerTargeted, 0);
    EXPECT_EQ(BridgeController::CompleteCount(), 1);
    for (const eng::Ref<Gamer>& g : run.line) {
        if (!g->isDeath()) {
            EXPECT_LT(eng::Vector::Distance(g->transform().position(), run.controller->endPos), 2.5f);
        }
    }
    std::cout << "[ seed " << c.seed << ", shot after " << c.delay << " s ] won in " << seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(BridgeScene, GoodShooter,
                         testing::Values(ShooterCase{1, 2.5, true}, ShooterCase{7, 2.5, true}, ShooterCase{13, 4, true},
                                         ShooterCase{21, 8.5, false}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) + "After" +
                                    std::to_string(static_cast<int>(info.param.delay * 10)) + "Tenths";
                         });

// The last one of the line dies on its false panel after everyone else: nobody is left, and that is a win.
TEST(BridgeScene, NobodyLeftAfterTheLastTargetIsAWin) {
    BridgeRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    for (const eng::Ref<Gamer>& g : run.line) {
        if (g.get() != run.Failed()) g->isTarget = true;  // shot as targets: no guard turns on the player
    }
    for (const eng::Ref<Gamer>& g : run.line) {
        if (g.get() != run.Failed()) BridgeRun::ShootGamer(*g);
    }
    EXPECT_FALSE(run.Completed()) << "the target still stands";
    BridgeRun::ShootPanel(*BridgeRun::PanelUnder(*run.Failed()));
    ASSERT_EQ(run.records.completions.size(), 1u);
    EXPECT_TRUE(run.records.completions[0].isSuccess);
    EXPECT_TRUE(run.controller->activeGamersList.empty());
}

struct MapCase {
    int wins;
    const char* shown;
    const char* hidden;
    bool fog;
};

class MapVariant : public testing::TestWithParam<MapCase> {};

// The variants take turns with the scene's wins: the clear hall, then the misty chasm.
TEST_P(MapVariant, FollowsTheScenesWins) {
    const MapCase& c = GetParam();
    BridgeRun run({.seed = 1, .remote = {}, .failPhases = {}, .sceneWins = c.wins});
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    std::map<std::string, const eng::GameObject*> maps;
    for (const GameMap* map : scene.FindObjectsOfType<GameMap>(true))
        maps[map->gameObject().name()] = &map->gameObject();
    EXPECT_EQ(maps.size(), 2u);
    const eng::GameObject* shown = maps[c.shown];
    const eng::GameObject* hidden = maps[c.hidden];
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_EQ(eng::RenderSettings::Of(scene).fog, c.fog);
}

INSTANTIATE_TEST_SUITE_P(BridgeScene, MapVariant,
                         testing::Values(MapCase{0, "Hall", "Chasm", false}, MapCase{1, "Chasm", "Hall", true},
                                         MapCase{2, "Hall", "Chasm", false}),
                         [](const auto& info) { return "Wins" + std::to_string(info.param.wins); });

}  // namespace
}  // namespace vorn::test
