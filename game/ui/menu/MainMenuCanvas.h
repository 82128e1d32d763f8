#pragma once
// The menu overlay over the waiting level: its row of menu buttons gives way to the panels while one is open, it
// goes away once play starts, and it steps aside while the rating prompt shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace vorn {

enum class PanelType : int;

class MainMenuCanvas : public eng::Component {
public:
    // The menu's button group and the group that holds every panel.
    eng::Ref<eng::GameObject> parent_buttons;
    eng::Ref<eng::GameObject> parent_panels;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnPanelOpen(PanelType panelType);
    void OnPanelClose();
    void OnGameStart();
    void OnRatingPopup();
    void OnRatingPopupClose();
    void ShowPanels(bool show);
};

}  // namespace vorn
