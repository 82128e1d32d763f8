// Kills a writer process at random moments and checks that the store it leaves behind opens cleanly and
// holds every write the writer reported as committed.
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 60;
// Every few runs the kill lands while the writer is still starting, before it has written anything.
constexpr int kEarlyKillEvery = 5;
constexpr int kFirstLineTimeoutMs = 10'000;

struct Writer {
    pid_t pid = -1;
    int out = -1;  // read end of the writer's stdout
};

Writer Spawn(const fs::path& store) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string exe = PREFS_KILL_WRITER;
    std::string arg = store.string();
    char* argv[] = {exe.data(), arg.data(), nullptr};
    Writer w;
    if (posix_spawn(&w.pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) w.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    w.out = fds[0];
    return w;
}

// Everything the writer printed; reading ends when it dies and the pipe closes.
std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// The last complete line; a line cut by the kill was never reported.
int LastReported(const std::string& output) {
    size_t end = output.rfind('\n');
    if (end == std::string::npos) return -1;
    size_t begin = output.rfind('\n', end - 1);
    begin = begin == std::string::npos || end == 0 ? 0 : begin + 1;
    return std::stoi(output.substr(begin, end - begin));
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

TEST(PrefStoreKillTest, KilledWriterNeverLosesAReportedWrite) {
    Log::SetConsoleLevel(Log::Level::Error);
    test::TempDir dir;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> lateDelayUs(0, 4000);
    std::uniform_int_distribution<int> earlyDelayUs(0, 8000);
    int totalReported = 0;

    for (int run = 0; run < kRuns; ++run) {
        const fs::path file = dir.path() / ("run" + std::to_string(run) + ".db");
        const bool early = run % kEarlyKillEvery == 0;
        const int delayUs = early ? earlyDelayUs(random) : lateDelayUs(random);
        SCOPED_TRACE(fmt::format("run {} ({} kill after {} us)", run, early ? "early" : "late", delayUs));

        Writer w = Spawn(file);
        ASSERT_GT(w.pid, 0) << "cannot start " << PREFS_KILL_WRITER;
        if (!early) {
            pollfd p{w.out, POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, kFirstLineTimeoutMs), 1) << "the writer reported nothing";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        std::string output = Drain(w.out);
        close(w.out);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
        const int last = LastReported(output);
        totalReported += last + 1;

        if (fs::exists(file)) {
            ASSERT_EQ(IntegrityCheck(file), "ok");
        }
        Log::BeginCapture();
        std::string error;
        std::unique_ptr<PrefStore> store = PrefStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_FALSE(Log::CapturedContains("", Log::Level::Warning)) << "the store was not opened cleanly";
        Log::EndCapture();
        int firstMissing = -1;
        for (int i = 0; i <= last && firstMissing < 0; ++i)
            if (store->GetInt("k" + std::to_string(i), -1) != i) firstMissing = i;
        EXPECT_EQ(firstMissing, -1) << "k" << firstMissing << " lost; the writer reported up to " << last;
    }
    // The kills must mostly land among the writes, not only at the first one, or little was checked.
    EXPECT_GT(totalReported, kRuns);
}

}  // namespace
}  // namespace eng
