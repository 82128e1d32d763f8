#pragma once
// The large invisible button of the guard levels: shown only while a rule-breaker may be shot (and no reload
// or bullet time runs), it starts aiming when pressed and hands every pointer event on to the joystick.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/AimInfo.h"
#include "game/core/LevelCompleteInfo.h"

#include <vector>

namespace eng {
class Graphic;
}

namespace vorn {

class Bullet;
class EasyJoystick;

class TouchToAimArea : public eng::Component,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
public:
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelCompleted(LevelCompleteInfo info);
    void OnAim(bool state);
    void OnTargetActive(bool state);
    void OnReloadStatus(bool status);
    void OnBulletTimeBegin(Bullet* bullet, AimInfo aimInfo);
    void OnBulletTimeEnd();
    void ShowHints(bool show);
    EasyJoystick* Joystick();

    // What the area follows during play; the level's end drops them (and the destruction, bullet time's too).
    eng::Subscriptions playEvents_;
    eng::Ref<EasyJoystick> joystick;
    // The hints: every graphic of the area and below it (images and their labels).
    std::vector<eng::Ref<eng::Graphic>> images;
    bool _headshotBulletTime = false;
    bool cachedAimStatus = false;
    bool isReloading = false;
};

}  // namespace vorn
