#pragma once
// The play button some level menus show instead of (or beside) the touch-to-start area: it names the level the
// player is on and starts play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace vorn {

class MainMenu_NormalPlay_Button : public eng::Component {
public:
    eng::Ref<eng::Text> currentLevelText;
    eng::Ref<eng::Button> button;

    // "Level 7".
    static std::string LevelLabel(int regularLevelId);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();
};

}  // namespace vorn
