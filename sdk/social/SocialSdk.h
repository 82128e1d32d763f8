#pragma once
// The social-network SDK as the game uses it: started once, then told each time the app becomes active. There is
// no network here; it logs each call and counts it, so a run (or a test) can see what the game asked.
#include <functional>

namespace sdk {

class SocialSdk {
public:
    // Starts the SDK; `onInitialised` runs once it is ready (at once here). A second call only logs.
    static void Initialise(std::function<void()> onInitialised);
    static bool IsInitialised();
    // The app came to the front. Ignored (and logged) before Initialise.
    static void ActivateApp();

    static int initialiseCount();
    static int activateAppCount();
};

}  // namespace sdk
