#pragma once
// The player's hand holding the carving needle. Every touch of the cookie shakes it: the hand's "Shaking" switch
// goes on with the sugar dust showing, off 0.3 s after the latest touch, and the dust stops 0.3 s after that.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace vorn {

class CookieGameHand : public eng::Component {
public:
    static constexpr std::string_view kShaking = "Shaking";
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kParticleSeconds = 0.3f;  // after the shake

    // Authored: the sugar dust; the hand's animator (the first one below when unset).
    eng::Ref<eng::GameObject> handParticles;
    eng::Ref<eng::Animator> animator;

    // Starts the shake afresh, whether one runs or not.
    void Shake();
    bool isShaking() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    eng::Routine ShakeRoutine();
    void SetShaking(bool state);
    void ShowParticles(bool shown);

    eng::RoutineHandle _shakeHandCR;
};

}  // namespace vorn
