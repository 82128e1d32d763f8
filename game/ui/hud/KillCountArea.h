#pragma once
// The kills still required in the hardcore challenge; it goes away with the level result.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelCompleteInfo.h"

namespace eng {
class Text;
class UIAnimation;
}  // namespace eng

namespace vorn {

class KillCountArea : public eng::Component {
public:
    // The first label among its children and its own animation, when unset.
    eng::Ref<eng::Text> countTex;
    eng::Ref<eng::UIAnimation> anim;

protected:
    void Awake() override;

private:
    void OnTargetKillCountChange(int count);
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
};

}  // namespace vorn
