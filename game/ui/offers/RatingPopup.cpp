/*
 * Shows the rating prompt on its event, pulses the rate button while it is up and closes it on a
 * button press or once the review flow ends. Rating runs in two steps, a request and then a launch
 * that needs the request's result, and a failure in either leads to the same Close. Close fires
 * the event that brings the menu canvas back, so each way out has to pass through it.
 */
#include "game/ui/offers/RatingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/review/ReviewService.h"

namespace vorn {

namespace {

void Track(const char* name) { sdk::MediationSdk::Get().TrackDesignEvent({name, 0.0}); }

}  // namespace

void RatingPopup::Awake() {
    Keep(EventManager::onRatingPopup.Subscribe(this, &RatingPopup::OnRatingPopup));
    gameObject().SetActive(false);
}

void RatingPopup::OnRatingPopup() {
    // The buttons are wired at the first prompt. The flag stops a later prompt from subscribing
    // again, which would make one click run its handler twice.
    if (!wired_) {
        wired_ = true;
        if (eng::Button* b = closeButton.get()) Keep(b->onClick.Subscribe(this, &RatingPopup::LaterClick));
        if (eng::Button* b = laterButton.get()) Keep(b->onClick.Subscribe(this, &RatingPopup::LaterClick));
        if (eng::Button* b = rateButton.get()) Keep(b->onClick.Subscribe(this, &RatingPopup::RateClick));
    }
    gameObject().SetActive(true);
    // SetActive changes only this object's own state; under an inactive parent it is still not
    // active in the hierarchy, and the routine is not started.
    if (gameObject().activeInHierarchy()) StartRoutine(Bubble());
}

eng::Routine RatingPopup::Bubble() {
    co_await eng::Seconds(kFirstBubble);
    eng::Button* button = rateButton.get();
    eng::UIAnimation* animation = button != nullptr ? button->GetComponent<eng::UIAnimation>() : nullptr;
    // Without a rate button, an animation on it or a clip, the prompt works as usual but does not
    // pulse.
    if (animation == nullptr || !bubbleAnimClip) co_return;
    if (animation->GetClip(bubbleAnimClip->name()) == nullptr) animation->AddClip(bubbleAnimClip);
    animation->defaultClip = bubbleAnimClip->name();
    // The loop waits two seconds between plays, so it holds a reference and checks it each round
    // instead of trusting a raw pointer across the wait.
    const eng::Ref<eng::UIAnimation> bubble(animation);
    while (gameObject().activeInHierarchy()) {
        if (eng::UIAnimation* a = bubble.get()) a->Play(bubbleAnimClip->name());
        co_await eng::Seconds(kBubbleInterval);
    }
}

void RatingPopup::Close() {
    EventManager::Fire_onRatingPopupClose();
    gameObject().SetActive(false);
}

void RatingPopup::LaterClick() {
    Close();
    Track(kCloseEvent);
}

void RatingPopup::RateClick() {
    request_ = sdk::ReviewService::Get().RequestReviewFlow();
    // ReviewRoutine reads request_ without a null check, so it may start only when a request
    // exists.
    if (request_ == nullptr) {
        eng::Log::Error("Review flow could not start: the review service refused the request");
        Close();
    } else {
        StartRoutine(ReviewRoutine());
    }
    // The press is tracked even when the request was refused.
    Track(kRateEvent);
}

// The operations are members: the popup owns them for as long as the routine can run.
eng::Routine RatingPopup::ReviewRoutine() {
    co_await eng::Until([this] { return request_->isDone(); });
    // The review info is read only after a request that ended without an error; otherwise the
    // prompt closes and no launch is tried.
    if (const int error = request_->errorCode(); error != 0) {
        eng::Log::Error("Review request failed with error code {}", error);
        Close();
        co_return;
    }
    launch_ = sdk::ReviewService::Get().LaunchReviewFlow(request_->reviewInfo());
    if (launch_ == nullptr) {
        eng::Log::Error("Review launch could not start");
    } else {
        co_await eng::Until([this] { return launch_->isDone(); });
        if (const int error = launch_->errorCode(); error != 0) {
            eng::Log::Error("Review launch failed with error code {}", error);
        } else {
            eng::Log::Info("Review flow completed");
        }
    }
    // A launch that was refused, failed or completed ends here alike; only the log line differs.
    Close();
}

}  // namespace vorn
