#pragma once
// The player's own contestant in red light, green light played from the field. The on-screen joystick steers it:
// a press during green sets it running, the stick's direction turns it, a release stops it. Moving when the light
// turns red, or still being on the field when the contestants' time is over, makes it the guards' target; the
// finish line wins the level and dying loses it. The camera follows it (CamStickControl::AimPos).
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/characters/Agent.h"
#include "game/core/LightState.h"
#include "game/core/Team.h"

namespace eng {
class Collider;
class GameObject;
class Outline;
}  // namespace eng

namespace vorn {

class EasyJoystick;

class Player_Gamer : public Agent {
public:
    static constexpr int kID = 456;
    static constexpr float kRunSpeed = 5;            // metres per second along its facing
    static constexpr float kTurnRate = 20;           // the share of the turn closed per second (slerp factor)
    static constexpr float kFade = 0.2f;             // seconds of every cross-fade
    static constexpr float kOutlineWidth = 1;        // the player's own mark among the crowd
    static constexpr float kTargetOutlineWidth = 2;  // caught: as wide as a caught contestant's
    static constexpr float kTargetAlpha = 0.9f;
    static constexpr int kDanceVariations = 4;  // "variation" 0..4 on the finish line

    // The two looks; one is kept at creation, the other destroyed. A player with only one keeps it.
    eng::Ref<eng::GameObject> mainChar;
    eng::Ref<eng::GameObject> iosChar;
    // The scene's joystick, found at creation.
    eng::Ref<EasyJoystick> joystick;
    // Reached the finish line.
    bool isCompleted = false;
    // The facing the character turns toward.
    eng::Quat aimRot{1.0f, 0.0f, 0.0f, 0.0f};
    // The stick is held: the character runs.
    bool isMoving = false;
    // The last light received.
    LightState lightState = LightState::Red;

    // Where the character may go: the field inside its walls (x, z). Unbounded when min > max.
    eng::Vec2 fieldMin{1.0f};
    eng::Vec2 fieldMax{-1.0f};

    eng::Outline* outline() const;
    // Whether a press now would start the run: the press callback is registered during green only.
    bool pressRegistered() const { return !press_.empty(); }

    void BecomeTarget() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDeath() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void ChooseLook();
    void SetOutline(const eng::Color& color, float width);
    void CrossFade(std::string_view state);
    void KeepOnField();

    void OnPress(eng::Vec2 screen);
    void OnRelease(eng::Vec2 screen);
    void OnDeflection(eng::Vec2 stick);
    void OnLightStateChanged(LightState state);
    void OnTimerEnd(Team team);
    void OnFinishLine();

    eng::Ref<eng::Outline> outline_;
    // The press callback, held only while the light is green.
    eng::Subscriptions press_;
    // The release callback, ended at the finish line with the press.
    eng::Subscription release_;
};

}  // namespace vorn
