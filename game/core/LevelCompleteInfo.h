#pragma once
// The result of a level, as carried by onLevelCompleted and its follow-up panels.

namespace vorn {

struct LevelCompleteInfo {
    bool isSuccess = false;
    // Only the hardcore challenge reports progressive results; its result screen has its own buttons.
    bool isProgressive = false;

    bool operator==(const LevelCompleteInfo&) const = default;
};

static_assert(sizeof(LevelCompleteInfo) == 2, "LevelCompleteInfo is a two-byte value record");

}  // namespace vorn
