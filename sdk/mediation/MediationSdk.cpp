#include "sdk/mediation/MediationSdk.h"

#include "engine/core/Static.h"
#include "sdk/mediation/RecordingMediationSdk.h"

namespace sdk {
namespace {

MediationSdk* gInstalled = nullptr;

// The run's recorder starts every world empty, like the rest of the class-level state.
RecordingMediationSdk& RunRecorder() {
    static RecordingMediationSdk* recorder = [] {
        auto* r = new RecordingMediationSdk();  // lives to the end of the process, as the handles on it may
        eng::StaticResets::Add([r] { r->ResetForNewWorld(); });
        return r;
    }();
    return *recorder;
}

}  // namespace

MediationSdk& MediationSdk::Get() { return gInstalled != nullptr ? *gInstalled : RunRecorder(); }

void MediationSdk::Use(MediationSdk* sdk) { gInstalled = sdk; }

void MediationSdk::ClearNotifications() {
    OnRewardedVideoAdStartedEvent.Clear();
    OnRewardedVideoAdClosedEvent.Clear();
    OnRewardedVideoAdClickedEvent.Clear();
    OnRewardedVideoAdRewardedEvent.Clear();
    OnRewardedVideoAdShowFailedEvent.Clear();
    OnRewardedVideoAvailabilityChangedEvent.Clear();
    OnInterstitialAdShowSucceededEvent.Clear();
    OnInterstitialAdClosedEvent.Clear();
    OnInterstitialAdShowFailedEvent.Clear();
    OnBannerAdLoadedEvent.Clear();
}

}  // namespace sdk
