#pragma once
// Where things stand in the cookie-carving room, in metres. The player sits cross-legged at the origin facing +z
// with the tin and its cookie in front, the way every carver sits over its tin; the guards stand in a line behind
// the player, two other carvers sit to either side. The camera looks on from in front, so its way in to the
// cookie and back never passes through the player's body.
#include "engine/math/Types.h"

namespace vorn {

struct CookieGamerLayout {
    static constexpr eng::Vec3 kSeat{0.0f, 0.0f, 0.0f};
    // The tin lies where the seated hands reach.
    static constexpr eng::Vec3 kTin{0.0f, 0.0f, 0.6f};
    static constexpr float kTinRadius = 0.16f;
    static constexpr float kTinHeight = 0.04f;
    // The cookie lies on the tin, its bottom on the tin's lid.
    static constexpr eng::Vec3 kCookie{kTin.x, kTinHeight, kTin.z};
    // The needle starts on the cookie's near side, off every shape, and works inside an area that reaches past
    // the cookie's rim on every side but the player's, where it runs on over the tin.
    static constexpr float kHandStartBack = 0.105f;
    static constexpr eng::Vec2 kHandBounds{0.13f, 0.2f};
    // Metres per second at full deflection: the whole outline in about ten seconds, slow enough to follow it.
    static constexpr float kHandSpeed = 0.07f;
    // The close-up: above the cookie and a little toward the player, looking down on it.
    static constexpr eng::Vec3 kCloseUpFromCookie{0.0f, 0.42f, -0.2f};
    static constexpr eng::Vec3 kCloseUpLookFromCookie{0.0f, 0.01f, -0.01f};
    // Before and after: in front of the player and to its right, high enough to see the guards over its head.
    static constexpr eng::Vec3 kOverview{1.1f, 1.6f, 2.9f};
    static constexpr eng::Vec3 kOverviewLook{0.0f, 0.6f, -0.3f};
    // The guards, in a line behind the player, facing its back.
    static constexpr eng::Vec3 kGuardsFrom{-1.3f, 0.0f, -1.7f};
    static constexpr eng::Vec3 kGuardsTo{1.3f, 0.0f, -1.7f};
    static constexpr int kGuards = 3;
    // The carvers beside the player.
    static constexpr float kNeighbourX = 1.35f;
    static constexpr float kNeighbourZ = 0.25f;
    // The room.
    static constexpr float kRoomHalfWidth = 6;
    static constexpr float kRoomBack = -4;
    static constexpr float kRoomFront = 7;
    static constexpr float kWallHeight = 4;
};

}  // namespace vorn
