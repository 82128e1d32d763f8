/*
 * Plays the scope's clips as aiming starts and ends, and dresses the reticle from shop data. Awake
 * applies the active scope, and later clicks and unlocks go through the same SetAim, so a click on
 * a locked scope leaves the reticle as it is.
 */
#include "game/combat/scopes/Aim_Sniper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"
#include "game/economy/AimData.h"

namespace vorn {

void Aim_Sniper::Awake() {
    Aim::Awake();
    mAnim = GetComponentInChildren<eng::UIAnimation>(true);
    Keep(EventManager::onAim.Subscribe(this, &Aim_Sniper::OnAim));
    Keep(EventManager::onAimClicked.Subscribe(this, &Aim_Sniper::OnAimClicked));
    Keep(EventManager::onAimUnlocked.Subscribe(this, &Aim_Sniper::OnAimUnlocked));
    Keep(EventManager::Register_onHeadshotBulletTimeBegin(this, &Aim_Sniper::OnBulletTimeBegin));
    Keep(EventManager::Register_onHeadshotBulletTimeEnd(this, &Aim_Sniper::OnBulletTimeEnd));
    SetAim(AimData::GetActiveAim());
}

void Aim_Sniper::SetAim(AimData* aimData) {
    eng::Image* reticle = aimTarget.get();
    if (aimData == nullptr || reticle == nullptr || !aimData->IsUnlocked()) return;
    // A name missing from the sprite library keeps the reticle drawn so far (the library has warned).
    if (eng::SpriteHandle sprite = eng::SpriteLibrary::Get(aimData->GetSprite())) reticle->sprite = std::move(sprite);
    const glm::vec4& tint = aimData->AimColor();
    // Only red, green and blue come from the scope; the image keeps its current alpha.
    reticle->color = eng::Color(tint.r, tint.g, tint.b, reticle->color.a);
}

void Aim_Sniper::OnAim(bool state) {
    // Clips start only on a change, so a repeated onAim(true) does not restart aimClip.
    if (state && !isAiming) Play(aimClip);
    if (!state && isAiming) Play(aimEndClip);
    isAiming = state;
    ShowIndicator(!state);
}

void Aim_Sniper::OnAimClicked(AimData* aimData, int /*index*/) { SetAim(aimData); }

void Aim_Sniper::OnAimUnlocked(AimData* aimData) { SetAim(aimData); }

void Aim_Sniper::OnBulletTimeBegin(Bullet* /*bullet*/, AimInfo /*aimInfo*/) {
    // Leaves aiming first: OnAim may start aimEndClip, which hideClip must then replace.
    OnAim(false);
    Play(hideClip);
}

// Bullet time began by clearing isAiming, so the next onAim(true) can play aimClip again.
void Aim_Sniper::OnBulletTimeEnd() {}

void Aim_Sniper::Play(const std::string& clip) {
    if (eng::UIAnimation* anim = mAnim.get()) {
        anim->Stop();
        anim->Play(clip);
    }
}

}  // namespace vorn
