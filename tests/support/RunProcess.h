#pragma once
// Runs a shell command to its end and keeps what it printed on stdout and its exit status (-1 when it did not
// exit normally or could not start). Used by the tests that run the vorn program as a user would.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace eng::test {

struct ProcessOutcome {
    int status = -1;
    std::string out;
};

inline ProcessOutcome RunProcess(const std::string& command) {
    ProcessOutcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return o;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

}  // namespace eng::test
