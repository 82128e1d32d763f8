#pragma once
// State and parameter names of the character animation controllers; each string equals its field name.
#include <string_view>

namespace vorn {

struct AnimParameters {
    // A float holding a whole number that picks one of several clips.
    static constexpr std::string_view variation = "variation";
    static constexpr std::string_view isAiming = "isAiming";
    static constexpr std::string_view reloadSpeed = "reloadSpeed";
    // States entered by cross-fade.
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Run = "Run";
    static constexpr std::string_view Walk = "Walk";
    static constexpr std::string_view Stop = "Stop";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view JumpFall = "JumpFall";
    static constexpr std::string_view Land = "Land";
    static constexpr std::string_view Fire = "Fire";
    static constexpr std::string_view Crouch = "Crouch";
    static constexpr std::string_view PlayMarble = "PlayMarble";
    static constexpr std::string_view Dance = "Dance";
    static constexpr std::string_view Cry = "Cry";
    static constexpr std::string_view Sad = "Sad";
};

}  // namespace vorn
