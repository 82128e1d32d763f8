/*
 * Holds three orders of the same four levels and returns the one a remote variable selects.
 */
#include "game/core/Games.h"

#include "game/core/DVR.h"

namespace vorn {

const std::array<std::vector<SceneIndex>, 3>& Games::sortedList() {
    using S = SceneIndex;
    // Built once on the first call, so references handed out stay valid.
    static const std::array<std::vector<SceneIndex>, 3> list = {{
        {S::Game_RedGreenLight_AsSoldier, S::GameSugar_AsSoldier, S::GameJump_AsSoldier, S::Game_Rope_AsSoldier},
        {S::GameJump_AsSoldier, S::Game_RedGreenLight_AsSoldier, S::GameSugar_AsSoldier, S::Game_Rope_AsSoldier},
        {S::GameJump_AsSoldier, S::Game_Rope_AsSoldier, S::Game_RedGreenLight_AsSoldier, S::GameSugar_AsSoldier},
    }};
    return list;
}

const std::vector<SceneIndex>& Games::SortedGamesList() {
    const int64_t id = DVR::LEVEL_LOOP_ID();
    // Checked while still signed: -1 cast to size_t would be a huge index. Ids 0 to 2 pass; -1 or
    // 3 falls back to list 0.
    const bool valid = id >= 0 && id < static_cast<int64_t>(sortedList().size());
    return sortedList()[valid ? static_cast<size_t>(id) : 0];
}

}  // namespace vorn
