/*
 * Writes event texts into two labels and replays their animations. Awake looks the animations up
 * once, and both kinds of message end in Show; praise is a random entry of successTexts and shares
 * the action label, so it replaces the word there.
 */
#include "game/ui/hud/ActionTextPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"

namespace vorn {

void ActionTextPanel::Awake() {
    if (eng::Text* info = infoText.get()) infoTextAnimComp = info->GetComponent<eng::UIAnimation>();
    if (eng::Text* action = actionText.get()) actionTextAnimComp = action->GetComponent<eng::UIAnimation>();
    Keep(EventManager::onActionText.Subscribe(this, &ActionTextPanel::ShowActionText));
    Keep(EventManager::onInfoText.Subscribe(this, &ActionTextPanel::ShowInfoText));
    Keep(EventManager::onSuccess.Subscribe(this, &ActionTextPanel::OnSuccess));
    // Show does not enable a label again: one without an animation gets its text but is not
    // switched on here.
    if (eng::Text* info = infoText.get()) info->SetEnabled(false);
    if (eng::Text* action = actionText.get()) action->SetEnabled(false);
}

void ActionTextPanel::Show(eng::Text* label, eng::UIAnimation* anim, const std::string& text) {
    if (label != nullptr) label->text = text;
    if (anim == nullptr) return;
    anim->Stop();
    anim->Play();
}

void ActionTextPanel::ShowActionText(const std::string& text) {
    Show(actionText.get(), actionTextAnimComp.get(), text);
}

void ActionTextPanel::ShowInfoText(const std::string& text) { Show(infoText.get(), infoTextAnimComp.get(), text); }

void ActionTextPanel::OnSuccess() {
    if (successTexts.empty()) return;
    // With the four default words last is 3 and the draw is an index from 0 to 3; an empty list
    // would make last -1, hence the return above.
    const int last = static_cast<int>(successTexts.size()) - 1;
    ShowActionText(successTexts[static_cast<size_t>(eng::Random::Int(0, last))]);
}

void ActionTextPanel::OnHeadShot() { ShowActionText("Head Shot!"); }

}  // namespace vorn
