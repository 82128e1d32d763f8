#pragma once
// A coin display that the level result brings up; it starts as authored.
#include "engine/core/Component.h"
#include "game/core/LevelCompleteInfo.h"

namespace vorn {

class CoinPanel : public eng::Component {
protected:
    void Start() override;

private:
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
};

}  // namespace vorn
