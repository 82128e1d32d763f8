// The bullet on its own: what waking, showing and firing switch, the muzzle effects left behind at the muzzle,
// the case's straight spinning flight and its end after 3 s, and the explosion routine waiting for its effects.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/combat/weapons/Bullet.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

// Something to run routines on, standing in for the soldier.
class Runner : public eng::Component {};

// Both parameters are taken by value, so the coroutine frame holds its own copies. Reference
// parameters could dangle once the caller's statement ends and its temporaries are gone. The flag
// turns true after the inner routine has run to its end.
eng::Routine AwaitThen(eng::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
}

// With playOnAwake off, the effect stays silent until the code under test starts it. The single
// burst emits its five particles at time 0, so the lifetime argument decides how long they remain,
// not the 0.1 s duration.
eng::ParticleSystem* OneShot(const char* name, eng::Transform* parent, float lifetime) {
    auto* ps = eng::GameObject::Create(name, parent)->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->bursts = {{0.0f, 5}};
    ps->startLifetime = lifetime;
    return ps;
}

class BulletTest : public testing::Test {
protected:
    static constexpr float kImpactLifetime = 0.5f;
    // The case's pose is away from both the origin and the identity rotation. A reset to zero,
    // instead of to the authored place, would therefore fail the comparison after firing.
    const Vec3 kCaseLocal{0.1f, 0.05f, -0.4f};
    const eng::Quat kCaseLocalRotation = eng::Rotation::Euler(0, 0, 90);

    // A bullet at a muzzle, with the case's random ranges pinned so its flight can be predicted.
    BulletTest() {
        muzzle = eng::GameObject::Create("Muzzle");
        muzzle->transform().SetPosition({0, 1.5f, 0});
        // The fields below are assigned after AddComponent, yet the tests expect waking to have
        // hidden the body and run onHide once. Waking therefore has to wait until this scope
        // closes at the end of the constructor.
        eng::World::BuildScope scope(eng::World::Current());
        eng::GameObject* go = eng::GameObject::Create("Bullet", &muzzle->transform());
        bullet = go->AddComponent<Bullet>();
        auto* body = eng::GameObject::Create("Body", &go->transform())
                         ->AddComponent<eng::MeshRenderer>(
                             std::make_shared<const eng::MeshData>(eng::Primitives::Sphere(0.01f, {1, 1, 1, 1})));
        bullet->renderers = {body};
        fire = OneShot("Fire", &go->transform(), 0.3f);
        impact = OneShot("Impact", &go->transform(), kImpactLifetime);
        bullet->fireFx = {fire};
        bullet->explosionFx = {impact};
        caseObject = eng::GameObject::Create("Case", &go->transform());
        caseObject->transform().SetLocalPosition(kCaseLocal);
        caseObject->transform().SetLocalRotation(kCaseLocalRotation);
        bullet->bulletCase = caseObject;
        // Equal ends leave one possible draw. The speed of 3 reappears as the factor 3.0f in the
        // straight-flight test, so the two must change together.
        bullet->bulletCaseEjectAngleRange = {0, 0};
        bullet->bulletCaseEjectSpeedRange = {3, 3};
        bullet->onShow = {[this] { ++shown; }};
        bullet->onHide = {[this] { ++hidden; }};
    }

    // Looking at the first renderer is enough here because the fixture gives the bullet exactly
    // one.
    bool Visible() const { return bullet->renderers[0]->enabled(); }
    Vec3 CasePosition() const { return caseObject->transform().position(); }

    TestWorld world;
    // The fixture does not delete what these pointers refer to. A test that destroys an object
    // must not use its pointer afterwards.
    eng::GameObject* muzzle = nullptr;
    Bullet* bullet = nullptr;
    eng::ParticleSystem* fire = nullptr;
    eng::ParticleSystem* impact = nullptr;
    eng::GameObject* caseObject = nullptr;
    int shown = 0;
    int hidden = 0;
};

// Waking takes the hiding path with its callback, so the hidden counter already stands at 1 when a
// test body starts. Later tests count on from there.
TEST_F(BulletTest, WakesHiddenWithItsEffectsOff) {
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(fire->gameObject().activeSelf());
    EXPECT_FALSE(impact->gameObject().activeSelf());
    EXPECT_FALSE(bullet->isFired());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);
}

// The shown counter is read before Fire, because Fire also makes the bullet visible. The final
// count of 2 is the hide on waking plus the one requested here.
TEST_F(BulletTest, ShowingAndHidingSwitchTheRenderersAndRunTheCallbacks) {
    bullet->Show(true);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(shown, 1);
    bullet->Fire(&muzzle->transform());
    EXPECT_TRUE(bullet->isFired());
    bullet->Show(false);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(bullet->isFired()) << "hiding ends the flight state";
    EXPECT_EQ(hidden, 2);
}

// The first shot and the two manual changes leave a non-zero duration, a ratio of 0.7 and a
// misplaced case. The second Fire has to clear all three before a frame passes, as there is no
// step in between.
TEST_F(BulletTest, FireResetsTheFlightAndPutsTheCaseBackAtTheBreech) {
    bullet->Fire(&muzzle->transform());
    world.RunFor(0.5);
    bullet->TravelRatio = 0.7f;
    caseObject->transform().SetLocalPosition({5, 5, 5});

    bullet->Fire(&muzzle->transform());
    EXPECT_TRUE(Visible());
    EXPECT_EQ(bullet->TravelRatio, 0.0f);
    EXPECT_EQ(bullet->firedDuration(), 0.0f);
    EXPECT_TRUE(fire->gameObject().activeSelf());
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_FALSE(impact->gameObject().activeSelf()) << "the impact waits for Explode";
    EXPECT_TRUE(caseObject->activeSelf());
    EXPECT_TRUE(eng::Vector::Equal(caseObject->transform().localPosition(), kCaseLocal));
    EXPECT_TRUE(eng::Rotation::Equal(caseObject->transform().localRotation(), kCaseLocalRotation));
}

// Moved by a tween, as in bullet time: after every per-frame update, so the effects must be pinned again.
TEST_F(BulletTest, FireEffectsStayAtTheMuzzleWhileTheBulletFliesOn) {
    // Detached, the bullet does not follow the muzzle when that moves at frame 10. The effect, a
    // child of the bullet, can then stay at the muzzle only by being repositioned.
    bullet->transform().SetParent(nullptr);
    bullet->Fire(&muzzle->transform());
    eng::Tweens::Move(bullet->transform(), {0, 1.5f, 20}, 1.0f);
    for (int i = 1; i <= 20; ++i) {
        if (i == 10) muzzle->transform().SetPosition({1, 1.5f, 0});  // the soldier turns meanwhile
        world.Step();
        // This proves that the bullet really leaves: by frame 20 it must be beyond z = 6. With a
        // bullet standing still, the check on the effect would say nothing.
        ASSERT_GT(bullet->transform().position().z, 0.3f * static_cast<float>(i));
        EXPECT_LT(eng::Vector::Distance(fire->transform().position(), muzzle->transform().position()), 1e-5f)
            << "frame " << i;
    }
}

// A positive angle turns up towards forward: 90 degrees takes (0, 1, 0) to (0, 0, 1), and -90
// takes it to (0, 0, -1). Ordinary gravity would pull the case about 4.9 m off this line within
// the second, far beyond the tolerance.
TEST_F(BulletTest, CaseFliesStraightAlongTheTurnedUpAxisWithoutGravity) {
    struct Case {
        float angle;
        Vec3 direction;  // the bullet's up (+Y here) turned about world x
    };
    const std::vector<Case> cases = {{0, {0, 1, 0}}, {90, {0, 0, 1}}, {-90, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        bullet->bulletCaseEjectAngleRange = {c.angle, c.angle};
        bullet->Fire(&muzzle->transform());
        // The start is read after Fire because firing puts the case back first; in the second and
        // third rounds it still lies where the previous flight left it.
        const Vec3 start = CasePosition();
        world.RunFor(1.0);
        // The distance uses the bullet's own clock instead of the nominal second, so a small
        // rounding of the frame times does not count as a flight error.
        const float flown = bullet->firedDuration() * 3.0f;
        EXPECT_NEAR(bullet->firedDuration(), 1.0f, 1e-3f);
        EXPECT_LT(eng::Vector::Distance(CasePosition(), start + c.direction * flown), 1e-3f);
    }
}

// At 360 degrees per second, 0.25 s gives 90 degrees. The run has to stay short because the angle
// between two rotations does not exceed 180: after 0.75 s the 270 degrees turned would read as 90
// again.
TEST_F(BulletTest, CaseSpinsAboutItsOwnAxesAtTheDrawnRate) {
    bullet->bulletCaseEjectRotationMinSpeed = {0, 360, 0};
    bullet->bulletCaseEjectRotationMaxSpeed = {0, 360, 0};
    bullet->Fire(&muzzle->transform());
    world.RunFor(0.25);
    const float turned = eng::Rotation::Angle(kCaseLocalRotation, caseObject->transform().localRotation());
    EXPECT_NEAR(turned, 90.0f, 0.5f);
}

// The checks at 2.9 s and 3.1 s enclose the 3 s limit. The second round shows that a new shot
// brings the case back and restarts its time. Comparing positions afterwards shows that the motion
// ends too, not just the display.
TEST_F(BulletTest, CaseStopsAndDisappearsThreeSecondsAfterEveryFiring) {
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        bullet->Fire(&muzzle->transform());
        world.RunFor(2.9);
        EXPECT_TRUE(caseObject->activeSelf());
        world.RunFor(0.2);
        EXPECT_FALSE(caseObject->activeSelf());
        const Vec3 stopped = CasePosition();
        world.RunFor(0.5);
        EXPECT_TRUE(eng::Vector::Equal(CasePosition(), stopped));
    }
}

// A short bullet time hides the bullet before the case is done; the case must not hang in the air.
TEST_F(BulletTest, HidingEarlyLetsTheCaseFinishItsFlight) {
    bullet->Fire(&muzzle->transform());
    world.RunFor(1.0);
    bullet->Show(false);
    const Vec3 atHide = CasePosition();
    world.RunFor(1.0);
    // At speed 3 the case covers about 3 units in this second, so 2 leaves a margin. Hiding has
    // already ended the fired state, so the case's motion cannot depend on that state. The last
    // run brings the total to 3.1 s.
    EXPECT_GT(eng::Vector::Distance(CasePosition(), atHide), 2.0f);
    world.RunFor(1.1);
    EXPECT_FALSE(caseObject->activeSelf());
}

TEST_F(BulletTest, ExplodeEndsOnlyOnceTheImpactEffectsHaveFinished) {
    auto* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
    auto done = std::make_shared<bool>(false);
    bullet->Fire(&muzzle->transform());
    // The impact is checked right after this call with no frame in between, so the routine must
    // run up to its first wait inside StartRoutine.
    runner->StartRoutine(AwaitThen(bullet->Explode(), done));
    EXPECT_TRUE(impact->gameObject().activeSelf());
    EXPECT_TRUE(impact->IsPlaying());
    // 0.8 of the 0.5 s lifetime is 0.4 s, when the particles are still alive and the routine must
    // still be waiting.
    world.RunFor(kImpactLifetime * 0.8);
    EXPECT_FALSE(*done);
    ASSERT_TRUE(world.RunUntil([&] { return *done; }, 1.0));
    EXPECT_FALSE(impact->IsAlive(true));
}

TEST_F(BulletTest, ExplodeWithoutEffectsOrAfterTheBulletDiedEndsAtOnce) {
    auto* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
    bullet->explosionFx.clear();
    auto noEffects = std::make_shared<bool>(false);
    runner->StartRoutine(AwaitThen(bullet->Explode(), noEffects));
    EXPECT_TRUE(*noEffects);

    // The effect goes back into the list so that the second half ends because the bullet is gone,
    // not because there is nothing to wait for. The routine is obtained while the bullet lives and
    // handed to the runner after its destruction.
    bullet->explosionFx = {impact};
    eng::Routine pending = bullet->Explode();
    eng::Destroy(&bullet->gameObject());
    auto gone = std::make_shared<bool>(false);
    runner->StartRoutine(AwaitThen(std::move(pending), gone));
    EXPECT_TRUE(*gone);
}

}  // namespace
}  // namespace vorn::test
