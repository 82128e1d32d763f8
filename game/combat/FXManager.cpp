/*
 * Spawns an impact effect for each attack announced through EventManager, at the position and
 * rotation the attack carries. The blood option, read once at creation and then kept current by
 * toggle events, decides together with the target which template is used.
 */
#include "game/combat/FXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Ref.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"

namespace vorn {

void FXManager::Awake() {
    Instance = this;
    bloodActive = OptionsData::GetSavedData(ToggleType::BloodFX);
    // Public events are wiped with the scene, not per listener: the Ref keeps a destroyed manager from answering.
    eng::Ref<FXManager> self(this);
    EventManager::onAttack.Add([self](AttackDef attackDef) {
        if (self) self->OnAttack(attackDef);
    });
    EventManager::onToggle.Add([self](ToggleType toggleType, bool state) {
        if (self) self->OnToggle(toggleType, state);
    });
}

void FXManager::OnDestroy() {
    // Another manager may have taken over Instance already; only the current holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void FXManager::OnToggle(ToggleType toggleType, bool state) {
    if (toggleType == ToggleType::BloodFX) bloodActive = state;
}

const std::string& FXManager::TemplateFor(const AttackDef& attackDef) const {
    IDamagable* target = attackDef.aimInfo.target.get();
    // Blood needs the option on and a living-tissue target; an attack without a target falls back
    // to the bullet impact.
    return bloodActive && target != nullptr && target->IsFlesh() ? bloodImpactFX : bulletImpactFX;
}

void FXManager::OnAttack(const AttackDef& attackDef) {
    lastSpawned_ = eng::Instantiate(TemplateFor(attackDef), attackDef.aimInfo.damagePos,
                                    attackDef.aimInfo.damageRotation);
    if (lastSpawned_) lastSpawned_->SetActive(true);
}

}  // namespace vorn
