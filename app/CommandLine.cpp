/*
 * Turns the program's arguments into an Options value or one error message, and builds the help
 * text from the same table. ParseCommandLine goes through the arguments from left to right, looks
 * each name up in the table, finds its value and hands it to the row's function, which checks it
 * and stores it in Options. An empty string means success throughout, and the first message ends
 * the parse. Rules that involve two flags wait until the last argument has been read, so the order
 * of the flags does not matter to them.
 */
#include "app/CommandLine.h"

#include "engine/platform/SdlBackend.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace vorn::app {
namespace {

// Reads the value of a flag into `o`; returns an error message or "".
using Apply = std::function<std::string(Options& o, const std::string& value)>;

// One row of the table. A null `value` decides more than the help text: the parser then refuses
// "--name=x" and leaves the next argument alone.
struct Flag {
    const char* name;
    const char* value;  // placeholder shown in --help; nullptr for a switch
    const char* help;
    Apply apply;
};

// The whole text must be the number: from_chars skips no leading space and takes no plus sign, and
// `ptr` must reach the end. So "12" passes, while "12x", " 12", "+12" and "" give nothing. A
// number too large for T fails through `ec`.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Reads a whole number from `lo` to `hi` into `out` (an int or an optional one); else the message that refuses
// `value`.
template <class Out>
std::string ReadWholeNumber(const char* flag, const std::string& value, int lo, int hi, Out& out) {
    const auto n = ParseNumber<int>(value);
    if (!n || *n < lo || *n > hi) {
        return fmt::format("{} needs a whole number from {} to {}, not '{}'", flag, lo, hi, value);
    }
    // Written only after the checks, so a refused value leaves the option as it was. Both bounds
    // are allowed.
    out = *n;
    return std::string();
}

// Built on the first call and not changed afterwards, so the pointers FindFlag hands out stay
// valid. The lambdas wrap even fixed messages in std::string because the returns of one lambda
// must all have the same type.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) { o.help = true; return std::string(); }},
        {"--headless", nullptr, "run without a window: fixed 1/60 s frames, as fast as possible",
         [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
        {"--seconds", "S", "stop after S seconds of game time",
         [](Options& o, const std::string& v) {
             auto s = ParseNumber<double>(v);
             // from_chars also reads "inf" and "nan", and a NaN would pass the `< 0` test, hence
             // isfinite.
             if (!s || !std::isfinite(*s) || *s < 0) return fmt::format("--seconds needs a number >= 0, not '{}'", v);
             o.seconds = *s;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             auto n = ParseNumber<int64_t>(v);
             if (!n || *n < 0) return fmt::format("--frames needs a whole number >= 0, not '{}'", v);
             o.frames = *n;
             return std::string();
         }},
        {"--until-level", "N",
         "stop once the rotation has entered regular level N (RegularLevelId N, its scene loaded), 1 to 10000",
         [](Options& o, const std::string& v) {
             return ReadWholeNumber("--until-level", v, 1, 10000, o.untilLevel);
         }},
        {"--seed", "N", "seed the random generator so a run can be repeated (default: random, logged)",
         [](Options& o, const std::string& v) {
             // The unsigned type sets the range: a minus sign is not accepted, and 4294967296
             // overflows and is refused.
             auto n = ParseNumber<uint32_t>(v);
             if (!n) return fmt::format("--seed needs a whole number from 0 to {}, not '{}'",
                                        std::numeric_limits<uint32_t>::max(), v);
             o.seed = *n;
             return std::string();
         }},
        {"--data-dir", "DIR", "keep the save, the log and the analytics file in DIR",
         [](Options& o, const std::string& v) {
             // An empty value can still get here, as in "--data-dir=", because the parser only
             // checks that a value was given.
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = std::filesystem::path(v);
             return std::string();
         }},
        {"--stats", nullptr, "print one JSON line of frame timings at exit (play_*: the frames a level is played)",
         [](Options& o, const std::string&) { o.stats = true; return std::string(); }},
        {"--scene", "NAME",
         "start at the level scene NAME (a SceneIndex name) or a development scene: sandbox, crowd, range",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--scene needs a scene name");
             o.scene = v;
             return std::string();
         }},
        {"--print-prefs", nullptr, "print every stored key with its type and value, then exit",
         [](Options& o, const std::string&) { o.printPrefs = true; return std::string(); }},
        {"--reset", nullptr, "delete every stored key before starting (a fresh install)",
         [](Options& o, const std::string&) { o.reset = true; return std::string(); }},
        {"--remote", "KEY=VALUE", "set a remote variable for this run, e.g. I_LEVEL_LOOP_ID=2 (repeatable)",
         [](Options& o, const std::string& v) {
             // Splits at the first '=', so the value may contain more of them or be empty: "A=b=c"
             // gives "A" and "b=c", "A=" gives "A" and "". Only the key must not be empty.
             const size_t eq = v.find('=');
             if (eq == 0 || eq == std::string::npos) return fmt::format("--remote needs KEY=VALUE, not '{}'", v);
             o.remote.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return std::string();
         }},
        {"--dev", nullptr, "development mode: the editor-only overrides apply",
         [](Options& o, const std::string&) { o.dev = true; return std::string(); }},
        {"--ios-test", nullptr, "show the iOS variants (models, maps, offers, catalogues) on this build",
         [](Options& o, const std::string&) { o.iosTest = true; return std::string(); }},
        {"--crowd", "N", "contestants in the crowd stress scene (--scene crowd), 1 to 2000 (default 456)",
         [](Options& o, const std::string& v) { return ReadWholeNumber("--crowd", v, 1, 2000, o.crowd); }},
        {"--max-fps", "N", "frames per second the window paces to when vsync does not, 0 for no limit (default 60)",
         [](Options& o, const std::string& v) { return ReadWholeNumber("--max-fps", v, 0, 1000, o.maxFps); }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](Options& o, const std::string& v) {
             if (!eng::SdlBackend::ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                 return fmt::format("--window needs WIDTHxHEIGHT, e.g. 540x960, not '{}'", v);
             }
             return std::string();
         }},
        {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
         [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }},
        {"--autoplay", nullptr, "the bot plays: it taps through the menus and shoots the targets with the pointer",
         [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }},
        {"--autoplay-innocent", nullptr, "the bot plays but shoots an innocent contestant, so the level is lost",
         [](Options& o, const std::string&) {
             // Switches the bot on as well, since StartBot ignores the other bot options without
             // it.
             o.autoplay = true;
             o.autoplayInnocent = true;
             return std::string();
         }},
        {"--autoplay-ads", "CHOICE",
         "what the bot answers to offers after a level: watch (the advert buttons) or decline (no thanks, next, "
         "retry); default decline",
         [](Options& o, const std::string& v) {
             if (v != "watch" && v != "decline") {
                 return fmt::format("--autoplay-ads needs watch or decline, not '{}'", v);
             }
             o.autoplay = true;
             // Assigned both ways, so a later "decline" undoes an earlier "watch".
             o.autoplayWatchAds = v == "watch";
             return std::string();
         }},
        {"--ads", "MODE",
         "adverts: auto (short, close by themselves), manual (close them yourself), off (none available), "
         "fail (every show fails); default auto with --headless, else manual",
         [](Options& o, const std::string& v) {
             o.ads = sdk::ParseAdsMode(v);
             if (!o.ads) return fmt::format("--ads needs auto, manual, off or fail, not '{}'", v);
             return std::string();
         }},
        {"--review", "OUTCOME", "what the in-app review does: ok, request-fails or launch-fails (default ok)",
         [](Options& o, const std::string& v) {
             const auto outcome = sdk::ParseReviewOutcome(v);
             if (!outcome) return fmt::format("--review needs ok, request-fails or launch-fails, not '{}'", v);
             o.review = *outcome;
             return std::string();
         }},
        {"--analytics", "on|off", "write the analytics events to analytics.jsonl in the state folder (default on)",
         [](Options& o, const std::string& v) {
             if (v != "on" && v != "off") return fmt::format("--analytics needs on or off, not '{}'", v);
             o.analytics = v == "on";
             return std::string();
         }},
        {"--screenshot", "FILE", "write a PNG of the window to FILE, then exit (see --screenshot-at)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--screenshot needs a file name");
             // A clash with --headless is left to CheckCombination, since that flag may still
             // follow.
             o.screenshot = std::filesystem::path(v);
             return std::string();
         }},
        {"--screenshot-at", "S", "take the --screenshot after S seconds of game time (default 1)",
         [](Options& o, const std::string& v) {
             auto s = ParseNumber<double>(v);
             if (!s || !std::isfinite(*s) || *s < 0) {
                 return fmt::format("--screenshot-at needs a number >= 0, not '{}'", v);
             }
             o.screenshotAt = *s;
             return std::string();
         }},
    };
    return flags;
}

// Matches the exact, case-sensitive name, so a shortened "--head" finds nothing. Null means an
// unknown option.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : Flags()) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// Flags that make no sense together.
std::string CheckCombination(const Options& o) {
    // Tests whether the option was given, not its value: "--screenshot-at 1" alone is refused
    // although 1 is the default.
    if (o.screenshotAt && !o.screenshot) return "--screenshot-at needs --screenshot FILE";
    if (o.screenshot && o.headless) return "--screenshot needs the window; drop --headless";
    return {};
}

}  // namespace

// Worked out from the finished options rather than while parsing, so --headless counts wherever it
// stands. An explicit --ads wins over it.
sdk::AdsMode AdsModeOf(const Options& options) {
    return options.ads.value_or(options.headless ? sdk::AdsMode::Auto : sdk::AdsMode::Manual);
}

// `args` must not include the program name, as the first element is already read as an option.
// "--seed=7" and "--seed 7" mean the same, and a seed given twice keeps the last value. --help
// does not end the parse, so a bad argument after it still gives an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // rfind at position 0 is a prefix test. The cut is at the first '=':
        // "--remote=I_LEVEL_LOOP_ID=2" becomes "--remote" and "I_LEVEL_LOOP_ID=2", which the row
        // then splits again.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = FindFlag(name);
        if (flag == nullptr) {
            // Quotes the argument as typed, because `name` has lost its inline value by now.
            result.error = fmt::format("unknown option '{}' (see --help)", args[i]);
            return result;
        }
        std::string value;
        if (flag->value != nullptr) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing `i` keeps the loop from reading the value as an option. The next
                // argument is taken whatever it looks like, so the "-1" of "--seconds -1" reaches
                // the row's own check and is refused there.
                value = args[++i];
            } else {
                result.error = fmt::format("{} needs a value {}", flag->name, flag->value);
                return result;
            }
        } else if (inlineValue) {
            // An empty inline value counts too: "--dev=" is refused like "--dev=1".
            result.error = fmt::format("{} takes no value", flag->name);
            return result;
        }
        // For a switch `value` is still empty here, and its row ignores it.
        result.error = flag->apply(result.options, value);
        if (!result.ok()) return result;
    }
    result.error = CheckCombination(result.options);
    return result;
}

std::string HelpText() {
    std::string text =
        "Usage: vorn [options]\n"
        "Vorn: a masked guard with a sniper scope in a deadly contest of children's games.\n\n"
        "Options:\n";
    for (const Flag& f : Flags()) {
        const std::string left = f.value ? fmt::format("{} {}", f.name, f.value) : std::string(f.name);
        // Pads the left column to 20 characters but does not cut it: "--seed N" gets 12 spaces,
        // and a longer entry pushes its help text to the right.
        text += fmt::format("  {:<20} {}\n", left, f.help);
    }
    // The exit codes listed here are the ones Run returns, so the two must change together.
    text +=
        "\nEnvironment: VORN_CONTENT=DIR reads the game's data from DIR/data instead of the source tree's\n"
        "content/data.\n"
        "\nExit status: 0 on success, 1 when the game cannot start (unusable data or content folder, failed\n"
        "start), 2 on a bad command line (an unknown --scene name included).\n";
    return text;
}

}  // namespace vorn::app
