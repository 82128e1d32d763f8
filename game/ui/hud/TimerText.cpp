/*
 * Turns timer events into a label's text, colour and visibility, and picks one of two animation
 * clips for each tick. The label starts hidden and follows the set-active event. Ticks update the
 * text whether or not it is shown.
 */
#include "game/ui/hud/TimerText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace vorn {

const eng::Color TimerText::kGamerColor{0.0f, 155.0f / 255.0f, 155.0f / 255.0f, 1.0f};
const eng::Color TimerText::kPlayerColor{220.0f / 255.0f, 39.0f / 255.0f, 114.0f / 255.0f, 1.0f};

std::string TimerText::Format(int seconds) {
    // Without the clamp a negative value would put a minus sign in both fields, as -75 divides
    // into -1 and -15.
    const int s = std::max(seconds, 0);
    // Minutes are not carried into hours: 3600 gives "60:00".
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void TimerText::Awake() {
    if (!timerText) timerText = GetComponent<eng::Text>();
    if (!anim) anim = GetComponent<eng::UIAnimation>();
    SetShown(false);
    Keep(EventManager::onTimerSetActive.Subscribe(this, &TimerText::OnTimerSetActive));
    Keep(EventManager::onTimerTypeChange.Subscribe(this, &TimerText::OnTimerTypeChange));
    Keep(EventManager::onTimerTick.Subscribe(this, &TimerText::OnTimerTick));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &TimerText::OnLevelCompleted));
}

void TimerText::SetShown(bool shown) {
    if (eng::Text* text = timerText.get()) text->gameObject().SetActive(shown);
}

void TimerText::OnTimerSetActive(bool state) { SetShown(state); }

void TimerText::OnTimerTypeChange(Team team) {
    eng::Text* text = timerText.get();
    if (text == nullptr) return;
    // A team other than these two leaves the colour as it was.
    if (team == Team::Gamer) text->color = kGamerColor;
    if (team == Team::Player) text->color = kPlayerColor;
}

void TimerText::PlayTick(const eng::UIClipHandle& clip) {
    eng::UIAnimation* player = anim.get();
    if (player == nullptr || !clip) return;
    // The clip is played by name, so the player must know it first; the lookup keeps it from being
    // added again on later ticks.
    if (player->GetClip(clip->name()) == nullptr) player->AddClip(clip);
    player->Play(clip->name());
}

void TimerText::OnTimerTick(int timer) {
    if (eng::Text* text = timerText.get()) text->text = Format(timer);
    // The bound is exclusive: 6 still plays the regular tick, 5 the warning.
    if (timer < kWarningBelow) {
        PlayTick(warningTick);
        EventManager::Fire_onTimerTickSound();
    } else {
        PlayTick(regularTick);
    }
}

void TimerText::OnLevelCompleted(LevelCompleteInfo levelCompleteInfo) {
    // Only a failed level hides the timer here; a success leaves its visibility unchanged.
    if (!levelCompleteInfo.isSuccess) SetShown(false);
}

}  // namespace vorn
