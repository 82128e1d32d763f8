// The impact effect left by every attack: which template, where and facing which way, the blood option read at
// start and switched at runtime, the copies switching themselves off once their particles are gone, and a finished
// copy played again by a later attack instead of a new one.
#include "content/prefabs/EffectPrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/FXManager.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"
#include "tests/game/characters/CharacterField.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

// A target whose kind of surface the test chooses.
class Surface : public eng::Component, public IDamagable {
public:
    // Read when the attack is handled, so MakeSurface must set it before the attack is fired; a
    // surface left alone counts as not flesh.
    bool flesh = false;
    void GetDamage(AttackDef&) override {}
    bool IsFlesh() override { return flesh; }
};

// Compared with the name of the spawned object, so these tests rely on a copy carrying exactly the
// name of its template.
const std::string kBlood(EffectPrefabs::kBloodImpactName);
const std::string kImpact(EffectPrefabs::kBulletImpactName);

class FXManagerTest : public testing::Test {
protected:
    FXManagerTest() {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        EffectPrefabs::Register();
    }

    // The stored option as the menu would leave it (nullopt: a fresh install), then the scene's manager.
    FXManager& StartManager(std::optional<std::string> storedBlood) {
        // Stored before the manager is created, because the option is read as it starts. With
        // nullopt nothing is written or erased, so a caller that wants a fresh install has to
        // delete the key first.
        if (storedBlood) eng::Prefs::SetString(ToggleTypeName(ToggleType::BloodFX), *storedBlood);
        eng::GameObject* go = eng::Instantiate(EffectPrefabs::kFXManagerName);
        return *go->GetComponent<FXManager>();
    }

    Surface& MakeSurface(bool flesh) {
        auto* s = eng::GameObject::Create("Surface")->AddComponent<Surface>();
        s->flesh = flesh;
        return *s;
    }

    // Sets just the three fields of the aim record these tests need; a null target stands for a
    // shot that hit nothing. LookRotation turns +Z onto the normal, so a normal of (0, 0, -1)
    // makes the wanted forward (0, 0, -1), which Spawned compares with the effect's own forward.
    static AttackDef Attack(IDamagable* target, const Vec3& pos, const Vec3& normal) {
        AttackDef attack;
        attack.aimInfo.target = eng::Ref<IDamagable>(target);
        attack.aimInfo.damagePos = pos;
        attack.aimInfo.damageRotation = eng::Rotation::LookRotation(normal);
        return attack;
    }

    // Fires the attack and returns the name of the effect it left, checking its place and facing.
    std::string Spawned(FXManager& fx, const AttackDef& attack) {
        EventManager::Fire_onAttack(attack);
        // Read straight after the event with no step between, so the manager has to place the
        // effect while it handles the attack.
        eng::GameObject* effect = fx.lastSpawned();
        if (effect == nullptr) return "";
        EXPECT_EQ(effect->ParentObject(), nullptr) << "effects live at the scene root";
        EXPECT_TRUE(effect->activeInHierarchy());
        const Vec3 p = effect->transform().position();
        EXPECT_NEAR(glm::distance(p, attack.aimInfo.damagePos), 0.0f, 1e-4f);
        const Vec3 forward = effect->transform().rotation() * eng::Vec3(0, 0, 1);
        const Vec3 wanted = attack.aimInfo.damageRotation * eng::Vec3(0, 0, 1);
        // A dot product of 0.999 allows about 2.5 degrees of error. Roll around the normal is left
        // free, as only the forward axes are compared.
        EXPECT_GT(glm::dot(forward, wanted), 0.999f);
        return effect->name();
    }

    // Average direction of the spray. The sum is normalised, so dividing by the count is
    // unnecessary, but with no particles it would normalise a zero vector; callers assert a
    // positive particle count first.
    static Vec3 MeanVelocity(const eng::ParticleSystem& ps) {
        Vec3 sum(0.0f);
        for (const eng::Particle& p : ps.particles()) sum += p.velocity;
        return glm::normalize(sum);
    }

    // As a member it is built before the constructor body runs, so the world already exists when
    // the templates are registered.
    CharacterField field;
};

TEST_F(FXManagerTest, TemplateDependsOnTargetAndStoredOption) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::optional<bool> targetFlesh;  // nullopt: the shot hit nothing
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"flesh, fresh install", std::nullopt, true, kBlood},
        {"flesh, option on", "True", true, kBlood},
        {"flesh, option off", "False", true, kImpact},
        {"flesh, unreadable option", "yes", true, kImpact},
        {"wall, option on", "True", false, kImpact},
        {"sky, option on", "True", std::nullopt, kImpact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the nullopt case could read a value left by an earlier test, as
        // StartManager leaves the key alone when it is given nothing to store.
        eng::Prefs::DeleteKey(ToggleTypeName(ToggleType::BloodFX));
        FXManager& fx = StartManager(c.stored);
        EXPECT_EQ(FXManager::Instance.get(), &fx);
        EXPECT_NE(fx.ShootSound(), nullptr);
        IDamagable* target = c.targetFlesh ? &MakeSurface(*c.targetFlesh) : nullptr;
        EXPECT_EQ(Spawned(fx, Attack(target, {1, 2, 3}, {0, 0, -1})), c.expected);
        eng::Destroy(&fx.gameObject());
        // The destruction is complete only after a step. Skipping it would let the old manager
        // overlap with the next case's one, and both would answer the same attack.
        field.world.Step();
        EXPECT_EQ(FXManager::Instance.get(), nullptr);
    }
}

TEST_F(FXManagerTest, HeadshotOnAContestantBleedsOnlyWhileTheOptionIsOn) {
    // A real contestant instead of a Surface, so the choice of blood rests on the character's own
    // answer to IsFlesh. No ray is cast here; the head position only says where the effect must
    // appear.
    Gamer& gamer = field.Spawn({0, 0, 5});
    FXManager& fx = StartManager("True");
    const Vec3 head = gamer.transform().position() + Vec3(0, 1.6f, 0);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kBlood);

    // The menu toggle stores the option and tells the bus; the running manager follows at once.
    OptionsData::SetSavedData(ToggleType::BloodFX, false);
    EventManager::Fire_onToggle(ToggleType::BloodFX, false);
    EXPECT_FALSE(fx.bloodActive);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kImpact);

    // The music option is not the blood option.
    EventManager::Fire_onToggle(ToggleType::Music, true);
    // Fired with true on purpose: a manager that ignored which option was toggled would switch the
    // blood back on here.
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kImpact);

    // Only the event is fired this time, while the stored option still says off. Blood on the next
    // shot shows that the manager takes the value from the event and does not read the preference
    // again.
    EventManager::Fire_onToggle(ToggleType::BloodFX, true);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {1, 0, 0})), kBlood);
}

TEST_F(FXManagerTest, ShotIntoTheSkyLeavesAnImpactAtTheRayEnd) {
    FXManager& fx = StartManager("True");
    // The crosshair puts a miss 300 units along the ray.
    const Vec3 origin(0, 1.5f, 0), dir = glm::normalize(Vec3(0.2f, 0.5f, 1));
    // With dir normalised the 300 is a true distance: the effect belongs at about (52.8, 133.6,
    // 264.1). The normal is -dir, so it faces back toward the shooter.
    EXPECT_EQ(Spawned(fx, Attack(nullptr, origin + dir * 300.0f, -dir)), kImpact);
}

TEST_F(FXManagerTest, EveryAttackLeavesItsOwnEffectThatSpraysAlongTheNormalAndThenSwitchesOff) {
    FXManager& fx = StartManager("True");
    Surface& flesh = MakeSurface(true);
    Surface& wall = MakeSurface(false);
    const Vec3 normal = glm::normalize(Vec3(1, 0, 1));
    std::vector<eng::Ref<eng::GameObject>> effects;
    // The three attacks come without a step between them, so the first blood copy is still playing
    // when the third attack asks for the same template. That is what makes the comparison of the
    // first and last effect meaningful.
    for (IDamagable* target : std::vector<IDamagable*>{&flesh, &wall, &flesh}) {
        EventManager::Fire_onAttack(Attack(target, {0, 1, 0}, normal));
        effects.emplace_back(fx.lastSpawned());
    }
    ASSERT_NE(effects[0].get(), effects[2].get()) << "a playing copy is never taken for another attack";

    field.world.Step(2);
    for (const auto& effect : effects) {
        ASSERT_TRUE(effect);
        const auto* ps = effect->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        ASSERT_GT(ps->particleCount(), 0);
        // 0.7 is the cosine of roughly 45 degrees: single particles may scatter, but their mean
        // has to follow the normal.
        EXPECT_GT(glm::dot(MeanVelocity(*ps), normal), 0.7f) << effect->name();
    }

    const auto allOff = [&] {
        for (const auto& effect : effects) {
            // A destroyed copy counts as a failure, not as switched off, because finished copies
            // must survive to be played again. The wait would then run into its limit.
            if (!effect || effect->activeSelf()) return false;
        }
        return true;
    };
    EXPECT_TRUE(field.world.RunUntil(allOff, 5.0));
}

TEST_F(FXManagerTest, AFinishedCopyPlaysAgainWhereAndAsTheNextAttackWants) {
    struct Case {
        const char* what;
        bool fleshFirst, fleshNext;
        // True only where both attacks want the same template: a finished blood copy cannot serve
        // as a bullet impact, nor the reverse.
        bool reused;  // the second attack takes the first one's copy
    };
    const std::vector<Case> cases = {
        {"blood after blood", true, true, true},
        {"impact after impact", false, false, true},
        {"impact after blood", true, false, false},
        {"blood after impact", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FXManager& fx = StartManager("True");
        Surface& first = MakeSurface(c.fleshFirst);
        Surface& next = MakeSurface(c.fleshNext);
        EventManager::Fire_onAttack(Attack(&first, {0, 1, 0}, {0, 0, -1}));
        const eng::Ref<eng::GameObject> earlier(fx.lastSpawned());
        // The second attack must come after the copy has switched itself off; while it plays it is
        // not available for reuse.
        ASSERT_TRUE(field.world.RunUntil([&] { return !earlier->activeSelf(); }, 5.0));

        // Both place and normal differ from the first attack, so a reused copy that kept its old
        // pose fails the checks in Spawned.
        const Vec3 normal = glm::normalize(Vec3(-1, 1, 0));
        const AttackDef attack = Attack(&next, {4, 2, -3}, normal);
        EXPECT_EQ(Spawned(fx, attack), c.fleshNext ? kBlood : kImpact);
        EXPECT_EQ(fx.lastSpawned() == earlier.get(), c.reused);

        // Every part of the copy sprays again, from the new place along the new normal.
        field.world.Step(2);
        std::vector<eng::ParticleSystem*> parts = fx.lastSpawned()->GetComponentsInChildren<eng::ParticleSystem>();
        ASSERT_EQ(parts.size(), 2u);
        for (const eng::ParticleSystem* ps : parts) {
            SCOPED_TRACE(ps->gameObject().name());
            ASSERT_GT(ps->particleCount(), 0);
            // The first attack was at (0, 1, 0), about 5.1 units from (4, 2, -3), so a particle
            // left over from the earlier run would be far outside this limit.
            EXPECT_LT(glm::distance(ps->particles().front().position, attack.aimInfo.damagePos), 0.5f);
        }
        EXPECT_GT(glm::dot(MeanVelocity(*parts.front()), normal), 0.7f);

        eng::Destroy(&fx.gameObject());
        field.world.Step();
    }
}

TEST_F(FXManagerTest, SustainedFireReusesCopiesAndTheyGoWithTheManager) {
    // Counted before the manager and the wall exist, since the last check expects the count to
    // return here once both are destroyed. The second count, taken below, is the baseline for the
    // growth caused by effects.
    const size_t before = eng::Object::LiveCount();
    FXManager& fx = StartManager("True");
    Surface& wall = MakeSurface(false);
    const size_t withManager = eng::Object::LiveCount();
    // Ten shots a second for three seconds, each impact living under a second.
    std::vector<size_t> liveAfterEachSecond;
    for (int shot = 1; shot <= 30; ++shot) {
        EventManager::Fire_onAttack(Attack(&wall, {0, 1, static_cast<float>(shot % 5)}, {0, 0, -1}));
        field.world.RunFor(0.1);
        // Samples after shots 10, 20 and 30. Since an impact lives under a second, the first ten
        // shots already create as many copies as ever overlap, and later samples must not grow.
        if (shot % 10 == 0) liveAfterEachSecond.push_back(eng::Object::LiveCount());
    }
    ASSERT_EQ(liveAfterEachSecond.size(), 3u);
    EXPECT_GT(liveAfterEachSecond[0], withManager);
    EXPECT_EQ(liveAfterEachSecond[1], liveAfterEachSecond[0]) << "finished copies are played again";
    EXPECT_EQ(liveAfterEachSecond[2], liveAfterEachSecond[0]);

    eng::Destroy(&wall.gameObject());
    eng::Destroy(&fx.gameObject());
    // The copies are not destroyed by the test; they have to go together with the manager for the
    // count to match.
    field.world.Step();
    EXPECT_EQ(eng::Object::LiveCount(), before);
}

TEST_F(FXManagerTest, DestroyedManagerNoLongerAnswersTheBus) {
    FXManager& fx = StartManager("True");
    eng::Destroy(&fx.gameObject());
    field.world.Step();
    // Taken after the manager is gone, so a handler still subscribed would show up as an extra
    // object when it answers the attack below.
    const size_t before = eng::Object::LiveCount();
    EventManager::Fire_onAttack(Attack(nullptr, {0, 0, 0}, {0, 0, 1}));
    EventManager::Fire_onToggle(ToggleType::BloodFX, false);
    EXPECT_EQ(eng::Object::LiveCount(), before);
}

}  // namespace
}  // namespace vorn::test
