#include "app/App.h"

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/UserPaths.h"
#include "engine/core/World.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <random>
#include <system_error>

namespace vorn::app {
namespace {

std::atomic<bool> gStop{false};

void RequestStop(int) { gStop.store(true); }

// Creates the folder or explains why it cannot be used.
bool EnsureFolder(const std::filesystem::path& dir) {
    std::error_code ec;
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
    std::optional<Storage> storage = OpenStorage(options);
    if (!storage) return 1;
    eng::Prefs::Use(storage->prefs.get());

    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    eng::Log::Info("Vorn starting; seed {}; data in {}", seed, eng::UserPaths::DataDir().string());
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    {
        eng::World world(eng::World::Options{seed});
        if (!options.headless) eng::Log::Info("No window backend yet: running the headless frame loop");
        eng::FrameStats stats;
        eng::HeadlessBackend::Run(world, {options.frames, options.seconds}, stats, gStop);
        if (options.stats) std::printf("%s\n", stats.ToJson().c_str());
    }
    eng::Prefs::Use(nullptr);
    eng::Log::Info("Vorn stopped");
    eng::Log::CloseFile();
    return 0;
}

}  // namespace vorn::app
