/*
 * Gives each remote variable a named static accessor that passes its string key to the private
 * reader for its type. The class holds no data members: the fallback values come from Defaults and
 * the lookup is left to the service. Adding a variable takes a row in that table and an accessor
 * here.
 */
#pragma once
// The remote variables that tune the game. Each is read once, at first use, from the remote configuration
// (sdk::RemoteConfigService) by its typed key, with the default of Defaults() when no source sets it.
#include "sdk/remote/RemoteConfigService.h"

#include <cstdint>
#include <vector>

namespace vorn {

class DVR {
public:
    static const std::vector<sdk::RemoteVariable>& Defaults();

    // The key must match its row in Defaults letter for letter; both are plain strings, so the
    // compiler cannot catch a difference.
    static bool ENABLE_GDPR() { return Bool("B_ENABLE_GDPR"); }
    static bool ENABLE_IDFA() { return Bool("B_ENABLE_IDFA"); }
    static bool PLAYERS_RUN() { return Bool("B_PLAYERS_RUN"); }
    static int64_t PLAYER_TIME() { return Int("I_PLAYER_TIME"); }
    static int64_t IS_PHASE_GAP() { return Int("I_IS_PHASE_GAP"); }
    // Comes back as double, 0.75 by default, so code that works in float has to narrow it.
    static double AIM_SENSIVITY() { return Double("F_AIM_SENSIVITY"); }
    static int64_t LEVEL_LOOP_ID() { return Int("I_LEVEL_LOOP_ID"); }
    static int64_t SHOW_IS_PHASE() { return Int("I_SHOW_IS_PHASE"); }
    static bool LEVEL_MAP_CHANGE() { return Bool("B_LEVEL_MAP_CHANGE"); }
    static double JUMP_GAMER_SPEED() { return Double("F_JUMP_GAMER_SPEED"); }
    static bool SHOW_IS_BEFORE_RED() { return Bool("B_SHOW_IS_BEFORE_RED"); }
    static bool ONLY_COINS_CURRENCY() { return Bool("B_ONLY_COINS_CURRENCY"); }
    static bool HARDCORE_MODE_ACTIVE() { return Bool("B_HARDCORE_MODE_ACTIVE"); }
    static int64_t SKIN_DEFAULT_RV_POINT() { return Int("I_SKIN_DEFAULT_RV_POINT"); }
    static int64_t HARDCORE_MODE_MIN_LEVEL() { return Int("I_HARDCORE_MODE_MIN_LEVEL"); }
    static bool HARDCORE_MODE_WITH_MONEY() { return Bool("B_HARDCORE_MODE_WITH_MONEY"); }
    static bool ENABLE_BONUS_LEVEL_COOKIE_GAME() { return Bool("B_ENABLE_BONUS_LEVEL_COOKIE_GAME"); }
    static int64_t PLAYER_TIME_DECREASE_MULTIPLIER() { return Int("I_PLAYER_TIME_DECREASE_MULTIPLIER"); }
    static int64_t BONUS_LEVEL_COOKIE_GAME_POSITION() { return Int("I_BONUS_LEVEL_COOKIE_GAME_POSITION"); }
    static bool SHOW_MISSIONS_POPUP_DURING_GAMEPLAY() { return Bool("B_SHOW_MISSIONS_POPUP_DURING_GAMEPLAY"); }
    static double HARDCORE_START_Y_ROT() { return Double("F_HARDCORE_START_Y_ROT"); }

private:
    // An accessor must use the reader that fits the type of its default: I_PLAYER_TIME is stored
    // as int64_t{35} and so goes through Int.
    static bool Bool(const char* key);
    static int64_t Int(const char* key);
    static double Double(const char* key);
};

}  // namespace vorn
