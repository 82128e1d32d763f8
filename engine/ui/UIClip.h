#pragma once
// A keyframed UI animation: float curves on the scale, anchored position,
// rotation (degrees about the screen normal), alpha and enabled state of the
// animated object or of a descendant named by a '/'-separated path.
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Transform;

enum class UIWrapMode { Once, Loop, PingPong, ClampForever };

enum class UIProperty {
    ScaleX, ScaleY, ScaleZ,
    PositionX, PositionY,  // anchored position
    RotationZ,
    Alpha,    // the CanvasGroup on the target, else every graphic's colour alpha
    Enabled,  // graphics on the target drawn while the value is above 0.5
};

struct UICurve {
    std::string path;  // empty: the animated object itself
    UIProperty property;
    AnimationCurve curve;
};

class UIClip {
public:
    explicit UIClip(std::string name, UIWrapMode wrap = UIWrapMode::Once) : name_(std::move(name)), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    UIWrapMode wrapMode() const { return wrap_; }
    // The last key time of all curves.
    float length() const;
    const std::vector<UICurve>& curves() const { return curves_; }

    UIClip& Add(UIProperty property, AnimationCurve curve, std::string path = {});
    // The same curve on x, y and z.
    UIClip& Scale(const AnimationCurve& curve, std::string path = {});

    // Writes every curve's value at `time` (already wrapped) onto the targets.
    void Sample(Transform& root, float time) const;
    // Clip time for a playing time under the wrap mode.
    float WrapTime(float playing) const;

private:
    std::string name_;
    UIWrapMode wrap_;
    std::vector<UICurve> curves_;
};

using UIClipHandle = std::shared_ptr<const UIClip>;

}  // namespace eng
