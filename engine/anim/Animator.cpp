/*
 * Plays named states as clips and writes the result to a skeleton's bones. Play, CrossFade and the
 * controller's switches change which state is current and queue the states being left. Evaluate
 * then does one frame in a fixed order: switches, time, pose, exit callbacks. States are held as
 * indexes into the controller, so an entered state implies that a controller is set. The dirty
 * flag forces a pose to be written even when no time passes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace eng {
namespace {

constexpr std::string_view kVariation = "variation";

}  // namespace

// Both Playing records hold an index and a raw clip pointer from the previous controller, so they
// are reset. EnsureReady enters the new default state on the next Evaluate; a null controller
// becomes the humanoid one there.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = source_ = Playing{};
    fading_ = false;
    dirty_ = true;
}

const AnimatorController& Animator::controller() const {
    return controller_ ? *controller_ : *AnimatorController::Humanoid();
}

Skeleton* Animator::skeleton() const { return skeleton_.get(); }

// Marked dirty so that the new skeleton gets the pose even at speed 0.
void Animator::SetSkeleton(Skeleton* skeleton) {
    skeleton_ = skeleton;
    dirty_ = true;
}

// Walks from the start of the object to `output_` in 64 byte steps, so it depends on the member
// order: a field needed every frame should be declared before `output_`.
void Animator::Prefetch() const {
    constexpr size_t kLine = 64;
    const auto* end = reinterpret_cast<const char*>(&output_);
    for (const auto* at = reinterpret_cast<const char*>(this); at < end; at += kLine) __builtin_prefetch(at);
}

// Fills in whatever is still unset: controller, then skeleton, then the default state. On false
// Evaluate does nothing, and the search is repeated next frame.
bool Animator::EnsureReady() {
    if (!controller_) controller_ = AnimatorController::Humanoid();
    if (!skeleton_) {
        Skeleton* found = gameObject().GetComponentInChildren<Skeleton>(true);
        if (found == nullptr) return false;
        skeleton_ = found;
    }
    if (current_.state < 0) {
        const int initial = controller_->IndexOf(controller_->defaultState());
        if (initial < 0) return false;
        current_ = Enter(initial);
        dirty_ = true;
    }
    return true;
}

Animator::Playing Animator::Enter(int state) const {
    const AnimatorState& s = controller_->state(state);
    const int count = static_cast<int>(s.variants.size());
    const int wanted = static_cast<int>(std::lround(GetFloat(kVariation)));
    Playing p;
    p.state = state;
    // In C++ the remainder of a negative number is negative, hence the second step: with 3
    // variants, -1 gives -1 + 3 = 2 and 4 gives 1. A state needs at least one variant, because the
    // count is the divisor.
    p.variant = ((wanted % count) + count) % count;
    p.clip = s.variants[static_cast<size_t>(p.variant)].get();
    return p;
}

void Animator::Play(std::string_view state) {
    // Play may come before the first Evaluate, so the controller is settled here too. An unknown
    // state is logged and the current one carries on.
    if (!controller_) controller_ = AnimatorController::Humanoid();
    const int target = controller_->IndexOf(state);
    if (target < 0) {
        Log::Error("Animator on \"{}\": no state \"{}\"", name(), state);
        return;
    }
    Jump(target);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    if (!controller_) controller_ = AnimatorController::Humanoid();
    const int target = controller_->IndexOf(state);
    if (target < 0) {
        Log::Error("Animator on \"{}\": no state \"{}\"", name(), state);
        return;
    }
    // Tested before the fade length, so even a fade of 0 seconds does not restart the current
    // state as Play would.
    if (target == current_.state) return;
    StartFade(target, seconds);
}

void Animator::CrossFadeNormalized(std::string_view state, float normalizedDuration) {
    // The state's real duration: a 2 second clip at state speed 2 lasts 1 second, so a fraction of
    // 0.25 fades for 0.25 seconds. The lower bound avoids a division by zero at state speed 0.
    // With no state yet the length is 0 and StartFade jumps.
    const float length = current_.clip ? current_.clip->length() / std::max(StateSpeed(current_), 1e-3f) : 0.0f;
    CrossFade(state, normalizedDuration * length);
}

void Animator::Jump(int state) {
    // In mid-fade two states are left at once, the source and the current one. They are queued
    // here and reported by FireExits. Restarting the current state does not count as leaving it.
    if (fading_) pendingExits_.push_back(source_.state);
    if (current_.state >= 0 && current_.state != state) pendingExits_.push_back(current_.state);
    fading_ = false;
    current_ = Enter(state);
    dirty_ = true;
}

void Animator::StartFade(int state, float seconds) {
    if (seconds <= 0 || current_.state < 0) {
        Jump(state);
        return;
    }
    if (fading_) {
        // Interrupted: the older source is gone and the blend reached so far fades out.
        pendingExits_.push_back(source_.state);
        // When a fade from A to B is interrupted by C, the last written mix of A and B is kept as
        // the fixed starting pose. It is copied now because the next WritePose overwrites
        // `output_`.
        sourcePose_ = output_;
        sourceFrozen_ = true;
    } else {
        sourceFrozen_ = false;
    }
    // Kept even when the source is frozen, since its state index is needed to report the exit when
    // this fade ends.
    source_ = current_;
    current_ = Enter(state);
    fading_ = true;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
    dirty_ = true;
}

bool Animator::HasState(std::string_view state) const { return controller().IndexOf(state) >= 0; }

bool Animator::IsInState(std::string_view state) const {
    return current_.state >= 0 && controller_->state(current_.state).name == state;
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    // The static empty string gives the returned reference something to refer to before a state is
    // entered.
    return current_.state >= 0 ? controller_->state(current_.state).name : kNone;
}

void Animator::SetSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

const float* Animator::FindParameter(const std::vector<Parameter>& list, std::string_view name) const {
    for (const Parameter& p : list) {
        if (p.name == name) return &p.value;
    }
    return nullptr;
}

void Animator::SetParameter(std::vector<Parameter>& list, std::string_view name, float value) {
    for (Parameter& p : list) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    list.push_back({std::string(name), value});
}

void Animator::SetFloat(std::string_view name, float value) { SetParameter(floats_, name, value); }

float Animator::GetFloat(std::string_view name) const {
    const float* v = FindParameter(floats_, name);
    return v ? *v : 0.0f;
}

// Bools are stored as 1 or 0 in a list of their own, so a float and a bool of the same name do not
// clash.
void Animator::SetBool(std::string_view name, bool value) { SetParameter(bools_, name, value ? 1.0f : 0.0f); }

bool Animator::GetBool(std::string_view name) const {
    const float* v = FindParameter(bools_, name);
    return v != nullptr && *v != 0.0f;
}

int Animator::OnStateExit(std::string state, ExitFn fn) {
    exitHandlers_.push_back({nextHandlerId_, std::move(state), std::move(fn)});
    return nextHandlerId_++;
}

void Animator::RemoveStateExit(int id) {
    for (ExitHandler& h : exitHandlers_) {
        if (h.id == id) h.fn = nullptr;  // erased once no exit is being delivered
    }
    // Erasing would shift the indexes FireExits is walking over, so during delivery the entry is
    // just emptied.
    if (firing_ == 0) std::erase_if(exitHandlers_, [](const ExitHandler& h) { return !h.fn; });
}

float Animator::StateSpeed(const Playing& p) const {
    const std::string& parameter = controller_->state(p.state).speedParameter;
    if (parameter.empty()) return 1.0f;
    // Looks the parameter up directly because GetFloat would read an unset one as 0 and stop the
    // state; unset means normal speed here.
    const float* v = FindParameter(floats_, parameter);
    return v ? std::max(*v, 0.0f) : 1.0f;
}

void Animator::CheckSwitches() {
    for (const AnimatorState::Switch& s : controller_->state(current_.state).switches) {
        if (GetBool(s.parameter) != s.value) continue;
        const int target = controller_->IndexOf(s.target);
        // Without the second test, a bool that stays set would restart the fade every frame.
        if (target >= 0 && target != current_.state) StartFade(target, s.fadeSeconds);
        // The first switch whose bool matches decides, even if its target is unknown or already
        // current, so the list order is the priority.
        return;
    }
}

void Animator::AdvanceTime(Playing& p, float step) const {
    // Time is counted in clip lengths: a 0.1 second step at state speed 2 on a 0.5 second clip
    // adds 0.4.
    p.time += step * StateSpeed(p) / p.clip->length();
    if (!p.clip->loop()) p.time = std::min(p.time, 1.0f);  // a one-shot holds its last pose
}

void Animator::Advance(float step) {
    AdvanceTime(current_, step);
    if (fading_ && !sourceFrozen_) AdvanceTime(source_, step);
    if (fading_) {
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeSeconds_) {
            fading_ = false;
            pendingExits_.push_back(source_.state);
        }
    }
    const AnimatorState& state = controller_->state(current_.state);
    // Runs after the fade above has been closed, so a one-shot that ends in the same step starts a
    // fresh fade to its follow-up. If the fade is still running, StartFade treats this as an
    // interruption.
    if (!current_.clip->loop() && current_.time >= 1.0f && !state.next.empty()) {
        const int next = controller_->IndexOf(state.next);
        if (next >= 0) StartFade(next, state.nextFadeSeconds);
    }
}

void Animator::WritePose() {
    // The bones' memory is fetched while the pose is sampled.
    const std::array<Transform*, kBoneCount>& targets = skeleton_->resolvedBones();
    for (Transform* t : targets) {
        if (t != nullptr) t->PrefetchLocalPose();
    }
    if (fading_) {
        current_.clip->Sample(current_.time, currentPose_);
        if (!sourceFrozen_) source_.clip->Sample(source_.time, sourcePose_);
        // The weight goes from 0, all source, to 1, all current: 0.1 seconds into a 0.4 second
        // fade it is 0.25. The divisor is above zero because StartFade jumps for anything shorter.
        Pose::Blend(sourcePose_, currentPose_, std::clamp(fadeElapsed_ / fadeSeconds_, 0.0f, 1.0f), output_);
    } else {
        current_.clip->Sample(current_.time, output_);  // no copy through a scratch pose
    }
    // Every write re-dirties the bone's whole subtree, so bones that did not
    // turn (by more than a twentieth of a degree) are left alone.
    constexpr float kSame = 0.9999999f;
    for (size_t i = 0; i < targets.size(); ++i) {
        Transform* t = targets[i];
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // and its sign is dropped because q and -q are the same rotation. The comparison is with
        // what the bone holds, so slow turns add up until they are written.
        if (t == nullptr || std::fabs(glm::dot(t->localRotation(), output_.rotations[i])) > kSame) continue;
        t->SetLocalRotation(output_.rotations[i]);
    }
    Transform* hips = targets[0];
    const Vec3 hipsAt = Bones::Info(Bone::Hips).restPosition + output_.hipsOffset;
    if (hips != nullptr && hips->localPosition() != hipsAt) hips->SetLocalPosition(hipsAt);
}

void Animator::FireExits() {
    ++firing_;
    // Handlers may play states (adding exits) or add handlers: both are read by index.
    for (size_t e = 0; e < pendingExits_.size() && alive(); ++e) {
        const std::string& state = controller_->state(pendingExits_[e]).name;
        // The count is fixed per exit, so a handler added during delivery first hears the next
        // exit. Exits queued by a handler are delivered in this same pass.
        for (size_t h = 0, n = exitHandlers_.size(); h < n; ++h) {
            if (exitHandlers_[h].state != state || !exitHandlers_[h].fn) continue;
            const ExitFn fn = exitHandlers_[h].fn;  // the handler may remove itself
            try {
                // One throwing handler is logged and the others still run.
                fn(*this);
            } catch (const std::exception& ex) {
                Log::Error("A state-exit callback of \"{}\" failed: {}", state, ex.what());
            }
        }
    }
    pendingExits_.clear();
    if (--firing_ == 0) std::erase_if(exitHandlers_, [](const ExitHandler& h) { return !h.fn; });
}

void Animator::Evaluate(float deltaTime) {
    if (!EnsureReady()) return;
    const float step = deltaTime * speed_;
    if (step > 0) {
        CheckSwitches();
        // Follows the switches so that a fade they start gets its first step in this frame.
        Advance(step);
    } else if (!dirty_ && pendingExits_.empty()) {
        return;  // frozen: the bones already hold this pose
    }
    WritePose();
    // Cleared before the exits fire, so a Play inside a handler can mark the pose dirty again for
    // the next frame.
    dirty_ = false;
    // An Evaluate called from within a handler leaves its exits to the delivery already under way.
    if (!pendingExits_.empty() && firing_ == 0) FireExits();
}

void Animator::OnEnable() {
    AnimatorSystem::Current().Add(*this);
    // The bones may have been moved while the animator was off, so the pose is written again even
    // at speed 0.
    dirty_ = true;
}

void Animator::OnDisable() {
    // Existing may return null, and then there is no system to be removed from.
    if (AnimatorSystem* system = AnimatorSystem::Existing()) system->Remove(*this);
}

}  // namespace eng
