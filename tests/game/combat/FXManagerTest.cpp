// The impact effect left by every attack: which template, where and facing which way, the blood option read at
// start and switched at runtime, and the copies removing themselves once their particles are gone.
#include "content/prefabs/EffectPrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/FXManager.h"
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
    bool flesh = false;
    // Damage has no effect here, so the answer of IsFlesh is all a hit on this target can change.
    void GetDamage(AttackDef&) override {}
    bool IsFlesh() override { return flesh; }
};

const std::string kBlood(EffectPrefabs::kBloodImpactName);
const std::string kImpact(EffectPrefabs::kBulletImpactName);

class FXManagerTest : public testing::Test {
protected:
    // The field member is constructed before this body runs, so its world already exists here. The
    // templates must be registered before StartManager creates the manager by name.
    FXManagerTest() {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        EffectPrefabs::Register();
    }

    // The stored option as the menu would leave it (nullopt: a fresh install), then the scene's manager.
    FXManager& StartManager(std::optional<std::string> storedBlood) {
        // Written before the manager is created, because it reads the option when it starts. With
        // nullopt nothing is written and nothing is cleared either, so a value stored earlier
        // would still count.
        if (storedBlood) eng::Prefs::SetString(ToggleTypeName(ToggleType::BloodFX), *storedBlood);
        eng::GameObject* go = eng::Instantiate(EffectPrefabs::kFXManagerName);
        return *go->GetComponent<FXManager>();
    }

    Surface& MakeSurface(bool flesh) {
        auto* s = eng::GameObject::Create("Surface")->AddComponent<Surface>();
        s->flesh = flesh;
        return *s;
    }

    // A null target stands for a shot that hit nothing. The rotation looks along the normal, which
    // is the direction the effect is expected to face.
    static AttackDef Attack(IDamagable* target, const Vec3& pos, const Vec3& normal) {
        AttackDef attack;
        attack.aimInfo.target = eng::Ref<IDamagable>(target);
        attack.aimInfo.damagePos = pos;
        attack.aimInfo.damageRotation = eng::Rotation::LookRotation(normal);
        return attack;
    }

    // Fires the attack and returns the name of the effect it left, checking its place and facing.
    std::string Spawned(FXManager& fx, const AttackDef& attack) {
        // The effect is created inside the event call, so it can be read back on the next line
        // without a step of the world.
        EventManager::Fire_onAttack(attack);
        eng::GameObject* effect = fx.lastSpawned();
        if (effect == nullptr) return "";
        EXPECT_EQ(effect->ParentObject(), nullptr) << "effects live at the scene root";
        EXPECT_TRUE(effect->activeInHierarchy());
        const Vec3 p = effect->transform().position();
        EXPECT_NEAR(glm::distance(p, attack.aimInfo.damagePos), 0.0f, 1e-4f);
        // Just the forward axes are compared, so a roll about the normal is allowed. A dot product
        // above 0.999 keeps them within about 2.6 degrees of each other.
        const Vec3 forward = effect->transform().rotation() * eng::Vec3(0, 0, 1);
        const Vec3 wanted = attack.aimInfo.damageRotation * eng::Vec3(0, 0, 1);
        EXPECT_GT(glm::dot(forward, wanted), 0.999f);
        return effect->name();
    }

    CharacterField field;
};

TEST_F(FXManagerTest, TemplateDependsOnTargetAndStoredOption) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::optional<bool> targetFlesh;  // nullopt: the shot hit nothing
        std::string expected;
    };
    // A fresh install counts as on, while a stored text that cannot be read counts as off. The
    // option matters for flesh alone: a wall or a miss leaves the bullet's impact even when it is
    // on.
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
        // Removes what the previous case stored; without this the fresh-install case would depend
        // on its place in the list.
        eng::Prefs::DeleteKey(ToggleTypeName(ToggleType::BloodFX));
        FXManager& fx = StartManager(c.stored);
        EXPECT_EQ(FXManager::Instance.get(), &fx);
        EXPECT_NE(fx.ShootSound(), nullptr);
        // The condition asks whether the optional holds a value, not what the value is. A false
        // still makes a surface, a wall, and only nullopt gives a null target.
        IDamagable* target = c.targetFlesh ? &MakeSurface(*c.targetFlesh) : nullptr;
        EXPECT_EQ(Spawned(fx, Attack(target, {1, 2, 3}, {0, 0, -1})), c.expected);
        eng::Destroy(&fx.gameObject());
        // The destruction is carried out by the step. Instance must then be null, so the next case
        // starts without a manager.
        field.world.Step();
        EXPECT_EQ(FXManager::Instance.get(), nullptr);
    }
}

TEST_F(FXManagerTest, HeadshotOnAContestantBleedsOnlyWhileTheOptionIsOn) {
    Gamer& gamer = field.Spawn({0, 0, 5});
    FXManager& fx = StartManager("True");
    // About head height above the contestant's feet.
    const Vec3 head = gamer.transform().position() + Vec3(0, 1.6f, 0);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kBlood);

    // The menu toggle stores the option and tells the bus; the running manager follows at once.
    OptionsData::SetSavedData(ToggleType::BloodFX, false);
    // Storing alone does not reach a manager that has already read the option; the event does.
    EventManager::Fire_onToggle(ToggleType::BloodFX, false);
    EXPECT_FALSE(fx.bloodActive);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kImpact);

    // The music option is not the blood option.
    EventManager::Fire_onToggle(ToggleType::Music, true);
    // Blood is off at this point and the event says true, so a handler that ignored the type would
    // bleed here.
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {0, 0, -1})), kImpact);

    // This time nothing is stored: the saved option is still off, and the manager goes by the
    // event.
    EventManager::Fire_onToggle(ToggleType::BloodFX, true);
    EXPECT_EQ(Spawned(fx, Attack(&gamer, head, {1, 0, 0})), kBlood);
}

TEST_F(FXManagerTest, ShotIntoTheSkyLeavesAnImpactAtTheRayEnd) {
    FXManager& fx = StartManager("True");
    // The crosshair puts a miss 300 units along the ray.
    const Vec3 origin(0, 1.5f, 0), dir = glm::normalize(Vec3(0.2f, 0.5f, 1));
    // The option is on, yet with no target there is nothing to bleed. The effect faces back along
    // the ray, towards the shooter.
    EXPECT_EQ(Spawned(fx, Attack(nullptr, origin + dir * 300.0f, -dir)), kImpact);
}

TEST_F(FXManagerTest, EveryAttackLeavesItsOwnEffectThatSpraysAlongTheNormalAndThenRemovesItself) {
    FXManager& fx = StartManager("True");
    Surface& flesh = MakeSurface(true);
    Surface& wall = MakeSurface(false);
    const Vec3 normal = glm::normalize(Vec3(1, 0, 1));
    // Handles that turn false when their object is destroyed, which is how the self-removal is
    // noticed below.
    std::vector<eng::Ref<eng::GameObject>> effects;
    for (IDamagable* target : std::vector<IDamagable*>{&flesh, &wall, &flesh}) {
        EventManager::Fire_onAttack(Attack(target, {0, 1, 0}, normal));
        effects.emplace_back(fx.lastSpawned());
    }
    // The two flesh hits use the same template but must not share one object, or the second would
    // move the first away.
    ASSERT_NE(effects[0].get(), effects[2].get());

    // Gives the particle systems time to emit; the checks need live particles.
    field.world.Step(2);
    for (const auto& effect : effects) {
        ASSERT_TRUE(effect);
        const auto* ps = effect->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        ASSERT_GT(ps->particleCount(), 0);
        Vec3 mean(0.0f);
        for (const eng::Particle& p : ps->particles()) mean += p.velocity;
        // Single particles may scatter, so their mean velocity is tested. Above 0.7 it lies within
        // about 45 degrees of the normal.
        EXPECT_GT(glm::dot(glm::normalize(mean), normal), 0.7f) << effect->name();
    }

    const auto allGone = [&] {
        for (const auto& effect : effects) {
            if (effect) return false;
        }
        return true;
    };
    EXPECT_TRUE(field.world.RunUntil(allGone, 5.0));
}

TEST_F(FXManagerTest, DestroyedManagerNoLongerAnswersTheBus) {
    FXManager& fx = StartManager("True");
    eng::Destroy(&fx.gameObject());
    field.world.Step();
    // Counted after the step has removed the manager. An attack still being heard would create an
    // effect and raise the count.
    const size_t before = eng::Object::LiveCount();
    EventManager::Fire_onAttack(Attack(nullptr, {0, 0, 0}, {0, 0, 1}));
    EventManager::Fire_onToggle(ToggleType::BloodFX, false);
    EXPECT_EQ(eng::Object::LiveCount(), before);
}

}  // namespace
}  // namespace vorn::test
