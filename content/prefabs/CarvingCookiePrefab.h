#pragma once
// The sugar cookie the player carves with a needle, one template per shape ("CarvingCookie_Circle", "_Triangle",
// "_Star", "_Umbrella"): a caramel disc lying with its bottom on the template's origin, the shape pressed into
// its middle. The shape is the cookie's centre (Cookie's CookieCenter): a few fragments, held until the centre
// cracks, and invisible sensors over it that time the needle. The ring round the shape is cut into the outline's
// pieces (CookiePiece), each a body of its own that falls away when it breaks off, carrying its row of sensors
// along the shape's edge, each drawn as a small dot that goes once the needle has touched it.
#include "content/prefabs/CookieOutline.h"

#include <string>
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class CarvingCookiePrefab {
public:
    static constexpr std::string_view kNamePrefix = "CarvingCookie_";
    static constexpr float kThickness = 0.01f;
    // The edge's sensors: about this far apart, and at least this many to a piece (more than the four a piece
    // holds out for), at most this many.
    static constexpr float kSensorSpacing = 0.012f;
    static constexpr int kMinSensorsPerPiece = 6;
    static constexpr int kMaxSensorsPerPiece = 10;
    static constexpr float kSensorRadius = 0.005f;
    // No point lies within a needle's reach of another (a sharp corner would bunch them): one touch, one point.
    static constexpr float kMinSensorGap = 0.0095f;
    // A piece weighs a few grams; broken off it leaves outward and up at these speeds.
    static constexpr float kPieceMass = 0.02f;
    static constexpr float kPieceOutSpeed = 0.6f;
    static constexpr float kPieceUpSpeed = 0.8f;
    // The cracked centre is lifted clear of the tin and hops up.
    static constexpr float kCentreLift = 0.003f;
    static constexpr float kCentreUpSpeed = 1.0f;

    static std::string NameOf(CarvingShape shape);
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent, CarvingShape shape);
    // The number of edge sensors a stretch of outline this long gets.
    static int SensorsFor(float length);
};

}  // namespace vorn
