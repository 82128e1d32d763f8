// Snapshots taken into one shared buffer: a pass nested inside another gets its own copy, neither sees the
// other's, both are gone when they end, and the buffer keeps its room for the next frame.
#include "engine/core/SnapshotBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Read(const eng::SnapshotBuffer<int>::Scope& scope) {
    std::vector<int> out;
    for (size_t i = 0; i < scope.size(); ++i) out.push_back(scope[i]);
    return out;
}

TEST(SnapshotBuffer, NestedPassesStackTheirCopiesAndDropThemWhenTheyEnd) {
    eng::SnapshotBuffer<int> buffer;
    size_t roomAfterFirstFrame = 0;
    for (int frame = 0; frame < 3; ++frame) {
        {
            auto outer = buffer.Take();
            for (int v : {1, 2, 3}) outer.push_back(v);
            for (size_t i = 0; i < outer.size(); ++i) {
                // Each step of the outer pass runs a pass of its own, as a handler raising an event would.
                auto inner = buffer.Take();
                EXPECT_TRUE(inner.empty());
                for (int k = 0; k <= outer[i]; ++k) inner.push_back(10 * outer[i] + k);
                EXPECT_EQ(inner.size(), static_cast<size_t>(outer[i] + 1));
                EXPECT_EQ(inner[0], 10 * outer[i]);
            }
            EXPECT_EQ(Read(outer), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(buffer.held(), 3u);
        }
        EXPECT_EQ(buffer.held(), 0u);
        if (frame == 0) roomAfterFirstFrame = buffer.capacity();
        EXPECT_EQ(buffer.capacity(), roomAfterFirstFrame) << "later frames reuse the room of the first";
    }
    EXPECT_GE(roomAfterFirstFrame, 7u);  // the outer three and the deepest inner four at once
}

}  // namespace
