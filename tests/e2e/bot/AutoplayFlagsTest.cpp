// The bot's two flags on the command line.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::app {
namespace {

// Runs each argument list through the parser and compares both options with the table. The empty
// list pins the defaults, and the second row from the end shows that the innocent flag alone turns
// autoplay on too.
TEST(AutoplayFlags, EachSwitchSetsWhatTheBotDoes) {
    struct Case {
        std::vector<std::string> args;
        bool autoplay, innocent;
    };
    const std::vector<Case> cases = {
        {{}, false, false},
        {{"--autoplay"}, true, false},
        {{"--autoplay-innocent"}, true, true},
        {{"--autoplay", "--autoplay-innocent", "--headless"}, true, true},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.autoplay, c.autoplay) << c.args.size();
        EXPECT_EQ(r.options.autoplayInnocent, c.innocent) << c.args.size();
    }
    EXPECT_FALSE(ParseCommandLine({"--autoplay=yes"}).ok()) << "a switch takes no value";
    const std::string help = HelpText();
    // The trailing space matters: without it the longer --autoplay-innocent would satisfy this
    // search as well.
    EXPECT_NE(help.find("--autoplay "), std::string::npos);
    EXPECT_NE(help.find("--autoplay-innocent"), std::string::npos);
}

}  // namespace
}  // namespace vorn::app
