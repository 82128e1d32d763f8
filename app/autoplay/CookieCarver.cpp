/*
 * Turns the state of the cookie level into one joystick wish per call of Decide. The needle and
 * cookie are reached through the level's manager, Plan and Next settle which dot to go for,
 * SteerToward gives a direction on the world's x, z plane, and StickFor turns that into the
 * stick's axes. The plan, the place in it and the time spent on the current dot last from call to
 * call, while needle and keep-outs are read afresh. A change of cookie, or Reset, brings a new
 * plan.
 */
#include "app/autoplay/CookieCarver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookieCenter.h"
#include "game/levels/cookiegamer/CookieGameHand.h"
#include "game/levels/cookiegamer/CookiePiece.h"
#include "game/levels/cookiegamer/DetectCookieCollision.h"
#include "game/levels/cookiegamer/DetectMiddleCookieCollision.h"
#include "game/levels/cookiegamer/GameManager_Sugar_AsGamer.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace vorn::app {
namespace {

// Metres ahead of the needle that a keep-out starts to bend its way.
constexpr float kLookAhead = 0.012f;

eng::Vec2 Flat(const eng::Vec3& p) { return {p.x, p.z}; }

float Radius(const eng::Component& c) {
    const auto* sphere = c.GetComponent<eng::SphereCollider>();
    return sphere != nullptr ? sphere->radius() : 0.0f;
}

float NeedleRadius(const CookieGameHand& hand) {
    const auto* tip = hand.GetComponentInChildren<eng::SphereCollider>(true);
    return tip != nullptr ? tip->radius() : 0.0f;
}

std::vector<CookieCarver::Keepout> KeepoutsOf(const Cookie& cookie, float needle) {
    std::vector<CookieCarver::Keepout> out;
    const CookieCenter* centre = cookie.cookieCenter.get();
    if (centre == nullptr) return out;
    for (const auto& ref : centre->detectMiddleCookieCollisions) {
        if (const DetectMiddleCookieCollision* s = ref.get()) {
            out.push_back({Flat(s->transform().position()), Radius(*s) + needle + CookieCarver::kCentreClearance});
        }
    }
    return out;
}

// The middle's biggest sensor: where a needle left to rest does the most harm.
const DetectMiddleCookieCollision* Middle(const Cookie& cookie) {
    const CookieCenter* centre = cookie.cookieCenter.get();
    const DetectMiddleCookieCollision* best = nullptr;
    if (centre == nullptr) return best;
    for (const auto& ref : centre->detectMiddleCookieCollisions) {
        const DetectMiddleCookieCollision* s = ref.get();
        if (s != nullptr && (best == nullptr || Radius(*s) > Radius(*best))) best = s;
    }
    return best;
}

// A finished piece takes its remaining dots with it, touched or not; a dot without a piece is
// judged by its own state alone. Null comes first because the plan's references may have died
// since it was made.
bool Gone(const DetectCookieCollision* dot) {
    if (dot == nullptr || !dot->gameObject().activeInHierarchy() || dot->touchedAlready) return true;
    const CookiePiece* piece = dot->parentCookiePiece.get();
    return piece != nullptr && piece->IsFinished();
}

// The stick that moves the needle along `way` (on the cookie's plane), in the working area's own axes.
eng::Vec2 StickFor(const Player_Gamer_Sugar& player, eng::Vec2 way) {
    const eng::Transform* reference = player.handReferencePosition.get();
    const eng::Vec3 world(way.x, 0, way.y);
    const eng::Vec3 local = reference != nullptr ? reference->InverseTransformDirection(world) : world;
    return {local.x, local.z};
}

}  // namespace

bool CookieCarver::Plays(SceneScan& scan, const eng::Scene& scene) {
    return !scan.All<GameManager_Sugar_AsGamer>(scene).empty();
}

// Clearing cookie_ is what makes the next Decide plan again; since_ can stay, as Plan sets it.
void CookieCarver::Reset() {
    plan_.clear();
    next_ = 0;
    cookie_ = nullptr;
    rested_ = false;
}

const DetectCookieCollision* CookieCarver::target() const {
    return next_ < plan_.size() ? plan_[next_].get() : nullptr;
}

eng::Vec2 CookieCarver::SteerToward(eng::Vec2 needle, eng::Vec2 target, const std::vector<Keepout>& keepouts) {
    const eng::Vec2 to = target - needle;
    const float distance = glm::length(to);
    if (distance <= 0) return eng::Vec2(0.0f);
    const eng::Vec2 ahead = to / distance;
    eng::Vec2 way = ahead;
    for (const Keepout& k : keepouts) {
        const eng::Vec2 away = needle - k.at;
        const float d = glm::length(away);
        // Only a keep-out ahead, and nearer than the target, bends the way: off it and round it, on the side the
        // needle already is (the left one when dead ahead).
        if (d <= 0 || d > k.reach + kLookAhead || glm::dot(away, to) > 0 || d > distance + k.reach) continue;
        // Grows from 0 at the outer rim to 1 at the reach itself, and beyond 1 inside it. With a
        // reach of 0.018 and d of 0.024 it is (0.030 - 0.024) / 0.012 = 0.5.
        const float push = (k.reach + kLookAhead - d) / kLookAhead;
        const eng::Vec2 left(-ahead.y, ahead.x);
        const float side = glm::dot(left, away) >= 0 ? 1.0f : -1.0f;
        // Dead ahead at a push of 0.5, the part pointing away cancels `ahead` and only the
        // sideways part is left, so the needle slides round instead of stalling in front of the
        // keep-out.
        way += (away / d + left * side) * (2 * push);
    }
    const float length = glm::length(way);
    if (length <= 0) return eng::Vec2(0.0f);
    // The bend changes only the direction; speed follows the straight distance to the target. At
    // 0.01 it is 0.5, at 0.005 the 0.25 is raised to 0.4.
    const float speed = std::clamp(distance / kSlowDistance, kMinDeflection, 1.0f);
    return way / length * speed;
}

void CookieCarver::Plan(Cookie& cookie, const eng::Vec3& needle) {
    const eng::Vec2 middle = Flat(cookie.transform().position());
    struct Dot {
        DetectCookieCollision* dot;
        float angle;
    };
    std::vector<Dot> dots;
    for (DetectCookieCollision* d : cookie.gameObject().GetComponentsInChildren<DetectCookieCollision>()) {
        if (Gone(d)) continue;
        const eng::Vec2 p = Flat(d->transform().position()) - middle;
        dots.push_back({d, std::atan2(p.y, p.x)});
    }
    std::sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.angle < b.angle; });
    const auto nearest = std::min_element(dots.begin(), dots.end(), [&](const Dot& a, const Dot& b) {
        return glm::distance(Flat(a.dot->transform().position()), Flat(needle)) <
               glm::distance(Flat(b.dot->transform().position()), Flat(needle));
    });
    // Rotating keeps the order round the shape while starting at the nearest dot: angles -2, 0.5,
    // 3 with 0.5 nearest become 0.5, 3, -2.
    if (nearest != dots.end()) std::rotate(dots.begin(), nearest, dots.end());
    plan_.clear();
    for (const Dot& d : dots) plan_.emplace_back(d.dot);
    next_ = 0;
    since_ = eng::Time::time();
    cookie_ = &cookie;
    // With no dot left, Next plans again on every call, so an empty plan is not logged.
    if (!plan_.empty()) eng::Log::Info("Autoplay: tracing the cookie's outline, {} dots", plan_.size());
}

DetectCookieCollision* CookieCarver::Next(const eng::Vec3& needle) {
    while (next_ < plan_.size()) {
        DetectCookieCollision* dot = plan_[next_].get();
        if (!Gone(dot) && eng::Time::time() - since_ <= kMaxSecondsOnADot) return dot;
        ++next_;
        // Each dot gets its own full time; without the restart, one dot that ran out would take
        // all those after it along in the same loop.
        since_ = eng::Time::time();
    }
    // Round again for whatever was passed over; the dots gone are left out.
    if (Cookie* cookie = cookie_.get()) Plan(*cookie, needle);
    return next_ < plan_.size() ? plan_[next_].get() : nullptr;
}

JoystickPilot::Wish CookieCarver::Decide(SceneScan& scan, const eng::Scene& scene, bool innocent) {
    const GameManager_Sugar_AsGamer* level = scan.FirstActive<GameManager_Sugar_AsGamer>(scene);
    const Player_Gamer_Sugar* player = level != nullptr ? level->player.get() : nullptr;
    const CookieGameHand* hand = player != nullptr ? player->hand.get() : nullptr;
    Cookie* cookie = level != nullptr ? level->cookie.get() : nullptr;
    // Nothing to steer until the needle shows.
    if (hand == nullptr || cookie == nullptr || !hand->gameObject().activeInHierarchy()) return {};
    const eng::Vec3 needle = hand->transform().position();
    const std::vector<Keepout> keepouts = KeepoutsOf(*cookie, NeedleRadius(*hand));
    if (innocent) {
        const DetectMiddleCookieCollision* middle = Middle(*cookie);
        // Once rested, the needle is left alone until Reset, even if it drifts off the middle.
        if (rested_ || middle == nullptr) return {};
        const eng::Vec2 at = Flat(middle->transform().position());
        if (glm::distance(Flat(needle), at) <= kRestDistance) {
            eng::Log::Info("Autoplay: the needle rests on the cookie's middle");
            rested_ = true;
            return {};
        }
        // No keep-outs are passed here, since the goal lies inside one and they would push the
        // needle away from it.
        return {true, StickFor(*player, SteerToward(Flat(needle), at, {}))};
    }
    if (cookie_ != cookie) Plan(*cookie, needle);
    const DetectCookieCollision* dot = Next(needle);
    if (dot == nullptr) return {};
    const eng::Vec2 way = SteerToward(Flat(needle), Flat(dot->transform().position()), keepouts);
    return {true, StickFor(*player, way)};
}

}  // namespace vorn::app
