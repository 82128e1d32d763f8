// The weapon templates: every rifle the shop catalogues name builds with its sounds, muzzle and hidden bullet;
// the rifles do not look alike; the machine gun has no bullet; the bullet template's case tumbles and its
// impact is over within a second.
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/weapons/Sniper.h"
#include "game/combat/weapons/Weapon.h"
#include "game/economy/WeaponData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

class Runner : public eng::Component {};

// A flag that is still false means that the awaited routine has not ended. The shared pointer
// keeps the flag alive for whichever of test and coroutine lasts longer.
eng::Routine AwaitThen(eng::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
}

// A missing source and a source without a clip both give an empty name, so a comparison fails with
// a readable message instead of dereferencing null.
std::string ClipOf(const eng::Ref<eng::AudioSource>& source) {
    return source && source->clip() ? source->clip()->name() : "";
}

// The model's extent in the weapon's own axes, leaving out the bullet it carries.
struct Extent {
    // The limits start inverted, so the first vertex replaces both. Without vertices min stays
    // above max, which the size checks would reject.
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
    size_t vertices = 0;
    eng::Color meanColour{0};
};

// Vertices go from the part's space to the world and then into the weapon's space, so the result
// does not depend on where the weapon stands. The colour is a mean over vertices, so finely meshed
// parts weigh more; the count is checked before dividing.
Extent Measure(const eng::GameObject& weapon) {
    Extent e;
    const eng::Mat4 toWeapon = weapon.transform().worldToLocalMatrix();
    for (eng::MeshRenderer* r : weapon.GetComponentsInChildren<eng::MeshRenderer>(true)) {
        if (r->gameObject().GetComponentInParent<Bullet>(true) != nullptr) continue;
        const eng::Mat4 m = toWeapon * r->transform().localToWorldMatrix();
        for (const eng::Vertex& v : r->mesh->vertices) {
            const Vec3 p(m * eng::Vec4(v.position, 1));
            e.min = glm::min(e.min, p);
            e.max = glm::max(e.max, p);
            e.meanColour += v.color;
        }
        e.vertices += r->mesh->vertices.size();
    }
    if (e.vertices > 0) e.meanColour /= static_cast<float>(e.vertices);
    return e;
}

// An empty renderer list also counts as hidden, which is why the bullet template test first
// asserts that the list is not empty.
bool Hidden(const Bullet& bullet) {
    return std::none_of(bullet.renderers.begin(), bullet.renderers.end(),
                        [](const eng::Ref<eng::MeshRenderer>& r) { return r && r->enabled(); });
}

class WeaponPrefabsTest : public testing::Test {
protected:
    // The resource root is shared state outside the fixture. The old value is saved before the
    // body replaces it, and the destructor puts it back so that later tests do not load from this
    // folder.
    WeaponPrefabsTest() : previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        WeaponPrefabs::Register();
    }
    ~WeaponPrefabsTest() override { eng::Resources::SetRoot(previousRoot_); }

    // The muzzle, its flash and the sounds every weapon needs, whatever its kind.
    static void ExpectArmed(const Weapon& weapon, const char* shot) {
        // A fatal failure leaves this helper alone, so the calling test continues with its own
        // checks.
        ASSERT_TRUE(weapon.bulletSpawn);
        EXPECT_EQ(weapon.bulletSpawn->name(), WeaponPrefabs::kBulletSpawnName);
        const Extent e = Measure(weapon.gameObject());
        // The local position is relative to the spawn point's parent, whereas the extent is in the
        // weapon's axes. The comparison holds while the spawn point sits directly under the
        // weapon.
        const Vec3 tip = weapon.bulletSpawn->localPosition();
        EXPECT_NEAR(tip.z, e.max.z, 0.01f) << "the spawn point is at the muzzle tip";
        EXPECT_GT(tip.y, 0.0f) << "the bore runs above the grip";
        EXPECT_GT(e.max.z, 0.5f);
        EXPECT_LT(e.min.z, -0.3f) << "a stock behind the hand";
        EXPECT_GT(e.min.x, -0.2f);
        EXPECT_LT(e.max.x, 0.2f);

        ASSERT_NE(weapon.MuzzleFX(), nullptr);
        EXPECT_FALSE(weapon.MuzzleFX()->IsPlaying());
        // A dot product above 0.95 allows the flash to tilt by about 18 degrees from the barrel
        // direction.
        EXPECT_GT(glm::dot(weapon.MuzzleFX()->transform().forward(), weapon.transform().forward()), 0.95f);

        EXPECT_EQ(ClipOf(weapon.fireAudioSource), shot);
        EXPECT_EQ(ClipOf(weapon.effectAudioSource), "aim");
        EXPECT_EQ(ClipOf(weapon.reloadAudioSource), "reload");
        for (const auto* source : {&weapon.fireAudioSource, &weapon.effectAudioSource, &weapon.reloadAudioSource})
            EXPECT_FALSE((*source)->isPlaying()) << "nothing sounds when the weapon appears";
    }

    TestWorld world;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(WeaponPrefabsTest, EveryCatalogueWeaponIsASniperWithItsHiddenBullet) {
    for (const char* folder : {WeaponData::kAndroidFolder, WeaponData::kIosFolder}) {
        const std::vector<WeaponData> catalogue = eng::Resources::LoadAll<WeaponData>(folder);
        // Equal sizes mean that a catalogue entry added without a matching rifle name, or the
        // reverse, fails here before the weapons are built.
        ASSERT_EQ(catalogue.size(), WeaponPrefabs::kSniperNames.size()) << folder;
        for (const WeaponData& data : catalogue) {
            SCOPED_TRACE(std::string(folder) + " " + data.weaponPrefab);
            eng::GameObject* go = eng::Instantiate(data.weaponPrefab);
            ASSERT_NE(go, nullptr);
            world.Step();
            const Weapon* weapon = go->GetComponent<Weapon>();
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(weapon->Weapon_Type(), WeaponType::Sniper);
            EXPECT_NE(go->GetComponent<Sniper>(), nullptr);
            ExpectArmed(*weapon, "sniper_shot");
            const Extent e = Measure(*go);
            // The tolerance accepts lengths from 1.04 to 1.16.
            EXPECT_NEAR(e.max.z - e.min.z, 1.1f, 0.06f) << "about 1.1 m long";

            const Bullet* bullet = weapon->Bullet();
            ASSERT_NE(bullet, nullptr);
            EXPECT_TRUE(Hidden(*bullet));
            EXPECT_EQ(bullet->transform().parent(), weapon->bulletSpawn.get());
            EXPECT_LT(eng::Vector::Distance(bullet->transform().position(), weapon->bulletSpawn->position()), 1e-5f);
            // Destroying the rifle and stepping once clears it away before the next is built, so
            // the rifles do not pile up in the world.
            eng::Destroy(go);
            world.Step();
        }
    }
}

TEST_F(WeaponPrefabsTest, NoTwoRiflesLookAlike) {
    std::vector<Extent> looks;
    for (std::string_view name : WeaponPrefabs::kSniperNames) {
        eng::GameObject* go = eng::Instantiate(name);
        ASSERT_NE(go, nullptr) << name;
        looks.push_back(Measure(*go));
    }
    for (size_t a = 0; a < looks.size(); ++a) {
        for (size_t b = a + 1; b < looks.size(); ++b) {
            SCOPED_TRACE(std::string(WeaponPrefabs::kSniperNames[a]) + " / " +
                         std::string(WeaponPrefabs::kSniperNames[b]));
            // The conversion to Vec3 drops alpha, so two rifles differing just in transparency
            // would count as the same colour.
            EXPECT_GT(glm::distance(Vec3(looks[a].meanColour), Vec3(looks[b].meanColour)), 0.08f) << "colours";
            // A difference in vertex count or in either corner of the extent is enough for another
            // outline. The colours must differ in addition, not as an alternative.
            const bool sameOutline = looks[a].vertices == looks[b].vertices &&
                                     eng::Vector::Equal(looks[a].min, looks[b].min) &&
                                     eng::Vector::Equal(looks[a].max, looks[b].max);
            EXPECT_FALSE(sameOutline) << "shape";
        }
    }
}

TEST_F(WeaponPrefabsTest, TheMachineGunHasItsOwnShotAndNoBullet) {
    eng::GameObject* go = eng::Instantiate(WeaponPrefabs::kMachineGunName);
    ASSERT_NE(go, nullptr);
    world.Step();
    const Weapon* weapon = go->GetComponent<Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Weapon_Type(), WeaponType::MachineGun);
    EXPECT_EQ(go->GetComponent<Sniper>(), nullptr);
    EXPECT_EQ(weapon->Bullet(), nullptr);
    // The search includes inactive objects, so a bullet that was present but switched off would be
    // found as well.
    EXPECT_EQ(go->GetComponentInChildren<Bullet>(true), nullptr);
    ExpectArmed(*weapon, "machine_gun_shot");
}

TEST_F(WeaponPrefabsTest, TheBulletCaseTumblesAndTheImpactIsOverWithinASecond) {
    eng::GameObject* muzzle = eng::GameObject::Create("Muzzle");
    eng::GameObject* go = eng::Instantiate(WeaponPrefabs::kSniperBulletName, &muzzle->transform());
    ASSERT_NE(go, nullptr);
    Bullet* bullet = go->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    ASSERT_FALSE(bullet->renderers.empty());
    EXPECT_TRUE(Hidden(*bullet));
    ASSERT_FALSE(bullet->fireFx.empty());
    ASSERT_FALSE(bullet->explosionFx.empty());
    for (const auto& fx : bullet->fireFx) EXPECT_FALSE(fx->gameObject().activeSelf());
    for (const auto& fx : bullet->explosionFx) EXPECT_FALSE(fx->gameObject().activeSelf());
    ASSERT_TRUE(bullet->bulletCase);
    EXPECT_FALSE(bullet->bulletCase->activeSelf()) << "no case in sight before the shot";
    EXPECT_NE(bullet->bulletCase->GetComponentInChildren<eng::MeshRenderer>(true), nullptr);

    bullet->Fire(&muzzle->transform());
    world.Step();
    EXPECT_FALSE(Hidden(*bullet));
    // The reference rotation is taken after Fire and one step, so putting the case into its
    // starting pose is not mistaken for tumbling. More than 20 degrees in 0.1 s means an average
    // above 200 degrees per second.
    const eng::Quat before = bullet->bulletCase->transform().rotation();
    world.RunFor(0.1);
    EXPECT_GT(eng::Rotation::Angle(before, bullet->bulletCase->transform().rotation()), 20.0f) << "it tumbles";

    auto* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
    auto done = std::make_shared<bool>(false);
    runner->StartRoutine(AwaitThen(bullet->Explode(), done));
    // The routine must still be waiting right after its start; otherwise the one-second limit
    // below would also pass for an impact that did not play.
    EXPECT_FALSE(*done);
    EXPECT_TRUE(world.RunUntil([&] { return *done; }, 1.0));
}

}  // namespace
}  // namespace vorn::test
