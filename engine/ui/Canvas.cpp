/*
 * Fits a root canvas to the usable screen area. Refresh sets the frame size in reference units,
 * then gives the Transform the centre and scale that map those units to pixels. Nested canvases
 * are left alone there, and registration with UiSystem follows enabling and disabling.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ComputeScaleFactor(Vec2(Screen::width(), Screen::height())) : 1.0f;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* go = gameObject().ParentObject(); go != nullptr; go = go->ParentObject()) {
        if (go->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const GameObject* go = gameObject().ParentObject(); go != nullptr; go = go->ParentObject()) {
        // The walk does not stop at the first match, so the outermost canvas wins.
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    }
    return found;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    const Vec2 screen(Screen::width(), Screen::height());
    const float inset = ignoreScreenInsets ? 0.0f : static_cast<float>(Screen::bottomInset());
    const Vec2 area(screen.x, screen.y - inset);
    const float scale = scaleFactor();
    // A 1080 x 2400 screen with an inset of 150 and a scale of 1.25 gives a frame of 864 x 1800,
    // centred at (540, 1275).
    UiSystem::SetCanvasFrame(rectTransform(), area / scale);
    Transform& t = transform();
    const Vec3 centre(area.x * 0.5f, inset + area.y * 0.5f, 0);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.SetRotation(Quat(1, 0, 0, 0));
    const Vec3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vec3(1);
    // Divides out the parent's scale, which must not be zero: scale 1.5 under a parent scale of 2
    // gives 0.75.
    const Vec3 local(scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z);
    if (t.localScale() != local) t.SetLocalScale(local);
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { UiSystem::Register(*this); }

void Canvas::OnDisable() { UiSystem::Unregister(*this); }

}  // namespace eng
