#include "game/ui/menu/MainMenu_TouchToStartArea.h"

#include "engine/core/GameObject.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfig.h"

#include <glm/geometric.hpp>

namespace vorn {
namespace {

// GameManager's settings when it is there (a normal run), else the remote variables themselves.
bool Shows() {
    const RemoteConfig fallback;
    const GameManager* manager = GameManager::Instance();
    const RemoteConfig& config = manager != nullptr ? manager->GetRemoteConfig() : fallback;
    return MainMenu_TouchToStartArea::ShowsFor(config.HardcoreModeActive(), GameManager::RegularLevelId(),
                                               config.HardcoreModeMinLevel());
}

}  // namespace

bool MainMenu_TouchToStartArea::ShowsFor(bool hardcoreModeActive, int regularLevelId, int hardcoreModeMinLevel) {
    return !hardcoreModeActive || regularLevelId < hardcoreModeMinLevel;
}

void MainMenu_TouchToStartArea::Awake() {
    Keep(EventManager::onGameStart.Subscribe(this, &MainMenu_TouchToStartArea::OnGameStart));
    gameObject().SetActive(Shows());
}

void MainMenu_TouchToStartArea::Start() { sceneBegun_ = true; }

void MainMenu_TouchToStartArea::OnGameStart() { gameObject().SetActive(false); }

void MainMenu_TouchToStartArea::OnPointerClick(const eng::PointerEventData&) { StartPlay(); }

void MainMenu_TouchToStartArea::OnBeginDrag(const eng::PointerEventData& e) { dragCache = e.pressPosition; }

// The distance is in screen pixels scaled to the reference width, so a swipe is the same on every phone.
void MainMenu_TouchToStartArea::OnDrag(const eng::PointerEventData& e) {
    if (glm::length(e.position - dragCache) > CanvasRatio::ratioX * kDragStartDistance) StartPlay();
}

void MainMenu_TouchToStartArea::StartPlay() {
    if (isEventFired || !sceneBegun_) return;
    isEventFired = true;
    EventManager::Fire_onGameStart();
    gameObject().SetActive(false);
}

}  // namespace vorn
