#include "game/ui/menu/MainMenu_NormalPlay_Button.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

#include <fmt/format.h>

namespace vorn {

std::string MainMenu_NormalPlay_Button::LevelLabel(int regularLevelId) {
    return fmt::format("Level {0}", regularLevelId);
}

void MainMenu_NormalPlay_Button::Awake() {
    if (!button) button = GetComponent<eng::Button>();
    if (eng::Text* text = currentLevelText.get()) text->text = LevelLabel(GameManager::RegularLevelId());
}

// Wired once the scene has begun: a press in the frame the scene appears would start play before the level and
// the menu have announced themselves.
void MainMenu_NormalPlay_Button::Start() {
    if (eng::Button* b = button.get()) Keep(b->onClick.Subscribe(this, &MainMenu_NormalPlay_Button::OnClick));
}

void MainMenu_NormalPlay_Button::OnClick() { EventManager::Fire_onGameStart(); }

}  // namespace vorn
