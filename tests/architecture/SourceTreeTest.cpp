// The include rules on the real source tree: every header and source of the five layers is read, and every
// include that breaks a rule is listed, all at once.
#include "tests/architecture/IncludeRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorn::arch {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SourceTree, EveryIncludeRunsDownTheLayersAndFoldersAndKeepsLibrariesInTheirWrappers) {
    const fs::path root = VORN_SOURCE_DIR;
    std::map<std::string, int> filesPerLayer;
    std::vector<IncludeViolation> found;
    for (const char* layer : {"engine", "sdk", "game", "content", "app"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
            ++filesPerLayer[layer];
            const std::vector<IncludeViolation> here =
                CheckIncludes(fs::relative(path, root).generic_string(), Read(path));
            found.insert(found.end(), here.begin(), here.end());
        }
    }
    // A scan that read nothing would pass anything.
    for (const char* layer : {"engine", "sdk", "game", "content", "app"}) {
        EXPECT_GT(filesPerLayer[layer], 0) << "no sources found under " << (root / layer).string();
    }
    std::string report;
    for (const IncludeViolation& v : found) report += v.Describe() + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " include(s) break the tree's rules:\n" << report;
}

}  // namespace
}  // namespace vorn::arch
