#pragma once
// Overrides of seven remote variables, held by GameManager. Each property returns its override value only in
// development mode (--dev) with the override flag set; otherwise the remote variable (DVR). Authored in the
// optional data asset "RemoteConfig".
#include "engine/resources/AssetReader.h"

#include <string>

namespace vorn {

class RemoteConfig {
public:
    std::string name;
    bool overrideHardcoreModeActive = false;
    bool hardcoreModeActive = true;
    bool overrideHardcoreModeMinLevel = false;
    int hardcoreModeMinLevel = 4;
    bool overrideHardcoreModeWithMoney = false;
    bool hardcoreModeWithMoney = true;
    bool overrideEnableCookieGame = false;
    bool enableCookieGame = true;
    bool overrideCookieGamePosition = false;
    int cookieGamePosition = 1;
    bool overrideOnlyCoinsCurrency = false;
    bool onlyCoinsCurrency = false;
    bool overrideShowMissionsPopupDuringGameplay = false;
    bool showMissionsPopupDuringGameplay = true;

    void Read(const eng::AssetReader& r);
    // The authored overrides, or none when the asset does not exist.
    static RemoteConfig LoadAuthored();

    bool HardcoreModeActive() const;
    int HardcoreModeMinLevel() const;
    bool HardcoreModeWithMoney() const;
    bool EnableCookieGame() const;
    int CookieGamePosition() const;
    bool OnlyCoinsCurrency() const;
    bool ShowMissionsPopupDuringGameplay() const;
};

}  // namespace vorn
