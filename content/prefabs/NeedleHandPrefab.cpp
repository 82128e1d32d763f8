#include "content/prefabs/NeedleHandPrefab.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tags.h"
#include "game/levels/cookiegamer/CookieGameHand.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Vec3;

constexpr float kPi = 3.14159265358979f;
const char* const kStillClip = "NeedleHand_Still";
const char* const kShakeClip = "NeedleHand_Shake";
constexpr float kShakeLength = 0.12f;    // seconds of one tremble
constexpr float kShakeDegrees = 2.5f;    // about the wrist
constexpr float kShakeOffset = 0.0008f;  // metres
constexpr float kFadeIn = 0.03f, kFadeOut = 0.08f;

const eng::Color kSteel{0.50f, 0.54f, 0.60f, 1};  // dark enough to read against the caramel
const eng::Color kSkin{0.93f, 0.74f, 0.6f, 1};    // the contestants' skin
const eng::Color kSleeve{0.1f, 0.55f, 0.55f, 1};  // and their teal tracksuit, with its white cuff
const eng::Color kCuff{0.95f, 0.95f, 0.95f, 1};
constexpr float kNeedleRadius = 0.0017f;
// In the hand's axes, seen from above: the needle leans to the right, so its whole length shows; the finger and
// thumb pinch it near its top, the fist sits beyond them and the forearm runs off toward the lower right of the
// view, low over the cookie.
const Vec3 kNeedleAxis = glm::normalize(Vec3(0.6f, 1.0f, -0.15f));
constexpr float kPinch = 0.055f;  // along the needle from the tip
constexpr float kFingerRadius = 0.0075f;
constexpr float kFingerLength = 0.032f;
// The finger and thumb lie along the fist, back toward the player.
const Vec3 kFingerAxis = glm::normalize(Vec3(0.3f, 0.2f, -1));
const Vec3 kFistFromPinch{0.02f, 0.014f, -0.022f};
constexpr float kFistRadius = 0.017f;
constexpr float kFistLength = 0.05f;
const Vec3 kWristFromPinch{0.035f, 0.018f, -0.04f};
const Vec3 kForearmAxis = glm::normalize(Vec3(0.4f, 0.25f, -0.88f));
constexpr float kForearmLength = 0.55f;  // on out of the view whichever way the hand goes
constexpr float kForearmRadius = 0.019f;
constexpr float kCuffLength = 0.012f;
constexpr float kCuffFlare = 1.05f;  // the cuff a little wider than the sleeve it closes

void AddClips() {
    eng::ClipLibrary::Add(kStillClip, eng::Clip::Still(1, true, eng::Pose()));
    eng::ClipLibrary::Add(kShakeClip, eng::Clip::Baked(
                                          kShakeLength, true,
                                          [](float t, eng::Pose& p) {
                                              const float w = 2 * kPi * t;
                                              p[eng::Bone::Hips] = eng::Rotation::Euler(
                                                  kShakeDegrees * std::sin(w), 0, kShakeDegrees * std::cos(2 * w));
                                              p.hipsOffset =
                                                  Vec3(std::sin(2 * w), std::cos(w), std::sin(3 * w)) * kShakeOffset;
                                          },
                                          8));
}

// Built once the clips are in the library: a state takes its clips when it is added.
std::shared_ptr<const eng::AnimatorController> Controller() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto c = std::make_shared<eng::AnimatorController>(std::string(NeedleHandPrefab::kStillState));
        eng::AnimatorState still;
        still.name = std::string(NeedleHandPrefab::kStillState);
        still.clips = {kStillClip};
        still.switches = {
            {std::string(CookieGameHand::kShaking), true, std::string(NeedleHandPrefab::kShakeState), kFadeIn}};
        c->AddState(still);
        eng::AnimatorState shake;
        shake.name = std::string(NeedleHandPrefab::kShakeState);
        shake.clips = {kShakeClip};
        shake.switches = {
            {std::string(CookieGameHand::kShaking), false, std::string(NeedleHandPrefab::kStillState), kFadeOut}};
        c->AddState(shake);
        return c;
    }();
    return controller;
}

eng::MeshHandle Shared(eng::MeshData mesh) { return std::make_shared<const eng::MeshData>(std::move(mesh)); }

// A part whose own +y (the axis of every primitive solid) runs along `axis`, centred on `centre`.
void Part(const char* name, eng::Transform& parent, eng::MeshData mesh, const Vec3& centre, const Vec3& axis) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(centre);
    go->transform().SetLocalRotation(eng::Rotation::FromToRotation(Vec3(0, 1, 0), axis));
    go->AddComponent<eng::MeshRenderer>(Shared(std::move(mesh)));
}

// The needle, the pinching finger and thumb, the fist and the sleeved forearm, in the hand's axes.
void BuildModel(eng::Transform& model) {
    const float length = NeedleHandPrefab::kNeedleLength;
    Part("NeedleShaft", model, eng::Primitives::Cylinder(kNeedleRadius, length, kSteel, 6), kNeedleAxis * (length / 2),
         kNeedleAxis);
    const Vec3 pinch = kNeedleAxis * kPinch;
    const Vec3 across = glm::normalize(glm::cross(kNeedleAxis, Vec3(0, 0, 1)));
    const float fingerHeight = kFingerLength + 2 * kFingerRadius;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 at = pinch + across * (side * (kFingerRadius + kNeedleRadius)) + Vec3(0, 0, -kFingerLength / 2);
        Part(side < 0 ? "Thumb" : "Finger", model, eng::Primitives::Capsule(kFingerRadius, fingerHeight, kSkin, 8, 2),
             at, kFingerAxis);
    }
    Part("Fist", model, eng::Primitives::Capsule(kFistRadius, kFistLength, kSkin, 10, 3), pinch + kFistFromPinch,
         kForearmAxis);
    const Vec3 wrist = pinch + kWristFromPinch;
    Part("Cuff", model, eng::Primitives::Cylinder(kForearmRadius * kCuffFlare, kCuffLength, kCuff, 10),
         wrist + kForearmAxis * (kCuffLength / 2), kForearmAxis);
    Part("Forearm", model, eng::Primitives::Cylinder(kForearmRadius, kForearmLength, kSleeve, 10),
         wrist + kForearmAxis * (kCuffLength + kForearmLength / 2), kForearmAxis);
}

// The rig's hips sit at the wrist, so the tremble turns the hand about it; the parts are placed in the hand's
// axes, less the wrist.
eng::Animator* BuildRig(eng::GameObject& hand) {
    const Vec3 wrist = kNeedleAxis * kPinch + kWristFromPinch;
    const Vec3 hipsRest = eng::Bones::Info(eng::Bone::Hips).restPosition;
    eng::GameObject* rig = eng::GameObject::Create("Rig", &hand.transform());
    rig->transform().SetLocalPosition(wrist - hipsRest);
    eng::Skeleton* skeleton = eng::Skeleton::Create(*rig);
    eng::GameObject* model = eng::GameObject::Create("Model", skeleton->bone(eng::Bone::Hips));
    model->transform().SetLocalPosition(-wrist);
    BuildModel(model->transform());
    auto* animator = rig->AddComponent<eng::Animator>();
    animator->SetSkeleton(skeleton);
    animator->SetController(Controller());
    return animator;
}

eng::GameObject* BuildDust(eng::Transform& parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(NeedleHandPrefab::kParticlesName), &parent);
    go->transform().SetLocalRotation(eng::Rotation::Euler(-90, 0, 0));  // the cone opens upward
    auto* dust = go->AddComponent<eng::ParticleSystem>();
    dust->looping = true;
    dust->duration = 1;
    dust->rateOverTime = 70;
    dust->maxParticles = 80;
    dust->startLifetime = eng::FloatRange(0.3f, 0.6f);
    dust->startSpeed = eng::FloatRange(0.08f, 0.2f);
    dust->startSize = eng::FloatRange(0.004f, 0.008f);
    dust->startColor = eng::Color(1.0f, 0.97f, 0.88f, 1);  // sugar: paler than the cookie
    dust->gravityModifier = 0.3f;
    dust->coneAngle = 55;
    dust->radius = 0.003f;
    dust->colorOverLifetimeEnd = eng::Color(1, 1, 1, 0);
    dust->renderMode = eng::ParticleRenderMode::Cube;
    go->SetActive(false);
    return go;
}

}  // namespace

void NeedleHandPrefab::Register() {
    if (eng::ClipLibrary::Find(kShakeClip) == nullptr) AddClips();
    eng::Prefabs::Register(std::string(kName), &NeedleHandPrefab::Build);
}

eng::GameObject* NeedleHandPrefab::Build(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kName), parent);
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    eng::GameObject* tip = eng::GameObject::Create(std::string(kNeedleName), &go->transform());
    tip->SetTag(std::string(Tags::Needle));
    auto* sphere = tip->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(kTipRadius);
    sphere->SetTrigger(true);
    eng::Animator* animator = BuildRig(*go);
    auto* hand = go->AddComponent<CookieGameHand>();
    hand->animator = animator;
    hand->handParticles = BuildDust(go->transform());
    return go;
}

}  // namespace vorn
