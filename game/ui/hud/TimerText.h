#pragma once
// The level timer display, fed by the level controllers' timer events: coloured by whose time runs, the value as
// mm:ss, and below six seconds the warning animation with a tick sound on every second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/UIClip.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/Team.h"

#include <string>

namespace eng {
class Text;
class UIAnimation;
}  // namespace eng

namespace vorn {

class TimerText : public eng::Component {
public:
    static constexpr int kWarningBelow = 6;
    static const eng::Color kGamerColor;   // the contestants' time
    static const eng::Color kPlayerColor;  // the player's own time

    // Its own label and animation player when unset.
    eng::Ref<eng::Text> timerText;
    eng::UIClipHandle regularTick;
    eng::UIClipHandle warningTick;
    eng::Ref<eng::UIAnimation> anim;

    // 75 -> "01:15"; a negative value shows as zero.
    static std::string Format(int seconds);

protected:
    void Awake() override;

private:
    void OnTimerSetActive(bool state);
    void OnTimerTypeChange(Team team);
    void OnTimerTick(int timer);
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
    void SetShown(bool shown);
    void PlayTick(const eng::UIClipHandle& clip);
};

}  // namespace vorn
