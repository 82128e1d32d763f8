// The common character on a real humanoid: its ragdoll tags, the shot that kills it once and pushes its body,
// the kill without a shooter, and the player's own character.
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/GuardPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/effects/FXManager.h"
#include "game/core/OptionsData.h"
#include "game/core/Tags.h"
#include "game/core/ToggleType.h"
#include "tests/game/characters/CharacterField.h"

#include <gtest/gtest.h>

#include <set>

using eng::Vec3;

namespace vorn::test {
namespace {

// Dereferenced without a check, so the agent must have a ragdoll below it.
eng::Ragdoll& RagdollOf(const Agent& agent) { return *agent.GetComponentInChildren<eng::Ragdoll>(true); }

// True only when every bone is dynamic, falls under gravity and collides, and the animator is off.
// This is not the opposite of IsAnimated: a ragdoll switched halfway fails both. With empty bone
// lists the animator alone would decide.
bool IsLimp(const Agent& agent) {
    for (const auto& body : agent.ragdollBodies()) {
        if (body->isKinematic() || !body->useGravity()) return false;
    }
    for (const auto& collider : agent.ragdollColliders()) {
        if (collider->isTrigger()) return false;
    }
    return !agent.animator()->enabled();
}

// The living state: each bone follows the animation as a kinematic trigger without gravity, and
// the animator runs.
bool IsAnimated(const Agent& agent) {
    for (const auto& body : agent.ragdollBodies()) {
        if (!body->isKinematic() || body->useGravity()) return false;
    }
    for (const auto& collider : agent.ragdollColliders()) {
        if (!collider->isTrigger()) return false;
    }
    return agent.animator()->enabled();
}

// A shot at the back of the head, as the player's crosshair would copy it.
AttackDef HeadShot(Gamer& gamer) {
    eng::CapsuleCollider* head = RagdollOf(gamer).headCollider();
    AttackDef attack;
    attack.aimInfo.collider = head;
    attack.aimInfo.target = eng::Ref<IDamagable>(&gamer);
    // The hit lies 0.3 behind the head on the Z axis, so a push away from it goes towards +Z.
    attack.aimInfo.damagePos = head->transform().position() - Vec3(0, 0, 0.3f);
    return attack;
}

TEST(ContestantPrefab, WakesAliveWithTaggedBonesHiddenOutlineAndItsNumberOnTheSuit) {
    CharacterField field;
    Gamer& a = field.Spawn({-2, 0, 0});
    Gamer& b = field.Spawn({2, 0, 0});

    for (Gamer* g : {&a, &b}) {
        // Checked first because the loops over bones, here and in IsAnimated, would pass on an
        // empty list.
        ASSERT_EQ(g->ragdollColliders().size(), static_cast<size_t>(eng::kBoneCount));
        int heads = 0;
        for (const auto& c : g->ragdollColliders()) {
            if (c->CompareTag(Tags::Head)) {
                ++heads;
                // The one collider tagged as head must also be the one the ragdoll names as its
                // head, since HeadShot aims at that.
                EXPECT_EQ(c.get(), RagdollOf(*g).headCollider());
            } else {
                EXPECT_EQ(c->gameObject().tag(), Tags::DamageCollider);
            }
        }
        EXPECT_EQ(heads, 1);
        EXPECT_TRUE(IsAnimated(*g)) << "alive, the bones are kinematic triggers";
        ASSERT_NE(g->outline(), nullptr);
        EXPECT_FALSE(g->outline()->enabled()) << "no outline until the level marks it";
        EXPECT_GE(g->ID, 0);
        EXPECT_LE(g->ID, 455);
        EXPECT_EQ(g->GetComponent<eng::CharacterMesh>()->look().number, g->ID);
        EXPECT_GE(g->proLevel(), 0.7f);
        EXPECT_LE(g->proLevel(), 1.4f);
        // One factor drives both animation and running: a contestant at 0.7 animates at speed 0.7
        // and runs at 70% of kRunSpeed.
        EXPECT_FLOAT_EQ(g->animator()->speed(), g->proLevel());
        EXPECT_FLOAT_EQ(g->navAgent()->speed(), ContestantPrefab::kRunSpeed * g->proLevel());
        EXPECT_TRUE(g->navAgent()->isOnNavMesh());
        EXPECT_GT(g->GetHeaderPos().y, g->GetAimPos().y) << "the label floats above the head";
        EXPECT_NEAR(g->GetAimPos().y, 1.6f, 0.25f) << "guards aim at the head bone";
    }
    EXPECT_NE(a.animator()->speed(), b.animator()->speed()) << "crowds do not move in step";
}

TEST(Agent, WithoutAHeadTagEveryRagdollColliderIsADamageCollider) {
    CharacterField field;
    eng::Humanoid* h = eng::Humanoid::Create(nullptr, eng::Mannequin::Guard(eng::MaskShape::Circle));
    // Read before the Agent is added, because the Agent rescales the animator by up to a tenth
    // either way.
    const float before = h->animator()->speed();
    auto* agent = h->gameObject().AddComponent<Agent>();
    ASSERT_EQ(agent->ragdollColliders().size(), static_cast<size_t>(eng::kBoneCount));
    for (const auto& c : agent->ragdollColliders()) EXPECT_EQ(c->gameObject().tag(), Tags::DamageCollider);
    EXPECT_GE(agent->animator()->speed(), 0.9f * before);
    EXPECT_LE(agent->animator()->speed(), 1.1f * before);
    EXPECT_EQ(Agent::Player.get(), nullptr) << "no Player tag, no player";
}

TEST(Agent, ShotDiesOnceFallsAndASecondShotOnlyPushesTheBody) {
    CharacterField field;
    Gamer& gamer = field.Spawn({0, 0, 0});
    field.world.Step(5);
    // Measured after a few frames and before the shot, as the height the fall is compared with.
    const float headStanding = gamer.GetAimPos().y;

    AttackDef shot = HeadShot(gamer);
    gamer.GetDamage(shot);
    EXPECT_TRUE(gamer.isDeath());
    // No frame has run since the shot, so the switch to a limp body happens inside GetDamage.
    EXPECT_TRUE(IsLimp(gamer));
    EXPECT_FALSE(gamer.navAgent()->enabled()) << "the body leaves the crowd";
    field.world.RunFor(3);
    EXPECT_LT(gamer.GetAimPos().y, headStanding - 1.0f) << "the body fell to the ground";
    EXPECT_GT(gamer.GetAimPos().y, -0.1f) << "and lies on it";
    // Taken after the first death has been recorded, so any further record must come from the
    // second shot.
    const size_t deathEvents = field.records.size();

    eng::Rigidbody* head = RagdollOf(gamer).body(eng::Bone::Head);
    const Vec3 before = head->velocity();
    // Aimed afresh, since the head has moved during the fall and the hit point is set from where
    // it is now.
    AttackDef again = HeadShot(gamer);
    gamer.GetDamage(again);
    // The fastest the bone goes over the next few frames, before the joints and the ground take it back.
    Vec3 kick(0);
    for (int i = 0; i < 3; ++i) {
        field.world.Step();
        // Measured against the velocity just before the shot, so leftover motion of the body does
        // not count as push.
        const Vec3 change = head->velocity() - before;
        if (eng::Vector::Magnitude(change) > eng::Vector::Magnitude(kick)) kick = change;
    }
    EXPECT_EQ(field.records.size(), deathEvents) << "a corpse does not die again";
    // HeadShot strikes from the -Z side, so the push must show along +Z; the limit below applies
    // to the change in all directions together.
    EXPECT_GT(kick.z, 2.0f) << "pushed away from the hit";
    EXPECT_LT(eng::Vector::Magnitude(kick), 8.0f) << "a knock, not a launch";
}

TEST(Agent, DeathAndFallKillWithoutAPushAndOnlyOnce) {
    CharacterField field;
    Gamer& a = field.Spawn({-2, 0, 0});
    Gamer& b = field.Spawn({2, 0, 0});
    a.Death();
    b.Fall();
    // Each body is killed a second time by another route or the same one: a by Death again, b by a
    // shot after its Fall. Four calls must leave two death records.
    a.Death();
    AttackDef late = HeadShot(b);
    b.GetDamage(late);
    EXPECT_TRUE(a.isDeath() && b.isDeath());
    EXPECT_TRUE(IsLimp(a) && IsLimp(b));
    int deaths = 0;
    // The comparison adds 1 for a matching record and 0 for the rest.
    for (const BusRecord& r : field.records) deaths += r.event == "onGamerDeath";
    EXPECT_EQ(deaths, 2);
}

TEST(Agent, GetKilledOnThePlayerReportsAPlayerHitOnOneOfItsBones) {
    CharacterField field;
    eng::Humanoid* h = eng::Humanoid::Create(nullptr, eng::Mannequin::Soldier());
    // The tag has to be set before the Agent is added, because the Agent registers itself as
    // Player while it is being added, as the next check shows.
    h->gameObject().SetTag(std::string(Tags::Player));
    auto* player = h->gameObject().AddComponent<Agent>();
    ASSERT_EQ(Agent::Player.get(), player);

    std::vector<AttackDef> attacks;
    EventManager::onAttack.Add([&](const AttackDef& a) { attacks.push_back(a); });
    player->GetKilled();
    ASSERT_EQ(attacks.size(), 1u);
    const AimInfo& aim = attacks[0].aimInfo;
    EXPECT_TRUE(aim.isPlayer);
    // The target is held as the interface, whose address inside the object may differ from the
    // Agent's, hence the cast before comparing.
    EXPECT_EQ(aim.target.get(), static_cast<IDamagable*>(player));
    ASSERT_NE(aim.collider.get(), nullptr);
    // The collider sits on a bone, so its owner is found by walking up through the parents.
    EXPECT_EQ(aim.collider->GetComponentInParent<Agent>(), player);
    // The hit is placed on the bone itself, without the offset HeadShot uses.
    EXPECT_EQ(aim.damagePos, aim.collider->transform().position());
    EXPECT_FALSE(attacks[0].isBulletTime);
    EXPECT_TRUE(player->isDeath());
    EXPECT_TRUE(IsLimp(*player));
}

// Killed without a visible shooter: the crack is heard from the body, at a pitch from 0.5 to 1.
TEST(Agent, GetKilledIsHeardFromTheBody) {
    for (std::string_view prefab : {GuardPrefab::kName, ContestantPrefab::kName}) {
        SCOPED_TRACE(prefab);
        // Made inside the loop, so each prefab gets a fresh field and its own effects manager.
        CharacterField field;
        // Instantiate looks prefabs up by name, so they are registered first.
        EffectPrefabs::Register();
        GuardPrefab::Register();
        ContestantPrefab::Register();
        // The manager has to exist before the kill, since the shot's clip is taken from it.
        eng::Instantiate(EffectPrefabs::kFXManagerName);
        auto* agent = eng::Instantiate(prefab, Vec3(3, 0, 4), eng::Rotation::Identity)->GetComponent<Agent>();
        field.world.Step();
        // Stops here if the prefab has no source, because the lines below dereference it.
        ASSERT_TRUE(agent->sfxSource);
        EXPECT_FALSE(agent->sfxSource->isPlaying());

        agent->GetKilled();
        EXPECT_TRUE(agent->sfxSource->isPlaying());
        // ShootSound is asked again after the kill, so this holds only while it returns the same
        // clip on each call.
        EXPECT_EQ(agent->sfxSource->clip(), FXManager::Instance.get()->ShootSound());
        EXPECT_GE(agent->sfxSource->pitch(), 0.5f);
        EXPECT_LE(agent->sfxSource->pitch(), 1.0f);
    }
}

}  // namespace
}  // namespace vorn::test
