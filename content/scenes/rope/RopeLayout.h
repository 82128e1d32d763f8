#pragma once
// Where everything of the tug-of-war scene stands, in metres. The rope runs along x over a gap centred on the
// origin, its deck at y = 0; the post stands off a corner of the field, high, so that both teams and the gap
// between them are in its view from the start (the aim cannot turn before there is a target). In the rope's own
// space (before the level turns it half round for the other side) the losing team stands at +x, facing -x, and
// the winning team at -x.
#include "engine/math/Types.h"

namespace vorn {

struct RopeLayout {
    static constexpr float kDeckY = 0;
    // The gap between the platforms' edges: wide enough that a hanging team swings clear of both.
    static constexpr float kGapHalfWidth = 4;
    // Each platform runs this far out from its edge: room for the winners once they have dragged the rope home.
    static constexpr float kPlatformLength = 41;
    static constexpr float kPlatformHalfDepth = 5;
    // Thin slabs: a team dragged over an edge swings down through the slab's edge before it hangs clear.
    static constexpr float kSlabThickness = 0.8f;
    // A drop that reads as one from the post and takes some five seconds.
    static constexpr float kDrop = 120;

    // Six a side: a team that reads as a team through the scope, few enough to hang from one stretch of rope.
    static constexpr int kTeamSize = 6;
    static constexpr float kSpacing = 1.2f;
    // How far each team's front stands from its edge when play starts: the rope drifts at 2 m/s at most, so this
    // sets the drift's length; further out, the teams would leave the post's view.
    static constexpr float kDragDistance = 16;
    // The front members' feet, in the rope's space.
    static constexpr float kFrontX = kGapHalfWidth + kDragDistance;
    // Rope left over behind the last member of a team.
    static constexpr float kTail = 1.5f;
    static constexpr float kRopeEnd = kFrontX + kSpacing * (kTeamSize - 1) + kTail;
    static constexpr float kLinkLength = 0.5f;
    static constexpr int kLinks = static_cast<int>(2 * kRopeEnd / kLinkLength + 0.5f);
    // The losing team's part begins where the rope lies over the middle of the gap once that team is over the
    // edge, so it hangs straight down between the platforms.
    static constexpr float kLooserPartFrom = kDragDistance;
    static constexpr int kWinnerLinks = static_cast<int>((kLooserPartFrom + kRopeEnd) / kLinkLength + 0.5f);

    // The grip of the pull pose, from a member's feet: the rope runs along its right side at belt height, the
    // hands a little ahead of it.
    static constexpr float kRopeY = 1.07f;
    static constexpr float kGripSide = 0.165f;
    static constexpr float kGripAhead = 0.07f;

    // The post: a tower out of the gap's floor, 62 m out at 56 degrees round from the front, its top 22 m over the
    // deck: from there the portrait view holds both teams (the farthest member some 88 m off) and looks down past
    // the platforms into the gap.
    static constexpr eng::Vec3 PostBase() { return {51.4f, kDeckY - kDrop, -34.7f}; }
    static constexpr float kPostHeight = kDrop + 22;
    static constexpr eng::Vec3 PostLookAt() { return {6, kDeckY - 5, 1.5f}; }
    // Guards on both platforms by the edges, either side of the rope, facing the gap.
    static constexpr int kGuards = 4;
    static constexpr float kGuardInset = 1.5f;  // from the edge
    static constexpr float kGuardZ = 5;         // the lines run across the platform from -kGuardZ to +kGuardZ
};

}  // namespace vorn
