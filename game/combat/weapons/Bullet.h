#pragma once
// The sniper's one visible bullet, flown only in headshot bullet time: fired from the muzzle (its fire effects
// stay there while it flies, its case ejects in a straight spinning line for 3 s), exploded at the hit point,
// then hidden until the next bullet time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

#include <functional>
#include <vector>

namespace eng {
class GameObject;
class ParticleSystem;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace vorn {

class Bullet : public eng::Component {
public:
    // Authored.
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    std::vector<eng::Ref<eng::ParticleSystem>> fireFx;
    std::vector<eng::Ref<eng::ParticleSystem>> explosionFx;
    eng::Ref<eng::GameObject> bulletCase;
    eng::Vec3 bulletCaseEjectRotationMinSpeed{0.0f};
    eng::Vec3 bulletCaseEjectRotationMaxSpeed{0.0f};
    eng::Vec2 bulletCaseEjectAngleRange{-60.0f, 60.0f};
    eng::Vec2 bulletCaseEjectSpeedRange{2.0f, 5.0f};
    std::vector<std::function<void()>> onShow;
    std::vector<std::function<void()>> onHide;

    float TravelRatio = 0;

    void Show(bool show);
    void Fire(eng::Transform* firePos);
    // Ends when no explosion effect plays any more.
    eng::Routine Explode();

    bool isFired() const { return _isFired; }
    float firedDuration() const { return _firedDuration; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The tween moves the bullet (and so its children) after Update: pin the muzzle effects and the case again
    // before drawing.
    void LateUpdate() override;
    void PinToMuzzle();
    void PinCase();
    void FlyCase(float dt);
    static eng::Routine ExplodeRoutine(eng::Ref<Bullet> self);

    bool _isFired = false;
    eng::Ref<eng::Transform> _firePos;
    float _firedDuration = 0;
    eng::Vec3 _bulletCaseInitialPosition{0.0f};
    eng::Quat _bulletCaseInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 _bulletCaseStartPosition{0.0f};
    eng::Vec3 _bulletCasePosition{0.0f};
    eng::Vec3 _bulletCaseRotation{0.0f};
    eng::Vec3 _bulletCaseEjectDirection{0.0f};
    float _bulletCaseEjectSpeed = 0;
    // The case keeps flying its 3 s even when the bullet is hidden sooner.
    bool caseFlying_ = false;
};

}  // namespace vorn
