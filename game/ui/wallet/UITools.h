#pragma once
// Coin flights into the wallet. Two motions:
// - CreateAndSendToDestination: icons appear together at a point, scatter on tweens, then tween into a
//   rectangle (the daily rewards, the daily missions and the get-more-coins reward use it);
// - SpawnAndSendToPosition: one icon per frame pops up under a source, rises for a second, then shrinks while
//   it rushes to the destination (the level result's earnings).
// Arrived icons are hidden, not destroyed: they go with their scene. Flights are decoration only; the coins are
// credited by the caller.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Camera;
class Component;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace vorn {

class UITools {
public:
    // The motion every caller of CreateAndSendToDestination passes.
    static constexpr float kScreenRadius = 200;  // pixels
    static constexpr float kFloatingDuration = 0.5f;
    static constexpr eng::Ease kFloatEase = eng::Ease::OutBack;
    static constexpr float kSendDuration = 1.0f;
    static constexpr eng::Ease kSendEase = eng::Ease::OutQuad;

    // Spawns `count` copies of the prefab at `worldPosition` (seen through `startCam`; no camera means world
    // positions are already screen pixels), scatters each within `screenRadius` pixels onto the destination's
    // plane (seen through `cam`, which may be absent), then flies it into `destination`. `onCreate` runs for every
    // icon and `onOver` once per icon on arrival. Nothing happens for a count of 0 or less.
    static void CreateAndSendToDestination(std::string_view prefab, eng::RectTransform* destination, int count,
                                           eng::Vec3 worldPosition, eng::Camera* startCam, float screenRadius,
                                           float floatingDuration, eng::Ease floatEase, float sendDuration,
                                           eng::Ease sendEase, eng::Camera* cam,
                                           const std::function<void(eng::RectTransform&)>& onCreate,
                                           const std::function<void()>& onOver);

    // Starts, on `routineHolder`, the routine that plays `sound` once (through onSFX, when set) and then spawns
    // one icon per frame under `source`, each flying by itself to `destination`.
    static eng::RoutineHandle SpawnAndSendToPosition(eng::Component& routineHolder, int count, eng::Transform* source,
                                                     std::string prefab, eng::Transform* destination,
                                                     eng::AudioClipPtr sound,
                                                     std::function<void(eng::GameObject&)> onCreatedInstance);

    // A new icon at `worldPosition` under `parent`; null when the prefab is unknown.
    static eng::RectTransform* CreateCurrency(std::string_view prefab, eng::Vec3 worldPosition,
                                              eng::Transform* parent);
    // Tweens `subject` to where `destination` is now, then hides it and calls `onOver`.
    static void MoveToWallet(eng::RectTransform& subject, eng::RectTransform& destination, eng::Camera* cam,
                             float duration, eng::Ease ease, std::function<void()> onOver);

    // The world point on `plane`'s plane under a screen point, seen through `cam` (straight along +z without one).
    static eng::Vec3 ScreenPointToPlane(eng::Vec2 screen, const eng::Transform& plane, const eng::Camera* cam);

private:
    static eng::Routine SpawnAndSendToPositionCR(eng::Ref<eng::Component> routineHolder, int count,
                                                 eng::Ref<eng::Transform> source, std::string prefab,
                                                 eng::Ref<eng::Transform> destination, eng::AudioClipPtr sound,
                                                 std::function<void(eng::GameObject&)> onCreatedInstance);
    static eng::Routine SendToDestination(eng::Ref<eng::Transform> toSend, eng::Ref<eng::Transform> destination);
};

}  // namespace vorn
