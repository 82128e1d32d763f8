/*
 * Maps clip names to the functions that synthesise them and keeps each result for the life of the
 * process. Get looks in the shared map first and runs a recipe only on a miss; Load calls Get for
 * the whole table, so neither has to come first.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/SongRecipes.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace eng {
namespace {

using Recipe = AudioClipPtr (*)();

// Get resolves names here, while kClipNames in the header repeats them by hand, so the two lists
// must change together. Raising 14 without adding an entry would leave a null function for Load to
// call.
constexpr std::array<std::pair<std::string_view, Recipe>, 14> kRecipes{{
    {"sniper_shot", &SoundRecipes::SniperShot},
    {"machine_gun_shot", &SoundRecipes::MachineGunShot},
    {"reload", &SoundRecipes::Reload},
    {"aim", &SoundRecipes::Aim},
    {"clock_tick", &SoundRecipes::ClockTick},
    {"coin", &SoundRecipes::Coin},
    {"ui_click", &SoundRecipes::UiClick},
    {"glass_break", &SoundRecipes::GlassBreak},
    {"doll_song", &SongRecipes::DollSong},
    {"doll_turn", &SoundRecipes::DollTurn},
    {"warning_beep", &SoundRecipes::WarningBeep},
    {"win_sting", &SoundRecipes::WinSting},
    {"lose_sting", &SoundRecipes::LoseSting},
    {"music_loop", &SongRecipes::MusicLoop},
}};

// Clips never change, so they outlive worlds and are made once per process.
std::map<std::string, AudioClipPtr, std::less<>>& clips() {
    // std::less<> lets find take a string_view without building a std::string.
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    return made;
}

}  // namespace

void SoundBank::Load() {
    const auto begin = std::chrono::steady_clock::now();
    const size_t before = clips().size();
    for (const auto& entry : kRecipes) Get(entry.first);
    // A repeated Load adds nothing and logs nothing.
    if (clips().size() == before) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    Log::Info("Sound bank: {} clips synthesised in {:.0f} ms", clips().size() - before, took.count());
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    if (const auto it = clips().find(name); it != clips().end()) return it->second;
    const auto recipe = std::find_if(kRecipes.begin(), kRecipes.end(), [&](const auto& r) { return r.first == name; });
    if (recipe == kRecipes.end()) {
        Log::Error("The sound bank has no clip '{}'", name);
        return nullptr;
    }
    return clips().emplace(std::string(name), recipe->second()).first->second;
}

}  // namespace eng
