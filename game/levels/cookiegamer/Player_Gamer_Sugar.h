#pragma once
// The player as a contestant at the sugar cookie: number 456, seated over the cookie. While carving the body is
// put away and only the hand with the needle shows, steered by the on-screen joystick in the plane of the cookie,
// inside its working area. When carving ends the body is back, dancing for a win or crying for a loss; the
// guards then shoot it on a loss, and its death ends the level.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Types.h"
#include "game/characters/Agent.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/Team.h"

#include <string_view>

namespace eng {
class GameObject;
class Outline;
class Transform;
}  // namespace eng

namespace vorn {

class CookieGameHand;
class EasyJoystick;

class Player_Gamer_Sugar : public Agent {
public:
    static constexpr int kID = 456;
    static constexpr float kFade = 0.2f;         // seconds of the dance and cry cross-fades
    static constexpr int kDanceVariations = 4;   // "variation" 0..4 on a win
    static constexpr float kTargetAlpha = 0.9f;  // the guards' target: a red outline
    static constexpr float kTargetOutlineWidth = 2;

    // Authored: the two bodies (one is kept when created, the other destroyed), the hand, its speed at full
    // deflection (metres per second), the centre of its working area and the area's half-width (x) and
    // half-depth (z) about it.
    eng::Ref<eng::GameObject> mainChar;
    eng::Ref<eng::GameObject> iosChar;
    eng::Ref<CookieGameHand> hand;
    float handSpeed = 0.1f;
    eng::Ref<eng::Transform> handReferencePosition;
    eng::Vec2 handBounds{0.1f, 0.1f};

    // Carving begins: the body is put away and the hand shows.
    void OnGameReady();
    // Carving is over: the body is back, dancing or crying, and the hand goes.
    void OnGameOver(bool won);
    void BecomeTarget() override;

    eng::GameObject* body() const;
    EasyJoystick* joystick() const;
    eng::Outline* outline() const;
    eng::Vec3 handMovement() const { return _handMovement; }
    bool isCompleted() const { return _isCompleted; }
    bool isStarted() const { return _isStarted; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnDeath() override;

private:
    void ChooseBody();
    void ShowHand(bool shown);
    void CrossFade(std::string_view state);
    void MoveHand(float deltaTime);

    void OnPointerUp(eng::Vec2 screen);
    void OnDeltaJoystick(eng::Vec2 stick);
    void OnGameStart();
    void OnTimerEnd(Team team);
    void OnLevelCompleted(LevelCompleteInfo info);

    eng::Ref<eng::GameObject> _char;
    eng::Ref<EasyJoystick> _joystick;
    eng::Vec3 _handMovement{0.0f};
    bool _isCompleted = false;
    bool _isStarted = false;
    eng::Ref<eng::Outline> _outline;
    // The time end and the completion: ended once the level completes.
    eng::Subscriptions untilCompleted_;
};

}  // namespace vorn
