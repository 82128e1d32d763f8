/*
 * Keeps the reset callbacks in one list and runs them in the order they were added.
 */
#include "engine/core/Static.h"

#include <vector>

namespace eng {
namespace {

std::vector<std::function<void()>>& resets() {
    // Created on first use, so statics in other files can register during their own start-up.
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

void StaticResets::Add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void StaticResets::RunAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace eng
