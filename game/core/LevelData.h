#pragma once
// The record of one level as analytics reports it. Current is the level being played (set when a level
// starts). Sequence reads "Sequence_" + LevelID (default 1); Completed() stores Sequence + 1 there.
#include "game/core/SceneIndex.h"

#include <optional>
#include <string>

namespace vorn {

class LevelData {
public:
    static constexpr const char* kSequencePrefix = "Sequence_";

    explicit LevelData(SceneIndex levelIndex) : LevelIndex(levelIndex) {}

    // The level being played; empty until a level starts, and in every new world.
    static std::optional<LevelData>& Current();

    SceneIndex LevelIndex;
    float Duration = 0;  // seconds played

    std::string LevelID() const { return SceneIndexName(LevelIndex); }
    int Sequence() const;
    void Completed() const;
};

}  // namespace vorn
