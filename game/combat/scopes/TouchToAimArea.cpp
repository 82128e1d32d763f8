/*
 * Shows or hides the touch area as game events arrive, and passes its pointer events to the
 * scene's joystick. The target state is remembered in cachedAimStatus even while the area is
 * hidden, so later handlers can bring it back. A press also fires onAim(true) and hides the hints,
 * which return on onAim(false). The subscriptions have to outlive deactivation, because the
 * handlers that hide the area also show it again.
 */
#include "game/combat/scopes/TouchToAimArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/EventManager.h"

namespace vorn {

void TouchToAimArea::Awake() {
    joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    images.clear();
    for (eng::Graphic* graphic : gameObject().GetComponentsInChildren<eng::Graphic>(true)) images.emplace_back(graphic);
    // Held apart from playEvents_, which this handler clears.
    Keep(EventManager::onLevelCompleted.Subscribe(this, &TouchToAimArea::OnLevelCompleted));
    playEvents_.Add(EventManager::onAim.Subscribe(this, &TouchToAimArea::OnAim));
    playEvents_.Add(EventManager::onTargetActive.Subscribe(this, &TouchToAimArea::OnTargetActive));
    playEvents_.Add(EventManager::onReloadStatus.Subscribe(this, &TouchToAimArea::OnReloadStatus));
    playEvents_.Add(EventManager::Register_onHeadshotBulletTimeBegin(this, &TouchToAimArea::OnBulletTimeBegin));
    playEvents_.Add(EventManager::Register_onHeadshotBulletTimeEnd(this, &TouchToAimArea::OnBulletTimeEnd));
    gameObject().SetActive(false);  // nothing to aim at until a target is active
}

void TouchToAimArea::OnDestroy() { playEvents_.Clear(); }

void TouchToAimArea::OnLevelCompleted(LevelCompleteInfo /*info*/) {
    // Dropped for good, so no later target or reload event can show the area again.
    playEvents_.Clear();
    gameObject().SetActive(false);
}

void TouchToAimArea::OnAim(bool state) {
    if (!state) ShowHints(true);
}

void TouchToAimArea::OnTargetActive(bool state) {
    cachedAimStatus = state;
    // A target turning active during a reload leaves the area hidden, but the cached true lets
    // OnReloadStatus(false) show it.
    gameObject().SetActive(state && !isReloading && !_headshotBulletTime);
}

// The end of a reload or of bullet time shows the area again whenever a target is still active.
void TouchToAimArea::OnReloadStatus(bool status) {
    isReloading = status;
    gameObject().SetActive(!status && cachedAimStatus);
}

void TouchToAimArea::OnBulletTimeBegin(Bullet* /*bullet*/, AimInfo /*aimInfo*/) {
    _headshotBulletTime = true;
    gameObject().SetActive(false);
}

void TouchToAimArea::OnBulletTimeEnd() {
    _headshotBulletTime = false;
    gameObject().SetActive(cachedAimStatus);
}

void TouchToAimArea::ShowHints(bool show) {
    for (const eng::Ref<eng::Graphic>& graphic : images) {
        if (graphic) graphic->SetEnabled(show);
    }
}

EasyJoystick* TouchToAimArea::Joystick() {
    // The joystick may be spawned after the area; look again rather than drop the touch.
    if (!joystick) joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    return joystick.get();
}

void TouchToAimArea::OnPointerDown(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnPointerDown(e);  // the soldier caches the press
    // This object's own OnAim hears this too but acts only on false, so the hints are hidden
    // separately below.
    EventManager::Fire_onAim(true);
    ShowHints(false);
}

void TouchToAimArea::OnPointerUp(const eng::PointerEventData& e) {
    // A release does not end aiming here; it is only passed to the joystick.
    if (EasyJoystick* stick = Joystick()) stick->OnPointerUp(e);
}

void TouchToAimArea::OnBeginDrag(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnBeginDrag(e);
}

void TouchToAimArea::OnDrag(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnDrag(e);
}

void TouchToAimArea::OnEndDrag(const eng::PointerEventData& e) {
    // Without this the joystick would stay in its drag, still reporting its deflection.
    if (EasyJoystick* stick = Joystick()) stick->OnEndDrag(e);
}

}  // namespace vorn
