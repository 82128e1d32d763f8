#pragma once
// Easing curves: each maps normalised time in [0, 1] to progress, exactly 0 at
// the start and exactly 1 at the end, so a tween always lands on its target.
namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InExpo,
    OutExpo,
};

// How far the Back curves swing past their ends; the other curves ignore it.
inline constexpr float kDefaultOvershoot = 1.70158f;

// `t` is clamped to [0, 1]. Back curves may return values outside [0, 1] in between.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace eng
