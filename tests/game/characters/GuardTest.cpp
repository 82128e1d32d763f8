// Armed guards on the field with the player's character: what turns them on the player, the aim with and
// without the laser, the shot that kills the player, and the later shots that only push the body.
#include "content/prefabs/GuardPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Humanoid.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/Tags.h"
#include "tests/game/characters/CharacterField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

// The player's character, counting how often it dies.
class CountingAgent final : public Agent {
public:
    // A count rather than a flag, so a second death caused by a later shot would show as 2 instead
    // of passing unnoticed.
    int deaths = 0;

protected:
    void OnDeath() override { ++deaths; }
};

// Fixture that puts one player on the field and records every attack raised on the bus. Tests
// spawn their guards first and call Begin once, then raise a trigger and let the world run.
class Guards : public ::testing::Test {
protected:
    // The log capture opens before the prefabs are registered, so an error logged during setup
    // fails the test as well.
    void SetUp() override {
        eng::Log::BeginCapture();
        GuardPrefab::Register();
        eng::Humanoid* h = eng::Humanoid::Create(nullptr, eng::Mannequin::Soldier());
        h->gameObject().SetTag(std::string(Tags::Player));
        player = h->gameObject().AddComponent<CountingAgent>();
        // Stores a copy of each attack in the order raised, so a test can look at the shots long
        // after the events have passed.
        EventManager::onAttack.Add([this](const AttackDef& a) { attacks.push_back(a); });
    }
    // One logged error fails the test even when all of its own checks passed.
    void TearDown() override {
        for (const eng::Log::Line& line : eng::Log::EndCapture()) {
            EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
        }
    }

    // The 90 degree yaw faces the guard along +x. Seen from (-6, 0, 12), a player at the origin
    // lies at a dot product of about 0.45 to that, so Faces can only pass once the guard has
    // really turned.
    VornSoldier& SpawnGuard(const Vec3& at) {
        eng::GameObject* go = eng::Instantiate(GuardPrefab::kName, at, eng::Rotation::Euler(0, 90, 0));
        return *go->GetComponent<VornSoldier>();
    }

    // Guards have joined the bus once the level has begun.
    void Begin() { field.world.Step(); }

    // Each flag adds 0 or 1, so attacks aimed at anyone but the player are left out of the sum.
    int ShotsAtPlayer() const {
        int n = 0;
        for (const AttackDef& a : attacks) n += a.aimInfo.isPlayer;
        return n;
    }

    // Height is dropped before normalising, so only the heading counts. The 0.98 limit allows
    // about 11 degrees of error. The two must stand apart on the ground, or there is no heading to
    // compare.
    static bool Faces(const VornSoldier& guard, const Agent& agent) {
        const Vec3 to = agent.transform().position() - guard.transform().position();
        const Vec3 flat = eng::Vector::Normalized(Vec3(to.x, 0, to.z));
        return glm::dot(guard.transform().forward(), flat) > 0.98f;
    }

    CharacterField field;
    CountingAgent* player = nullptr;
    std::vector<AttackDef> attacks;
};

TEST_F(Guards, EachMaskHasItsPrefabAndEveryGuardTakesItsRifleInHandWhenTheLevelBegins) {
    const std::vector<std::pair<std::string_view, eng::MaskShape>> masks = {
        {GuardPrefab::kCircleName, eng::MaskShape::Circle},
        {GuardPrefab::kTriangleName, eng::MaskShape::Triangle},
        {GuardPrefab::kSquareName, eng::MaskShape::Square},
    };
    // Collected first so that a single Begin starts all three, after each was seen empty-handed.
    std::vector<VornSoldier*> guards;
    for (const auto& [name, shape] : masks) {
        auto& guard = *eng::Instantiate(name)->GetComponent<VornSoldier>();
        EXPECT_EQ(guard.GetComponent<eng::CharacterMesh>()->look().symbol, shape) << name;
        EXPECT_FALSE(guard.weapon) << "empty-handed until the level begins";
        guards.push_back(&guard);
    }
    Begin();
    for (VornSoldier* guard : guards) {
        ASSERT_TRUE(guard->weapon);
        const SkinObj* skin = guard->GetComponent<SkinObj>();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->weapon(), guard->weapon.get());
        EXPECT_EQ(guard->weapon->gameObject().name(), GuardPrefab::kRifleName);
        EXPECT_EQ(guard->weapon->transform().parent(), skin->weaponSocket.get()) << "in the right hand";
        EXPECT_TRUE(guard->weapon->fireAudioSource) << "the rifle has its shot";
        EXPECT_EQ(guard->laserPos.get(), guard->weapon->bulletSpawn.get()) << "the laser leaves the muzzle";
        EXPECT_FALSE(guard->laser->gameObject().activeSelf());
        EXPECT_FALSE(guard->warningFX->activeSelf());
        int heads = 0;
        // Sums the matching tags, so both a missing head and a doubled one fail the check for 1.
        for (const auto& c : guard->ragdollColliders()) heads += c->CompareTag(Tags::Head);
        EXPECT_EQ(heads, 1) << "the mask is a head that can be shot";
    }
}

TEST_F(Guards, AnInnocentShotMakesEveryGuardAimWithTheLaserAndShootThePlayer) {
    VornSoldier& a = SpawnGuard({-6, 0, 12});
    VornSoldier& b = SpawnGuard({6, 0, 12});
    Gamer& innocent = field.Spawn({0, 0, 6});
    Begin();
    innocent.GetKilled();
    // Drops whatever was recorded up to the innocent's death, so the count of 2 awaited below
    // covers only what comes after it.
    attacks.clear();

    // Both guards must be aiming at the same moment within the limit; one after the other would
    // not do.
    ASSERT_TRUE(field.world.RunUntil([&] { return a.isAiming() && b.isAiming(); }, 2.1));
    for (VornSoldier* g : {&a, &b}) {
        EXPECT_EQ(g->aimTarget(), player);
        EXPECT_TRUE(g->laser->gameObject().activeSelf());
        EXPECT_TRUE(g->warningFX->activeSelf());
        EXPECT_TRUE(g->animator()->GetBool("isAiming"));
    }
    // Gives the pose and the laser time to settle before the ends are compared to within 0.01.
    field.world.RunFor(0.5);
    for (VornSoldier* g : {&a, &b}) {
        const std::vector<Vec3> ends = g->laser->WorldPositions();
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_LT(glm::distance(ends[1], player->GetAimPos()), 0.01f) << "the laser ends on the player's head";
        EXPECT_LT(glm::distance(ends[0], g->laserPos->position()), 0.01f) << "and starts at the muzzle";
    }

    // These latch: a shot's sound may be over by the time the other rifle fires, so each check ORs
    // the current state in instead of reading it once at the end.
    bool heardA = false, heardB = false;
    ASSERT_TRUE(field.world.RunUntil(
        [&] {
            heardA |= a.weapon->fireAudioSource->isPlaying();
            heardB |= b.weapon->fireAudioSource->isPlaying();
            return attacks.size() == 2;
        },
        3));
    EXPECT_TRUE(heardA && heardB) << "each shot is heard from its own rifle";
    EXPECT_TRUE(player->isDeath());
    EXPECT_EQ(player->deaths, 1) << "the second shot only pushes the body";
    for (const AttackDef& shot : attacks) {
        EXPECT_TRUE(shot.aimInfo.isPlayer);
        EXPECT_EQ(shot.aimInfo.target.get(), static_cast<IDamagable*>(player));
        ASSERT_NE(shot.aimInfo.collider.get(), nullptr);
        // The collider hit is a body part, so its owner is looked up through the parents.
        EXPECT_EQ(shot.aimInfo.collider->GetComponentInParent<Agent>(), player);
    }
    field.world.Step(2);
    for (VornSoldier* g : {&a, &b}) {
        EXPECT_TRUE(Faces(*g, *player)) << "turned toward the player";
        EXPECT_FALSE(g->isAiming()) << "aiming ends with the player's death";
        EXPECT_FALSE(g->laser->gameObject().activeSelf());
        EXPECT_FALSE(g->animator()->GetBool("isAiming"));
    }
}

TEST_F(Guards, EachTriggerIsItsOwnShotAndOnlyThePlayersTimeCounts) {
    SpawnGuard({0, 0, 12});
    Begin();
    EventManager::Fire_onTimerEnd(Team::Gamer);
    field.world.RunFor(5);
    EXPECT_TRUE(attacks.empty()) << "the contestants' time is none of the guards' business";

    EventManager::Fire_onTimerEnd(Team::Player);
    // Raised straight after the timer with no step between, so the one guard has two triggers
    // pending. Both must become shots, while the player dies once.
    EventManager::Fire_onPlayerBecomeTarget();
    field.world.RunFor(5);
    EXPECT_EQ(ShotsAtPlayer(), 2);
    EXPECT_EQ(player->deaths, 1);
}

TEST_F(Guards, KillingOneGuardMakesTheOthersShootAndTheDeadOneLeavesTheBus) {
    VornSoldier& victim = SpawnGuard({-6, 0, 12});
    VornSoldier& other = SpawnGuard({6, 0, 12});
    Begin();
    // The death itself is the trigger here; no event is raised by the test.
    victim.GetKilled();
    EXPECT_FALSE(victim.isAiming());
    field.world.RunFor(5);
    EXPECT_EQ(ShotsAtPlayer(), 1) << "only the living guard shoots";
    EXPECT_TRUE(player->isDeath());
    EXPECT_TRUE(Faces(other, *player));

    EventManager::Fire_onPlayerBecomeTarget();
    field.world.RunFor(5);
    // The total goes from 1 to 2 because one living guard answers. A dead guard still listening
    // would make it 3.
    EXPECT_EQ(ShotsAtPlayer(), 2) << "the dead guard heard nothing";
    EXPECT_FALSE(victim.laser->gameObject().activeSelf());
}

TEST_F(Guards, AimingAtAnotherAgentDropsTheLaser) {
    VornSoldier& guard = SpawnGuard({0, 0, 12});
    Gamer& runner = field.Spawn({8, 0, 4});
    Begin();
    // Aim is called directly instead of through a trigger, which is why no attack may follow later
    // in the test.
    guard.Aim(player);
    field.world.Step(5);
    EXPECT_TRUE(guard.laser->gameObject().activeSelf());

    // The checks come right after the event without a step, so the target and the laser must
    // change inside the handler itself.
    EventManager::Fire_onAgentAim(&runner);
    EXPECT_EQ(guard.aimTarget(), &runner);
    EXPECT_FALSE(guard.laser->gameObject().activeSelf());
    EXPECT_TRUE(guard.animator()->GetBool("isAiming"));
    field.world.RunFor(2);
    EXPECT_TRUE(Faces(guard, runner));
    EXPECT_TRUE(attacks.empty()) << "aiming is not shooting";

    runner.GetKilled();
    field.world.Step(2);
    EXPECT_FALSE(guard.isAiming()) << "a dead agent is no longer aimed at";
}

}  // namespace
}  // namespace vorn::test
