/*
 * Reads pairs of an override flag and a value from an optional asset, and lets each getter choose
 * between that value and its DVR variable. The getters share Pick, so the rule for when an
 * override counts sits in one place. Nothing is cached: the choice is made anew at each call.
 */
#include "game/core/RemoteConfig.h"

#include "engine/resources/Resources.h"
#include "game/core/DVR.h"
#include "game/core/DevMode.h"

#include <filesystem>

namespace vorn {
namespace {

// T comes from the override field and R from the DVR call, so the two may differ in type. The
// remote value is an argument, so DVR is asked even when the override wins.
template <class T, class R>
T Pick(bool overridden, T value, R remote) {
    // Both conditions must hold: with the flag set and a value of 4, development mode gives 4 and
    // a normal run the remote number.
    return DevMode::Enabled() && overridden ? value : static_cast<T>(remote);
}

}  // namespace

// Flag and value are separate keys, so a value whose flag is false is read but ignored by its
// getter.
void RemoteConfig::Read(const eng::AssetReader& r) {
    r.Optional("overrideHardcoreModeActive", overrideHardcoreModeActive);
    r.Optional("hardcoreModeActive", hardcoreModeActive);
    r.Optional("overrideHardcoreModeMinLevel", overrideHardcoreModeMinLevel);
    r.Optional("hardcoreModeMinLevel", hardcoreModeMinLevel);
    r.Optional("overrideHardcoreModeWithMoney", overrideHardcoreModeWithMoney);
    r.Optional("hardcoreModeWithMoney", hardcoreModeWithMoney);
    r.Optional("overrideEnableCookieGame", overrideEnableCookieGame);
    r.Optional("enableCookieGame", enableCookieGame);
    r.Optional("overrideCookieGamePosition", overrideCookieGamePosition);
    r.Optional("cookieGamePosition", cookieGamePosition);
    r.Optional("overrideOnlyCoinsCurrency", overrideOnlyCoinsCurrency);
    r.Optional("onlyCoinsCurrency", onlyCoinsCurrency);
    r.Optional("overrideShowMissionsPopupDuringGameplay", overrideShowMissionsPopupDuringGameplay);
    r.Optional("showMissionsPopupDuringGameplay", showMissionsPopupDuringGameplay);
}

RemoteConfig RemoteConfig::LoadAuthored() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(eng::Resources::Root() / "RemoteConfig.json", ec)) return {};
    // A file that exists but does not load gives the member defaults, in which the override flags
    // are off.
    return eng::Resources::Load<RemoteConfig>("RemoteConfig").value_or(RemoteConfig{});
}

bool RemoteConfig::HardcoreModeActive() const {
    return Pick(overrideHardcoreModeActive, hardcoreModeActive, DVR::HARDCORE_MODE_ACTIVE());
}
int RemoteConfig::HardcoreModeMinLevel() const {
    return Pick(overrideHardcoreModeMinLevel, hardcoreModeMinLevel, DVR::HARDCORE_MODE_MIN_LEVEL());
}
bool RemoteConfig::HardcoreModeWithMoney() const {
    return Pick(overrideHardcoreModeWithMoney, hardcoreModeWithMoney, DVR::HARDCORE_MODE_WITH_MONEY());
}
bool RemoteConfig::EnableCookieGame() const {
    return Pick(overrideEnableCookieGame, enableCookieGame, DVR::ENABLE_BONUS_LEVEL_COOKIE_GAME());
}
// GameOfferOnEnd compares this with a position that counts from 1, so 0 matches no level whose id
// is 1 or more.
int RemoteConfig::CookieGamePosition() const {
    return Pick(overrideCookieGamePosition, cookieGamePosition, DVR::BONUS_LEVEL_COOKIE_GAME_POSITION());
}
bool RemoteConfig::OnlyCoinsCurrency() const {
    return Pick(overrideOnlyCoinsCurrency, onlyCoinsCurrency, DVR::ONLY_COINS_CURRENCY());
}
bool RemoteConfig::ShowMissionsPopupDuringGameplay() const {
    return Pick(overrideShowMissionsPopupDuringGameplay, showMissionsPopupDuringGameplay,
                DVR::SHOW_MISSIONS_POPUP_DURING_GAMEPLAY());
}

}  // namespace vorn
