#pragma once
// Starts tweens in the current World. Transform tweens read their start value
// when they start (after any delay) and die with the transform's object.
//
//   eng::Tweens::Value(0, coins, 0.8f, [label](float v) { ... }).SetEase(eng::Ease::OutQuad);
#include "engine/math/Types.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

class Object;
class Transform;

class Tweens {
public:
    static TweenHandle Move(Transform& target, Vec3 to, float duration);  // world position
    static TweenHandle MoveLocal(Transform& target, Vec3 to, float duration);
    static TweenHandle Scale(Transform& target, Vec3 to, float duration);   // local scale
    static TweenHandle Rotate(Transform& target, Quat to, float duration);  // world rotation, slerped
    // From the current world position through `points` in order, at constant speed.
    static TweenHandle Path(Transform& target, std::vector<Vec3> points, float duration);

    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static TweenHandle Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate);

    // Every live tween whose target (or tweened transform) is `target`.
    static void KillAll(Object& target, bool complete = false);
    // Live tweens of the current World.
    static size_t Count();
};

}  // namespace eng
