#include "game/ui/menu/MainMenu_ToggleArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/OptionsData.h"

namespace vorn {

void MainMenu_ToggleArea::Start() {
    if (eng::Button* button = toggleButton.get()) Keep(button->onClick.Subscribe(this, &MainMenu_ToggleArea::OnClick));
    ShowCheckMark(OptionsData::GetSavedData(toggleType));
}

bool MainMenu_ToggleArea::IsChecked() const {
    const eng::Image* mark = checkMark.get();
    return mark != nullptr && mark->gameObject().activeSelf();
}

void MainMenu_ToggleArea::ShowCheckMark(bool show) {
    if (eng::Image* mark = checkMark.get()) mark->gameObject().SetActive(show);
}

// The check mark is the truth on screen, so the click follows it rather than the store.
void MainMenu_ToggleArea::OnClick() {
    const bool state = !IsChecked();
    ShowCheckMark(state);
    EventManager::Fire_onToggle(toggleType, state);
    OptionsData::SetSavedData(toggleType, state);
}

}  // namespace vorn
