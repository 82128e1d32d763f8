#pragma once
// An armed guard. It decides nothing itself: when the player becomes the guards' target (an innocent
// contestant shot, a guard killed, the player's time out) it aims at the player with its laser and shoots,
// each trigger its own shot; when the player as contestant is caught, it aims at the player without the laser
// while the level runs its own shooting.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/Agent.h"
#include "game/core/Team.h"

#include <string>

namespace eng {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace eng

namespace vorn {

class Weapon;

class VornSoldier : public Agent {
public:
    static constexpr float kTurnRate = 10;  // the slerp factor per second, and degrees per second on top

    // The two looks; one is kept at creation, the other destroyed. A guard with only one keeps it.
    eng::Ref<eng::GameObject> androidSkin;
    eng::Ref<eng::GameObject> iosSkin;
    // Where the laser leaves the weapon; the weapon's muzzle when unset, the head without a weapon.
    eng::Ref<eng::Transform> laserPos;
    eng::Ref<eng::LineRenderer> laser;
    // Shown when the guard starts aiming.
    eng::Ref<eng::GameObject> warningFX;
    // The prefab of the weapon put in the hand of the guard's model (its SkinObj) when the level begins.
    std::string weaponPrefab;
    // The weapon in the hand; it plays the shot.
    eng::Ref<Weapon> weapon;

    // Aims at `agent` with the laser showing, instead of whatever it aimed at.
    void Aim(Agent* agent);
    bool isAiming() const { return aimTarget_ != nullptr; }
    Agent* aimTarget() const { return aimTarget_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDeath() override;

private:
    void ChooseLook();
    void RemoveEvents();
    void StartAiming(Agent* agent, bool withLaser);
    void EndAiming();
    void FaceToward(const eng::Vec3& point, float deltaTime);

    void OnPlayerBecomeTarget();
    void OnTimerEnd(Team team);
    void OnAgentAim(Agent* agent);

    eng::Routine AimRoutine(eng::Ref<Agent> agent);
    eng::Routine ShootRoutine();
    void Shoot();

    eng::Subscriptions events_;  // ended by death as well as destruction
    eng::RoutineHandle aimRoutine_;
    eng::Ref<Agent> aimTarget_;
};

}  // namespace vorn
