#pragma once
// The sniper scope: animated in on aim and out on release, hidden at the start of bullet time, its reticle
// the scope chosen in the shop.
#include "engine/core/Ref.h"
#include "game/combat/scopes/Aim.h"
#include "game/core/AimInfo.h"

#include <string>

namespace eng {
class UIAnimation;
}

namespace vorn {

class AimData;
class Bullet;

class Aim_Sniper : public Aim {
public:
    // Authored: clip names in the overlay's animation player, and the reticle image.
    std::string aimClip;
    std::string aimEndClip;
    std::string hideClip;
    eng::Ref<eng::Image> aimTarget;

    // Applies the scope only when it is unlocked.
    void SetAim(AimData* aimData);
    bool aiming() const { return isAiming; }

protected:
    void Awake() override;

private:
    void OnAim(bool state);
    void OnAimClicked(AimData* aimData, int index);
    void OnAimUnlocked(AimData* aimData);
    void OnBulletTimeBegin(Bullet* bullet, AimInfo aimInfo);
    void OnBulletTimeEnd();
    // Stops whatever the overlay plays and starts the clip.
    void Play(const std::string& clip);

    eng::Ref<eng::UIAnimation> mAnim;
    bool isAiming = false;
};

}  // namespace vorn
