#pragma once
// Where everything of the glass-bridge scene stands, in metres. The bridge runs along +Z with its deck at
// y = 0: the queue waits on the near platform (z < 0) and jumps off from the origin, the rows follow, then the
// far platform with the landing and, behind it, the soldier's post looking back along the bridge.
#include "content/prefabs/GlassPrefab.h"
#include "engine/math/Types.h"

namespace vorn {

struct BridgeLayout {
    static constexpr int kRows = 8;
    // One more contestant than rows: every tempered landing of the head of the line releases the next, so even
    // a line that loses nobody releases them all (the level is won only when the last one lands).
    static constexpr int kContestants = kRows + 1;
    // A jump's length, from the jump-off spot to the first row and from row to row.
    static constexpr float kRowSpacing = 2.2f;
    static constexpr float RowZ(int row) { return kRowSpacing * static_cast<float>(row + 1); }
    static constexpr float kDeckY = 0;
    // The near platform ends half a metre past the jump-off spot; the far one starts 1.4 m past the last row.
    static constexpr float kNearEdgeZ = 0.5f;
    static constexpr float kFarEdgeZ = kRowSpacing * kRows + GlassPrefab::kPanelSize / 2 + 1.4f;
    static constexpr float kNearLength = 16;
    static constexpr float kFarLength = 16;
    static constexpr float kPlatformHalfWidth = 3.5f;
    // Deep enough that a fall is a fall; the floor catches the bodies so they come to rest.
    static constexpr float kDrop = 40;
    // The platforms are slabs over the drop, so that between the panels the eye looks down into it.
    static constexpr float kSlabThickness = 2.5f;
    // The queue, one behind the other from the jump-off spot back, a little off the line.
    static constexpr float kQueueSpacing = 1.2f;
    static constexpr float kQueueJitter = 0.15f;
    // The landing: the contestants that made it spread over 2 x 2 m from here.
    static constexpr eng::Vec3 EndPos() { return {0, kDeckY, kFarEdgeZ + 2}; }
    // The post: 8 m up behind the landing, over the heads of the dancers, every row within 13 to 29 m.
    static constexpr float kPostHeight = 8;
    static constexpr float kPostZ = kFarEdgeZ + 11;
    static constexpr eng::Vec3 PostLookAt() { return {0, kDeckY, kRowSpacing * (kRows / 2 + 1)}; }
    // Guards on both platforms, either side of the bridge's ends, facing along it.
    static constexpr int kGuards = 4;
    static constexpr float kGuardX = 2.8f;
    static constexpr float kGuardInset = 0.8f;  // from the platform's edge
};

}  // namespace vorn
