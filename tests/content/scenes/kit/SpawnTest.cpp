// The guarded spawn and its typed helpers: a missing template is an error naming it (and nothing spawned), a
// contestant's asked-for number and suit win over what it draws when it wakes, in a scene build and after one.
#include "content/scenes/kit/Spawn.h"

#include "content/prefabs/GuardPrefab.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/characters/Gamer.h"
#include "game/characters/VornSoldier.h"
#include "tests/content/scenes/kit/KitWorld.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using eng::Vec3;

constexpr eng::Color kOrange{0.95f, 0.45f, 0.1f, 1};

const eng::Mannequin& LookOf(const Gamer& gamer) {
    return gamer.GetComponentInChildren<eng::CharacterMesh>(true)->look();
}

TEST(Spawn, AMissingPrefabIsAnErrorThatNamesIt) {
    KitWorld kit;
    eng::Log::BeginCapture();
    EXPECT_FALSE(Spawn::Available("NoSuchThing"));
    EXPECT_EQ(Spawn::Prefab("NoSuchThing"), nullptr);
    EXPECT_EQ(Spawn::Prefab("NoSuchThing", Vec3(1), eng::Rotation::Identity), nullptr);
    EXPECT_EQ(Spawn::Guard(Vec3(0), eng::Rotation::Identity, nullptr, "NoSuchThing"), nullptr);
    EXPECT_TRUE(eng::Log::CapturedContains("NoSuchThing", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_EQ(kit.scene().Find("NoSuchThing"), nullptr);
}

TEST(Spawn, APrefabStandsWhereItIsPutUnderItsParent) {
    KitWorld kit;
    eng::GameObject* parent = kit.scene().CreateGameObject("Guards");
    const eng::Quat facing = eng::Rotation::Euler(0, 90, 0);
    VornSoldier* guard = Spawn::Guard({3, 0, 7}, facing, &parent->transform(), GuardPrefab::kCircleName);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->transform().parent(), &parent->transform());
    EXPECT_EQ(guard->transform().position(), Vec3(3, 0, 7));
    EXPECT_NEAR(eng::Rotation::Angle(guard->transform().rotation(), facing), 0, 1e-2f);
}

// The number and suit are put on whether the contestant wakes inside the scene build (after the spawn returns)
// or at once (a spawn during play, as the range's respawns).
TEST(Spawn, AContestantWearsTheNumberAndSuitAsked) {
    for (const bool inBuild : {true, false}) {
        SCOPED_TRACE(inBuild ? "in a scene build" : "during play");
        KitWorld kit;
        Gamer* gamer = nullptr;
        const ContestantLook look{.number = 67, .suit = kOrange};
        const auto spawn = [&](eng::Scene&) {
            gamer = Spawn::Contestant({1, 0, 2}, eng::Rotation::Identity, nullptr, look);
        };
        if (inBuild) {
            kit.Build(spawn);
        } else {
            spawn(kit.scene());
        }
        ASSERT_NE(gamer, nullptr);
        EXPECT_EQ(gamer->GetID(), 67);
        EXPECT_EQ(LookOf(*gamer).number, 67);
        EXPECT_EQ(LookOf(*gamer).palette.suit, kOrange);
        EXPECT_EQ(LookOf(*gamer).palette.legs, kOrange);
        EXPECT_EQ(gamer->transform().position(), Vec3(1, 0, 2));
    }
}

TEST(Spawn, AContestantLeftAloneKeepsWhatItDrew) {
    KitWorld kit;
    Gamer* gamer = nullptr;
    kit.Build([&](eng::Scene&) { gamer = Spawn::Contestant(Vec3(0), eng::Rotation::Identity); });
    ASSERT_NE(gamer, nullptr);
    EXPECT_EQ(gamer->GetComponent<ContestantDresser>(), nullptr);  // nothing asked, nothing added
    EXPECT_GE(gamer->GetID(), 0);
    EXPECT_LE(gamer->GetID(), Gamer::kMaxID);
    EXPECT_EQ(LookOf(*gamer).number, gamer->GetID());
    EXPECT_EQ(LookOf(*gamer).palette.suit, eng::Mannequin::Contestant(0).palette.suit);
}

TEST(Spawn, ANumberAloneKeepsTheTracksuit) {
    KitWorld kit;
    Gamer* gamer = nullptr;
    ContestantLook look;
    look.number = 1;
    kit.Build([&](eng::Scene&) { gamer = Spawn::Contestant(Vec3(0), eng::Rotation::Identity, nullptr, look); });
    ASSERT_NE(gamer, nullptr);
    EXPECT_EQ(gamer->GetID(), 1);
    EXPECT_EQ(LookOf(*gamer).number, 1);
    EXPECT_EQ(LookOf(*gamer).palette.suit, eng::Mannequin::Contestant(0).palette.suit);
}

}  // namespace
}  // namespace vorn::test
