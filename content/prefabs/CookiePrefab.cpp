/*
 * Builds the carving tin and the laser line as object trees and hands their builders to the prefab
 * registry. Register has to run before either can be made by name; each entry calls BuildTin with
 * a shape, or BuildLaser. A tin is stacked from the ground up, tin then cookie then pressed shape,
 * each layer placed from the height of the one below, so changing a thickness moves what lies
 * above it. The parts carry meshes only.
 */
#include "content/prefabs/CookiePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

const Color kTin{0.78f, 0.62f, 0.22f, 1};     // a gold tin, so the circle of each place reads from the post
const Color kCookie{0.93f, 0.68f, 0.32f, 1};  // caramel
const Color kPressed{0.70f, 0.42f, 0.14f, 1};
const Color kLaserRed{1, 0.05f, 0.05f, 0.9f};
constexpr float kCookieRadius = 0.13f;
constexpr float kCookieThickness = 0.012f;
// Kept well inside kCookieRadius, so a rim of plain sugar shows around the shape.
constexpr float kShapeRadius = 0.075f;
constexpr float kLift = 0.002f;  // each layer a hair above the one under it

// Takes the mesh by value and moves it into shared storage owned by the renderer, so each part has
// its own copy. The position is local to the parent.
void Part(const char* name, eng::Transform* parent, eng::MeshData mesh, const Vec3& at,
          const eng::Quat& rotation = eng::Rotation::Identity) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(rotation);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
}

// The shapes are all flat discs told apart by their number of sides: 16 passes for a circle, 3 is
// a triangle, 4 a diamond.
void PressShape(eng::Transform* cookie, CookieShape shape, float top) {
    const Vec3 at(0, top + kLift, 0);
    switch (shape) {
        case CookieShape::Circle:
            Part("Shape", cookie, eng::Primitives::Disc(kShapeRadius, kPressed, 16), at);
            break;
        case CookieShape::Triangle:
            Part("Shape", cookie, eng::Primitives::Disc(kShapeRadius, kPressed, 3), at);
            break;
        case CookieShape::Diamond:
            Part("Shape", cookie, eng::Primitives::Disc(kShapeRadius, kPressed, 4), at);
            break;
        case CookieShape::Star:  // two triangles, one turned half a point
            Part("Shape", cookie, eng::Primitives::Disc(kShapeRadius, kPressed, 3), at);
            // A triangle repeats every 120 degrees, so 60 puts the new points midway between the
            // old. The second one sits another kLift up, or the two would share a plane and
            // flicker.
            Part("Shape", cookie, eng::Primitives::Disc(kShapeRadius, kPressed, 3), at + Vec3(0, kLift, 0),
                 eng::Rotation::Euler(0, 60, 0));
            break;
    }
}

CookieShape RandomShape() {
    constexpr CookieShape kShapes[] = {CookieShape::Circle, CookieShape::Triangle, CookieShape::Star,
                                       CookieShape::Diamond};
    return kShapes[eng::Random::Int(0, 3)];
}

}  // namespace

void CookiePrefab::Register() {
    // The shape is drawn inside the lambda, at each build, not once at registration.
    eng::Prefabs::Register(std::string(kTinName), [](eng::Transform* p) { return BuildTin(p, RandomShape()); });
    eng::Prefabs::Register("CookieTin_Circle", [](eng::Transform* p) { return BuildTin(p, CookieShape::Circle); });
    eng::Prefabs::Register("CookieTin_Triangle", [](eng::Transform* p) { return BuildTin(p, CookieShape::Triangle); });
    eng::Prefabs::Register("CookieTin_Star", [](eng::Transform* p) { return BuildTin(p, CookieShape::Star); });
    eng::Prefabs::Register("CookieTin_Diamond", [](eng::Transform* p) { return BuildTin(p, CookieShape::Diamond); });
    eng::Prefabs::Register(std::string(kLaserName), &CookiePrefab::BuildLaser);
}

// Heights in metres: the tin fills 0 to 0.05, the sugar 0.05 to 0.062, and the shape lies at
// 0.064. The root is named kTinName whatever the shape.
eng::GameObject* CookiePrefab::BuildTin(eng::Transform* parent, CookieShape shape) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kTinName), parent);
    Part("Tin", &go->transform(), eng::Primitives::Cylinder(kTinRadius, kTinHeight, kTin, 14), {0, kTinHeight / 2, 0});
    eng::GameObject* cookie = eng::GameObject::Create("Cookie", &go->transform());
    cookie->transform().SetLocalPosition({0, kTinHeight, 0});
    Part("Sugar", &cookie->transform(), eng::Primitives::Cylinder(kCookieRadius, kCookieThickness, kCookie, 14),
         {0, kCookieThickness / 2, 0});
    PressShape(&cookie->transform(), shape, kCookieThickness);
    return go;
}

eng::GameObject* CookiePrefab::BuildLaser(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kLaserName), parent);
    go->SetLayer(eng::LayerMask::NameToLayer("IgnoreRaycast"));
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->SetWidth(kLaserWidth);
    line->SetColor(kLaserRed);
    // Just a start and an end; neither is placed here, so the line's user has to set both.
    line->SetPositionCount(2);
    return go;
}

}  // namespace vorn
