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
    EventManager::onLevelCompleted.Add(this, &TouchToAimArea::OnLevelCompleted);
    EventManager::onAim.Add(this, &TouchToAimArea::OnAim);
    EventManager::onTargetActive.Add(this, &TouchToAimArea::OnTargetActive);
    EventManager::onReloadStatus.Add(this, &TouchToAimArea::OnReloadStatus);
    EventManager::Register_onHeadshotBulletTimeBegin(this, &TouchToAimArea::OnBulletTimeBegin);
    EventManager::Register_onHeadshotBulletTimeEnd(this, &TouchToAimArea::OnBulletTimeEnd);
    gameObject().SetActive(false);  // nothing to aim at until a target is active
}

void TouchToAimArea::OnDestroy() {
    RemoveEvents();
    EventManager::onLevelCompleted.Remove(this, &TouchToAimArea::OnLevelCompleted);
}

void TouchToAimArea::RemoveEvents() {
    EventManager::onAim.Remove(this, &TouchToAimArea::OnAim);
    EventManager::onTargetActive.Remove(this, &TouchToAimArea::OnTargetActive);
    EventManager::onReloadStatus.Remove(this, &TouchToAimArea::OnReloadStatus);
    EventManager::Unregister_onHeadshotBulletTimeBegin(this, &TouchToAimArea::OnBulletTimeBegin);
    EventManager::Unregister_onHeadshotBulletTimeEnd(this, &TouchToAimArea::OnBulletTimeEnd);
}

void TouchToAimArea::OnLevelCompleted(LevelCompleteInfo /*info*/) {
    RemoveEvents();
    gameObject().SetActive(false);
}

void TouchToAimArea::OnAim(bool state) {
    if (!state) ShowHints(true);
}

void TouchToAimArea::OnTargetActive(bool state) {
    cachedAimStatus = state;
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
    EventManager::Fire_onAim(true);
    ShowHints(false);
}

void TouchToAimArea::OnPointerUp(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnPointerUp(e);
}

void TouchToAimArea::OnBeginDrag(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnBeginDrag(e);
}

void TouchToAimArea::OnDrag(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnDrag(e);
}

void TouchToAimArea::OnEndDrag(const eng::PointerEventData& e) {
    if (EasyJoystick* stick = Joystick()) stick->OnEndDrag(e);
}

}  // namespace vorn
