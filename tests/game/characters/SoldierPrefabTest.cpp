// The soldier's templates: every skin the catalogues name exists, is a shootable figure with a weapon grip and
// the reload hook, holds a weapon's barrel straight ahead while aiming, and its iOS variant looks different;
// the soldier itself spawns the active skin with the active weapon and carries the bullet-time settings.
#include "content/prefabs/SoldierPrefab.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/Resources.h"
#include "game/characters/AnimState_Reload.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/Tags.h"
#include "game/economy/SkinData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Fixture that points the resource root at the real content, because the skin catalogues are
// loaded from there, and registers the soldier and weapon prefabs the tests instantiate.
class SoldierPrefabs : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old one must be saved before the next
        // line replaces it.
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        eng::Log::BeginCapture();
        SoldierPrefab::Register();
        WeaponPrefabs::Register();
    }
    // The log check uses EXPECT, which does not return early, so the root is restored even when an
    // error line was found.
    void TearDown() override {
        for (const eng::Log::Line& line : eng::Log::EndCapture()) {
            EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
        }
        eng::Resources::SetRoot(previousRoot_);
    }

    // Every skin of both catalogues, by folder.
    static std::map<std::string, std::vector<SkinData>> Catalogues() {
        // Keyed by folder name and loaded anew on each call, so callers keep the result in a local
        // while they hold references into it.
        std::map<std::string, std::vector<SkinData>> all;
        for (const char* folder : {SkinData::kAndroidFolder, SkinData::kIosFolder}) {
            all[folder] = eng::Resources::LoadAll<SkinData>(folder);
        }
        return all;
    }

    TestWorld world;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(SoldierPrefabs, EverySkinTheCataloguesNameIsAShootableFigureWithGripAndReloadHook) {
    const auto catalogues = Catalogues();
    for (const auto& [folder, skins] : catalogues) {
        // Compares with the number of skin ids, so a catalogue entry that fails to load is
        // reported instead of just shortening the loop.
        ASSERT_EQ(skins.size(), kSkinIDNames.names.size()) << folder;
        for (const SkinData& skin : skins) {
            SCOPED_TRACE(skin.SkinPrefab());
            // Checked before instantiating, since the lines below use the model without a null
            // check.
            ASSERT_TRUE(eng::Prefabs::Has(skin.SkinPrefab()));
            eng::GameObject* model = eng::Instantiate(skin.SkinPrefab());
            auto* skinObj = model->GetComponent<SkinObj>();
            ASSERT_NE(skinObj, nullptr);
            ASSERT_TRUE(skinObj->weaponSocket);
            // The socket's parent carries this name, not the socket itself.
            EXPECT_EQ(skinObj->weaponSocket->parent()->gameObject().name(), "WeaponSocket") << "in the right hand";
            ASSERT_NE(model->GetComponent<AnimState_Reload>(), nullptr);
            EXPECT_TRUE(model->GetComponent<AnimState_Reload>()->listening());
            skinObj->Prepare();
            EXPECT_EQ(skinObj->mAnimator(), model->GetComponent<eng::Animator>());
            EXPECT_EQ(skinObj->weapon(), nullptr) << "a bare model holds nothing until a weapon is attached";

            int heads = 0;
            for (eng::CapsuleCollider* c : model->GetComponentsInChildren<eng::CapsuleCollider>(true)) {
                heads += c->CompareTag(Tags::Head);
                // Together with the head count below, this sorts every capsule: exactly one is the
                // head and all the others must be damage colliders.
                if (!c->CompareTag(Tags::Head)) {
                    EXPECT_TRUE(c->CompareTag(Tags::DamageCollider));
                }
                // Applies to the head as well, so it stands outside the condition above.
                EXPECT_EQ(c->gameObject().layer(), eng::LayerMask::kIgnoreRaycast)
                    << "the crosshair's ray passes the player's own body";
            }
            EXPECT_EQ(heads, 1);
        }
    }
}

TEST_F(SoldierPrefabs, TheIosVariantOfEachSkinWearsAnotherSuit) {
    const auto catalogues = Catalogues();
    const std::vector<SkinData>& android = catalogues.at(SkinData::kAndroidFolder);
    const std::vector<SkinData>& ios = catalogues.at(SkinData::kIosFolder);
    // The loop indexes both lists with one counter, so unequal sizes must stop the test here.
    ASSERT_EQ(android.size(), ios.size());
    for (size_t i = 0; i < android.size(); ++i) {
        // Pairs by position, which only makes sense if both catalogues list the skins in the same
        // order. A mismatch stops the test before two different skins are compared.
        ASSERT_EQ(android[i].Skin_ID(), ios[i].Skin_ID());
        // The look is copied out, so the comparison does not depend on the spawned model.
        const eng::Mannequin a = eng::Instantiate(android[i].SkinPrefab())->GetComponent<eng::CharacterMesh>()->look();
        const eng::Mannequin b = eng::Instantiate(ios[i].SkinPrefab())->GetComponent<eng::CharacterMesh>()->look();
        EXPECT_EQ(a.headwear, b.headwear) << "the same figure";
        EXPECT_NE(a.palette.suit, b.palette.suit) << ios[i].SkinPrefab();
    }
}

// The aiming pose is what the scope view shows: the barrel must point where the body faces.
TEST_F(SoldierPrefabs, WhileAimingEveryGripPointsAWeaponStraightAhead) {
    // Kept so that all the models take up the pose during one shared run instead of waiting for
    // each in turn.
    std::vector<eng::GameObject*> models;
    float yaw = 0;
    const auto catalogues = Catalogues();
    for (const SkinData& skin : catalogues.at(SkinData::kAndroidFolder)) {
        // The same number serves as x position and as heading: 0, 37, 74 and so on. The models
        // stand apart, and a barrel fixed to a world axis instead of to its body would fail on the
        // turned ones.
        eng::GameObject* model =
            eng::Instantiate(skin.SkinPrefab(), eng::Vec3(yaw, 0, 0), eng::Rotation::Euler(0, yaw, 0));
        auto* skinObj = model->GetComponent<SkinObj>();
        skinObj->Prepare();
        ASSERT_NE(skinObj->AttachWeapon(WeaponPrefabs::kSniperNames[0]), nullptr);
        skinObj->mAnimator()->SetBool("isAiming", true);
        models.push_back(model);
        yaw += 37;  // each faces its own way
    }
    // Time for the animators to reach the aiming state. The state is asserted before the angles,
    // so a slow transition is not mistaken for a crooked grip.
    world.RunFor(1.5);
    for (eng::GameObject* model : models) {
        SCOPED_TRACE(model->name());
        const auto* skinObj = model->GetComponent<SkinObj>();
        ASSERT_TRUE(skinObj->mAnimator()->IsInState("Aim"));
        const eng::Transform& barrel = skinObj->weapon()->transform();
        // A dot product of 0.98 allows about 11 degrees off the body's heading; the 0.9 for
        // upright below allows about 26.
        EXPECT_GT(glm::dot(barrel.forward(), model->transform().forward()), 0.98f);
        EXPECT_GT(glm::dot(barrel.up(), eng::Vec3(0, 1, 0)), 0.9f) << "upright, not rolled";
    }
}

// Everything is checked right after Instantiate with no world step, so the skin, the weapon and
// the player reference must be in place by the time it returns.
TEST_F(SoldierPrefabs, TheSoldierIsThePlayerWithTheActiveSkinAndWeaponAndItsBulletTime) {
    eng::GameObject* go = eng::Instantiate(SoldierPrefab::kName);
    auto* soldier = go->GetComponent<Player_Soldier>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(go->CompareTag(Tags::Player));
    EXPECT_EQ(Agent::Player.get().get(), soldier);
    EXPECT_EQ(soldier->GetID(), SoldierPrefab::kPlayerId);
    EXPECT_TRUE(soldier->sfxSource);

    ASSERT_NE(soldier->skinObj(), nullptr);
    EXPECT_EQ(soldier->skinObj()->gameObject().name(), "Skin_VornSoldier") << "the default skin on a fresh install";
    EXPECT_TRUE(soldier->skinObj()->transform().IsChildOf(go->transform()));
    ASSERT_NE(soldier->weapon(), nullptr);
    EXPECT_EQ(soldier->weapon()->gameObject().name(), "Weapon_Sniper");
    // The skin and the soldier must hold the same weapon object, not two copies with the same
    // name.
    EXPECT_EQ(soldier->skinObj()->weapon(), soldier->weapon());
    EXPECT_EQ(soldier->animator(), soldier->skinObj()->mAnimator());
    EXPECT_FLOAT_EQ(soldier->animator()->GetFloat("reloadSpeed"), 1.0f);
    // One collider for each bone, so no part of the body is left out.
    EXPECT_EQ(soldier->ragdollColliders().size(), static_cast<size_t>(eng::kBoneCount)) << "the guards can hit it";

    EXPECT_EQ(soldier->bulletTimeMaxCount, 1);
    EXPECT_FLOAT_EQ(soldier->bulletTimeDuration, 3.0f);
    float lowest = 1;
    // Samples 101 points from 0 to 1 and keeps the smallest value. The midpoint tested below is
    // among them, at i = 50.
    for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, soldier->bulletTimeSlowMotion.Evaluate(i / 100.0f));
    const float mid = soldier->bulletTimeSlowMotion.Evaluate(0.5f);
    EXPECT_GE(lowest, 0.15f);
    EXPECT_LE(mid, 0.25f) << "slowest mid-flight";
    // Relative to the middle value: with mid at 0.2, the curve must be above 0.4 here. Since mid
    // cannot pass below 0.15, the value here is above 0.3 in any passing curve.
    EXPECT_GT(soldier->bulletTimeSlowMotion.Evaluate(0.95f), 2 * mid) << "and rising toward the hit";
}

}  // namespace
}  // namespace vorn::test
