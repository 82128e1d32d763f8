#pragma once
// The sugar-cookie templates.
//
// "CookieTin": the round tin a contestant carves over, on the ground, with its sugar cookie on top and the
// shape pressed into the cookie (a circle, a triangle, a star or a diamond, drawn at random). It only shows:
// no collider, so it never stops a shot, and no part in the navigation mesh. Its origin is on the ground at
// the tin's centre. "CookieTin_Circle" and the others draw one shape.
// "CookieLaser": the red line a guard's laser tracker draws to a target's head.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

enum class CookieShape { Circle, Triangle, Star, Diamond };

class CookiePrefab {
public:
    static constexpr std::string_view kTinName = "CookieTin";
    static constexpr std::string_view kLaserName = "CookieLaser";
    static constexpr float kTinRadius = 0.17f;
    static constexpr float kTinHeight = 0.05f;
    // Thin enough to leave the head it ends on clear through the scope, thick enough to see from the post.
    static constexpr float kLaserWidth = 0.03f;

    static void Register();
    static eng::GameObject* BuildTin(eng::Transform* parent, CookieShape shape);
    static eng::GameObject* BuildLaser(eng::Transform* parent);
};

}  // namespace vorn
