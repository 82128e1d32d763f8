/*
 * Keeps one flag and two counters per world; Initialise sets the flag, and ActivateApp counts
 * nothing until it is set.
 */
#include "sdk/social/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace sdk {
namespace {

// A new world is a new run: the SDK starts again uninitialised.
eng::Static<bool> gInitialised{false};
eng::Static<int> gInitialiseCount{0};
eng::Static<int> gActivateAppCount{0};

}  // namespace

void SocialSdk::Initialise(std::function<void()> onInitialised) {
    // Repeated calls count too, unlike activations, which count only when accepted.
    ++gInitialiseCount.get();
    if (gInitialised) {
        eng::Log::Info("SocialSdk: already initialised");
    } else {
        gInitialised = true;
        eng::Log::Info("SocialSdk: initialised");
    }
    // Outside the branch, so the callback also runs on a repeated call, and before Initialise
    // returns; it may be empty.
    if (onInitialised) onInitialised();
}

bool SocialSdk::IsInitialised() { return gInitialised; }

void SocialSdk::ActivateApp() {
    if (!gInitialised) {
        eng::Log::Warning("SocialSdk: app activation before initialisation ignored");
        return;
    }
    ++gActivateAppCount.get();
    eng::Log::Info("SocialSdk: app activated");
}

int SocialSdk::initialiseCount() { return gInitialiseCount; }
int SocialSdk::activateAppCount() { return gActivateAppCount; }

}  // namespace sdk
