#pragma once
// The vorn command line. Every flag is one row of the table in CommandLine.cpp,
// which is also what --help prints.
#include "sdk/mediation/SimulatedMediationSdk.h"
#include "sdk/review/SimulatedReviewService.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorn::app {

struct Options {
    bool help = false;
    bool headless = false;
    bool stats = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::optional<int> untilLevel;  // stop once the rotation has entered this regular level
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> dataDir;
    // Checked against the build list once the scenes are registered.
    std::optional<std::string> scene;
    bool printPrefs = false;
    bool reset = false;
    bool dev = false;
    bool iosTest = false;
    std::vector<std::pair<std::string, std::string>> remote;  // KEY=VALUE, in command-line order
    std::optional<int> crowd;  // contestants of the crowd scene
    int windowWidth = 540;
    int windowHeight = 960;
    int maxFps = 60;  // 0: as fast as the machine allows
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAt;
    bool autoplay = false;          // the bot plays through the pointer
    bool autoplayInnocent = false;  // ... and shoots an innocent contestant, so the level is lost
    bool autoplayWatchAds = false;  // ... and takes the advert offers after a level instead of declining them
    std::optional<sdk::AdsMode> ads;  // unset: see AdsModeOf
    sdk::ReviewOutcome review = sdk::ReviewOutcome::Succeed;
    bool analytics = true;  // write analytics.jsonl
};

// The advert mode of a run: as given, else auto without a window (nobody to close an advert) and manual in one.
sdk::AdsMode AdsModeOf(const Options& options);

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is valid
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace vorn::app
