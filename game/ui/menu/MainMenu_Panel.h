#pragma once
// One panel of the menu (settings, skins, ...): shown while its own panel is the one opened, hidden otherwise
// and when the panels close. Opening the skins panel is reported to analytics.
#include "engine/core/Component.h"
#include "game/core/PanelType.h"

namespace vorn {

class MainMenu_Panel : public eng::Component {
public:
    static constexpr const char* kSkinsOpenedEvent = "PanelOpen_Skins";

    PanelType panelType = PanelType::Settings;

protected:
    void Awake() override;

private:
    void OnPanelOpen(PanelType type);
    void OnPanelClose();
};

}  // namespace vorn
