#pragma once
// The privacy-consent button of the settings panel: it exists only for players in a region protected by the
// European data-protection rules, and opens the publisher SDK's consent screen.
#include "engine/core/Component.h"

namespace vorn {

class GDPRButton : public eng::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();
};

}  // namespace vorn
