/*
 * Settles a main/iOS pair once, on Awake: one object is activated, the other hidden and destroyed.
 * Either reference may be null; the other is still handled.
 */
#include "game/core/IOSDiffManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameSettings.h"

namespace vorn {

void IOSDiffManager::Awake() {
    const bool ios = GameSettings::UseIOSVariants();
    eng::GameObject* keep = ios ? iosParent.get() : mainParent.get();
    eng::GameObject* drop = ios ? mainParent.get() : iosParent.get();
    if (keep != nullptr) keep->SetActive(true);
    if (drop != nullptr) {
        drop->SetActive(false);
        eng::Destroy(drop);
    }
}

}  // namespace vorn
