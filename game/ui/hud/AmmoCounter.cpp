/*
 * Writes the count carried by onAmmoCountChange into ammoText as a decimal number; until the first
 * event the label keeps the text it had.
 */
#include "game/ui/hud/AmmoCounter.h"

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

#include <string>

namespace vorn {

void AmmoCounter::Awake() {
    if (!ammoText) ammoText = GetComponent<eng::Text>();
    Keep(EventManager::onAmmoCountChange.Subscribe(this, &AmmoCounter::OnAmmoCountChange));
}

void AmmoCounter::OnAmmoCountChange(int count) {
    if (eng::Text* text = ammoText.get()) text->text = std::to_string(count);
}

}  // namespace vorn
