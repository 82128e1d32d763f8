#pragma once
// One launch of the vorn program as a user runs it, on a fresh data folder of its own: run it with flags, then
// read what it left behind (the store, the log, the analytics file). The folder is kept when a test fails.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vorn::test {

class Launch : public ::testing::Test {
protected:
    using Store = std::map<std::string, std::string>;

    static eng::test::ProcessOutcome RunVorn(const std::string& args) {
        return eng::test::RunProcess(std::string(VORN_EXECUTABLE) + " " + args + " 2>&1");
    }

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vorn-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Headless, adverts closing by themselves, seeded, for `seconds` of game time, with `flags` added.
    void Play(const std::string& flags, uint32_t seed, int seconds) {
        const auto game = RunVorn("--headless --ads auto --seed " + std::to_string(seed) + " " + flags +
                                  " --seconds " + std::to_string(seconds) + " --data-dir " + dir.string());
        EXPECT_EQ(game.status, 0) << game.out;
    }

    // What the store holds: key -> value as printed.
    Store ReadStore() const {
        const auto prefs = RunVorn("--print-prefs --data-dir " + dir.string());
        EXPECT_EQ(prefs.status, 0) << prefs.out;
        Store store;
        std::istringstream lines(prefs.out);
        for (std::string line; std::getline(lines, line);) {
            const size_t a = line.find('\t'), b = line.rfind('\t');
            if (a != std::string::npos && b > a) store[line.substr(0, a)] = line.substr(b + 1);
        }
        return store;
    }

    // An integer key's value, 0 when it is not stored.
    static int IntOf(const Store& store, const std::string& key) {
        const auto it = store.find(key);
        return it == store.end() ? 0 : std::stoi(it->second);
    }

    std::string Log() const { return Read("vorn.log"); }
    std::string Analytics() const { return Read("analytics.jsonl"); }

    static int Count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }

    std::filesystem::path dir;

private:
    std::string Read(const char* file) const {
        std::ifstream in(dir / file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

}  // namespace vorn::test
