#pragma once
// A round button of the menu row: it opens its panel, and while it is shown it now and then plays its attention
// "bubble" so the player notices it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/PanelType.h"

namespace eng {
class UIAnimation;
}

namespace vorn {

class MainMenuButton : public eng::Component {
public:
    static constexpr float kBubbleMinSeconds = 1;
    static constexpr float kBubbleMaxSeconds = 2;

    PanelType panelType = PanelType::Settings;
    // Its own animation when unset; its default clip is the bubble.
    eng::Ref<eng::UIAnimation> anim;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnClick();
    eng::Routine Bubble();
};

}  // namespace vorn
