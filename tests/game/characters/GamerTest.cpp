// The contestant on a walkable field, driven through the bus as the doll and the level drive it: targets and
// their events, deaths and what they tell the player, the light cycle, running away and the finish line.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/core/DVR.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/game/characters/CharacterField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

using Events = std::vector<std::string>;

// Distance over the ground with the height left out, so that vertical movement does not count as
// walking.
float Flat(const Vec3& a, const Vec3& b) { return eng::Vector::Magnitude(Vec3(a.x - b.x, 0, a.z - b.z)); }

// Contestants are spawned on the field and steered by bus events: the light, the game phase and
// the timer. The tests read the result from their positions, animator states and the field's
// records. Handlers run inside each Fire, so targets and records can be checked at once, whereas
// running and braking need world time. The log is captured throughout, and one error line fails
// the test.
class Contestants : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::BeginCapture();
        // DollPos is a static of Gamer and outlives a test, so it is set anew before any
        // contestant is spawned.
        Gamer::DollPos = Vec3(0, 0, 25);
    }
    // Nothing the contestants do may log an error (a handler left on the bus by a destroyed one, say).
    void TearDown() override {
        for (const eng::Log::Line& line : eng::Log::EndCapture()) {
            EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
        }
    }

    static void Green() { EventManager::Fire_onLightStateChanged(LightState::Green); }
    static void Red() { EventManager::Fire_onLightStateChanged(LightState::Red); }

    // One whole light: green for `seconds`, the warning 0.3 s before red, then red.
    void Light(double seconds) {
        Green();
        field.world.RunFor(seconds - 0.3);
        EventManager::Fire_onRedLightPrepare();
        field.world.RunFor(0.3);
        Red();
    }

    // Carries a collider and a hit point but no aim target, because the tests hand it straight to
    // GetDamage on the victim.
    AttackDef ShotAt(Gamer& g) {
        AttackDef attack;
        attack.aimInfo.collider = g.ragdollColliders().front();
        attack.aimInfo.damagePos = g.GetAimPos();
        return attack;
    }

    CharacterField field;
};

TEST_F(Contestants, BecomingATargetMarksItRedAndAnnouncesItAsAgentThenAsGamer) {
    Gamer& g = field.Spawn({0, 0, 0});
    g.BecomeTarget();
    EXPECT_TRUE(g.isTarget);
    ASSERT_TRUE(g.outline()->enabled());
    EXPECT_EQ(g.outline()->OutlineColor(), eng::Color(1, 0, 0, 0.9f));
    EXPECT_FLOAT_EQ(g.outline()->OutlineWidth(), 2);
    // The whole list is compared, so an extra event or the two in reverse order would fail as
    // well.
    const std::vector<BusRecord> expected = {{"onAgentBecomeTarget", &g, ""}, {"onGamerBecomeTarget", &g, ""}};
    EXPECT_EQ(field.records, expected);

    g.UnTarget();
    EXPECT_FALSE(g.isTarget);
    EXPECT_TRUE(g.outline()->enabled());
    EXPECT_EQ(g.outline()->OutlineColor(), eng::Color(0, 1, 0, 0.9f)) << "safe shows green";
}

TEST_F(Contestants, KillingATargetEliminatesItByNumber) {
    Gamer& g = field.Spawn({0, 0, 0});
    g.BecomeTarget();
    // Clearing drops the two target events, leaving just what the death itself sends.
    field.records.clear();
    AttackDef shot = ShotAt(g);
    g.GetDamage(shot);

    const std::vector<BusRecord> expected = {
        {"onGamerDeath", &g, ""},
        {"onAgentDeath", &g, ""},
        {"onInfoText", nullptr, "Player " + std::to_string(g.ID) + " Eliminated"},
    };
    EXPECT_EQ(field.records, expected);
    EXPECT_FALSE(g.outline()->enabled());
    EXPECT_TRUE(g.ragdollBodies().front()->useGravity()) << "the ragdoll took over";
}

TEST_F(Contestants, KillingAnInnocentTurnsTheGuardsOnThePlayer) {
    Gamer& g = field.Spawn({0, 0, 0});
    g.GetKilled();
    // The first two events are those of a target's death. The third differs: instead of an
    // elimination message, the player becomes a target.
    EXPECT_EQ(field.Events(), (Events{"onGamerDeath", "onAgentDeath", "onPlayerBecomeTarget"}));
    EXPECT_TRUE(g.isDeath());
}

TEST_F(Contestants, RunOnGreenFreezeOnRedAndOnlyTheFailingPhaseIsCaught) {
    Gamer& never = field.Spawn({-4, 0, -10});
    Gamer& first = field.Spawn({0, 0, -10});
    Gamer& second = field.Spawn({4, 0, -10});
    // A phase of -1 matches neither of the two phases played here, so this contestant is never
    // caught. The other two fail at phase 0 and phase 1.
    never.failPhase = -1;
    first.failPhase = 0;
    second.failPhase = 1;
    const std::vector<Gamer*> all = {&never, &first, &second};

    // The phase is announced before its light, because the red at the end of the light compares it
    // with failPhase to decide who is caught.
    EventManager::Fire_onGamePhaseChanged(0);
    Vec3 start[3];
    for (int i = 0; i < 3; ++i) start[i] = all[i]->transform().position();
    Light(3);
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = all[i]->transform().position();
        EXPECT_GT(p.z - start[i].z, 3.0f) << i << " ran toward the doll";
        EXPECT_NEAR(p.x, start[i].x, 0.5f) << i << " straight ahead";
        EXPECT_TRUE(all[i]->animator()->IsInState("Stop")) << i;
        EXPECT_TRUE(all[i]->navAgent()->isStopped()) << i;
    }
    // Of the three just the one with failPhase 0 is caught, and both of its events come with the
    // red light itself.
    EXPECT_EQ(field.records,
              (std::vector<BusRecord>{{"onAgentBecomeTarget", &first, ""}, {"onGamerBecomeTarget", &first, ""}}));

    // Stopping takes time, so the first second after red is not judged. In the second after it,
    // each may drift by less than 2 cm.
    field.world.RunFor(1);  // braking
    Vec3 frozen[3];
    for (int i = 0; i < 3; ++i) frozen[i] = all[i]->transform().position();
    field.world.RunFor(1);
    for (int i = 0; i < 3; ++i) EXPECT_LT(Flat(all[i]->transform().position(), frozen[i]), 0.02f) << i;

    // The caught one is out of the cycle: the next green leaves it standing, and phase 1 catches the next.
    field.records.clear();
    EventManager::Fire_onGamePhaseChanged(1);
    Light(2);
    // Green reaches the other two but not the one already caught, so its distance is measured from
    // where it froze during phase 0.
    EXPECT_LT(Flat(first.transform().position(), frozen[1]), 0.02f);
    EXPECT_GT(Flat(never.transform().position(), frozen[0]), 1.0f);
    EXPECT_EQ(first.gamePhase(), 0) << "a target no longer hears the phases";
    EXPECT_EQ(never.gamePhase(), 1);
    EXPECT_EQ(field.records,
              (std::vector<BusRecord>{{"onAgentBecomeTarget", &second, ""}, {"onGamerBecomeTarget", &second, ""}}));
    EXPECT_FALSE(never.isTarget);
}

// Green and the red warning each act after a delay. When both come in the same frame, the earlier
// one must be cancelled and not carried out late, in either order. Two seconds are enough for the
// delayed action to show.
TEST_F(Contestants, TheLastLightSignalWinsOverAPendingStartOrStop) {
    struct Case {
        const char* name;
        bool greenLast;
    };
    for (const Case& c : {Case{"red warning during the start delay", false}, Case{"green during the stop", true}}) {
        Gamer& g = field.Spawn({0, 0, -10});
        const Vec3 start = g.transform().position();
        if (c.greenLast) {
            EventManager::Fire_onRedLightPrepare();
            Green();
        } else {
            Green();
            EventManager::Fire_onRedLightPrepare();
        }
        field.world.RunFor(2);
        const float moved = Flat(g.transform().position(), start);
        if (c.greenLast) {
            EXPECT_GT(moved, 1.0f) << c.name;
            EXPECT_FALSE(g.navAgent()->isStopped()) << c.name;
        } else {
            EXPECT_LT(moved, 0.05f) << c.name;
            EXPECT_TRUE(g.animator()->IsInState("Stop")) << c.name;
        }
        // The contestant is removed and a frame is run before the next case, so that case spawns
        // at the same spot with no one in the way.
        eng::Destroy(&g.gameObject());
        field.world.Step();
    }
}

TEST_F(Contestants, TheContestantsTimeRunningOutMakesEveryoneLeftATargetAndMostRunAway) {
    std::vector<Gamer*> crowd;
    // Twelve contestants 2 m apart, from x = -11 to x = 11. The first is marked as finished, which
    // leaves eleven to be caught.
    for (int i = 0; i < 12; ++i) crowd.push_back(&field.Spawn({-11.0f + 2.0f * static_cast<float>(i), 0, -10}));
    crowd[0]->isCompleted = true;
    EventManager::Fire_onTimerEnd(Team::Player);
    EXPECT_TRUE(field.records.empty()) << "the player's time is not theirs";

    std::vector<Vec3> start;
    for (Gamer* g : crowd) start.push_back(g->transform().position());
    // The targets are set inside the event, but running away needs time, so the starting positions
    // are taken just before it.
    EventManager::Fire_onTimerEnd(Team::Gamer);
    EXPECT_FALSE(crowd[0]->isTarget) << "a finished contestant is safe";
    int runners = 0;
    field.world.RunFor(3);
    for (size_t i = 1; i < crowd.size(); ++i) {
        EXPECT_TRUE(crowd[i]->isTarget);
        if (Flat(crowd[i]->transform().position(), start[i]) > 2.0f) ++runners;
    }
    // The choice to run is random for each, so the test accepts a range: at least 4 and at most 10
    // of the 11.
    EXPECT_GT(runners, 3);
    EXPECT_LT(runners, 11) << "about a third stay where they are";
    // Two events for each of the eleven, 22 in all; the finished one adds none.
    EXPECT_EQ(field.records.size(), 2u * 11u);

    // The second firing must add nothing. A target that still listened would be announced twice.
    EventManager::Fire_onTimerEnd(Team::Gamer);
    EXPECT_EQ(field.records.size(), 2u * 11u) << "targets no longer hear the timer";
}

TEST(ContestantRunningAway, FollowsTheRemoteSwitchAndStopEndsIt) {
    for (bool playersRun : {true, false}) {
        CharacterField own;  // a fresh world reads the remote variables again
        Gamer::DollPos = Vec3(0, 0, 25);
        // The override is set before DVR is first asked in this world, and the ASSERT confirms
        // that it took effect; otherwise both rounds would test the same setting.
        sdk::RemoteConfigService::SetOverrides({{"B_PLAYERS_RUN", playersRun ? "true" : "false"}});
        ASSERT_EQ(DVR::PLAYERS_RUN(), playersRun);
        Gamer& g = own.Spawn({0, 0, 0});
        g.BecomeTarget();
        const Vec3 start = g.transform().position();
        g.RunAway();
        own.world.RunFor(3);
        const Vec3 p = g.transform().position();
        if (!playersRun) {
            EXPECT_LT(Flat(p, start), 0.05f) << "the target stays where it stopped";
            continue;
        }
        EXPECT_GT(Flat(p, start), 3.0f);
        // The run stays within about 20 m of the centre on both axes, well inside the ground,
        // which reaches 30 m.
        EXPECT_LE(std::abs(p.x), 20.5f);
        EXPECT_LE(std::abs(p.z), 20.5f);
        g.Stop();
        EXPECT_TRUE(g.stopped());
        EXPECT_FLOAT_EQ(g.animator()->speed(), 0) << "frozen pose";
        // One second for the body to come to rest before its position is taken as the reference.
        own.world.RunFor(1);
        const Vec3 halted = g.transform().position();
        // If Stop left the planning active, a new destination would be chosen within this time and
        // the contestant would move off again.
        own.world.RunFor(6);  // longer than any re-plan interval
        EXPECT_LT(Flat(g.transform().position(), halted), 0.02f);
    }
}

TEST_F(Contestants, TheFinishLineCompletesOnlyALivingInnocentAndOnlyOnce) {
    Gamer& winner = field.Spawn({-2, 0, 0});
    Gamer& caught = field.Spawn({2, 0, 0});
    caught.BecomeTarget();
    field.records.clear();

    // A contestant already caught cannot finish, and its attempt must leave no win in the records
    // checked below.
    caught.OnGreenLine();
    EXPECT_FALSE(caught.isCompleted);
    // The line calls once for each collider, so the first call has to close the matter and the
    // others must do nothing.
    for (int i = 0; i < 3; ++i) winner.OnGreenLine();  // one call per collider crossing the line
    EXPECT_TRUE(winner.isCompleted);
    EXPECT_EQ(field.records, (std::vector<BusRecord>{{"onGamerWin", &winner, ""}}));

    field.world.RunFor(1);
    // The winner may already have passed from one pose to the other after a second, so both are
    // accepted.
    EXPECT_TRUE(winner.animator()->IsInState("Dance") || winner.animator()->IsInState("Idle"));
    EXPECT_TRUE(winner.navAgent()->isStopped());
    EventManager::Fire_onTimerEnd(Team::Gamer);
    EXPECT_FALSE(winner.isTarget) << "out of the cycle once finished";
}

TEST_F(Contestants, OtherLevelsCues) {
    Gamer& g = field.Spawn({0, 0, 0});
    EventManager::Fire_onMarbleGameStart();
    field.world.RunFor(1.2);
    EXPECT_TRUE(g.animator()->IsInState("Crouch"));
    g.PlayMarbleAnim();
    // Checked without a Step: the marble animation must start inside the call.
    EXPECT_TRUE(g.animator()->IsInState("PlayMarble"));

    const Vec3 goal(6, 0, 6);
    g.RunToPos(goal, 0.5f);
    // The destination is set right away, while the running animation waits for the 0.5 s lag
    // passed in; the check after 0.6 s falls just behind it.
    EXPECT_TRUE(Flat(g.navAgent()->destination(), goal) < 0.1f) << "sent at once";
    field.world.RunFor(0.6);
    EXPECT_TRUE(g.animator()->IsInState("Run")) << "running once the lag is over";
    // The goal is about 8.5 m away; reaching it within half a metre before the 10 s limit is
    // enough.
    EXPECT_TRUE(field.world.RunUntil([&] { return Flat(g.transform().position(), goal) < 0.5f; }, 10));

    // Pointers to the member functions let one loop try all four moods. No frame passes between
    // call and check, so each has to switch the state at once, whatever the one before it left.
    for (auto [call, state] : std::vector<std::pair<void (Gamer::*)(), const char*>>{
             {&Gamer::Happy, "Dance"}, {&Gamer::Cry, "Cry"}, {&Gamer::Sad, "Sad"}, {&Gamer::Idle, "Idle"}}) {
        (g.*call)();
        EXPECT_TRUE(g.animator()->IsInState(state)) << state;
    }

    EventManager::Fire_onJumpScene();
    EXPECT_FALSE(g.navAgent()->enabled()) << "the glass bridge moves contestants itself";
}

}  // namespace
}  // namespace vorn::test
