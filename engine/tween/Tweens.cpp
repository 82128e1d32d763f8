/*
 * Builds tweens and hands them to the current World's runner. A factory here does no animation
 * itself: it supplies a begin function that captures the start state and returns an Apply, which
 * then writes one value for a given progress. The transform factories go through StartOn, which
 * guards against the target dying, while the Value overloads call Make directly. Both routes end
 * in Add, which creates the runner if the World has none yet.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace eng {
namespace {

using Rotation::SlerpUnclamped;
using Vector::LerpUnclamped;
using Apply = Tween::Apply;
// Writes progress to the live transform.
using Writer = std::function<void(Transform&, float)>;
// Reads the start value from the transform and returns the writer that goes on from it.
using TransformBegin = std::function<Writer(Transform&)>;

Tween Make(float duration, std::function<Apply()> begin) {
    Tween tween;
    // A negative duration becomes 0. With 0.0f as the first argument, std::max also turns a NaN
    // into 0.
    tween.duration = std::max(0.0f, duration);
    tween.begin = std::move(begin);
    return tween;
}

// The caller gets a handle built from the id, not a pointer to the tween, because the runner owns
// the tween and drops it once it ends or is killed.
TweenHandle Add(Tween tween) { return TweenHandle(TweenRunner::Current().Add(std::move(tween)).id); }

// Holds only a Ref to the transform: it may die while the tween waits.
TweenHandle StartOn(Transform& target, float duration, TransformBegin begin) {
    const Ref<Transform> ref(&target);
    Tween tween = Make(duration, [ref, begin = std::move(begin)]() -> Apply {
        Transform* t = ref.get();
        // The transform died before the start, so no start value is read and the Apply is empty.
        if (t == nullptr) return {};
        // Reading the start value here rather than in StartOn lets a delayed tween continue from
        // wherever the transform is by then.
        Writer write = begin(*t);
        return [ref, write = std::move(write)](float p) {
            // The Ref is resolved again on each call, since the transform can also die halfway
            // through.
            if (Transform* live = ref.get()) write(*live, p);
        };
    });
    // Both the transform and its object are recorded, so KillAll can match on either. The flags
    // still say that a target was set after its Ref has gone null.
    tween.writes = Ref<Object>(&target);
    tween.hasWrites = true;
    tween.target = Ref<Object>(&target.gameObject());
    tween.hasTarget = true;
    return Add(std::move(tween));
}

}  // namespace

TweenHandle Tweens::Move(Transform& target, Vec3 to, float duration) {
    return StartOn(target, duration, [to](Transform& t) -> Writer {
        // The unclamped lerp lets an ease overshoot: from x 0 to 10, a progress of 1.1 writes 11.
        return [from = t.position(), to](Transform& w, float p) { w.SetPosition(LerpUnclamped(from, to, p)); };
    });
}

TweenHandle Tweens::MoveLocal(Transform& target, Vec3 to, float duration) {
    return StartOn(target, duration, [to](Transform& t) -> Writer {
        return
            [from = t.localPosition(), to](Transform& w, float p) { w.SetLocalPosition(LerpUnclamped(from, to, p)); };
    });
}

TweenHandle Tweens::Scale(Transform& target, Vec3 to, float duration) {
    return StartOn(target, duration, [to](Transform& t) -> Writer {
        return [from = t.localScale(), to](Transform& w, float p) { w.SetLocalScale(LerpUnclamped(from, to, p)); };
    });
}

TweenHandle Tweens::Rotate(Transform& target, Quat to, float duration) {
    return StartOn(target, duration, [to](Transform& t) -> Writer {
        return [from = t.rotation(), to](Transform& w, float p) { w.SetRotation(SlerpUnclamped(from, to, p)); };
    });
}

TweenHandle Tweens::Path(Transform& target, std::vector<Vec3> points, float duration) {
    return StartOn(target, duration, [points = std::move(points)](Transform& t) -> Writer {
        // The current position becomes the first point, so two given points make a path of three.
        // The points are copied because the captured vector is const inside this lambda.
        std::vector<Vec3> all{t.position()};
        all.insert(all.end(), points.begin(), points.end());
        return [path = TweenPath(std::move(all))](Transform& w, float p) { w.SetPosition(path.At(p)); };
    });
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // No target is set here, so whatever onUpdate captures has to stay valid for as long as the
    // tween runs.
    return Add(Make(duration, [from, to, fn = std::move(onUpdate)]() -> Apply {
        return [from, to, fn](float p) {
            if (fn) fn(from * (1 - p) + to * p);  // exact at both ends
        };
    }));
}

TweenHandle Tweens::Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate) {
    return Add(Make(duration, [from, to, fn = std::move(onUpdate)]() -> Apply {
        return [from, to, fn](float p) {
            if (fn) fn(LerpUnclamped(from, to, p));
        };
    }));
}

void Tweens::KillAll(Object& target, bool complete) {
    // Existing is used instead of Current so that killing or counting never creates a runner.
    if (TweenRunner* runner = TweenRunner::Existing()) runner->KillAll(target, complete);
}

size_t Tweens::Count() {
    const TweenRunner* runner = TweenRunner::Existing();
    return runner != nullptr ? runner->Count() : 0;
}

}  // namespace eng
