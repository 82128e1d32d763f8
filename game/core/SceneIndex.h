#pragma once
// The scenes of the build list, numbered by their position in it: scenes are loaded by this number, and the
// value's name doubles as the level identifier in analytics and in the preference store.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

enum class SceneIndex : int32_t {
    GDPR = 0,
    Intro = 1,
    Transition = 2,
    Game_RedGreenLight_AsSoldier = 3,
    Game_RedGreenLight_AsGamer = 4,
    GameSugar_AsSoldier = 5,
    GameJump_AsSoldier = 6,
    BonusLevel_MassKill = 7,
    Tutorial = 8,
    Game_Rope_AsSoldier = 9,
    Game_HardcoreChallenge = 10,
    GameSugar_AsGamer = 11,
};

// The value's name, e.g. "Game_RedGreenLight_AsSoldier"; "" for a number that names no scene.
const char* SceneIndexName(SceneIndex index);
// The value with that exact name, if any.
std::optional<SceneIndex> SceneIndexFromName(std::string_view name);

}  // namespace vorn
