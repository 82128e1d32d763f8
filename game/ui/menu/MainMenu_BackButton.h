#pragma once
// The back button of the panels: it closes whichever panel is open.
#include "engine/core/Component.h"

namespace vorn {

class MainMenu_BackButton : public eng::Component {
protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace vorn
