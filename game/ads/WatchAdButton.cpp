/*
 * Keeps one rewarded offer at a time and runs the press and the animation around it. Activate
 * stores the placement and the action, shows the object and starts the Bubble routine; Click later
 * reads both back, reporting the placement to the mediation SDK and passing the action on through
 * EventManager. Disabling the object ends the bubbling.
 */
#include "game/ads/WatchAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

void WatchAdButton::Awake() {
    anim_ = GetComponent<eng::UIAnimation>();
    button_ = GetComponent<eng::Button>();
    if (eng::Button* b = button_.get()) Keep(b->onClick.Subscribe(this, &WatchAdButton::Click));
}

// Nothing but Activate starts Bubble again, so a button re-enabled by other means stays still.
void WatchAdButton::OnDisable() { StopAllRoutines(); }

void WatchAdButton::Activate(const std::string& rewardedAdID, std::function<void()> onRewarded) {
    rewardedAdID_ = rewardedAdID;
    rewardAction_ = std::move(onRewarded);
    gameObject().SetActive(true);
    // A button under an inactive parent keeps its offer but starts no bubble.
    if (gameObject().activeInHierarchy()) {
        StopAllRoutines();  // a second activation while shown restarts the bubble, not a second one
        StartRoutine(Bubble());
    }
    sdk::MediationSdk::Get().TrackRewardedAdSuggested(rewardedAdID_);
}

void WatchAdButton::Click() {
    sdk::MediationSdk::Get().TrackRewardedAdTriggered(rewardedAdID_);
    EventManager::Fire_showRewardedVideoAd(rewardAction_);
}

eng::Routine WatchAdButton::Bubble() {
    co_await eng::Seconds(kFirstBubble);
    const eng::UIClipHandle clip = bubbleAnimClip;
    eng::UIAnimation* animation = anim_.get();
    if (animation == nullptr || !clip) co_return;
    // A clip already registered under this name is the one played.
    if (animation->GetClip(clip->name()) == nullptr) animation->AddClip(clip);
    animation->defaultClip = clip->name();
    while (gameObject().activeInHierarchy()) {
        animation->Play(clip->name());
        co_await eng::Seconds(kBubbleInterval);
        // Read again after every wait: the animation may have been removed meanwhile.
        animation = anim_.get();
        if (animation == nullptr) co_return;
    }
}

}  // namespace vorn
