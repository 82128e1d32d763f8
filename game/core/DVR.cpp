/*
 * Holds the fallback values of the remote variables and reads them through RemoteConfigService.
 * Each typed reader passes the table to Load before asking for its key, so callers need no loading
 * step of their own.
 */
#include "game/core/DVR.h"

namespace vorn {

const std::vector<sdk::RemoteVariable>& DVR::Defaults() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // first letter of a key follows its value's type: B_ for bool, I_ for int64_t, F_ for double.
    static const std::vector<sdk::RemoteVariable> defaults = {
        {"B_ENABLE_GDPR", true},
        {"B_ENABLE_IDFA", true},
        {"B_PLAYERS_RUN", true},
        {"I_PLAYER_TIME", int64_t{35}},
        {"I_IS_PHASE_GAP", int64_t{3}},
        {"F_AIM_SENSIVITY", 0.75},
        {"I_LEVEL_LOOP_ID", int64_t{1}},
        {"I_SHOW_IS_PHASE", int64_t{3}},
        {"B_LEVEL_MAP_CHANGE", true},
        {"F_JUMP_GAMER_SPEED", 1.0},
        {"B_SHOW_IS_BEFORE_RED", true},
        {"B_ONLY_COINS_CURRENCY", false},
        {"B_HARDCORE_MODE_ACTIVE", true},
        {"I_SKIN_DEFAULT_RV_POINT", int64_t{100}},
        {"I_HARDCORE_MODE_MIN_LEVEL", int64_t{4}},
        {"B_HARDCORE_MODE_WITH_MONEY", false},
        {"B_ENABLE_BONUS_LEVEL_COOKIE_GAME", false},
        {"I_PLAYER_TIME_DECREASE_MULTIPLIER", int64_t{2}},
        {"I_BONUS_LEVEL_COOKIE_GAME_POSITION", int64_t{1}},
        {"B_SHOW_MISSIONS_POPUP_DURING_GAMEPLAY", true},
        {"F_HARDCORE_START_Y_ROT", 130.0},
    };
    return defaults;
}

bool DVR::Bool(const char* key) {
    sdk::RemoteConfigService::Load(Defaults());
    return sdk::RemoteConfigService::GetBool(key);
}

int64_t DVR::Int(const char* key) {
    sdk::RemoteConfigService::Load(Defaults());
    return sdk::RemoteConfigService::GetInt(key);
}

double DVR::Double(const char* key) {
    sdk::RemoteConfigService::Load(Defaults());
    return sdk::RemoteConfigService::GetDouble(key);
}

}  // namespace vorn
