#pragma once
// The score of the mass-kill and hardcore levels: every contestant's death counts, target or not, and even while
// the counter is still hidden; the levels that keep score switch it on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class Text;
class UIAnimation;
}  // namespace eng

namespace vorn {

class Gamer;

class KillCounter : public eng::Component {
public:
    // Its own label and animation when unset.
    eng::Ref<eng::Text> killCounterText;
    eng::Ref<eng::UIAnimation> mAnim;
    int32_t counter = 0;

protected:
    void Awake() override;

private:
    void OnGamerDeath(Gamer* gamer);
    void OnKillCounterActivate();
    void ShowScore();
};

}  // namespace vorn
