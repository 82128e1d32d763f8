// The vorn program as a user runs it: exit statuses, the stats line, storage.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome RunVorn(const std::string& args) {
    const std::string cmd = std::string(VORN_EXECUTABLE) + " " + args + " 2>/dev/null";
    Outcome o;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return o;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

class VornProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorn-process-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string DataDir() const { return "--data-dir " + (dir / "data").string(); }
    fs::path dir;
};

TEST_F(VornProcess, HeadlessRunPrintsOneStatsLine) {
    const Outcome o = RunVorn("--headless --frames 30 --seed 3 --stats " + DataDir());
    ASSERT_EQ(o.status, 0) << o.out;
    const auto json = nlohmann::json::parse(o.out);
    EXPECT_EQ(json.at("frames").get<int>(), 30);
    EXPECT_NEAR(json.at("seconds").get<double>(), 0.5, 1e-3);
    for (const char* key : {"sim_ms_p50", "sim_ms_p99", "render_ms_p50", "render_ms_p99", "fps"}) {
        EXPECT_GE(json.at(key).get<double>(), 0.0) << key;
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "vorn.log"));
}

TEST_F(VornProcess, SecondsLimitCountsGameTime) {
    const Outcome o = RunVorn("--headless --seconds 2 --stats " + DataDir());
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(nlohmann::json::parse(o.out).at("frames").get<int>(), 120);
}

TEST_F(VornProcess, BadFlagsExitWithStatusTwo) {
    EXPECT_EQ(RunVorn("--no-such-flag").status, 2);
    EXPECT_EQ(RunVorn("--frames lots").status, 2);
    const Outcome help = RunVorn("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

TEST_F(VornProcess, AnUnusableDataFolderExitsWithStatusOne) {
    std::ofstream(dir / "file") << "not a folder";
    EXPECT_EQ(RunVorn("--headless --frames 1 --data-dir " + (dir / "file" / "sub").string()).status, 1);
}

TEST_F(VornProcess, ACorruptSaveIsMovedAsideAndTheGameStarts) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.db", std::ios::binary) << std::string(4096, '\x5a');
    ASSERT_EQ(RunVorn("--headless --frames 5 " + DataDir()).status, 0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside);
}

}  // namespace
