/*
 * Translates between scene numbers and names by searching one table in both directions, so a scene
 * needs a single entry there.
 */
#include "game/core/SceneIndex.h"

#include <array>
#include <utility>

namespace vorn {
namespace {

using Entry = std::pair<SceneIndex, const char*>;

// A new scene needs an enum value, an entry here and a larger count. A count above the number of
// entries would leave pairs with a null name, which the search by name cannot compare.
constexpr std::array<Entry, 12> kNames{{
    {SceneIndex::GDPR, "GDPR"},
    {SceneIndex::Intro, "Intro"},
    {SceneIndex::Transition, "Transition"},
    {SceneIndex::Game_RedGreenLight_AsSoldier, "Game_RedGreenLight_AsSoldier"},
    {SceneIndex::Game_RedGreenLight_AsGamer, "Game_RedGreenLight_AsGamer"},
    {SceneIndex::GameSugar_AsSoldier, "GameSugar_AsSoldier"},
    {SceneIndex::GameJump_AsSoldier, "GameJump_AsSoldier"},
    {SceneIndex::BonusLevel_MassKill, "BonusLevel_MassKill"},
    {SceneIndex::Tutorial, "Tutorial"},
    {SceneIndex::Game_Rope_AsSoldier, "Game_Rope_AsSoldier"},
    {SceneIndex::Game_HardcoreChallenge, "Game_HardcoreChallenge"},
    {SceneIndex::GameSugar_AsGamer, "GameSugar_AsGamer"},
}};

}  // namespace

const char* SceneIndexName(SceneIndex index) {
    for (const auto& [value, name] : kNames) {
        if (value == index) return name;
    }
    return "";
}

std::optional<SceneIndex> SceneIndexFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        // The string_view makes this compare characters, not pointers; case matters, so "intro"
        // finds nothing.
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace vorn
