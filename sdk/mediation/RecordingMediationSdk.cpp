/*
 * Turns calls to the SDK into entries of one ordered list, and turns test operations into the
 * notifications a network would send. Tracking, show and load calls end in Record, which logs and
 * stores them; load and show requests for adverts also raise a pending counter first. The Play,
 * Close, Fail and Deliver operations work from those counters: they take one pending request, then
 * raise its events synchronously, before returning. Clear empties the record and the counters,
 * while ResetForNewWorld also drops handlers and restores availability.
 */
#include "sdk/mediation/RecordingMediationSdk.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace sdk {

// The switch has no default, so a compiler can warn when a new kind lacks a name. The final return
// covers values outside the enumeration.
const char* MediationCallName(MediationCallKind kind) {
    switch (kind) {
        case MediationCallKind::DesignEvent: return "design event";
        case MediationCallKind::GameplayStarted: return "gameplay started";
        case MediationCallKind::LevelStarted: return "level started";
        case MediationCallKind::LevelCompleted: return "level completed";
        case MediationCallKind::LevelFailed: return "level failed";
        case MediationCallKind::MainMenuLoaded: return "main menu loaded";
        case MediationCallKind::RewardedAdSuggested: return "rewarded advert suggested";
        case MediationCallKind::RewardedAdTriggered: return "rewarded advert triggered";
        case MediationCallKind::CurrentRewardedAdName: return "current rewarded advert";
        case MediationCallKind::LoadBanner: return "load banner";
        case MediationCallKind::ShowBanner: return "show banner";
        case MediationCallKind::HideBanner: return "hide banner";
        case MediationCallKind::DestroyBanner: return "destroy banner";
        case MediationCallKind::ShowInterstitial: return "show interstitial";
        case MediationCallKind::ShowRewardedVideo: return "show rewarded video";
    }
    return "unknown";
}

// Common end of the recorded calls. The text is taken by value so it can be moved into the list,
// which is why logging comes first: after the move the string's content is unspecified.
void RecordingMediationSdk::Record(MediationCallKind kind, std::string text, std::optional<double> value) {
    if (value) {
        eng::Log::Info("MediationSdk: {} '{}' {}", MediationCallName(kind), text, *value);
    } else {
        eng::Log::Info("MediationSdk: {} '{}'", MediationCallName(kind), text);
    }
    calls_.push_back({kind, std::move(text), value});
}

void RecordingMediationSdk::TrackDesignEvent(const DesignEvent& event) {
    Record(MediationCallKind::DesignEvent, event.name, event.value);
}

void RecordingMediationSdk::GameplayStarted() { Record(MediationCallKind::GameplayStarted); }
void RecordingMediationSdk::LevelStarted(const std::string& levelId) {
    Record(MediationCallKind::LevelStarted, levelId);
}
void RecordingMediationSdk::LevelCompleted() { Record(MediationCallKind::LevelCompleted); }
void RecordingMediationSdk::LevelFailed() { Record(MediationCallKind::LevelFailed); }
void RecordingMediationSdk::MainMenuLoaded() { Record(MediationCallKind::MainMenuLoaded); }

void RecordingMediationSdk::TrackRewardedAdSuggested(const std::string& placement) {
    Record(MediationCallKind::RewardedAdSuggested, placement);
}
void RecordingMediationSdk::TrackRewardedAdTriggered(const std::string& placement) {
    Record(MediationCallKind::RewardedAdTriggered, placement);
}
void RecordingMediationSdk::SetCurrentRewardedAdName(const std::string& placement) {
    // Kept apart from the call list so the latest name can be read without a search; a later call
    // overwrites it.
    currentRewardedAdName_ = placement;
    Record(MediationCallKind::CurrentRewardedAdName, placement);
}

void RecordingMediationSdk::LoadBanner(const BannerRequest& request) {
    lastBanner_ = request;
    // Loads add up although only the latest request is kept: two loads allow two deliveries, while
    // lastBanner_ describes the second.
    ++pendingBanners_;
    Record(MediationCallKind::LoadBanner, request.placement);
}
void RecordingMediationSdk::ShowBanner() { Record(MediationCallKind::ShowBanner); }
void RecordingMediationSdk::HideBanner() { Record(MediationCallKind::HideBanner); }
void RecordingMediationSdk::DestroyBanner() { Record(MediationCallKind::DestroyBanner); }

void RecordingMediationSdk::ShowInterstitial(const std::string& placement) {
    // Only a count is kept, so a pending advert carries no placement; that is found in the
    // recorded call.
    ++pendingInterstitials_;
    Record(MediationCallKind::ShowInterstitial, placement);
}

void RecordingMediationSdk::ShowRewardedVideo(const std::string& placement) {
    ++pendingRewarded_;
    Record(MediationCallKind::ShowRewardedVideo, placement);
}

// Rebuilds the events from the call list on each request, in call order, keeping an absent value
// absent.
std::vector<DesignEvent> RecordingMediationSdk::DesignEvents() const {
    std::vector<DesignEvent> events;
    for (const MediationCall& call : calls_) {
        if (call.kind == MediationCallKind::DesignEvent) events.push_back({call.text, call.value});
    }
    return events;
}

int RecordingMediationSdk::Count(MediationCallKind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const MediationCall& c) {
        return c.kind == kind;
    }));
}

void RecordingMediationSdk::Clear() {
    calls_.clear();
    lastBanner_.reset();
    currentRewardedAdName_.clear();
    pendingRewarded_ = pendingInterstitials_ = pendingBanners_ = 0;
}

void RecordingMediationSdk::SetRewardedVideoAvailable(bool available) {
    // Setting the same value again notifies nobody.
    if (available == rewardedVideoAvailable_) return;
    // Stored before the event, so a handler that asks for availability already gets the new
    // answer.
    rewardedVideoAvailable_ = available;
    OnRewardedVideoAvailabilityChangedEvent.Invoke(available, kAdUnit);
}

// Shared gate of the delivering operations: takes one request off the given counter, which never
// drops below zero here.
bool RecordingMediationSdk::TakePending(int& pending) {
    if (pending <= 0) return false;
    --pending;
    return true;
}

bool RecordingMediationSdk::PlayRewardedVideo(const AdReward& reward) {
    // The request is taken before any handler runs, so a handler may ask for another advert. With
    // one pending, the count goes to 0, a new request from the closed handler makes it 1, and that
    // one waits for the next Play or Fail call.
    if (!TakePending(pendingRewarded_)) return false;
    OnRewardedVideoAdStartedEvent.Invoke(kAdUnit);
    OnRewardedVideoAdRewardedEvent.Invoke(reward);
    OnRewardedVideoAdClosedEvent.Invoke(kAdUnit);
    return true;
}

bool RecordingMediationSdk::CloseRewardedVideoEarly() {
    if (!TakePending(pendingRewarded_)) return false;
    OnRewardedVideoAdStartedEvent.Invoke(kAdUnit);
    OnRewardedVideoAdClosedEvent.Invoke(kAdUnit);
    return true;
}

bool RecordingMediationSdk::FailRewardedVideo(const std::string& error) {
    // A failed show raises neither started nor closed, so listeners must treat the failure as the
    // end of the request.
    if (!TakePending(pendingRewarded_)) return false;
    OnRewardedVideoAdShowFailedEvent.Invoke(error);
    return true;
}

bool RecordingMediationSdk::PlayInterstitial() {
    if (!TakePending(pendingInterstitials_)) return false;
    OnInterstitialAdShowSucceededEvent.Invoke(kAdUnit);
    OnInterstitialAdClosedEvent.Invoke();
    return true;
}

bool RecordingMediationSdk::FailInterstitial(const std::string& error) {
    if (!TakePending(pendingInterstitials_)) return false;
    OnInterstitialAdShowFailedEvent.Invoke(error);
    return true;
}

bool RecordingMediationSdk::DeliverBannerLoaded() {
    if (!TakePending(pendingBanners_)) return false;
    OnBannerAdLoadedEvent.Invoke(kAdUnit);
    return true;
}

void RecordingMediationSdk::ResetForNewWorld() {
    Clear();
    ClearNotifications();
    // Written directly, after the handlers are gone, so restoring availability raises no event.
    interstitialAvailable_ = true;
    rewardedVideoAvailable_ = true;
}

}  // namespace sdk
