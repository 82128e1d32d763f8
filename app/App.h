#pragma once
#include <string>
#include <vector>

namespace vorn::app {

// Runs the game for a command line; returns the process exit status.
int Run(const std::vector<std::string>& args);

}  // namespace vorn::app
