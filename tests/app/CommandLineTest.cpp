// The command line: what each flag accepts and what it refuses.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using vorn::app::ParseCommandLine;

namespace {

// The arguments mix both ways of giving a value, as the next word (`--frames 30`) and after an
// equals sign (`--seconds=2.5`), with flags that take none.
TEST(CommandLine, AcceptsEveryDocumentedForm) {
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value. The refusal test below passes the
    // next number up, so the two tests together pin the seed's upper limit.
    const auto r = ParseCommandLine({"--headless", "--frames", "30", "--seconds=2.5", "--seed", "4294967295",
                                     "--data-dir", "/tmp/x", "--stats", "--max-fps", "0", "--until-level", "5"});
    // ASSERT ends the test on a parse error and prints it, so the checks below do not run on the
    // options of a refused line.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.stats);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(r.options.maxFps, 0);
    EXPECT_EQ(r.options.untilLevel, 5);
    // An empty command line gives a cap of 60, which shows that the 0 above came from the flag and
    // not from the default.
    EXPECT_EQ(ParseCommandLine({}).options.maxFps, 60);
}

TEST(CommandLine, ReadsTheGameFlags) {
    // `--remote` may be repeated and takes either form. In `--remote=F_AIM_SENSIVITY=0.5` the
    // first equals sign ends the flag's name and the second ends the key.
    const auto r = ParseCommandLine({"--scene", "Tutorial", "--print-prefs", "--reset", "--remote", "I_LEVEL_LOOP_ID=2",
                                     "--remote=F_AIM_SENSIVITY=0.5", "--remote", "B_X=a=b", "--dev", "--ios-test"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.scene, "Tutorial");
    EXPECT_TRUE(r.options.printPrefs);
    EXPECT_TRUE(r.options.reset);
    EXPECT_TRUE(r.options.dev);
    EXPECT_TRUE(r.options.iosTest);
    using Pair = std::pair<std::string, std::string>;
    // Comparing whole vectors also checks that the overrides keep their command-line order. A pair
    // splits at its first equals sign only, so `B_X=a=b` gives the key `B_X` and the value `a=b`,
    // still as text.
    EXPECT_EQ(r.options.remote, (std::vector<Pair>{{"I_LEVEL_LOOP_ID", "2"}, {"F_AIM_SENSIVITY", "0.5"}, {"B_X", "a=b"}}));
    const auto plain = ParseCommandLine({});
    EXPECT_FALSE(plain.options.dev || plain.options.iosTest || plain.options.reset || plain.options.printPrefs);
}

TEST(CommandLine, TheBotsOfferChoiceTurnsTheBotOn) {
    // No `--autoplay` is given here, so `autoplay` can only be true because the offer choice
    // switched it on.
    const auto watch = ParseCommandLine({"--autoplay-ads", "watch"});
    ASSERT_TRUE(watch.ok()) << watch.error;
    EXPECT_TRUE(watch.options.autoplay && watch.options.autoplayWatchAds);
    // Choosing to decline must not clear the innocent option given before it.
    const auto decline = ParseCommandLine({"--autoplay-innocent", "--autoplay-ads=decline"});
    ASSERT_TRUE(decline.ok()) << decline.error;
    EXPECT_TRUE(decline.options.autoplay && decline.options.autoplayInnocent);
    EXPECT_FALSE(decline.options.autoplayWatchAds);
    EXPECT_FALSE(ParseCommandLine({"--autoplay"}).options.autoplayWatchAds) << "declining is the default";
}

TEST(CommandLine, RefusesBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        // Text that must occur somewhere in the error, so the wording around it can change freely.
        std::string mentions;
    };
    // Numbers must parse as a whole (`5x` is refused), and `nan` is refused although standard
    // parsers read it as a double. 4294967296 would wrap to 0 in 32 bits. Choices are
    // case-sensitive, so `Auto` fails. `'0'` includes the quotes, so the message has to quote the
    // value.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "5x"}, "5x"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "-2"}, "-2"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--scene"}, "--scene"},
        {{"--scene="}, "--scene"},
        {{"--remote", "I_LEVEL_LOOP_ID"}, "I_LEVEL_LOOP_ID"},
        {{"--remote", "=3"}, "=3"},
        {{"--dev=1"}, "--dev"},
        {{"--print-prefs", "--bogus"}, "--bogus"},
        {{"--ads"}, "--ads"},
        {{"--ads", "sometimes"}, "sometimes"},
        {{"--ads=Auto"}, "Auto"},
        {{"--review", "maybe"}, "maybe"},
        {{"--review="}, "--review"},
        {{"--analytics", "yes"}, "yes"},
        {{"--autoplay-ads", "always"}, "always"},
        {{"--max-fps", "-5"}, "-5"},
        {{"--until-level", "0"}, "'0'"},
        {{"--until-level", "five"}, "five"},
        {{"--max-fps", "fast"}, "fast"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one fails.
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLine, AdvertsReviewAndAnalyticsFlagsAndTheirDefaults) {
    using sdk::AdsMode;
    struct Case {
        std::vector<std::string> args;
        AdsMode ads;
        sdk::ReviewOutcome review;
        bool analytics;
    };
    // Without `--ads` the mode depends on `--headless`: Auto with it, Manual without. An explicit
    // `--ads` wins either way, as the `--headless --ads=manual` case shows.
    const std::vector<Case> cases = {
        {{"--headless"}, AdsMode::Auto, sdk::ReviewOutcome::Succeed, true},  // nobody to close an advert
        {{}, AdsMode::Manual, sdk::ReviewOutcome::Succeed, true},            // a window: the player closes it
        {{"--ads", "auto"}, AdsMode::Auto, sdk::ReviewOutcome::Succeed, true},
        {{"--headless", "--ads=manual"}, AdsMode::Manual, sdk::ReviewOutcome::Succeed, true},
        {{"--ads", "off", "--review", "request-fails"}, AdsMode::Off, sdk::ReviewOutcome::RequestFails, true},
        {{"--ads=fail", "--review=launch-fails", "--analytics", "off"}, AdsMode::Fail, sdk::ReviewOutcome::LaunchFails,
         false},
        {{"--review", "ok", "--analytics=on"}, AdsMode::Manual, sdk::ReviewOutcome::Succeed, true},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        // The mode is read through AdsModeOf because its default depends on another option, while
        // review and analytics are plain fields.
        EXPECT_EQ(vorn::app::AdsModeOf(r.options), c.ads) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options.review, c.review) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options.analytics, c.analytics) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    const std::string help = vorn::app::HelpText();
    // The list is written by hand, so a new flag is checked only once it is added here.
    // `VORN_CONTENT` is not a flag, but the help has to mention it too.
    for (const char* flag : {"--help", "--headless", "--seconds", "--frames", "--seed", "--data-dir", "--stats",
                             "--scene", "--print-prefs", "--reset", "--remote", "--dev", "--ios-test", "--ads", "--review",
                             "--analytics", "VORN_CONTENT"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
