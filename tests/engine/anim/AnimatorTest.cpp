// The animator: cross-fades, speed, exits, parameters and the humanoid states.
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/engine/anim/CharacterFixture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using eng::Animator;
using eng::Bone;
using eng::Rotation::Angle;

namespace {

// The length of one world step; FramesFor divides by it to turn seconds into a number of steps.
constexpr float kFrame = vorn::test::TestWorld::kFrame;

// Only the head is turned, so HeadAngle reads the pitch straight back, without its sign: a pitch
// of -40 reads as 40.
eng::Pose HeadPitch(float degrees) {
    eng::Pose p;
    p[Bone::Head] = eng::Rotation::Euler(degrees, 0, 0);
    return p;
}

// Two still poses and a one-shot, so blends can be measured exactly.
std::shared_ptr<const eng::AnimatorController> TestController() {
    // The clips are added before the states that name them. Each holds one pose, so the head's
    // angle depends on the blend alone: 0 in A, 60 in B, 30 halfway between.
    eng::ClipLibrary::Add("Test.A", eng::Clip::Still(2.0f, true, HeadPitch(0)));
    eng::ClipLibrary::Add("Test.B", eng::Clip::Still(1.0f, true, HeadPitch(60)));
    eng::ClipLibrary::Add("Test.Shot", eng::Clip::Still(0.5f, false, HeadPitch(-40)));
    // The name given here is the state a fresh controller starts in, which the cross-fade test
    // asserts before it fades.
    auto c = std::make_shared<eng::AnimatorController>("A");
    c->AddState({.name = "A", .clips = {"Test.A"}});
    c->AddState({.name = "B", .clips = {"Test.B"}});
    // The only state here that leaves by itself: when its half second is over it fades into B.
    c->AddState({.name = "Shot", .clips = {"Test.Shot"}, .next = "B", .nextFadeSeconds = 0.1f});
    return c;
}

// The largest difference over all bones, in degrees. One bone is enough to tell two poses apart,
// while a small result means that every bone agrees.
float MaxAngle(const std::array<eng::Quat, eng::kBoneCount>& a, const std::array<eng::Quat, eng::kBoneCount>& b) {
    float m = 0;
    for (size_t i = 0; i < a.size(); ++i) m = std::max(m, Angle(a[i], b[i]));
    return m;
}

class AnimatorTest : public vorn::test::CharacterFixture {
protected:
    float HeadAngle() const { return Angle(bone(Bone::Head).localRotation(), eng::Rotation::Identity); }
    // Rounded to the nearest frame, because cutting off would lose a frame whenever the division
    // lands just under a whole number.
    int FramesFor(double seconds) const { return static_cast<int>(std::lround(seconds / kFrame)); }
};

TEST_F(AnimatorTest, CrossFadeIsHalfwayAtHalfItsDuration) {
    struct Case {
        std::string name;
        std::function<void(Animator&)> start;
        // The expected length in seconds, whatever unit `start` takes: 0.15 of A's 2 seconds is
        // 0.3.
        float seconds;
    };
    const std::vector<Case> cases = {
        {"seconds", [](Animator& a) { a.CrossFade("B", 0.2f); }, 0.2f},
        {"fixed time", [](Animator& a) { a.CrossFadeInFixedTime("B", 0.4f); }, 0.4f},
        {"normalised: a fraction of the 2 s state being left", [](Animator& a) { a.CrossFadeNormalized("B", 0.15f); },
         0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller puts the animator back into A; the previous case left it in B.
        animator->SetController(TestController());
        world.Step();
        ASSERT_TRUE(animator->IsInState("A"));
        c.start(*animator);
        world.Step(FramesFor(c.seconds / 2));
        EXPECT_TRUE(animator->IsInState("B")) << "the state faded into is current";
        EXPECT_TRUE(animator->isInTransition());
        // Halfway between 0 and 60 degrees. The 2 degrees of slack cover a half duration that is
        // not a whole number of frames.
        EXPECT_NEAR(HeadAngle(), 30.0f, 2.0f);
        // One step more than the second half needs, so rounding cannot leave the fade just short
        // of its end.
        world.Step(FramesFor(c.seconds / 2) + 1);
        EXPECT_FALSE(animator->isInTransition());
        EXPECT_NEAR(HeadAngle(), 60.0f, 0.1f);
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesPoseFadesAndTime) {
    animator->Play("Run");
    world.Step(10);
    animator->SetSpeed(0);
    // One step at speed zero comes before the pose is recorded, so the comparison is between
    // frozen frames only.
    world.Step();
    const auto frozen = LocalRotations();
    // The fade is accepted and Idle becomes current, but its weight cannot grow while the speed is
    // zero, so the figure keeps the Run pose.
    animator->CrossFade("Idle", 0.2f);
    world.Step(30);
    EXPECT_LT(MaxAngle(LocalRotations(), frozen), 1e-3f);
    EXPECT_EQ(animator->normalizedTime(), 0.0f) << "Idle entered, but no time passes in it";
    EXPECT_TRUE(animator->isInTransition());
    // The fade that was held up goes on from where it stood, and must finish within the next 20
    // steps.
    animator->SetSpeed(1);
    world.Step(20);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_GT(MaxAngle(LocalRotations(), frozen), 5.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesAlone) {
    animator->Play("Run");
    world.Step(10);
    animator->SetEnabled(false);
    // Recorded with no step after disabling, so even the first disabled frame has to leave the
    // bones alone.
    const auto held = LocalRotations();
    world.Step(20);
    EXPECT_LT(MaxAngle(LocalRotations(), held), 1e-3f);
    // Something else (a ragdoll) may move the bones meanwhile.
    bone(Bone::Chest).SetLocalRotation(eng::Rotation::Euler(0, 0, 70));
    world.Step(5);
    EXPECT_NEAR(Angle(bone(Bone::Chest).localRotation(), eng::Rotation::Identity), 70.0f, 0.1f);
    animator->SetEnabled(true);
    world.Step(5);
    // Once enabled, the animator writes its own pose over the chest again. The limit of 40 leaves
    // room for a lean in the state's own pose but rules out the 70 degrees set by hand.
    EXPECT_LT(Angle(bone(Bone::Chest).localRotation(), eng::Rotation::Identity), 40.0f);
}

TEST_F(AnimatorTest, OneShotStatesMoveOnWhenTheyEnd) {
    struct Case {
        const char* state;
        const char* next;
        bool aiming;  // a guard's shot returns to the aim while it keeps aiming
    };
    for (const Case& c : std::vector<Case>{{"Jump", "Idle", false},
                                           {"Land", "Idle", false},
                                           {"Fire", "Aim", true},
                                           {"PlayMarble", "Crouch", false},
                                           {"Reload", "Idle", false}}) {
        SCOPED_TRACE(c.state);
        // Set before the state is played, because Fire can only end in Aim while aiming is on; Aim
        // falls back to Idle otherwise.
        animator->SetBool("isAiming", c.aiming);
        // Clips are named after the state and the variant, and ".0" is the first variant, the one
        // played here.
        const float length = eng::ClipLibrary::Find(std::string(c.state) + ".0")->length();
        animator->Play(c.state);
        // Stopping three frames before the end and then taking four more steps brackets the
        // change: the state may leave neither early nor more than a frame or so late.
        world.Step(FramesFor(length) - 3);
        EXPECT_TRUE(animator->IsInState(c.state));
        EXPECT_LT(animator->normalizedTime(), 1.0f);
        world.Step(4);
        EXPECT_TRUE(animator->IsInState(c.next)) << "now in " << animator->currentState();
    }
    animator->SetController(TestController());
    animator->Play("Shot");
    // B counts as soon as the fade into it begins, so its 0.1 seconds of fading need not be waited
    // for.
    world.Step(FramesFor(0.5) + 1);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(AnimatorTest, StateExitRunsOncePerExitAndScalesWithSpeed) {
    const eng::AnimatorController& c = animator->controller();
    const float length = eng::ClipLibrary::Find("Reload.0")->length();
    // Read from the controller rather than written as a number, so a change to the state's fade
    // does not break the timing below.
    const float fade = c.state(c.IndexOf("Reload")).nextFadeSeconds;
    struct Case {
        float speed;
        float reloadSpeed;  // the upgrade's factor; 0 leaves the parameter unset
    };
    for (const Case& k : std::vector<Case>{{1, 0}, {0.5f, 0}, {1, 2}, {0.5f, 2}}) {
        SCOPED_TRACE(testing::Message() << "speed " << k.speed << " reloadSpeed " << k.reloadSpeed);
        // Each case gets its own character, so handlers, parameters and speed do not carry over to
        // the next.
        Animator* a = eng::GameObject::Create("Soldier")->AddComponent<Animator>();
        eng::Skeleton::Create(a->gameObject());
        a->SetSpeed(k.speed);
        if (k.reloadSpeed > 0) a->SetFloat("reloadSpeed", k.reloadSpeed);
        std::vector<double> exits;
        a->OnStateExit("Reload", [&](Animator& self) {
            EXPECT_EQ(&self, a);
            exits.push_back(eng::Time::time());
        });
        world.Step();
        const double start = eng::Time::time();
        a->CrossFade("Reload", 0);
        // This must outlast the slowest case, (length + fade) / 0.5. Running on well past the exit
        // also shows that it is reported only once.
        world.RunFor(6);
        ASSERT_EQ(exits.size(), 1u);
        // reloadSpeed shortens only the time in the state, while the animator's speed stretches
        // the fade as well. The exit comes when the fade out is over: at speed 0.5 and reloadSpeed
        // 2 that is length + 2 * fade after the start.
        const float inState = length / (k.reloadSpeed > 0 ? k.reloadSpeed : 1.0f);
        EXPECT_NEAR(exits[0] - start, (inState + fade) / k.speed, 2.5 * kFrame);
        EXPECT_TRUE(a->IsInState("Idle"));
        // Both calls come without a step between them, so Reload is entered and left before it is
        // ever advanced, and the exit still counts.
        a->Play("Reload");
        a->Play("Run");  // leaving at once counts too
        world.Step();
        EXPECT_EQ(exits.size(), 2u);
        // The character is destroyed and the world stepped while `exits` still exists, because the
        // handler holds a reference to it.
        eng::Destroy(&a->gameObject());
        world.Step();
    }
}

TEST_F(AnimatorTest, InterruptedFadesExitBothStatesOnce) {
    animator->SetController(TestController());
    std::vector<std::string> exits;
    // The name is captured by value, since the loop variable is gone by the time a handler runs.
    for (const char* s : {"A", "B"}) animator->OnStateExit(s, [&exits, s](Animator&) { exits.push_back(s); });
    // A second handler on the same state, removed by its own number: it must stay silent while the
    // first handler for A still runs.
    const int removed = animator->OnStateExit("A", [](Animator&) { FAIL() << "removed handlers stay quiet"; });
    animator->RemoveStateExit(removed);
    world.Step();
    animator->CrossFade("B", 0.2f);
    // Six steps leave the fade into B unfinished, so the next call interrupts it with both states
    // still in the blend.
    world.Step(6);
    animator->CrossFade("A", 0.2f);  // A was still fading out: it is gone now
    world.Step();
    EXPECT_EQ(exits, std::vector<std::string>{"A"});
    // Taken just after the interruption. The new fade starts from the mixed pose reached so far,
    // so from here the angle has to shrink gradually and not jump to A's 0.
    const float from = HeadAngle();
    world.Step(6);
    EXPECT_LT(HeadAngle(), from) << "the blend reached so far fades back";
    EXPECT_GT(HeadAngle(), 1.0f);
    // That makes 14 steps since the fade back began, enough to complete it; only then does B
    // report its exit.
    world.Step(7);
    EXPECT_EQ(exits, (std::vector<std::string>{"A", "B"}));
    EXPECT_NEAR(HeadAngle(), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, VariationPicksAVariantWhenTheStateIsEntered) {
    struct Case {
        const char* state;
        int variants;
    };
    for (const Case& c :
         std::vector<Case>{{"Idle", 3}, {"Run", 2}, {"Stop", 3}, {"Dance", 5}, {"Cry", 2}, {"PlayMarble", 2}}) {
        SCOPED_TRACE(c.state);
        std::vector<std::array<eng::Quat, eng::kBoneCount>> poses;
        // The loop goes one past the last variant to test the wrap: for Run, with two variants,
        // the values 0, 1, 2 select 0, 1, 0.
        for (int v = 0; v <= c.variants; ++v) {
            animator->SetFloat("variation", static_cast<float>(v));
            // Playing the state again enters it anew, and a variant is picked only on entry.
            animator->Play(c.state);
            // Every variant is sampled after the same number of steps, so differences come from
            // the clip and not from the moment.
            world.Step(8);
            EXPECT_EQ(animator->currentVariant(), v % c.variants);
            poses.push_back(LocalRotations());
        }
        for (int v = 0; v < c.variants; ++v) {
            // Compares each pair once. A single bone more than 5 degrees apart is enough to call
            // two variants different.
            for (int w = 0; w < v; ++w) EXPECT_GT(MaxAngle(poses[v], poses[w]), 5.0f) << v << " vs " << w;
        }
        EXPECT_LT(MaxAngle(poses[c.variants], poses[0]), 1e-3f) << "variation wraps";
    }
    animator->SetFloat("variation", 0);
    animator->Play("Dance");
    // Changed after the state was entered, so the 3 has no effect until the next entry.
    animator->SetFloat("variation", 3);
    world.Step(3);
    EXPECT_EQ(animator->currentVariant(), 0) << "the pose in progress keeps its variant";
}

TEST_F(AnimatorTest, EveryStateTheGameUsesExistsAndMoves) {
    const std::vector<std::string> states = {"Idle", "Run",        "Walk",   "Stop",       "Jump",  "JumpFall",
                                             "Land", "Fire",       "Crouch", "PlayMarble", "Dance", "Cry",
                                             "Sad",  "CarveSugar", "Pull",   "Reload",     "Aim"};
    for (const std::string& s : states) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(animator->HasState(s));
        animator->Play(s);
        world.Step(12);
        EXPECT_TRUE(animator->IsInState(s) || s == "Aim") << "Aim falls back to Idle when not aiming";
        const eng::Pose& pose = animator->pose();
        // The hips' shift is scaled so that 0.05 units weighs as much as a turn of 5 degrees; a
        // state may differ from the rest pose in either way.
        float moved = glm::length(pose.hipsOffset) * 100.0f;
        for (const eng::Quat& q : pose.rotations) moved = std::max(moved, Angle(q, eng::Rotation::Identity));
        EXPECT_GT(moved, 5.0f) << "not the rest pose";
    }
    eng::Log::BeginCapture();
    animator->Play("Idle");
    // A state that does not exist is logged as an error and otherwise ignored, so Idle stays
    // current.
    animator->CrossFade("Moonwalk", 0.2f);
    EXPECT_TRUE(eng::Log::CapturedContains("Moonwalk", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AimingRaisesTheRifleAndLowersItAgain) {
    world.Step();
    // The parameter alone moves the animator into Aim, and clearing it later brings it back to
    // Idle; neither state is played by name here.
    animator->SetBool("isAiming", true);
    world.RunFor(0.5);
    EXPECT_TRUE(animator->IsInState("Aim"));
    const eng::Vec3 hand = at(Bone::HandR);
    EXPECT_GT(hand.y, 1.25f);
    // The figure faces along +z, so a larger z means that the hand is held further out in front.
    EXPECT_GT(hand.z, 0.4f);
    EXPECT_GT(skeleton->weaponSocket()->forward().z, 0.9f) << "the rifle points ahead";
    animator->CrossFade("Fire", 0.05f);
    // Long enough for the shot to run out and hand over to Aim by itself, as aiming is still on.
    world.RunFor(0.6);
    EXPECT_TRUE(animator->IsInState("Aim")) << "a shot returns to the aim";
    animator->SetBool("isAiming", false);
    world.RunFor(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_LT(at(Bone::HandR).y, 1.0f);
}

// What each state looks like, measured on the figure over a stretch of play.
struct Measures {
    // The limits start at opposite extremes, so the first value added sets both. Until then
    // range() means nothing.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    void Add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    float range() const { return hi - lo; }
};

struct Look {
    // footLZ is measured from the hips, but the hands' z values are world positions. headDownY is
    // negative when the face points down, and chestUpZ is negative when the chest tips back.
    Measures hipsY, footLZ, handLZ, handRZ, handAboveHead, handToHead, handToHand, headDownY, chestUpZ;
};

TEST_F(AnimatorTest, StatesLookLikeWhatTheySay) {
    struct Case {
        const char* state;
        int variation;
        // A lower bound on `lo` or an upper bound on `hi` must hold in every sampled frame, while
        // a lower bound on `hi` or an upper bound on `lo` only has to be reached once.
        std::function<void(const Look&)> check;
    };
    const std::vector<Case> cases = {
        {"Idle", 0, [](const Look& l) { EXPECT_GT(l.hipsY.lo, 0.9f); }},
        {"Run", 0,
         [](const Look& l) {
             EXPECT_GT(l.footLZ.range(), 0.9f) << "long strides";
             EXPECT_GT(l.handLZ.range(), 0.3f) << "arms swing";
         }},
        {"Walk", 0,
         [](const Look& l) {
             EXPECT_GT(l.footLZ.range(), 0.3f);
             EXPECT_LT(l.footLZ.range(), 0.9f) << "shorter steps than a run";
         }},
        {"Stop", 0,
         [](const Look& l) {
             EXPECT_LT(l.footLZ.range(), 1e-3f) << "frozen";
             EXPECT_GT(l.footLZ.lo, 0.15f) << "caught mid-stride";
         }},
        {"Jump", 0,
         [](const Look& l) {
             // Both limits are needed: the hips must rise clearly above standing height and also
             // dip below it within the one clip.
             EXPECT_GT(l.hipsY.hi, 1.05f);
             EXPECT_LT(l.hipsY.lo, 0.85f);
         }},
        {"JumpFall", 0, [](const Look& l) { EXPECT_GT(l.handAboveHead.hi, -0.3f) << "arms up"; }},
        {"Land", 0, [](const Look& l) { EXPECT_LT(l.hipsY.lo, 0.85f); }},
        {"Crouch", 0, [](const Look& l) { EXPECT_LT(l.hipsY.hi, 0.6f); }},
        {"PlayMarble", 0,
         [](const Look& l) {
             EXPECT_LT(l.hipsY.hi, 0.6f);
             EXPECT_GT(l.handRZ.range(), 0.15f) << "throws";
         }},
        {"CarveSugar", 0, [](const Look& l) { EXPECT_LT(l.hipsY.hi, 0.3f) << "sits"; }},
        {"Dance", 0, [](const Look& l) { EXPECT_GT(l.handAboveHead.hi, 0.1f); }},
        {"Dance", 2, [](const Look& l) { EXPECT_GT(l.handAboveHead.hi, 0.1f); }},
        {"Cry", 0, [](const Look& l) { EXPECT_LT(l.handToHead.lo, 0.2f) << "face in hands"; }},
        {"Cry", 1, [](const Look& l) { EXPECT_LT(l.hipsY.hi, 0.7f) << "on the knees"; }},
        {"Sad", 0, [](const Look& l) { EXPECT_LT(l.headDownY.hi, -0.3f) << "looks down"; }},
        {"Pull", 0,
         [](const Look& l) {
             // The z of the chest's up direction is the sine of its tilt, so -0.05 asks for a lean
             // of about 3 degrees backwards throughout the pull.
             EXPECT_LT(l.chestUpZ.hi, -0.05f) << "leans back";
             EXPECT_GT(l.handRZ.lo, 0.12f) << "hands on the rope ahead";
         }},
        {"Reload", 0,
         [](const Look& l) {
             EXPECT_LT(l.handToHand.lo, 0.2f) << "hands meet at the rifle";
             // Here too the value is a sine: the face points at least 11 degrees below level in
             // every frame.
             EXPECT_LT(l.headDownY.hi, -0.2f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "." << c.variation);
        animator->SetFloat("variation", static_cast<float>(c.variation));
        animator->Play(c.state);
        // The clip's name is built from the same two values, so {"Dance", 2} measures the length
        // of "Dance.2".
        const float length = eng::ClipLibrary::Find(std::string(c.state) + "." + std::to_string(c.variation))->length();
        Look look;
        // Sampling stops one frame before the clip ends, so a one-shot such as Jump is not
        // measured in the state that follows it.
        for (int f = 0; f < FramesFor(length) - 1; ++f) {
            world.Step();
            // The head's centre is given in the bone's own space and moved into the world here, as
            // distances from the bone's origin would be off.
            const eng::Vec3 head = bone(Bone::Head).TransformPoint(eng::Bones::Info(Bone::Head).centre);
            look.hipsY.Add(at(Bone::Hips).y);
            // Taken relative to the hips, so a shift of the whole body does not count as a stride.
            look.footLZ.Add(at(Bone::FootL).z - at(Bone::Hips).z);
            look.handLZ.Add(at(Bone::HandL).z);
            look.handRZ.Add(at(Bone::HandR).z);
            // Uses the higher of the two hands, so raising either one is enough; a value above 0
            // puts it over the centre of the head.
            look.handAboveHead.Add(std::max(at(Bone::HandL).y, at(Bone::HandR).y) - head.y);
            look.handToHead.Add(std::min(glm::distance(at(Bone::HandL), head), glm::distance(at(Bone::HandR), head)));
            look.handToHand.Add(glm::distance(at(Bone::HandL), at(Bone::HandR)));
            look.headDownY.Add(bone(Bone::Head).forward().y);
            look.chestUpZ.Add(bone(Bone::Chest).up().z);
        }
        c.check(look);
    }
}

}  // namespace
