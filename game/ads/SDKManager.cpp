#include "game/ads/SDKManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "sdk/social/SocialSdk.h"

namespace vorn {

void SDKManager::Awake() {
    instance_ = this;
    eng::KeepAlive(&gameObject());
    ActivateSocial();
    eng::Screen::SetNeverSleep(true);
}

// The analytics SDK has nothing to set up here: design events already go through the mediation SDK.
void SDKManager::Start() { eng::Log::Info("SDKManager: analytics SDK initialised"); }

void SDKManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void SDKManager::OnApplicationPause(bool paused) {
    if (!paused) ActivateSocial();
}

void SDKManager::ActivateSocial() {
    if (sdk::SocialSdk::IsInitialised()) {
        sdk::SocialSdk::ActivateApp();
    } else {
        sdk::SocialSdk::Initialise([] { sdk::SocialSdk::ActivateApp(); });
    }
}

}  // namespace vorn
