/*
 * Shows or hides the menu panel when it wakes, by negating the touch-to-start area's own test, and
 * hides it when play starts.
 */
#include "game/levels/hardcore/HardcoreChallengeCanvas.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfig.h"
#include "game/ui/menu/MainMenu_TouchToStartArea.h"

namespace vorn {

bool HardcoreChallengeCanvas::ShowsFor(bool hardcoreModeActive, int regularLevelId, int hardcoreModeMinLevel) {
    // Asking the other class keeps the rule in one place, so a change there carries over here.
    return !MainMenu_TouchToStartArea::ShowsFor(hardcoreModeActive, regularLevelId, hardcoreModeMinLevel);
}

void HardcoreChallengeCanvas::Awake() {
    Keep(EventManager::onGameStart.Subscribe(this, &HardcoreChallengeCanvas::OnGameStart));
    // The same settings the touch-to-start area reads, so exactly one of the two shows.
    const RemoteConfig fallback;
    // With no manager, the default values of a fresh RemoteConfig decide.
    const GameManager* manager = GameManager::Instance();
    const RemoteConfig& config = manager != nullptr ? manager->GetRemoteConfig() : fallback;
    gameObject().SetActive(
        ShowsFor(config.HardcoreModeActive(), GameManager::RegularLevelId(), config.HardcoreModeMinLevel()));
}

void HardcoreChallengeCanvas::OnGameStart() { gameObject().SetActive(false); }

}  // namespace vorn
