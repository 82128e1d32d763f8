#include "app/App.h"

#include "app/CommandLine.h"
#include "app/autoplay/AutoplayBot.h"
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/dev/CrowdStressScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/UserPaths.h"
#include "engine/core/World.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/core/DevMode.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/VornGamesManager.h"
#include "game/core/SceneIndex.h"
#include "sdk/analytics/AnalyticsSink.h"
#include "sdk/mediation/SimulatedMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "sdk/review/SimulatedReviewService.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

namespace vorn::app {
namespace {

// Shared by the signal handler and both run loops. It is atomic because a signal can arrive at any
// moment, in the middle of any other work.
std::atomic<bool> gStop{false};

// Sets a flag and nothing more, because very little is allowed inside a signal handler; logging or
// freeing memory here could deadlock.
void RequestStop(int) { gStop.store(true); }

// Creates the folder or explains why it cannot be used.
bool EnsureFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // The return value is ignored on purpose: it is false for a folder that already exists, which
    // is fine here. The error code and the check below decide instead.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "vorn: cannot use the folder %s: %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

struct Storage {
    std::unique_ptr<eng::PrefStore> prefs;
};

// Configure has to come first, since DataDir and StateDir are asked for right after it. Failures
// go to stderr because the log is not open until the folders exist. A returned Storage always
// holds a non-null store.
std::optional<Storage> OpenStorage(const Options& options) {
    eng::UserPaths::Configure(options.dataDir);
    if (!EnsureFolder(eng::UserPaths::DataDir()) || !EnsureFolder(eng::UserPaths::StateDir())) return std::nullopt;
    const auto logPath = eng::UserPaths::StateDir() / "vorn.log";
    if (!eng::Log::OpenFile(logPath.string())) {
        std::fprintf(stderr, "vorn: cannot write the log file %s\n", logPath.c_str());
        return std::nullopt;
    }
    std::string error;
    Storage storage{eng::PrefStore::Open(eng::UserPaths::DataDir() / "prefs.db", &error)};
    if (!storage.prefs) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return std::nullopt;
    }
    return storage;
}

// The game's data: $VORN_CONTENT/data when set, else the source tree's content/data.
std::optional<std::filesystem::path> FindContentData() {
    const char* env = std::getenv("VORN_CONTENT");
    // An empty VORN_CONTENT counts as unset. With VORN_CONTENT=/opt/vorn the result is
    // /opt/vorn/data; the built-in default is used as it stands, with no "data" added.
    const std::filesystem::path data =
        (env != nullptr && *env != '\0') ? std::filesystem::path(env) / "data" : std::filesystem::path(VORN_DEFAULT_CONTENT_DATA);
    // With an error code, a missing or unreadable path gives false instead of an exception, so
    // both end in the message below.
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec)) {
        std::fprintf(stderr, "vorn: no game data at %s (set VORN_CONTENT to the content folder)\n", data.c_str());
        return std::nullopt;
    }
    return data;
}

// The build index --scene asks for, or an error naming every scene it accepts.
std::optional<int> StartScene(const std::string& name, std::string& error) {
    const int index = BuildList::StartableIndex(name);
    if (index >= 0) return index;
    error = fmt::format("unknown scene '{}'; --scene takes one of: {} (scenes are registered in "
                        "content/scenes/BuildList.cpp)",
                        name, fmt::join(BuildList::StartableScenes(), ", "));
    return std::nullopt;
}

// The switch has no default, so a compiler with switch warnings on can point out an enumerator
// added later. Until it gets a case, it prints as "?".
const char* TypeName(eng::PrefStore::Type type) {
    switch (type) {
        case eng::PrefStore::Type::Int: return "int";
        case eng::PrefStore::Type::Float: return "float";
        case eng::PrefStore::Type::String: return "string";
    }
    return "?";
}

// One line per key: key, type and value, separated by tabs.
void PrintPrefs(const eng::PrefStore& store) {
    for (const eng::PrefStore::Entry& e : store.All()) {
        std::printf("%s\t%s\t%s\n", e.key.c_str(), TypeName(e.type), e.value.c_str());
    }
}

// Switches that the command line sets for the run. Class-level state starts clean in every world, so this
// runs after the world is created.
void ConfigureRun(const Options& options, std::optional<int> startScene) {
    DevMode::Set(options.dev);
    // Set only when asked for, like the crowd count below; without the flag the class keeps its
    // own starting value. The other three calls pass their value on every run, even when it is
    // empty.
    if (options.iosTest) GameSettings::SetIsIOSTest(true);
    sdk::RemoteConfigService::SetOverrides(options.remote);
    GameManager::SetStartScene(startScene);
    if (options.crowd) CrowdStressScene::SetCount(*options.crowd);
}

// The publisher SDK and phone services of this run, installed for the game while they live. They need the world
// (the advert overlay, the banner, the review note live in it), so they are made after it and go before it.
class RunServices {
public:
    explicit RunServices(const Options& options)
        : analytics_(sdk::AnalyticsSink::DefaultFile(), options.analytics),
          ads_(AdsModeOf(options), &analytics_),
          review_(options.review) {
        sdk::MediationSdk::Use(&ads_);
        sdk::ReviewService::Use(&review_);
        eng::Log::Info("Analytics {}", options.analytics ? "to " + analytics_.file().string() : std::string("off"));
    }
    // The destructor body runs before the members are destroyed, so the pointers are withdrawn
    // while the objects still exist.
    ~RunServices() {
        sdk::MediationSdk::Use(nullptr);
        sdk::ReviewService::Use(nullptr);
    }
    // The installed pointers refer to this object's members. A copy would withdraw them when it
    // died, while the original was still in use.
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

private:
    // Must stay declared before the advert SDK, which is given its address: members are built in
    // this order and destroyed in reverse.
    sdk::AnalyticsSink analytics_;
    sdk::SimulatedMediationSdk ads_;
    sdk::SimulatedReviewService review_;
};

eng::SdlOptions WindowOptions(const Options& options) {
    eng::SdlOptions sdl;
    sdl.width = options.windowWidth;
    sdl.height = options.windowHeight;
    sdl.fullscreen = options.fullscreen;
    sdl.maxFps = options.maxFps;
    sdl.screenshotPath = options.screenshot;
    // Overwritten only when given, so the default in SdlOptions holds otherwise.
    if (options.screenshotAt) sdl.screenshotAt = *options.screenshotAt;
    sdl.screenshotFolder = eng::UserPaths::StateDir();
    return sdl;
}

std::unique_ptr<AutoplayBot> StartBot(const Options& options, eng::World& world) {
    if (!options.autoplay) return nullptr;
    AutoplayOptions bot;
    bot.aim = options.autoplayInnocent ? BotAim::Innocents : BotAim::Targets;
    bot.offers = options.autoplayWatchAds ? BotOffers::Watch : BotOffers::Decline;
    // Attach registers a callback that captures the bot's address. On the heap that address stays
    // the same when the pointer is returned.
    auto started = std::make_unique<AutoplayBot>(bot);
    started->Attach(world);
    eng::Log::Info("Autoplay on: the bot shoots {} and {} the offers", options.autoplayInnocent ? "an innocent" : "the targets",
                   options.autoplayWatchAds ? "watches" : "declines");
    return started;
}

// Whether the rotation has entered regular level `level`: the counter has reached it and that level's scene is
// the one loaded (the counter moves when the next level is asked for, before its scene loads).
bool RotationReached(int level) {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || GameManager::RegularLevelId() < level) return false;
    const SceneIndex current = GameManager::currentGameScene;
    return GameManager::IsRegularScene(current) && manager->nextGameScene == current &&
           eng::World::Current().activeScene().buildIndex() == static_cast<int>(current);
}

// --until-level: the run stops in the frame after that level's scene has loaded, as at a signal.
void StopAtLevel(const Options& options, eng::World& world) {
    if (!options.untilLevel) return;
    const int level = *options.untilLevel;
    world.AddSystem(
        eng::Stage::Input,
        [level] {
            if (gStop.load() || !RotationReached(level)) return;
            eng::Log::Info("Regular level {} reached ({}): stopping", level,
                           SceneIndexName(GameManager::currentGameScene));
            gStop.store(true);
        },
        eng::SystemOrder::Input::kRunGoal);
}

// Fills the build list and the prefabs, then finds the scene --scene asks for. False (with the reason
// printed) for a name the build list does not start.
bool RegisterContent(const Options& options, std::optional<int>& startScene) {
    BuildList::Register();
    AllPrefabs::Register();
    if (!options.scene) return true;
    std::string error;
    startScene = StartScene(*options.scene, error);
    if (!startScene) std::fprintf(stderr, "vorn: %s\n", error.c_str());
    return startScene.has_value();
}

void ResetPrefs(eng::PrefStore& prefs) {
    const size_t count = prefs.All().size();
    prefs.DeleteAll();
    eng::Log::Info("Reset: deleted {} stored keys", count);
}

// The run's seed (--seed, or a fresh one), logged; from here on SIGINT and SIGTERM end the run cleanly.
uint32_t StartRun(const Options& options) {
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    eng::Log::Info("Vorn starting; seed {}; data in {}", seed, eng::UserPaths::DataDir().string());
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    return seed;
}

// Null, with the reason printed and logged, when there is no window to be had.
std::unique_ptr<eng::SdlBackend> OpenWindow(const Options& options) {
    std::string error;
    std::unique_ptr<eng::SdlBackend> window = eng::SdlBackend::Open(WindowOptions(options), error);
    if (!window) {
        std::fprintf(stderr, "vorn: cannot open the game window: %s\n(use --headless to run without one)\n",
                     error.c_str());
        eng::Log::Error("Cannot open the game window: {}", error);
        eng::Log::CloseFile();
    }
    return window;
}

// One world from the first scene until a limit or a stop, in the window or headless.
void Play(const Options& options, uint32_t seed, std::optional<int> startScene, eng::SdlBackend* window) {
    eng::World world(eng::World::Options{seed});
    ConfigureRun(options, startScene);
    const RunServices services(options);
    world.LoadScene(static_cast<int>(SceneIndex::GDPR));
    // Declared after the world, so it is gone before the world is.
    std::unique_ptr<AutoplayBot> bot = StartBot(options, world);
    StopAtLevel(options, world);
    eng::FrameStats stats;
    stats.SetSection("play", [] { return vorn::VornGamesManager::LevelInPlay(); });
    const eng::RunLimits limits{options.frames, options.seconds};
    if (window) {
        window->Run(world, limits, stats, gStop);
    } else {
        eng::HeadlessBackend::Run(world, limits, stats, gStop);
    }
    if (options.stats) std::printf("%s\n", stats.ToJson().c_str());
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "vorn: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    std::optional<int> startScene;
    if (!RegisterContent(options, startScene)) return 2;
    std::optional<Storage> storage = OpenStorage(options);
    if (!storage) return 1;
    if (options.reset) ResetPrefs(*storage->prefs);
    if (options.printPrefs) {
        PrintPrefs(*storage->prefs);
        eng::Log::CloseFile();
        return 0;
    }
    const std::optional<std::filesystem::path> content = FindContentData();
    if (!content) return 1;
    eng::Resources::SetRoot(*content);
    eng::Prefs::Use(storage->prefs.get());
    const uint32_t seed = StartRun(options);

    std::unique_ptr<eng::SdlBackend> window;
    if (!options.headless) {
        window = OpenWindow(options);
        if (!window) return 1;
    }
    eng::Audio::Init(options.headless);
    Play(options, seed, startScene, window.get());
    eng::Audio::Shutdown();
    window.reset();
    eng::Prefs::Use(nullptr);
    eng::Log::Info("Vorn stopped");
    eng::Log::CloseFile();
    return 0;
}

}  // namespace vorn::app
