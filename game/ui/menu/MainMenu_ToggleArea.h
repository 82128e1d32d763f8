#pragma once
// One option switch of the settings panel (blood effects, music): a button with a check mark that shows while
// the option is on. A click flips the option, tells the game through onToggle and stores it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ToggleType.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace vorn {

class MainMenu_ToggleArea : public eng::Component {
public:
    ToggleType toggleType = ToggleType::BloodFX;
    eng::Ref<eng::Button> toggleButton;
    eng::Ref<eng::Image> checkMark;

    // What the check mark shows now.
    bool IsChecked() const;

protected:
    void Start() override;

private:
    void OnClick();
    void ShowCheckMark(bool show);
};

}  // namespace vorn
