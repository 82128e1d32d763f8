#pragma once
// A part of the wallet that appears only with the level result.
#include "engine/core/Component.h"
#include "game/core/LevelCompleteInfo.h"

namespace vorn {

class MoneyPanel : public eng::Component {
protected:
    void Awake() override;

private:
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
};

}  // namespace vorn
