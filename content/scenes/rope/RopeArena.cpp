/*
 * Builds the fixed surroundings of the rope level: two platforms facing each other across a gap
 * centred on x = 0, a trigger at each edge, the pit with its deadly volume, the guards and the
 * soldier's post. The paired pieces are mirrored by a side factor, -1 for left and 1 for right.
 * Shared measurements come from RopeLayout, so platforms, edges, guards and pit move together when
 * the layout changes.
 */
#include "content/scenes/rope/RopeArena.h"

#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/GuardLine.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/rope/RopeLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/levels/rope/GroundCollider.h"

#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;
using L = RopeLayout;

constexpr Color kPlatform{0.60f, 0.60f, 0.64f, 1};
constexpr Color kEdgePaint{0.95f, 0.85f, 0.25f, 1};
constexpr Color kPitFloor{0.12f, 0.11f, 0.13f, 1};
// The edge markers lie across the rope's line at each edge, thin, at the edge trigger's height and under the rope.
constexpr Vec3 kEdgeMarkerSize{0.2f, 0.5f, 2};
// The height of the marker's centre above the deck. With a box 0.5 tall, it spans 0.2 to 0.7 above
// the deck.
constexpr float kEdgeMarkerY = 0.45f;
// The deadly ground: a volume over the floor, under both platforms too (a swing can carry a body there).
constexpr float kGroundVolumeHeight = 3;  // thicker than a falling body's step at the bottom
// Half the pit's width: it runs 6 units past the outer end of each platform. Sizes are full
// extents, hence the doubling where this and kPitDepthZ are used.
constexpr float kPitReach = L::kGapHalfWidth + L::kPlatformLength + 6;
constexpr float kPitDepthZ = 40;

float PitFloorY() { return L::kDeckY - L::kDrop; }

void Platform(eng::Scene& scene, const char* name, float side) {
    BlockOptions block;
    block.name = name;
    // The centre lies half a length beyond the gap's edge and half a thickness below the deck, so
    // the inner face meets the edge exactly and the top is at kDeckY.
    block.position = {side * (L::kGapHalfWidth + L::kPlatformLength / 2), L::kDeckY - L::kSlabThickness / 2, 0};
    block.size = {L::kPlatformLength, L::kSlabThickness, 2 * L::kPlatformHalfDepth};
    block.color = kPlatform;
    block.layer = Layers::GroundLayer;
    block.navigation = false;  // nobody walks here: the rope moves the contestants
    Blocks::Box(scene, block);
    // The stripe covers 0.05 to 0.35 in from the edge, raised 0.01 so it does not flicker against
    // the platform's top.
    Blocks::Paint(scene, std::string(name) + "Edge", nullptr, 0.3f, 2 * L::kPlatformHalfDepth, kEdgePaint,
                  {side * (L::kGapHalfWidth + 0.2f), L::kDeckY + 0.01f, 0});
}

void EdgeMarker(eng::Scene& scene, float side) {
    eng::GameObject* go = scene.CreateGameObject("FinishPoint");
    go->SetTag(std::string(Tags::FinishPoint));
    // The marker hangs where the contestants swing, so rays should pass through it and not stop
    // there.
    go->SetLayer(eng::LayerMask::kIgnoreRaycast);
    go->transform().SetPosition({side * L::kGapHalfWidth, L::kDeckY + kEdgeMarkerY, 0});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(kEdgeMarkerSize);
    box->SetTrigger(true);
}

void Pit(eng::Scene& scene) {
    BlockOptions floor;
    floor.name = "PitFloor";
    // Half the slab's thickness down, which puts its top at PitFloorY, where the deadly volume
    // begins.
    floor.position = {0, PitFloorY() - 0.5f, 0};
    floor.size = {2 * kPitReach, 1, 2 * kPitDepthZ};
    floor.color = kPitFloor;
    floor.layer = Layers::GroundLayer;
    floor.navigation = false;
    Blocks::Box(scene, floor);

    eng::GameObject* ground = scene.CreateGameObject("GroundCollider");
    ground->SetLayer(eng::LayerMask::kIgnoreRaycast);
    ground->transform().SetPosition({0, PitFloorY() + kGroundVolumeHeight / 2, 0});
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->SetSize({2 * kPitReach, kGroundVolumeHeight, 2 * kPitDepthZ});
    // A trigger, so a body falls into the volume and is not held up on top of it.
    box->SetTrigger(true);
    ground->AddComponent<GroundCollider>();
}

// The guards stand kGuardInset back from each edge, and each line faces across the gap towards the
// other. Each line has kGuards / 2 places, rounded down, so an odd count would leave one place
// fewer than there are guards.
void Guards() {
    const float x = L::kGapHalfWidth + L::kGuardInset;
    const GuardLine right({x, L::kDeckY, -L::kGuardZ}, {x, L::kDeckY, L::kGuardZ}, {-1, 0, 0}, L::kGuards / 2);
    const GuardLine left({-x, L::kDeckY, -L::kGuardZ}, {-x, L::kDeckY, L::kGuardZ}, {1, 0, 0}, L::kGuards / 2);
    GuardLine::FillFacing(right, left, L::kGuards);
}

void Post(eng::Scene& scene) {
    SoldierPostOptions post;
    post.base = L::PostBase();
    post.height = L::kPostHeight;
    post.lookAt = L::PostLookAt();
    SoldierPost::Build(scene, post);
}

}  // namespace

void RopeArena::Build(eng::Scene& scene) {
    Platform(scene, "LeftPlatform", -1);
    Platform(scene, "RightPlatform", 1);
    EdgeMarker(scene, -1);
    EdgeMarker(scene, 1);
    Pit(scene);
    Guards();
    Post(scene);
}

}  // namespace vorn
