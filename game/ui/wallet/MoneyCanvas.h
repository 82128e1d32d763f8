#pragma once
// The canvas that holds the wallet display. It is out of the way while a level is played, back for the result,
// shown over every menu panel but Settings, and after a panel closes it returns to what it was when the panel
// opened.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"
#include "game/core/LevelCompleteInfo.h"

namespace eng {
class RectTransform;
}

namespace vorn {

enum class PanelType : int;

class MoneyCanvas : public eng::Component {
public:
    // The most recently created wallet canvas.
    static inline eng::Static<eng::Ref<MoneyCanvas>> Instance;

    // The wallet's coin icon, where flying coins land.
    eng::Ref<eng::RectTransform> moneyIcon;

    eng::RectTransform* MoneyIcon() const;

    // Shown means its canvas draws: the canvas component is switched, so the wallet's own objects stay active.
    bool IsShown() const;
    void SetShown(bool shown);

protected:
    void Awake() override;

private:
    void OnGameStart();
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
    void OnPanelOpen(PanelType panelType);
    void OnPanelClose();

    bool _wasActiveWhenPanelOpened = false;
};

}  // namespace vorn
