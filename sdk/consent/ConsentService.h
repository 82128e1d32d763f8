#pragma once
// The publisher SDK's consent component. Whether the player lives in a region protected by data-protection law
// is a setting here, not a location lookup: nobody is protected until the app (or a test) says so, after the
// world is created (a new world starts unprotected). The consent screen itself belongs to the SDK; asking for it
// is logged and counted, and the screen is shown only where protection applies.
namespace sdk {

class ConsentService {
public:
    static void SetProtectedRegion(bool isProtected);
    static bool IsProtectedRegion();

    // False, and nothing shown, outside a protected region.
    static bool ShowConsentScreen();
    // Consent screens shown in this world.
    static int ConsentScreensShown();
};

}  // namespace sdk
