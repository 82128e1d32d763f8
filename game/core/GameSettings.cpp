/*
 * Keeps one settings object, created on first use, and answers from it whether the iOS variants
 * apply. The static accessors go through Instance(), so whichever runs first triggers the load;
 * SetIsIOSTest changes only the object in memory.
 */
#include "game/core/GameSettings.h"

#include "engine/core/Static.h"
#include "engine/resources/Resources.h"
#include "game/core/RunningPlatform.h"

#include <filesystem>
#include <optional>

namespace vorn {
namespace {

eng::Static<std::optional<GameSettings>> gInstance;

}  // namespace

void GameSettings::Read(const eng::AssetReader& r) { r.Optional("isIOSTest", isIOSTest, false); }

GameSettings& GameSettings::Instance() {
    std::optional<GameSettings>& instance = gInstance;
    if (!instance) {
        // The asset is optional: without it every switch is off.
        std::error_code ec;
        // With the error_code overload a failed file check reads as false instead of throwing.
        const bool authored = std::filesystem::is_regular_file(eng::Resources::Root() / "GameSettings.json", ec);
        std::optional<GameSettings> loaded = authored ? eng::Resources::Load<GameSettings>("GameSettings") : std::nullopt;
        // A file that exists but does not load also ends in defaults, and once instance is set the
        // load is not tried again.
        instance = loaded ? *loaded : GameSettings{"GameSettings"};
    }
    return *instance;
}

bool GameSettings::IsIOSTest() { return Instance().isIOSTest; }

void GameSettings::SetIsIOSTest(bool state) { Instance().isIOSTest = state; }

bool GameSettings::UseIOSVariants() { return RunningPlatform::IsIPhone() || IsIOSTest(); }

}  // namespace vorn
