#include "engine/anim/HumanoidClips.h"

#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace eng::HumanoidClips {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Side { L, R };

// Takes cycles, not radians. A loop's t runs from 0 to 1, so Sin(t) swings once and Sin(2 * t)
// twice; whole multiples of t make the end meet the start.
float Sin(float cycles) { return std::sin(kTau * cycles); }
float Cos(float cycles) { return std::cos(kTau * cycles); }
// Cuts off the negative half of a wave, for motion that should happen in only half of the cycle.
float Pos(float v) { return std::max(v, 0.0f); }

// Authoring in body terms. Angles are degrees:
//   lean > 0 bends forward, twist > 0 turns right, side > 0 bends right;
//   a limb's forward swings it toward +Z, out lifts it away from the midline;
//   elbows and knees bend the natural way for positive values; a foot's pitch > 0 points the toes down.
class Rig {
public:
    // Clears whatever the pose held, then hangs the arms slightly out with soft elbows. Bones that
    // a pose does not mention keep this stance. The rig writes straight into the caller's pose and
    // must not outlive it.
    explicit Rig(Pose& pose) : p_(pose) {
        p_ = Pose();
        Arm(Side::L, 0, 6, 10);
        Arm(Side::R, 0, 6, 10);
    }

    Rig& Hips(float lean, float twist = 0, float side = 0) { return Set(Bone::Hips, lean, twist, side); }
    Rig& Spine(float lean, float twist = 0, float side = 0) { return Set(Bone::Spine, lean, twist, side); }
    Rig& Chest(float lean, float twist = 0, float side = 0) { return Set(Bone::Chest, lean, twist, side); }
    Rig& Neck(float lean, float twist = 0, float side = 0) { return Set(Bone::Neck, lean, twist, side); }
    Rig& Head(float pitch, float yaw = 0, float roll = 0) { return Set(Bone::Head, pitch, yaw, roll); }
    // The order is up, forward, right. Each call replaces the whole offset, so a second Lift must
    // repeat any part it wants to keep.
    Rig& Lift(float y, float z = 0, float x = 0) {
        p_.hipsOffset = Vec3(x, y, z);
        return *this;
    }

    Rig& Arm(Side s, float forward, float out, float elbow, float twist = 0) {
        // The sign mirrors the sideways and twisting angles, so a positive `out` moves either arm
        // away from the body and a negative one brings it across the midline.
        const float sign = s == Side::L ? -1.0f : 1.0f;
        p_[Pick(s, Bone::UpperArmL, Bone::UpperArmR)] =
            Rotation::Euler(0, 0, sign * out) * Rotation::Euler(-forward, 0, 0) * Rotation::Euler(0, sign * twist, 0);
        // The elbow turns the same way as `forward`, folding the forearm to the front. The knee in
        // Leg has the opposite sign and folds the shin back.
        p_[Pick(s, Bone::LowerArmL, Bone::LowerArmR)] = Rotation::Euler(-elbow, 0, 0);
        return *this;
    }
    Rig& Hand(Side s, float pitch, float roll = 0) {
        const float sign = s == Side::L ? -1.0f : 1.0f;
        p_[Pick(s, Bone::HandL, Bone::HandR)] = Rotation::Euler(-pitch, 0, sign * roll);
        return *this;
    }
    Rig& Leg(Side s, float forward, float out, float knee, float foot = 0) {
        const float sign = s == Side::L ? -1.0f : 1.0f;
        p_[Pick(s, Bone::UpperLegL, Bone::UpperLegR)] =
            Rotation::Euler(0, 0, sign * out) * Rotation::Euler(-forward, 0, 0);
        p_[Pick(s, Bone::LowerLegL, Bone::LowerLegR)] = Rotation::Euler(knee, 0, 0);
        // The pitches add up down the leg: the sole is level when knee + foot equals forward, as
        // in 80 - 35 = 45 for the full crouch, provided the hips are not leaning.
        p_[Pick(s, Bone::FootL, Bone::FootR)] = Rotation::Euler(foot, 0, 0);
        return *this;
    }

private:
    static Bone Pick(Side s, Bone left, Bone right) { return s == Side::L ? left : right; }
    Rig& Set(Bone b, float lean, float twist, float side) {
        // A positive turn about Z would tip an upright bone to the left, hence the minus for
        // `side`.
        p_[b] = Rotation::Euler(lean, twist, -side);
        return *this;
    }
    Pose& p_;
};

Side Other(Side s) { return s == Side::L ? Side::R : Side::L; }

// A pose function through key poses, eased in and out between neighbours.
Clip::PoseFn Keys(std::vector<std::pair<float, Pose>> keys) {
    // Needs at least two keys in ascending time order. The returned function owns the keys, so it
    // can outlive this call.
    return [keys = std::move(keys)](float t, Pose& out) {
        // The search stops at the last pair at the latest, so keys[i + 1] exists: with five keys,
        // i never exceeds 3.
        size_t i = 0;
        while (i + 2 < keys.size() && t > keys[i + 1].first) ++i;
        // The lower bound avoids dividing by zero when two keys share a time.
        const float span = std::max(keys[i + 1].first - keys[i].first, 1e-4f);
        const float u = std::clamp((t - keys[i].first) / span, 0.0f, 1.0f);
        // The smoothstep curve has no slope at either end, so motion pauses softly at each key: u
        // = 0.25 gives a weight of about 0.16, u = 0.5 gives 0.5.
        Pose::Blend(keys[i].second, keys[i + 1].second, u * u * (3 - 2 * u), out);
    };
}

template <class F>
Pose Make(F&& build) {
    Pose p;
    Rig rig(p);
    build(rig);
    return p;
}

// An untouched Rig: the relaxed stance, not the bare rest pose.
Pose Standing() {
    return Make([](Rig&) {});
}

// ---- standing and moving ----

void Idle(float t, Pose& p, int variant) {
    Rig r(p);
    const float breath = Sin(t);
    if (variant == 0) {  // breathing, glancing about
        // The glance runs a fifth of a cycle ahead of the breath, so the two do not move in step.
        r.Chest(2 + 1.5f * breath).Head(-2, 15 * Sin(t + 0.2f)).Lift(0.005f * breath);
    } else if (variant == 1) {  // weight on one leg, then the other
        const float shift = Sin(t);
        r.Hips(0, 0, 4 * shift).Spine(0, 0, -3 * shift).Head(0, -10 * shift, 3 * shift).Lift(-0.015f, 0, 0.03f * shift);
        // With shift above 0 the hips move right and only the left knee bends, up to 12 degrees;
        // below 0 the right knee does.
        r.Leg(Side::L, 4, 2, 12 * Pos(shift)).Leg(Side::R, 4, 2, 12 * Pos(-shift));
        r.Arm(Side::L, 3 * shift, 8, 12).Arm(Side::R, -3 * shift, 8, 12);
    } else {  // impatient bounce with swinging arms
        // The absolute value turns two swings into four bounces per loop. The knees straighten
        // from 14 to 6 degrees as the hips rise, so the legs appear to push the body up.
        const float bounce = std::fabs(Sin(2 * t));
        r.Lift(-0.02f + 0.02f * bounce).Leg(Side::L, 5, 3, 14 - 8 * bounce).Leg(Side::R, 5, 3, 14 - 8 * bounce);
        r.Arm(Side::L, 14 * Sin(t), 8, 20).Arm(Side::R, -14 * Sin(t), 8, 20).Head(5, 0, 4 * Sin(t));
    }
}

// One stride cycle; `amp` scales the swing (walk to sprint), `panic` pumps the arms higher.
void Stride(Rig& r, float t, float amp, float lean, float panic) {
    for (Side s : {Side::L, Side::R}) {
        // Half a cycle between the legs puts them in opposite phases.
        const float phase = s == Side::L ? t : t + 0.5f;
        const float swing = Sin(phase);
        // The cosine is positive exactly while the sine rises, that is, while this leg travels
        // forward.
        const float recover = Pos(Cos(phase));  // the leg swinging forward lifts its foot
        // At amp 1 the thigh swings between 48 degrees forward and 32 back, and the knee bends
        // from 15 up to 85 during recovery.
        r.Leg(s, 40 * amp * swing + 8 * amp, 2, 15 * amp + 70 * amp * recover, 10 * amp * recover);
        // The minus sets each arm against the leg on its own side.
        r.Arm(s, -45 * amp * swing * (1 + panic) + 10 * panic, 10 + 15 * panic, 70 * amp + 40 * panic, 10);
    }
    const float twist = Sin(t);
    // `twist` follows the left leg, so the left hip goes forward with it while the chest turns
    // back the other way. The lean is split between spine and chest, and the head undoes part of
    // it to keep looking ahead.
    r.Hips(4 * amp, 8 * amp * twist).Spine(lean * 0.5f).Chest(lean * 0.5f, -12 * amp * twist);
    r.Head(-lean * 0.6f, 4 * amp * twist).Lift(-0.03f * amp + 0.04f * amp * std::fabs(Sin(2 * t + 0.25f)));
}

void Run(float t, Pose& p, int variant) {
    Rig r(p);
    // Variant 1 is the panicked run: it leans 22 degrees, swings the arms 67.5 instead of 45 and
    // bends the elbows 90 instead of 70.
    Stride(r, t, 1.0f, variant == 0 ? 14.0f : 22.0f, variant == 0 ? 0.0f : 0.5f);
}

void Walk(float t, Pose& p) {
    Rig r(p);
    Stride(r, t, 0.55f, 3.0f, 0.0f);
}

// Caught by the red light: frozen mid-stride, or teetering on one leg.
Pose StopPose(int variant) {
    return Make([variant](Rig& r) {
        // Variant 2 balances on the left leg with the arms spread; the other two are one stride
        // with the sides swapped.
        if (variant == 2) {
            r.Leg(Side::L, 0, 4, 8).Leg(Side::R, 55, 8, 85, 20).Arm(Side::L, 10, 75, 15).Arm(Side::R, 15, 70, 15);
            r.Spine(6, 0, -6).Head(-4, 0, 8).Lift(-0.02f, 0, -0.03f);
            return;
        }
        const Side front = variant == 0 ? Side::L : Side::R;
        r.Leg(front, 32, 2, 18).Leg(Other(front), -22, 2, 35, 15).Arm(front, -35, 10, 70).Arm(Other(front), 40, 10, 75);
        r.Spine(10).Chest(4).Head(-8).Lift(-0.05f);
    });
}

// ---- jumping ----

Pose Crouched(float depth) {
    return Make([depth](Rig& r) {
        // `depth` runs from 0, upright, to 1, a full crouch. All three leg angles scale together,
        // so the soles stay level at any depth, and the hips drop by 0.2 m at depth 1 to match the
        // shortened legs.
        r.Leg(Side::L, 45 * depth, 6, 80 * depth, -35 * depth).Leg(Side::R, 45 * depth, 6, 80 * depth, -35 * depth);
        r.Spine(30 * depth).Arm(Side::L, -30 * depth, 15, 30).Arm(Side::R, -30 * depth, 15, 30).Lift(-0.2f * depth);
    });
}

Pose Airborne() {
    return Make([](Rig& r) {
        r.Leg(Side::L, 30, 8, 60, 20).Leg(Side::R, 10, 8, 70, 20);
        r.Arm(Side::L, 20, 150, 20).Arm(Side::R, 20, 150, 20).Head(-15).Chest(-6).Lift(0.18f);
    });
}

void JumpFall(float t, Pose& p) {
    Rig r(p);
    const float flail = Sin(t);
    r.Leg(Side::L, 25 + 15 * flail, 8, 45, 15).Leg(Side::R, -5 - 15 * flail, 8, 55, 15);
    // The arms flail in opposite directions, one rising to 130 degrees out as the other sinks to
    // 90.
    r.Arm(Side::L, 30 * flail, 110 + 20 * flail, 30).Arm(Side::R, -30 * flail, 110 - 20 * flail, 30);
    r.Spine(-8).Head(15);
}

// ---- the guard's rifle ----

Pose AimPose(float kick, float breath) {
    return Make([=](Rig& r) {
        // `kick` is the recoil from 0 to 1: both arms ride up by 10 degrees, the elbows fold by 20
        // and the chest rocks back. `breath` moves only the chest.
        r.Arm(Side::R, 82 + 10 * kick, 8, 8 + 20 * kick).Hand(Side::R, 0);
        // The negative `out` carries the left arm across the chest to the same side as the right
        // hand.
        r.Arm(Side::L, 78 + 10 * kick, -28, 24 + 20 * kick, 20).Hand(Side::L, 0);
        r.Chest(1.5f * breath - 8 * kick, -8).Neck(0, 4).Head(6 - 6 * kick, 4);
        r.Leg(Side::L, 12, 6, 10).Leg(Side::R, -8, 6, 6).Hips(0, 10);
    });
}

void Aim(float t, Pose& p) { p = AimPose(0, Sin(t)); }

Pose ReloadPose(float reach) {
    return Make([reach](Rig& r) {
        r.Arm(Side::R, 35, 4, 75, -25).Hand(Side::R, 20);
        // Only the left arm and the head's turn follow `reach`; the right arm keeps its hold.
        r.Arm(Side::L, 35 + 20 * reach, -25 - 10 * reach, 80 - 20 * reach, -40);
        r.Chest(8, -6).Head(28, -8 * reach);
    });
}

// ---- crouched games ----

Pose CrouchPose(float rock) {
    return Make([rock](Rig& r) {
        // Thigh 80, knee 120 and foot -40 cancel out, leaving the soles level.
        for (Side s : {Side::L, Side::R}) r.Leg(s, 80, 14, 120, -40);
        r.Spine(28 + 2 * rock).Chest(6).Head(-10 + 4 * rock).Lift(-0.44f);
        r.Arm(Side::L, 50, 8, 45).Arm(Side::R, 50, 8, 45);
    });
}

Pose MarbleThrow(int variant, float phase) {
    return Make([=](Rig& r) {
        // Legs and hip height repeat CrouchPose, so the feet stay put while a throw blends in and
        // out of the crouch. Change them together.
        for (Side s : {Side::L, Side::R}) r.Leg(s, 80, 14, 120, -40);
        r.Spine(32).Chest(8).Lift(-0.44f);
        if (variant == 0) {  // a flick from the right hand
            // `phase` 0 is the wind-up and 1 the release: the arm goes from 20 to 90 degrees
            // forward while the elbow opens from 90 to 20.
            r.Arm(Side::R, 20 + 70 * phase, 8, 90 - 70 * phase).Hand(Side::R, -30 + 60 * phase);
            r.Arm(Side::L, 50, 8, 45).Head(10 + 10 * phase);
        } else {  // an underhand roll with both hands
            r.Arm(Side::L, -10 + 80 * phase, 2, 30).Arm(Side::R, -10 + 80 * phase, 2, 30).Head(15);
        }
    });
}

// ---- seated on the ground ----

// The buttocks on the ground: the hips' joint sits this far below its standing height.
constexpr float kSeatLift = -0.79f;

// Cross-legged: each thigh runs out and forward along the ground, each shin back across in front of the body,
// the right one resting over the left; the feet lie on their outer edges. Leaves the hips unturned, so a seated
// pose leans with its spine.
void SitCrossLegged(Pose& p) {
    const Vec3 down(0, -1, 0);
    for (Side s : {Side::L, Side::R}) {
        const float x = s == Side::L ? -1.0f : 1.0f;
        const bool over = s == Side::R;
        const Vec3 thigh = glm::normalize(Vec3(0.55f * x, -0.1f, 0.83f));
        const Vec3 shin = glm::normalize(Vec3(-0.84f * x, over ? 0.06f : -0.04f, over ? 0.1f : 0.24f));
        const Vec3 foot = glm::normalize(Vec3(-0.7f * x, -0.45f, 0.55f));
        const Quat qThigh = Rotation::FromToRotation(down, thigh);
        const Quat qShin = Rotation::FromToRotation(down, shin);
        p[s == Side::L ? Bone::UpperLegL : Bone::UpperLegR] = qThigh;
        p[s == Side::L ? Bone::LowerLegL : Bone::LowerLegR] = Rotation::Inverse(qThigh) * qShin;
        p[s == Side::L ? Bone::FootL : Bone::FootR] =
            Rotation::Inverse(qShin) * Rotation::FromToRotation(Vec3(0, 0, 1), foot);
    }
}

// Bent over the tin in front of the crossed legs: the left hand steadies the tin and turns it a little, the
// right scrapes round the shape with the needle in quick short strokes; now and then the head goes closer.
void CarveSugar(float t, Pose& p) {
    Rig r(p);
    const float stroke = Sin(3 * t);
    const float turn = Sin(t);
    const float peer = 0.5f + 0.5f * Sin(t + 0.3f);
    r.Lift(kSeatLift, -0.02f).Spine(32 + 5 * peer).Chest(16 + 3 * peer).Neck(6).Head(26 + 6 * peer, 8 * turn);
    // The arms hang from a chest leaned about 50 degrees: their forward swing counts from there.
    r.Arm(Side::L, 84 + 3 * turn, -10, 40, -50).Hand(Side::L, 30, 15 * turn);
    r.Arm(Side::R, 80 + 4 * stroke, -12 + 3 * turn, 44 + 16 * stroke, -50).Hand(Side::R, 35 + 20 * stroke);
    SitCrossLegged(p);
}

// Tug of war: leaning well back, the front foot braced ahead with the toes up, the back knee bent; both arms
// straight out ahead and down to a rope at belt height that runs along the right side, one hand behind the other.
// Each heave leans back a little further.
void Pull(float t, Pose& p) {
    Rig r(p);
    const float heave = 0.5f - 0.5f * Cos(t);  // 0 resting on the rope, 1 at the end of a heave
    r.Hips(-20 - 4 * heave).Spine(-5 - 2 * heave).Chest(-5).Neck(8).Head(14 + 3 * heave);
    r.Leg(Side::L, 13, 4, 6, -12).Leg(Side::R, -12 + 3 * heave, 4, 44, 20);
    r.Arm(Side::R, 36 - 4 * heave, -6, 4 + 8 * heave).Arm(Side::L, 18 - 4 * heave, -48, 2 + 8 * heave);
    r.Lift(-0.09f - 0.03f * heave, -0.10f - 0.04f * heave);
}

// ---- feelings ----

// On its feet and glad of it, with a bounce in the knees on every beat: arms pumping overhead; pointing up
// across and down across; jumping jacks; flapping elbows; a low twist.
void Dance(float t, Pose& p, int variant) {
    Rig r(p);
    const float beat = Sin(2 * t), bar = Sin(t), bounce = std::fabs(Sin(2 * t));
    const float dip = 1 - bounce;  // knees bent between the beats
    for (Side s : {Side::L, Side::R}) r.Leg(s, 14 * dip, 6, 30 * dip, -10 * dip);
    r.Lift(-0.07f * dip);
    switch (variant) {
        case 0:  // raise the roof: palms up, pumped on the beat, swaying
            for (Side s : {Side::L, Side::R}) r.Arm(s, 15, 150 + 25 * bounce, 70 - 50 * bounce).Hand(s, -60);
            r.Hips(0, 0, 10 * bar).Chest(-4, 0, -12 * bar).Head(-12 + 6 * bounce, 0, 10 * bar);
            r.Lift(-0.07f * dip, 0, 0.06f * bar);
            break;
        case 1: {  // pointing up across, then down across
            const float up = 0.5f + 0.5f * bar;
            r.Arm(Side::R, 40 + 100 * up, 25 + 60 * up, 5).Arm(Side::L, 35, 25, 95).Hand(Side::L, 20);
            r.Hips(0, 25 * bar).Chest(0, -10 * bar).Head(-25 * up + 10, 20 * bar);
            break;
        }
        case 2:  // jumping jacks: off the ground on each beat, legs and arms spread
            for (Side s : {Side::L, Side::R}) {
                r.Leg(s, 4, 4 + 18 * bounce, 12 * dip, 10 * bounce).Arm(s, 0, 15 + 155 * bounce, 10);
            }
            r.Lift(0.12f * bounce - 0.04f).Head(-6 * bounce);
            break;
        case 3:  // elbows out, flapping, the head bobbing
            for (Side s : {Side::L, Side::R}) r.Arm(s, 25, 30 + 60 * bounce, 125, 40).Hand(s, 30);
            r.Spine(14 + 8 * dip).Neck(-10 * beat).Head(-15 * beat).Hips(0, 14 * bar);
            break;
        default:  // a low twist, arms out and swinging against the hips
            for (Side s : {Side::L, Side::R}) r.Leg(s, 30, 10, 55, -20);
            r.Lift(-0.14f + 0.06f * bounce).Hips(0, 35 * bar).Chest(6, -30 * bar);
            r.Arm(Side::L, 10 + 30 * bar, 80, 30 + 40 * bounce).Arm(Side::R, 10 - 30 * bar, 80, 30 + 40 * bounce);
            r.Head(-5 + 10 * beat, -20 * bar);
            break;
    }
}

// Sobbing where they sit, the head down: face buried in both hands, shoulders heaving with each sob; or
// doubled over the crossed legs, the head on the folded arms, rocking.
void Cry(float t, Pose& p, int variant) {
    Rig r(p);
    const float sob = Pos(Sin(4 * t));  // a catch of breath, four to a cycle
    const float rock = Sin(t);
    if (variant == 0) {
        r.Lift(kSeatLift + 0.01f * sob, -0.02f).Spine(20 + 2 * rock).Chest(18 - 6 * sob).Neck(12).Head(34 + 6 * sob);
        r.Arm(Side::L, 80 - 4 * sob, -6, 145, -45).Arm(Side::R, 80 - 4 * sob, -6, 145, -45);
        r.Hand(Side::L, 30).Hand(Side::R, 30);
    } else {
        r.Lift(kSeatLift, -0.02f).Spine(38 + 6 * rock).Chest(20 - 4 * sob).Neck(14).Head(30 + 4 * sob, 10 * rock);
        r.Arm(Side::L, 110, -4, 115, -60).Arm(Side::R, 110, -4, 115, -60);
        r.Hand(Side::L, 10).Hand(Side::R, 10);
    }
    SitCrossLegged(p);
}

void Sad(float t, Pose& p) {
    Rig r(p);
    const float sway = Sin(t);
    r.Spine(12).Chest(14).Neck(10).Head(28, 6 * sway).Hips(0, 0, 2 * sway);
    r.Arm(Side::L, 8, 2, 14).Arm(Side::R, 8, 2, 14).Leg(Side::L, 3, 2, 8).Leg(Side::R, 3, 2, 8).Lift(-0.02f);
}

// Key poses per baked clip: enough that blending neighbours looks smooth.
constexpr int kLoopKeys = 16;
constexpr int kOneShotKeys = 12;

using Variant = void (*)(float, Pose&, int);

// Binds a variant number so that a three-argument pose function fits Clip::PoseFn.
Clip::PoseFn WithVariant(Variant fn, int variant) {
    return [fn, variant](float t, Pose& p) { fn(t, p, variant); };
}

}  // namespace

// Names must be a state's name, a dot and a number from 0, with as many variants as the humanoid
// controller's table asks for. ClipLibrary calls this while creating its registry, so nothing here
// may look up a clip.
void Register(const AddFn& add) {
    auto loop = [&](std::string name, float seconds, const Clip::PoseFn& fn, int keys = kLoopKeys) {
        add(std::move(name), Clip::Baked(seconds, true, fn, keys));
    };
    auto once = [&](std::string name, float seconds, const Clip::PoseFn& fn) {
        add(std::move(name), Clip::Baked(seconds, false, fn, kOneShotKeys));
    };

    // Lengths of 3.0, 3.4 and 3.8 s keep idlers with different variants from moving in step.
    for (int v = 0; v < 3; ++v)
        loop("Idle." + std::to_string(v), 3.0f + 0.4f * static_cast<float>(v), WithVariant(Idle, v));
    loop("Run.0", 0.62f, WithVariant(Run, 0));
    loop("Run.1", 0.56f, WithVariant(Run, 1));
    loop("Walk.0", 1.1f, Walk);
    // Frozen poses need no baking; one key is enough.
    for (int v = 0; v < 3; ++v) add("Stop." + std::to_string(v), Clip::Still(0.3f, false, StopPose(v)));

    // Key times are fractions of the clip, not seconds: the airborne pose at 0.5 comes 0.4 s into
    // the jump.
    once("Jump.0", 0.8f,
         Keys({{0.0f, Crouched(0.3f)},
               {0.2f, Crouched(1.0f)},
               {0.5f, Airborne()},
               {0.8f, Crouched(0.6f)},
               {1.0f, Standing()}}));
    loop("JumpFall.0", 0.7f, JumpFall);
    once("Land.0", 0.6f, Keys({{0.0f, Crouched(1.0f)}, {0.35f, Crouched(0.8f)}, {1.0f, Standing()}}));

    loop("Aim.0", 2.5f, Aim);
    // The full kick is set about 0.04 s in and the rest of the clip settles it. The end matches
    // the first pose of Aim, the state that follows a shot.
    once("Fire.0", 0.35f, Keys({{0.0f, AimPose(0, 0)}, {0.12f, AimPose(1, 0)}, {1.0f, AimPose(0, 0)}}));
    // The left hand reaches out twice, drawing most of the way back in between.
    once("Reload.0", 1.4f,
         Keys({{0.0f, ReloadPose(0)},
               {0.3f, ReloadPose(1)},
               {0.55f, ReloadPose(0.2f)},
               {0.75f, ReloadPose(1)},
               {1.0f, ReloadPose(0)}}));

    loop("Crouch.0", 2.4f, [](float t, Pose& p) { p = CrouchPose(Sin(t)); });
    for (int v = 0; v < 2; ++v) {
        // Starts and ends in the crouch at rest, which is also how the following Crouch state
        // begins. The throw itself takes only 0.2 s.
        once("PlayMarble." + std::to_string(v), 1.0f,
             Keys({{0.0f, CrouchPose(0)},
                   {0.35f, MarbleThrow(v, 0)},
                   {0.55f, MarbleThrow(v, 1)},
                   {1.0f, CrouchPose(0)}}));
    }
    loop("CarveSugar.0", 1.2f, CarveSugar);
    loop("Pull.0", 1.4f, Pull);

    // The four bounces per loop need denser keys: 24 gives six to each bounce, where the default
    // 16 would give four.
    for (int v = 0; v < 5; ++v) loop("Dance." + std::to_string(v), 1.6f, WithVariant(Dance, v), 24);
    for (int v = 0; v < 2; ++v) loop("Cry." + std::to_string(v), 1.8f, WithVariant(Cry, v));
    loop("Sad.0", 3.5f, Sad);
}

}  // namespace eng::HumanoidClips
