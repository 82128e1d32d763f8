/*
 * Sets its object's active state once, on waking, from the platform list and the inverse flag.
 */
#include "game/core/EnableOnPlatforms.h"

#include "engine/core/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/core/RunningPlatform.h"

#include <algorithm>

namespace vorn {

bool EnableOnPlatforms::Matches() const {
    const auto listed = [this](Platform p) { return std::find(platforms.begin(), platforms.end(), p) != platforms.end(); };
    return listed(RunningPlatform::Current()) ||
           (RunningPlatform::IsEditor() && GameSettings::IsIOSTest() && listed(Platform::IPhonePlayer));
}

// An empty list matches nothing, so the object is hidden unless inverse is set.
void EnableOnPlatforms::Awake() { gameObject().SetActive(Matches() != inverse); }

}  // namespace vorn
