/*
 * Keeps a region flag and a count of consent screens, and lets the flag decide whether a request
 * counts.
 */
#include "sdk/consent/ConsentService.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace sdk {
namespace {

eng::Static<bool> gProtectedRegion{false};
eng::Static<int> gScreensShown{0};

}  // namespace

void ConsentService::SetProtectedRegion(bool isProtected) { gProtectedRegion = isProtected; }

bool ConsentService::IsProtectedRegion() { return gProtectedRegion; }

bool ConsentService::ShowConsentScreen() {
    if (!IsProtectedRegion()) {
        eng::Log::Info("Consent screen not needed outside a protected region");
        return false;
    }
    // Reached only past the region check, so refused requests leave the count alone.
    ++gScreensShown.get();
    eng::Log::Info("Consent screen shown");
    return true;
}

int ConsentService::ConsentScreensShown() { return gScreensShown; }

}  // namespace sdk
