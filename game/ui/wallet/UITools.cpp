/*
 * Flies currency icons to the wallet in two ways. CreateAndSendToDestination creates its icons at
 * once and moves them with two tweens, a scatter and then MoveToWallet, turning them to a camera
 * if there is one. SpawnAndSendToPosition runs a routine that creates one icon per frame and gives
 * each its own SendToDestination routine. Both outlive the call that starts them, so they keep
 * Refs and look objects up again after a wait. Icons that arrive are deactivated, not destroyed.
 */
#include "game/ui/wallet/UITools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"

#include <cmath>
#include <utility>

namespace vorn {
namespace {

// How far an icon of SpawnAndSendToPosition pops up from its source, in screen pixels before the ratio, and
// how it moves: it grows and rises for the first second, then shrinks while it rushes to the destination.
constexpr int kSpawnSpreadX = 200;
constexpr int kSpawnSpreadY = 200;
constexpr float kRiseHeight = 120;
constexpr float kRiseSeconds = 1;
// Rates per second, multiplied by the frame time to give the share of the remaining distance
// covered in that frame: at dt 0.02, growing closes 30%, rising 10%, shrinking 2% and rushing 20%.
constexpr float kGrowRate = 15, kRiseRate = 5, kShrinkRate = 1, kRushRate = 10;
constexpr float kArrivalDistance = 1;

// Without a camera, world x and y are taken as screen coordinates unchanged, matching the
// camera-less ray in ScreenPointToPlane.
eng::Vec2 ToScreen(const eng::Vec3& world, const eng::Camera* cam) {
    if (cam == nullptr) return {world.x, world.y};
    const eng::Vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void FaceCamera(const eng::Ref<eng::Transform>& icon, const eng::Ref<eng::Camera>& cam) {
    eng::Transform* t = icon.get();
    eng::Camera* c = cam.get();
    if (t != nullptr && c != nullptr) t->LookAt(c->transform().position());
}

}  // namespace

// Intersects the ray through a screen point with the plane through the transform, facing along its
// forward axis. The normal appears in both dividend and divisor, so its sign cancels out. Without
// a camera, (300, 200) on a plane at depth 50 facing along z gives facing 1, distance 50 and the
// point (300, 200, 50).
eng::Vec3 UITools::ScreenPointToPlane(eng::Vec2 screen, const eng::Transform& plane, const eng::Camera* cam) {
    const eng::Vec3 point = plane.position();
    const eng::Vec3 normal = plane.rotation() * eng::Vector::Forward;
    const eng::Ray ray = cam != nullptr ? cam->ScreenPointToRay(screen) : eng::Ray({screen.x, screen.y, 0}, {0, 0, 1});
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return {screen.x, screen.y, point.z};  // seen edge-on: keep the plane's depth
    const float distance = glm::dot(point - ray.origin, normal) / facing;
    return ray.GetPoint(distance);
}

eng::RectTransform* UITools::CreateCurrency(std::string_view prefab, eng::Vec3 worldPosition, eng::Transform* parent) {
    eng::GameObject* go = eng::Instantiate(prefab, parent);
    if (go == nullptr) return nullptr;
    // Set after parenting and in world space, so the parent's own position does not shift the
    // icon.
    go->transform().SetPosition(worldPosition);
    return &eng::RectTransform::Of(*go);
}

void UITools::MoveToWallet(eng::RectTransform& subject, eng::RectTransform& destination, eng::Camera* cam,
                           float duration, eng::Ease ease, std::function<void()> onOver) {
    const eng::Ref<eng::Transform> icon(&subject.transform());
    const eng::Ref<eng::Camera> camera(cam);
    // The target position is read once, here; a wallet that moves during the tween is not
    // followed.
    eng::TweenHandle tween = eng::Tweens::Move(subject.transform(), destination.transform().position(), duration);
    tween.SetEase(ease).OnComplete([icon, onOver = std::move(onOver)] {
        // The icon is hidden before onOver runs, so the callback sees the flight as finished.
        if (eng::Transform* t = icon.get()) t->gameObject().SetActive(false);
        if (onOver) onOver();
    });
    if (cam != nullptr) tween.OnUpdate([icon, camera] { FaceCamera(icon, camera); });
}

void UITools::CreateAndSendToDestination(std::string_view prefab, eng::RectTransform* destination, int count,
                                         eng::Vec3 worldPosition, eng::Camera* startCam, float screenRadius,
                                         float floatingDuration, eng::Ease floatEase, float sendDuration,
                                         eng::Ease sendEase, eng::Camera* cam,
                                         const std::function<void(eng::RectTransform&)>& onCreate,
                                         const std::function<void()>& onOver) {
    // Without a destination nothing is created and neither callback runs. A count of zero or less
    // has the same effect through the loop below.
    if (destination == nullptr) return;
    const eng::Ref<eng::RectTransform> target(destination);
    const eng::Ref<eng::Camera> camera(cam);
    for (int i = 0; i < count; ++i) {
        // The scatter is chosen in screen space, so screenRadius is in pixels whatever the depth,
        // and is then projected onto the destination's plane. The icon itself starts at
        // worldPosition and floats to that point.
        const eng::Vec2 screen = ToScreen(worldPosition, startCam) + eng::Random::InsideUnitCircle() * screenRadius;
        const eng::Vec3 scatter = ScreenPointToPlane(screen, destination->transform(), cam);
        eng::RectTransform* icon = CreateCurrency(prefab, worldPosition, &destination->transform());
        // Ends the whole batch: icons already created fly on, but no more are tried.
        if (icon == nullptr) return;
        const eng::Ref<eng::Transform> iconT(&icon->transform());
        const eng::Ref<eng::RectTransform> iconRect(icon);
        if (cam != nullptr) FaceCamera(iconT, camera);
        if (onCreate) onCreate(*icon);
        eng::TweenHandle tween = eng::Tweens::Move(icon->transform(), scatter, floatingDuration);
        tween.SetEase(floatEase).OnComplete([iconRect, target, camera, sendDuration, sendEase, onOver] {
            eng::RectTransform* subject = iconRect.get();
            eng::RectTransform* wallet = target.get();
            // If the icon or the wallet vanished while floating, the second leg is dropped and
            // onOver is not called for this icon. Callers must therefore not count on exactly
            // count calls.
            if (subject == nullptr || wallet == nullptr) return;
            // The wallet's position is looked up only as this leg begins, so a move during the
            // float is taken into account.
            MoveToWallet(*subject, *wallet, camera.get(), sendDuration, sendEase, onOver);
        });
        if (cam != nullptr) tween.OnUpdate([iconT, camera] { FaceCamera(iconT, camera); });
    }
}

eng::RoutineHandle UITools::SpawnAndSendToPosition(eng::Component& routineHolder, int count, eng::Transform* source,
                                                   std::string prefab, eng::Transform* destination,
                                                   eng::AudioClipPtr sound,
                                                   std::function<void(eng::GameObject&)> onCreatedInstance) {
    // The holder runs the spawning routine and each icon's flight. Arguments are passed by value
    // or as Refs because the routine goes on using them after this call has returned.
    return routineHolder.StartRoutine(SpawnAndSendToPositionCR(eng::Ref<eng::Component>(&routineHolder), count,
                                                               eng::Ref<eng::Transform>(source), std::move(prefab),
                                                               eng::Ref<eng::Transform>(destination), std::move(sound),
                                                               std::move(onCreatedInstance)));
}

eng::Routine UITools::SpawnAndSendToPositionCR(eng::Ref<eng::Component> routineHolder, int count,
                                               eng::Ref<eng::Transform> source, std::string prefab,
                                               eng::Ref<eng::Transform> destination, eng::AudioClipPtr sound,
                                               std::function<void(eng::GameObject&)> onCreatedInstance) {
    // The bus passes a mutable pointer; the player only reads the clip.
    if (sound) EventManager::Fire_onSFX(sound);
    while (count > 0) {
        eng::Transform* parent = source.get();
        eng::Component* holder = routineHolder.get();
        // Checked again on each frame, so losing the source or the holder halfway cancels the
        // icons not yet created.
        if (parent == nullptr || holder == nullptr) co_return;
        eng::GameObject* copy = eng::Instantiate(prefab, eng::Vec3(0), eng::Rotation::Identity, parent);
        if (copy == nullptr) co_return;
        copy->SetActive(true);
        if (onCreatedInstance) onCreatedInstance(*copy);
        holder->StartRoutine(SendToDestination(eng::Ref<eng::Transform>(&copy->transform()), destination));
        --count;
        // One icon per frame strings the coins out: 20 of them take 20 frames, about a third of a
        // second at 60 frames per second.
        co_await eng::NextFrame();
    }
}

eng::Routine UITools::SendToDestination(eng::Ref<eng::Transform> toSend, eng::Ref<eng::Transform> destination) {
    eng::Transform* icon = toSend.get();
    eng::Transform* wallet = destination.get();
    if (icon == nullptr || wallet == nullptr) co_return;
    const float ratioX = CanvasRatio::ratioX;
    const float ratioY = CanvasRatio::ratioY;
    const float aimScale = eng::Random::Float(0.8f, 1.2f);
    float scale = 0;
    icon->SetLocalScale(eng::Vec3(0));
    // Puts the icon exactly on its source first; the offset added next is in world space and goes
    // to either side but never downward.
    icon->SetLocalPosition(eng::Vec3(0));
    eng::Vec3 position = icon->position() +
                         eng::Vec3(ratioX * static_cast<float>(eng::Random::Int(-kSpawnSpreadX, kSpawnSpreadX - 1)),
                                   ratioY * static_cast<float>(eng::Random::Int(0, kSpawnSpreadY - 1)), 0);
    icon->SetPosition(position);
    // The same random factor sets size and height, so bigger icons rise further: with ratioY 1,
    // 0.8 gives 96 and 1.2 gives 144.
    const eng::Vec3 firstAim = position + eng::Vector::Up * (aimScale * kRiseHeight * ratioY);
    const eng::Vec3 secondAim = wallet->position();
    float timer = 0;
    for (;;) {
        icon = toSend.get();
        if (icon == nullptr) co_return;
        // Tested before moving, so an icon that starts within range of the wallet is hidden
        // without flying.
        if (eng::Vector::Distance(position, secondAim) <= kArrivalDistance) {
            icon->gameObject().SetActive(false);
            co_return;
        }
        const float dt = eng::Time::deltaTime();
        timer += dt;
        if (timer < kRiseSeconds) {
            // Clamp01 keeps a long frame from overshooting: at dt 0.1 the share would be 1.5, and
            // the clamp lands the scale exactly on aimScale.
            scale = eng::Mathf::Lerp(scale, aimScale, eng::Mathf::Clamp01(dt * kGrowRate));
            position = eng::Vector::Lerp(position, firstAim, eng::Mathf::Clamp01(dt * kRiseRate));
        } else {
            scale = eng::Mathf::Lerp(scale, 0, eng::Mathf::Clamp01(dt * kShrinkRate));
            position = eng::Vector::Lerp(position, secondAim, eng::Mathf::Clamp01(dt * kRushRate));
            // Adds a fixed step to the Lerp, whose own steps dwindle near the target. With 500
            // units left at dt 0.02, Lerp leaves 400 and this leaves 399.8.
            position = eng::Vector::MoveTowards(position, secondAim, dt * kRushRate);
        }
        icon->SetLocalScale(eng::Vec3(scale));
        icon->SetPosition(position);
        co_await eng::NextFrame();
    }
}

}  // namespace vorn
