/*
 * Turns each attack event into an impact effect at the attack's damage position. OnAttack picks a
 * template by target and blood option, and Spawn serves it from that template's pool, making a new
 * copy only when the kept ones are all still active. Spawn places a copy but leaves activation to
 * OnAttack, so a reused effect is already in position when it starts.
 */
#include "game/combat/effects/FXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"

namespace vorn {

void FXManager::Awake() {
    Instance = this;
    bloodActive = OptionsData::GetSavedData(ToggleType::BloodFX);
    Keep(EventManager::onAttack.Subscribe(this, &FXManager::OnAttack));
    Keep(EventManager::onToggle.Subscribe(this, &FXManager::OnToggle));
}

void FXManager::OnDestroy() {
    // A newer manager may have taken Instance over in its own Awake; that one must stay
    // registered.
    if (Instance.get() == this) Instance = nullptr;
    // The kept copies go with their manager; nothing else would ever wake them again.
    for (Pool& pool : pools_) {
        for (const auto& copy : pool.copies) eng::Destroy(copy.get());
    }
    pools_.clear();
}

void FXManager::OnToggle(ToggleType toggleType, bool state) {
    if (toggleType == ToggleType::BloodFX) bloodActive = state;
}

const std::string& FXManager::TemplateFor(const AttackDef& attackDef) const {
    IDamagable* target = attackDef.aimInfo.target.get();
    return bloodActive && target != nullptr && target->IsFlesh() ? bloodImpactFX : bulletImpactFX;
}

void FXManager::OnAttack(const AttackDef& attackDef) {
    lastSpawned_ = Spawn(TemplateFor(attackDef), attackDef.aimInfo.damagePos, attackDef.aimInfo.damageRotation);
    if (lastSpawned_) lastSpawned_->SetActive(true);
}

FXManager::Pool& FXManager::PoolFor(const std::string& templateName) {
    for (Pool& pool : pools_) {
        if (pool.templateName == templateName) return pool;
    }
    return pools_.emplace_back(Pool{templateName, {}});
}

eng::GameObject* FXManager::Spawn(const std::string& templateName, const eng::Vec3& position,
                                  const eng::Quat& rotation) {
    // The reference points into pools_, so it holds only until another PoolFor call adds a pool.
    Pool& pool = PoolFor(templateName);
    // Copies that destroyed themselves, or went with the scene, are gone for good.
    std::erase_if(pool.copies, [](const eng::Ref<eng::GameObject>& copy) { return !copy; });
    // With two copies still playing, a third hit makes a third copy; once one deactivates itself,
    // the next hit replays it.
    for (const auto& copy : pool.copies) {
        if (copy->activeSelf()) continue;  // still playing
        copy->transform().SetPositionAndRotation(position, rotation);
        return copy.get();  // the caller activates it, which plays it from the start
    }
    eng::GameObject* made = eng::Instantiate(templateName, position, rotation);
    if (made != nullptr) pool.copies.emplace_back(made);
    return made;
}

}  // namespace vorn
