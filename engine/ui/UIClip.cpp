/*
 * Evaluates a clip's curves and writes the values onto their targets. A player first maps its
 * running time with WrapTime and passes the result to Sample. Curves are written in the order they
 * were added, so a later curve on the same target and property wins.
 */
#include "engine/ui/UIClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {

void Write(Transform& t, UIProperty p, float v) {
    GameObject& go = t.gameObject();
    switch (p) {
        case UIProperty::ScaleX: case UIProperty::ScaleY: case UIProperty::ScaleZ: {
            Vec3 s = t.localScale();
            // Relies on ScaleX, ScaleY and ScaleZ being consecutive: ScaleY - ScaleX = 1 picks y.
            // The other axes keep their values, so each can have its own curve.
            s[static_cast<int>(p) - static_cast<int>(UIProperty::ScaleX)] = v;
            t.SetLocalScale(s);
            break;
        }
        case UIProperty::PositionX: case UIProperty::PositionY: {
            RectTransform& rt = RectTransform::Of(go);
            Vec2 a = rt.anchoredPosition();
            a[p == UIProperty::PositionX ? 0 : 1] = v;
            rt.SetAnchoredPosition(a);
            break;
        }
        case UIProperty::RotationZ: {
            const Vec3 e = t.localEulerAngles();
            t.SetLocalRotation(Rotation::Euler(e.x, e.y, v));
            break;
        }
        case UIProperty::Alpha: {
            // With a CanvasGroup present, the graphics' own colour alpha stays untouched.
            if (auto* group = go.GetComponent<CanvasGroup>()) {
                group->alpha = v;
                break;
            }
            std::vector<Graphic*> graphics;
            go.GetComponents(graphics);
            for (Graphic* g : graphics) g->color.a = v;
            break;
        }
        case UIProperty::Enabled: {
            std::vector<Graphic*> graphics;
            go.GetComponents(graphics);
            for (Graphic* g : graphics) g->SetEnabled(v > 0.5f);
            break;
        }
    }
}

}  // namespace

float UIClip::length() const {
    float end = 0;
    for (const UICurve& c : curves_) {
        // Curves without keys are left out; if no curve has keys, the length is 0.
        if (!c.curve.keys().empty()) end = std::max(end, c.curve.EndTime());
    }
    return end;
}

UIClip& UIClip::Add(UIProperty property, AnimationCurve curve, std::string path) {
    curves_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

UIClip& UIClip::Scale(const AnimationCurve& curve, std::string path) {
    for (UIProperty p : {UIProperty::ScaleX, UIProperty::ScaleY, UIProperty::ScaleZ}) Add(p, curve, path);
    return *this;
}

float UIClip::WrapTime(float playing) const {
    const float len = length();
    // Keeps a zero period away from Repeat and PingPong.
    if (len <= 0) return 0;
    switch (wrap_) {
        case UIWrapMode::Loop: return Mathf::Repeat(playing, len);
        case UIWrapMode::PingPong: return Mathf::PingPong(playing, len);
        // With length 2, a playing time of 2.5 gives 2, so the end values are held.
        case UIWrapMode::Once: case UIWrapMode::ClampForever: return std::clamp(playing, 0.0f, len);
    }
    return playing;
}

void UIClip::Sample(Transform& root, float time) const {
    for (const UICurve& c : curves_) {
        // The path is looked up at each sample, so changes to the hierarchy take effect while
        // playing; a path that finds nothing is skipped.
        Transform* target = c.path.empty() ? &root : root.Find(c.path);
        if (target != nullptr) Write(*target, c.property, c.curve.Evaluate(time));
    }
}

}  // namespace eng
