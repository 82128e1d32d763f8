#pragma once
// Starts the social-network SDK (and reports the app active to it at every start and resume), starts the
// analytics SDK, and keeps the screen awake. One per run.
#include "engine/core/Component.h"
#include "engine/core/Static.h"

namespace vorn {

class SDKManager : public eng::Component {
public:
    static SDKManager* Instance() { return instance_; }

    // The platform's pause notification; coming back to the game counts as the app being activated again.
    void OnApplicationPause(bool paused);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void ActivateSocial();

    static inline eng::Static<SDKManager*> instance_{nullptr};
};

}  // namespace vorn
