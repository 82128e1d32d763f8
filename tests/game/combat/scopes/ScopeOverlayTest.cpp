// The two overlays on a real preference file: the sniper scope applies only unlocked reticles and animates in,
// out and away; the machine gun's recoil marks fade with the aim and spread on every attack.
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIAnimation.h"
#include "game/combat/scopes/Aim_FPS.h"
#include "game/combat/scopes/Aim_Sniper.h"
#include "game/economy/AimData.h"
#include "tests/game/combat/scopes/ScopeScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Returns a reference into the catalogue, which must already hold the aim. A missing id throws, so
// the test stops there with a clear message instead of using a null aim.
AimData& AimById(Aim_Id id) {
    for (const auto& aim : AimData::GetAllAims())
        if (aim->id == id) return *aim;
    throw std::runtime_error("no such aim in the test catalogue");
}

// Compares red, green and blue only. Alpha is left out because the reticle keeps its own, which
// the tests check separately where it matters.
void ExpectRgb(const Color& c, const Vec3& rgb) {
    EXPECT_NEAR(c.r, rgb.r, 1e-6f);
    EXPECT_NEAR(c.g, rgb.g, 1e-6f);
    EXPECT_NEAR(c.b, rgb.b, 1e-6f);
}

class SniperScope : public ScopeScene {
protected:
    void SetUp() override {
        ScopeScene::SetUp();
        AuthorAims();
    }
    Aim_Sniper& Make() { return Spawn<Aim_Sniper>(ScopePrefabs::kSniperOverlayName); }
    // Builds the sprite name from the aim's id, so "Bat" looks up "Reticle_Bat".
    static eng::SpriteHandle Reticle(const char* id) { return eng::SpriteLibrary::Get(std::string("Reticle_") + id); }
};

TEST_F(SniperScope, ShowsTheActiveAimWhenCreatedOnlyIfItIsUnlocked) {
    const struct {
        const char* name;
        std::optional<std::string> active;
        bool unlocked;
        const char* shows;
        Vec3 rgb;
    } cases[] = {
        {"fresh install", std::nullopt, false, "Target", {1, 1, 1}},
        {"an unlocked aim chosen", "Nimitz", true, "Nimitz", {0.3f, 0.9f, 0.3f}},
        {"a locked aim chosen", "Nimitz", false, "Target", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the unlock flags as well as the chosen aim. Otherwise the Nimitz unlocked by the
        // second case would still be unlocked in the third, which needs it locked.
        eng::Prefs::DeleteAll();
        if (c.active) eng::Prefs::SetString(AimData::Consts::ActiveAimId, *c.active);
        // The unlock flag is stored under the aim's own id, so a case marked unlocked must also
        // name an active aim.
        if (c.unlocked) eng::Prefs::SetString(*c.active, UnlockableData::kTrue);
        Aim_Sniper& scope = Make();
        EXPECT_EQ(scope.aimTarget->sprite, Reticle(c.shows));
        ExpectRgb(scope.aimTarget->color, c.rgb);
        eng::Destroy(&scope.gameObject());
        flow.Step();
    }
}

TEST_F(SniperScope, ShopEventsApplyAnAimOnlyOnceItIsUnlockedAndKeepTheReticlesAlpha) {
    Aim_Sniper& scope = Make();
    // Neither full opacity nor the asset's 0.4, so the later checks can tell a kept alpha from one
    // that was reset or copied.
    scope.aimTarget->color.a = 0.7f;
    AimData& bat = AimById(Aim_Id::Bat);

    EventManager::Fire_onAimClicked(&bat, 1);
    EXPECT_EQ(scope.aimTarget->sprite, Reticle("Target")) << "a locked aim is only previewed by the shop";
    ExpectRgb(scope.aimTarget->color, {1, 1, 1});

    bat.Unlock();  // fires onAimUnlocked
    EXPECT_EQ(scope.aimTarget->sprite, Reticle("Bat"));
    ExpectRgb(scope.aimTarget->color, {0.15f, 0.25f, 0.35f});
    EXPECT_FLOAT_EQ(scope.aimTarget->color.a, 0.7f) << "the asset's own alpha (0.4) is not taken";

    // No Unlock call comes before this one: the default aim counts as unlocked from the start, so
    // a click applies it directly.
    EventManager::Fire_onAimClicked(&AimById(Aim_Id::Target), 0);
    EXPECT_EQ(scope.aimTarget->sprite, Reticle("Target"));
    ExpectRgb(scope.aimTarget->color, {1, 1, 1});
    EXPECT_FLOAT_EQ(scope.aimTarget->color.a, 0.7f);
}

// Walks one scope through lowered, aiming, lowered, aiming and hidden. The phases depend on each
// other: each event is judged from the state the previous ones left, and the half-second runs let
// a clip finish before the next event.
TEST_F(SniperScope, AnimatesInOnAimOutOnReleaseAndAwayAtBulletTime) {
    Aim_Sniper& scope = Make();
    auto* anim = scope.GetComponentInChildren<eng::UIAnimation>(true);
    auto* group = scope.GetComponentInChildren<eng::CanvasGroup>(true);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(group, nullptr);
    eng::Image& crosshair = *scope.aimIndicator;
    EXPECT_FLOAT_EQ(group->alpha, 0) << "lowered until the first aim";
    EXPECT_TRUE(crosshair.enabled());

    EventManager::Fire_onAim(true);
    // Checked before any step, so the clip has to start inside the event handler. The small
    // crosshair switches off in the same call.
    EXPECT_TRUE(anim->IsPlaying(scope.aimClip));
    EXPECT_TRUE(scope.aiming());
    EXPECT_FALSE(crosshair.enabled());
    flow.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(anim->isPlaying());
    EventManager::Fire_onAim(true);
    EXPECT_FALSE(anim->isPlaying()) << "already aiming: nothing plays";

    EventManager::Fire_onAim(false);
    EXPECT_TRUE(anim->IsPlaying(scope.aimEndClip));
    EXPECT_TRUE(crosshair.enabled());
    flow.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EventManager::Fire_onAim(false);
    EXPECT_FALSE(anim->isPlaying()) << "already lowered: nothing plays";

    // Raised again first, so that bullet time finds the scope up and the hide clip has something
    // to take away.
    EventManager::Fire_onAim(true);
    flow.RunFor(0.5);
    EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
    EXPECT_TRUE(anim->IsPlaying(scope.hideClip));
    EXPECT_FALSE(scope.aiming());
    flow.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The end of bullet time does not bring the scope back: no clip plays and it stays lowered.
    EventManager::Fire_onHeadshotBulletTimeEnd();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(scope.aiming());
}

TEST_F(SniperScope, ADestroyedScopeLeavesNothingOnTheBus) {
    Aim_Sniper& scope = Make();
    eng::Destroy(&scope.gameObject());
    flow.Step();
    EventManager::Fire_onAim(true);
    EventManager::Fire_onAimClicked(&AimById(Aim_Id::Target), 0);
    EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
    EventManager::Fire_onHeadshotBulletTimeEnd();  // TearDown fails on the error a stale handler would log
}

class MachineGunCrosshair : public ScopeScene {
protected:
    void SetUp() override {
        ScopeScene::SetUp();
        AuthorAims();
        MakeCamera({0, 1, -10}, {0, 1, 0});
        fps = &Spawn<Aim_FPS>(ScopePrefabs::kFPSCrosshairName);
        // The marks are gathered from below their own parent. These pointers are not owned here
        // and are valid only as long as the crosshair object lives.
        for (eng::Image* image : fps->recoilIndicatorsParent->gameObject().GetComponentsInChildren<eng::Image>(true))
            marks.push_back(image);
        flow.Step();
    }

    // The first mark stands for all of them; the fade test confirms that they share one colour.
    float Alpha() const { return marks.front()->color.a; }

    Aim_FPS* fps = nullptr;
    std::vector<eng::Image*> marks;
};

TEST_F(MachineGunCrosshair, TheMarksFadeInWhileAimingAndOutAfter) {
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_FLOAT_EQ(Alpha(), 0) << "hidden before the first aim";
    const struct {
        bool aim;
        // The alpha being approached. The order of the phases matters, as the fade out starts from
        // the nearly opaque state the fade in leaves.
        float towards;
    } phases[] = {{true, 1}, {false, 0}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.aim ? "aiming" : "lowered");
        EventManager::Fire_onAim(phase.aim);
        EXPECT_EQ(fps->aiming(), phase.aim);
        EXPECT_EQ(fps->aimIndicator->enabled(), !phase.aim) << "the small crosshair shows only while lowered";
        const float start = Alpha();
        flow.Step();
        // One frame closes dt x 3 of the way.
        EXPECT_NEAR(Alpha(), start + (phase.towards - start) * (3.0f / 60.0f), 1e-4f);
        float last = Alpha();
        // After 121 frames in all, 0.95 to the power 121, or about 0.002, of the distance is left,
        // well within the 0.01 allowed below.
        for (int i = 0; i < 120; ++i) {
            flow.Step();
            // The small allowance lets the alpha stand still once it is so close that a further
            // step no longer changes the float.
            EXPECT_LT(std::abs(Alpha() - phase.towards), std::abs(last - phase.towards) + 1e-7f);
            last = Alpha();
        }
        EXPECT_NEAR(Alpha(), phase.towards, 0.01f);
        for (eng::Image* mark : marks) {
            EXPECT_EQ(mark->color, marks.front()->color) << "every mark shares the colour";
            ExpectRgb(mark->color, {1, 1, 1});
        }
    }
}

TEST_F(MachineGunCrosshair, EveryAttackSpreadsTheMarksWhichThenSettle) {
    // Measures in screen space relative to the crosshair's centre, so the result does not depend
    // on where the crosshair is drawn.
    auto spread = [&] {
        // How far the marks are from the crosshair on screen, and their directions.
        std::vector<Vec2> out;
        const Vec2 centre = fps->aimIndicator->rectTransform().screenRect().center();
        for (eng::Image* mark : marks) out.push_back(mark->rectTransform().screenRect().center() - centre);
        return out;
    };
    const std::vector<Vec2> rest = spread();
    for (size_t m = 0; m < marks.size(); ++m) {
        EXPECT_GT(glm::length(rest[m]), 1.0f) << "at rest the marks stand clear of the centre";
        // The index wraps round, so the last mark is compared with the first. This relies on the
        // marks being listed in order around the centre.
        const Vec2 next = rest[(m + 1) % marks.size()];
        EXPECT_NEAR(glm::dot(glm::normalize(rest[m]), glm::normalize(next)), 0, 1e-4f) << "a quarter turn apart";
    }

    const int attacks = 5;
    for (int i = 0; i < attacks; ++i) {
        SCOPED_TRACE(i);
        AttackDef attack;  // anyone's attack, not just the player's
        EventManager::Fire_onAttack(attack);
        // Copied before the step, because the recoil starts shrinking in the next frame. With at
        // most 0.2 on each axis its length cannot exceed about 0.283.
        const Vec3 kick = fps->recoil();
        EXPECT_LE(std::abs(kick.x), 0.2f);
        EXPECT_LE(std::abs(kick.y), 0.2f);
        EXPECT_EQ(kick.z, 0);
        EXPECT_GT(glm::length(kick), 0);
        flow.Step();
        for (eng::Image* mark : marks) {
            // The marks show the full kick although the recoil has already shrunk by the end of
            // the same frame: a frame places the marks first and reduces the recoil afterwards.
            // Swapping the two would make this check fail.
            EXPECT_NEAR(mark->transform().localPosition().y, glm::length(kick), 1e-6f) << "spread by the kick";
            EXPECT_EQ(mark->transform().localPosition().x, 0);
        }
        // The recoil loses 2 units of length a second: a kick of 0.2 is about 0.167 after one
        // frame, and one shorter than 0.033 stops at zero instead of turning negative.
        EXPECT_NEAR(glm::length(fps->recoil()), std::max(0.0f, glm::length(kick) - 2.0f / 60.0f), 1e-5f);
        const std::vector<Vec2> now = spread();
        for (size_t m = 0; m < marks.size(); ++m) {
            EXPECT_GT(glm::length(now[m]), glm::length(rest[m]) + 0.1f) << "mark " << m << " moved outward";
            EXPECT_NEAR(glm::dot(glm::normalize(now[m]), glm::normalize(rest[m])), 1.0f, 1e-4f);
        }
        // Even the longest kick, about 0.283, is gone after some 0.14 seconds. Starting from zero
        // again, the next attack's recoil is a single kick and stays within the 0.2 limits.
        flow.RunFor(0.3);
        EXPECT_EQ(fps->recoil(), Vec3(0));
    }
    flow.Step();
    // Compared with the positions from before the first attack, so a small drift left by each of
    // the five kicks would add up and show here.
    const std::vector<Vec2> settled = spread();
    for (size_t m = 0; m < marks.size(); ++m) EXPECT_LT(glm::distance(settled[m], rest[m]), 1e-3f);
}

}  // namespace
}  // namespace vorn::test
