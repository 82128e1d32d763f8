/*
 * Plays house adverts in place of a real network: each call is recorded by the base class first,
 * and calls that have an analytics name also go to the sink. Show and Later register Tick with the
 * current world, and notifications leave from there rather than from inside the request. Failures
 * and banner loads wait in due_ until a later frame. An accepted full-screen advert lives in
 * showing_ and moves through Opening, Counting and Finished, with the world suspended from the
 * request until Close. One advert plays at a time, and Close clears that state before its handlers
 * run, so they can request another.
 */
#include "sdk/mediation/SimulatedMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/analytics/AnalyticsSink.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace sdk {
namespace {

constexpr std::array<std::pair<AdsMode, const char*>, 4> kModeNames{{
    {AdsMode::Auto, "auto"},
    {AdsMode::Manual, "manual"},
    {AdsMode::Off, "off"},
    {AdsMode::Fail, "fail"},
}};

const char* KindName(AdKind kind) { return kind == AdKind::RewardedVideo ? "Rewarded" : "Interstitial"; }

}  // namespace

// The match is exact and case-sensitive: "auto" gives Auto, while "Auto" or an empty text gives
// nullopt, leaving the fallback to the caller.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (const auto& [mode, name] : kModeNames) {
        if (text == name) return mode;
    }
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    for (const auto& [m, name] : kModeNames) {
        if (m == mode) return name;
    }
    return "?";
}

// Off and Fail share the longer pair but never use it, as Show turns them down before a countdown
// is picked.
SimulatedMediationSdk::Countdowns SimulatedMediationSdk::CountdownsFor(AdsMode mode) {
    // Headless runs and the bot should not sit through a whole advert; a person gets a real one.
    return mode == AdsMode::Auto ? Countdowns{1.5, 1.0} : Countdowns{5.0, 3.0};
}

SimulatedMediationSdk::SimulatedMediationSdk(AdsMode mode, AnalyticsSink* sink) : mode_(mode), sink_(sink) {
    eng::Log::Info("MediationSdk: simulated network, adverts {}", AdsModeName(mode));
}

SimulatedMediationSdk::~SimulatedMediationSdk() {
    // A null world_ means Tick was never registered, so there is no system to remove.
    if (world_ == nullptr || eng::World::TryCurrent() != world_) return;  // the world went first, and all with it
    // Show suspended the world for this advert, and with Tick about to be removed nothing else
    // here would resume it.
    if (showing_) world_->SetSuspended(false);
    showing_.reset();
    banner_.reset();
    world_->RemoveSystem(system_);
}

// Analytics the game sends: recorded as calls, and written out.
void SimulatedMediationSdk::TrackDesignEvent(const DesignEvent& event) {
    RecordingMediationSdk::TrackDesignEvent(event);
    Analytics(event.name, event.value);
}
void SimulatedMediationSdk::GameplayStarted() {
    RecordingMediationSdk::GameplayStarted();
    Analytics("Progression:GameplayStarted");
}
void SimulatedMediationSdk::LevelStarted(const std::string& levelId) {
    RecordingMediationSdk::LevelStarted(levelId);
    Analytics("Progression:LevelStarted:" + levelId);
}
void SimulatedMediationSdk::LevelCompleted() {
    RecordingMediationSdk::LevelCompleted();
    Analytics("Progression:LevelCompleted");
}
void SimulatedMediationSdk::LevelFailed() {
    RecordingMediationSdk::LevelFailed();
    Analytics("Progression:LevelFailed");
}
void SimulatedMediationSdk::MainMenuLoaded() {
    RecordingMediationSdk::MainMenuLoaded();
    Analytics("Progression:MainMenuLoaded");
}
void SimulatedMediationSdk::TrackRewardedAdSuggested(const std::string& placement) {
    RecordingMediationSdk::TrackRewardedAdSuggested(placement);
    Analytics("Ads:RewardedSuggested:" + placement);
}
void SimulatedMediationSdk::TrackRewardedAdTriggered(const std::string& placement) {
    RecordingMediationSdk::TrackRewardedAdTriggered(placement);
    Analytics("Ads:RewardedTriggered:" + placement);
}

// A null sink drops the record here; the base class has still kept the call.
void SimulatedMediationSdk::Analytics(const std::string& name, std::optional<double> value) {
    if (sink_ != nullptr) sink_->Record(name, value);
}

// Banner.
void SimulatedMediationSdk::LoadBanner(const BannerRequest& request) {
    RecordingMediationSdk::LoadBanner(request);
    if (mode_ == AdsMode::Off || mode_ == AdsMode::Fail) return;  // no fill: a real network stays silent
    Later([this] {
        // The load may have been forgotten since, for example by Clear(), and then nothing is
        // announced.
        if (!TakePendingBanner()) return;
        // Set before the event, so a handler that calls ShowBanner at once finds a banner to show.
        bannerLoaded_ = true;
        eng::Log::Info("MediationSdk: banner loaded");
        Analytics("Ads:Banner:Loaded");
        OnBannerAdLoadedEvent.Invoke(kAdUnit);
    });
}

// A show that comes before the load is logged and not remembered: the caller has to ask again
// after OnBannerAdLoadedEvent. The strip is built at the first successful show and reused after a
// hide.
void SimulatedMediationSdk::ShowBanner() {
    RecordingMediationSdk::ShowBanner();
    if (!bannerLoaded_) {
        eng::Log::Info("MediationSdk: no banner is loaded to show");
        return;
    }
    if (!banner_) banner_ = std::make_unique<HouseBanner>();
    banner_->Show();
}

void SimulatedMediationSdk::HideBanner() {
    RecordingMediationSdk::HideBanner();
    if (banner_) banner_->Hide();
}

// Unlike HideBanner, this also forgets the load, so another LoadBanner must be delivered before a
// banner can show again.
void SimulatedMediationSdk::DestroyBanner() {
    RecordingMediationSdk::DestroyBanner();
    banner_.reset();
    bannerLoaded_ = false;
}

// Full-screen adverts.
bool SimulatedMediationSdk::IsInterstitialAvailable() const {
    return mode_ != AdsMode::Off && RecordingMediationSdk::IsInterstitialAvailable();
}

bool SimulatedMediationSdk::IsRewardedVideoAvailable() const {
    return mode_ != AdsMode::Off && RecordingMediationSdk::IsRewardedVideoAvailable();
}

void SimulatedMediationSdk::ShowInterstitial(const std::string& placement) {
    RecordingMediationSdk::ShowInterstitial(placement);
    Show(AdKind::Interstitial);
}

void SimulatedMediationSdk::ShowRewardedVideo(const std::string& placement) {
    RecordingMediationSdk::ShowRewardedVideo(placement);
    Show(AdKind::RewardedVideo);
}

std::optional<AdKind> SimulatedMediationSdk::showing() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

// Null while the advert is still Opening too, because Open creates the overlay.
eng::Button* SimulatedMediationSdk::closeButton() const {
    return showing_ && showing_->overlay ? showing_->overlay->closeButton() : nullptr;
}

// The checks run in order: Off mode or switched-off availability gives kNoFill, Fail mode gives
// kShowFailed, and an advert already opening or playing gives kBusy. Each refusal is reported
// through FailLater, so the caller gets no notification before this returns.
void SimulatedMediationSdk::Show(AdKind kind) {
    const bool available = kind == AdKind::RewardedVideo ? IsRewardedVideoAvailable() : IsInterstitialAvailable();
    if (!available) return FailLater(kind, kNoFill);
    if (mode_ == AdsMode::Fail) return FailLater(kind, kShowFailed);
    if (showing_) return FailLater(kind, kBusy);
    EnsureTicking();
    if (world_ == nullptr) return FailLater(kind, kShowFailed);
    const Countdowns countdowns = CountdownsFor(mode_);
    const double countdown = kind == AdKind::RewardedVideo ? countdowns.rewarded : countdowns.interstitial;
    showing_ = Showing{kind, Phase::Opening, countdown, eng::Time::frameCount(), nullptr};
    world_->SetSuspended(true);  // from the next frame on, the advert's activity is in front of the game
}

// The pending request is taken just before the event, so a handler reading the pending count no
// longer sees the failed one.
void SimulatedMediationSdk::FailLater(AdKind kind, const char* why) {
    Later([this, kind, why] {
        eng::Log::Info("MediationSdk: {} show failed: {}", KindName(kind), why);
        Analytics(fmt::format("Ads:{}:ShowFailed", KindName(kind)));
        if (kind == AdKind::RewardedVideo) {
            TakePendingRewardedVideo();
            OnRewardedVideoAdShowFailedEvent.Invoke(why);
        } else {
            TakePendingInterstitial();
            OnInterstitialAdShowFailedEvent.Invoke(why);
        }
    });
}

// Stamps the callback with the current frame; DeliverDue holds it until the frame count has passed
// that number. Without a world it stays queued until a later call finds one to tick in.
void SimulatedMediationSdk::Later(std::function<void()> deliver) {
    EnsureTicking();
    due_.push_back({eng::Time::frameCount(), std::move(deliver)});
}

// Repeated calls in the same world do nothing, so Tick is registered once per world. When the
// current world has changed, Tick is registered again there and system_ refers to the new
// registration.
void SimulatedMediationSdk::EnsureTicking() {
    eng::World* world = eng::World::TryCurrent();
    if (world == nullptr || world == world_) return;
    world_ = world;
    system_ = world->AddSystem(eng::Stage::Overlay, [this] { Tick(); }, eng::SystemOrder::Overlay::kAdvertNetwork);
}

// Due answers go before the advert advances. With two shows asked in frame 10, frame 11 first
// reports the second as busy and then opens the first.
void SimulatedMediationSdk::Tick() {
    DeliverDue();
    if (showing_) Advance(*showing_);
    if (banner_) banner_->Refresh();
}

// What was asked in an earlier frame is answered now, in the order it was asked.
void SimulatedMediationSdk::DeliverDue() {
    const int64_t now = eng::Time::frameCount();
    const auto later =
        std::stable_partition(due_.begin(), due_.end(), [now](const Due& d) { return d.afterFrame < now; });
    // Moved out before any call, because a handler that queues more could reallocate due_ in the
    // middle of the loop.
    std::vector<Due> ready(std::make_move_iterator(due_.begin()), std::make_move_iterator(later));
    due_.erase(due_.begin(), later);
    for (Due& d : ready) d.deliver();  // a handler may ask again: that lands in due_ for a later frame
}

// Close destroys the object that ad refers to, so nothing may touch ad after it; each branch
// returns straight away.
void SimulatedMediationSdk::Advance(Showing& ad) {
    switch (ad.phase) {
        case Phase::Opening:
            if (eng::Time::frameCount() > ad.requestFrame) Open(ad);
            return;
        case Phase::Counting:
            // The tap is checked before the time is taken off, so closing in the very frame the
            // countdown would end still forfeits the reward.
            if (ad.kind == AdKind::RewardedVideo && ad.overlay->TakeCloseTap()) return Close();  // before the reward
            // With 1.5 s left and frames of 0.5 s, the third counting tick reaches 0 and finishes.
            // The clamp keeps a long frame from showing negative time.
            ad.left = std::max(0.0, ad.left - eng::Time::realDeltaTime());
            ad.overlay->ShowSecondsLeft(ad.left);
            if (ad.left <= 1e-9) Finish(ad);
            return;
        case Phase::Finished:
            // Auto mode closes by itself one tick after Finish; the other modes wait for a tap.
            if (ad.overlay->TakeCloseTap() || mode_ == AdsMode::Auto) Close();
            return;
    }
}

// The phase moves to Counting before the event goes out, and the countdown starts to run at the
// next tick.
void SimulatedMediationSdk::Open(Showing& ad) {
    const AdKind kind = ad.kind;
    ad.overlay = std::make_unique<AdOverlay>(kind);
    ad.overlay->ShowSecondsLeft(ad.left);
    ad.overlay->SetCloseShown(kind == AdKind::RewardedVideo);  // an interstitial's close waits for the countdown
    ad.phase = Phase::Counting;
    eng::Log::Info("MediationSdk: {} advert shows", KindName(kind));
    if (kind == AdKind::RewardedVideo) {
        TakePendingRewardedVideo();
        Analytics("Ads:Rewarded:Started");
        OnRewardedVideoAdStartedEvent.Invoke(kAdUnit);
    } else {
        TakePendingInterstitial();
        Analytics("Ads:Interstitial:Shown");
        OnInterstitialAdShowSucceededEvent.Invoke(kAdUnit);
    }
}

// The phase changes first, so the reward is granted once per advert. A rewarded video has had its
// close button since Open; an interstitial gets it here and sends no event until Close.
void SimulatedMediationSdk::Finish(Showing& ad) {
    ad.phase = Phase::Finished;
    ad.overlay->ShowFinished();
    if (ad.kind == AdKind::Interstitial) {
        ad.overlay->SetCloseShown(true);
        return;
    }
    eng::Log::Info("MediationSdk: rewarded advert watched to the end");
    Analytics("Ads:Rewarded:Reward", kRewardAmount);
    OnRewardedVideoAdRewardedEvent.Invoke(AdReward{kRewardName, kRewardAmount});
}

void SimulatedMediationSdk::Close() {
    // Copied because the reset below destroys the record it is read from.
    const AdKind kind = showing_->kind;
    showing_.reset();  // the overlay goes; a handler below may already ask for the next advert
    // Resumed before the handlers run: if one shows another advert, that Show suspends the world
    // again, and resuming afterwards would undo it.
    if (eng::World::TryCurrent() == world_) world_->SetSuspended(false);
    eng::Log::Info("MediationSdk: {} advert closed", KindName(kind));
    if (kind == AdKind::RewardedVideo) {
        Analytics("Ads:Rewarded:Closed");
        OnRewardedVideoAdClosedEvent.Invoke(kAdUnit);
    } else {
        Analytics("Ads:Interstitial:Closed");
        OnInterstitialAdClosedEvent.Invoke();
    }
}

}  // namespace sdk
