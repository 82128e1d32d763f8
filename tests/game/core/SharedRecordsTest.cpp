// The shared records: scene names as text, handles through the damage interface, constant tables.
#include "game/core/AnimParameters.h"
#include "game/core/AttackDef.h"
#include "game/core/Layers.h"
#include "game/core/LevelKind.h"
#include "game/core/SceneIndex.h"
#include "game/core/Tags.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vorn::SceneIndex;

TEST(SceneIndexNames, EveryValueHasItsBuildNumberAndItsNameRoundTrips) {
    struct Row {
        SceneIndex value;
        int number;
        std::string name;
    };
    // Scenes are registered and loaded by these numbers, so inserting or reordering a value would
    // shift the ones after it and break a row here.
    const std::vector<Row> rows = {
        {SceneIndex::GDPR, 0, "GDPR"},
        {SceneIndex::Intro, 1, "Intro"},
        {SceneIndex::Transition, 2, "Transition"},
        {SceneIndex::Game_RedGreenLight_AsSoldier, 3, "Game_RedGreenLight_AsSoldier"},
        {SceneIndex::Game_RedGreenLight_AsGamer, 4, "Game_RedGreenLight_AsGamer"},
        {SceneIndex::GameSugar_AsSoldier, 5, "GameSugar_AsSoldier"},
        {SceneIndex::GameJump_AsSoldier, 6, "GameJump_AsSoldier"},
        {SceneIndex::BonusLevel_MassKill, 7, "BonusLevel_MassKill"},
        {SceneIndex::Tutorial, 8, "Tutorial"},
        {SceneIndex::Game_Rope_AsSoldier, 9, "Game_Rope_AsSoldier"},
        {SceneIndex::Game_HardcoreChallenge, 10, "Game_HardcoreChallenge"},
        {SceneIndex::GameSugar_AsGamer, 11, "GameSugar_AsGamer"},
    };
    // Each row is checked three ways: value to number, value to name, and name back to value. The
    // last two together catch a name that is right in one direction only.
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int>(row.value), row.number) << row.name;
        EXPECT_EQ(vorn::SceneIndexName(row.value), row.name);
        EXPECT_EQ(vorn::SceneIndexFromName(row.name), row.value) << row.name;
    }
}

TEST(SceneIndexNames, UnknownNamesAndNumbersMatchNothing) {
    // Lookup needs the exact name. Lower case, a trailing blank and a number written as text all
    // give nullopt.
    for (const char* name : {"", "tutorial", "Game_RedGreenLight_AsSoldier ", "KeepAlive", "12"}) {
        EXPECT_EQ(vorn::SceneIndexFromName(name), std::nullopt) << '"' << name << '"';
    }
    // The highest value is 11, so 12 is the first number past the end, and -1 tests the lower
    // side. The result is an empty string and not a null pointer, so callers can print it.
    EXPECT_STREQ(vorn::SceneIndexName(static_cast<SceneIndex>(12)), "");
    EXPECT_STREQ(vorn::SceneIndexName(static_cast<SceneIndex>(-1)), "");
}

// A smallest possible target: it is both a component, so the engine can destroy it, and an
// IDamagable, so an attack can hold it. It counts its hits and writes to the attack record.
class Glass : public eng::Component, public vorn::IDamagable {
public:
    void GetDamage(vorn::AttackDef& attackDef) override {
        ++hits;
        attackDef.damage = 7;  // the record is passed by reference: the caller sees this
    }
    bool IsFlesh() override { return false; }
    int hits = 0;
};

TEST(Records, AnAttackReachesItsTargetThroughTheInterfaceUntilTheTargetIsDestroyed) {
    vorn::test::TestWorld world;
    auto* glass = eng::GameObject::Create("glass")->AddComponent<Glass>();
    vorn::AttackDef attack;
    attack.aimInfo.target = glass;
    // The copy is made before the hit, so what follows also shows that a copied record keeps a
    // working handle to the same target.
    const vorn::AttackDef copy = attack;

    // The cast picks the interface part of the object. With two base classes its address may
    // differ from that of the Glass itself, so the handle has to convert the pointer properly.
    ASSERT_EQ(copy.aimInfo.target.get(), static_cast<vorn::IDamagable*>(glass));
    // The target comes from the copy but the original record is passed in, so the damage of 7
    // appears in attack.
    copy.aimInfo.target->GetDamage(attack);
    EXPECT_EQ(glass->hits, 1);
    EXPECT_EQ(attack.damage, 7);
    EXPECT_FALSE(copy.aimInfo.target->IsFlesh());

    // From here on glass must not be used. The handle in the copy empties by itself, both as a
    // condition and through get(), without a Step.
    eng::Destroy(&glass->gameObject());
    EXPECT_FALSE(copy.aimInfo.target);
    EXPECT_EQ(copy.aimInfo.target.get(), nullptr);
}

// A record that nobody filled in must be harmless: empty handles, no flags and zero amounts, so
// code can test the target before using it.
TEST(Records, ADefaultAttackHitsNothing) {
    const vorn::AttackDef attack;
    EXPECT_FALSE(attack.attacker);
    EXPECT_FALSE(attack.aimInfo.target);
    EXPECT_FALSE(attack.ragDollRB);
    EXPECT_EQ(attack.aimInfo.collider.id(), eng::ObjectId{});
    // Joined with "or", so a single flag that starts as true fails the check.
    EXPECT_FALSE(attack.aimInfo.isPlayer || attack.isBulletTime || attack.isCritical);
    EXPECT_EQ(attack.damage + attack.force, 0);
    EXPECT_EQ(attack.aimInfo.damageRotation, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// The scenes and animation controllers are authored with these exact names.
#define FIELD_NAMED(table, field) std::pair<std::string_view, std::string_view>(#field, table::field)

TEST(ConstantTables, TagAndAnimationNamesEqualTheirFieldNames) {
    using vorn::AnimParameters;
    using vorn::Tags;
    // The macro turns the field's name into text and pairs it with the field's value, so
    // Tags::Player has to hold "Player". A misspelled value fails here, and a new field is covered
    // only once it has a row.
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        FIELD_NAMED(Tags, Player), FIELD_NAMED(Tags, Agent), FIELD_NAMED(Tags, Ragdoll),
        FIELD_NAMED(Tags, DamageCollider), FIELD_NAMED(Tags, CriticalArea), FIELD_NAMED(Tags, PhyCollider),
        FIELD_NAMED(Tags, GreenLine), FIELD_NAMED(Tags, Head), FIELD_NAMED(Tags, Needle),
        FIELD_NAMED(Tags, FinishPoint), FIELD_NAMED(AnimParameters, variation),
        FIELD_NAMED(AnimParameters, isAiming), FIELD_NAMED(AnimParameters, reloadSpeed),
        FIELD_NAMED(AnimParameters, Idle), FIELD_NAMED(AnimParameters, Run), FIELD_NAMED(AnimParameters, Walk),
        FIELD_NAMED(AnimParameters, Stop), FIELD_NAMED(AnimParameters, Jump), FIELD_NAMED(AnimParameters, JumpFall),
        FIELD_NAMED(AnimParameters, Land), FIELD_NAMED(AnimParameters, Fire), FIELD_NAMED(AnimParameters, Crouch),
        FIELD_NAMED(AnimParameters, PlayMarble), FIELD_NAMED(AnimParameters, Dance), FIELD_NAMED(AnimParameters, Cry),
        FIELD_NAMED(AnimParameters, Sad),
    };
    for (const auto& [field, value] : rows) EXPECT_EQ(value, field);
}

TEST(ConstantTables, LayerNames) {
    // Written out by hand because GroundLayer holds "Ground": the field and its value differ, so
    // the macro above would not fit.
    EXPECT_EQ(vorn::Layers::GroundLayer, "Ground");
    EXPECT_EQ(vorn::Layers::Agent, "Agent");
    EXPECT_EQ(vorn::Layers::Obstacle, "Obstacle");
    EXPECT_EQ(vorn::Layers::Ragdoll, "Ragdoll");
    EXPECT_EQ(vorn::Layers::Terrain, "Terrain");
}

}  // namespace
