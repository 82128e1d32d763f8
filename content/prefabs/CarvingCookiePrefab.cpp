/*
 * Builds a carvable cookie from a CookieOutline, which gives the shape's edge as a radius for each
 * angle. The centre fills the inside of that edge and the pieces fill the ring from it to the rim,
 * so both are cut from the same curve. Each part becomes a kinematic body with box colliders, and
 * trigger spheres on the top face report the needle. The builders also store on CookieCenter and
 * CookiePiece the bodies, sensors and forces used when a part breaks. Pieces are built in order,
 * because each one's edge points are checked against those already placed.
 */
#include "content/prefabs/CarvingCookiePrefab.h"

#include "content/prefabs/CookieSlab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookieCenter.h"
#include "game/levels/cookiegamer/CookiePiece.h"
#include "game/levels/cookiegamer/DetectCookieCollision.h"
#include "game/levels/cookiegamer/DetectMiddleCookieCollision.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

const Color kCaramel{0.95f, 0.72f, 0.36f, 1};
const Color kPressed{0.84f, 0.57f, 0.25f, 1};  // the shape, pressed a shade darker
const Color kCrust{0.78f, 0.50f, 0.21f, 1};    // the cut faces and the underside
const Color kDot{0.42f, 0.22f, 0.07f, 1};
constexpr float kDotRadius = 0.0022f;
constexpr float kDotLift = 0.0006f;  // over the top, so it never flickers into it

// Register walks this list, so a shape left out of it gets no template.
constexpr CarvingShape kShapes[] = {CarvingShape::Circle, CarvingShape::Triangle, CarvingShape::Star,
                                    CarvingShape::Umbrella};

// The centre in a few fragments, one to each two pieces (at least three, so a crack shows).
int FragmentCount(const CookieOutline& outline) { return std::max(3, (outline.pieceCount() + 1) / 2); }

// The outline's y becomes z, so 90 degrees on the outline points along +Z and the cookie lies
// flat.
Vec3 Flat(Vec2 p, float y) { return {p.x, y, p.y}; }

eng::MeshHandle Shared(eng::MeshData mesh) { return std::make_shared<const eng::MeshData>(std::move(mesh)); }

// The body starts kinematic and without gravity, so forces don't move it until that is changed.
// Each hull box gets a child object of its own, since its yaw has to come from a transform.
eng::Rigidbody* AddBody(eng::GameObject& go, const CookieSlabOptions& slab) {
    go.AddComponent<eng::MeshRenderer>(Shared(CookieSlab::Mesh(slab)));
    auto* body = go.AddComponent<eng::Rigidbody>();
    body->SetMass(CarvingCookiePrefab::kPieceMass);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    int n = 0;
    for (const CookieHullBox& box : CookieSlab::Hull(slab)) {
        eng::GameObject* hull = eng::GameObject::Create("Hull " + std::to_string(++n), &go.transform());
        hull->transform().SetLocalPosition(box.centre);
        hull->transform().SetLocalRotation(eng::Rotation::Euler(0, box.yaw, 0));
        hull->AddComponent<eng::BoxCollider>()->SetSize(box.size);
    }
    return body;
}

eng::SphereCollider* AddTrigger(eng::GameObject& go, float radius) {
    auto* sphere = go.AddComponent<eng::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(true);
    return sphere;
}

// The sensors hang beside the fragments, not under them, so a fragment that moves doesn't carry
// them along.
void BuildCentre(Cookie& cookie, const CookieOutline& outline, eng::Transform& parent) {
    eng::GameObject* go = eng::GameObject::Create("Center", &parent);
    auto* centre = go->AddComponent<CookieCenter>();
    cookie.cookieCenter = centre;
    const int fragments = FragmentCount(outline);
    const float first = outline.PieceStart(0);
    for (int i = 0; i < fragments; ++i) {
        CookieSlabOptions slab;
        // The fragments split the full turn evenly from the first cut: the circle's 6 pieces give
        // 3 fragments, at 30-150, 150-270 and 270-390 degrees.
        slab.from = first + 360.0f * static_cast<float>(i) / fragments;
        slab.to = first + 360.0f * static_cast<float>(i + 1) / fragments;
        slab.inner = [](float) { return 0.0f; };
        // Holds the outline by reference, so the slab must not outlive the outline that Build
        // keeps on its stack.
        slab.outer = [&outline](float a) { return outline.RadiusAt(a); };
        slab.corners = outline.CornersBetween(slab.from, slab.to);
        slab.thickness = CarvingCookiePrefab::kThickness;
        slab.top = kPressed;
        slab.side = kCrust;
        eng::GameObject* fragment = eng::GameObject::Create("Fragment " + std::to_string(i + 1), &go->transform());
        centre->centerCookies.emplace_back(AddBody(*fragment, slab));
    }
    eng::GameObject* sensors = eng::GameObject::Create("Sensors", &go->transform());
    int n = 0;
    for (const CookieOutline::Sensor& s : outline.centreSensors()) {
        eng::GameObject* sensor = eng::GameObject::Create("Middle " + std::to_string(++n), &sensors->transform());
        sensor->transform().SetLocalPosition(Flat(s.at, CarvingCookiePrefab::kThickness));
        AddTrigger(*sensor, s.radius);
        centre->detectMiddleCookieCollisions.emplace_back(sensor->AddComponent<DetectMiddleCookieCollision>());
    }
    centre->offsetToAddBeforeForce = Vec3(0, CarvingCookiePrefab::kCentreLift, 0);
    // Mass times speed, so applied as an impulse it gives one fragment kCentreUpSpeed: 0.02 * 1.0
    // = 0.02 upward.
    centre->forceToAddToCookiesCenter =
        Vec3(0, CarvingCookiePrefab::kPieceMass * CarvingCookiePrefab::kCentreUpSpeed, 0);
}

// True for the first point, when nothing is placed yet; a point exactly kMinSensorGap away also
// passes.
bool Clear(const std::vector<Vec2>& placed, Vec2 p) {
    return std::none_of(placed.begin(), placed.end(),
                        [p](Vec2 q) { return glm::distance(p, q) < CarvingCookiePrefab::kMinSensorGap; });
}

// The edge's points ride on the piece's body: when it falls they go with it. `placed` holds every point of the
// cookie so far.
void AddEdgeSensors(CookiePiece& piece, eng::GameObject& body, const CookieOutline& outline, float from, float to,
                    const eng::MeshHandle& dot, std::vector<Vec2>& placed) {
    const int count = CarvingCookiePrefab::SensorsFor(CookieOutline::Length(outline.Stretch(from, to)));
    int n = 0;
    // Along puts points in the middle of equal steps, so the first and last lie half a step from
    // the cuts.
    for (const Vec2& p : outline.Along(from, to, count)) {
        // A point too close is dropped, not moved, so a piece can carry fewer than `count`. On the
        // triangle the points are 12.7 mm apart, and the two either side of a corner only about
        // 6.4 mm, so the later piece loses its first and keeps 5 of 6.
        if (!Clear(placed, p)) continue;
        placed.push_back(p);
        eng::GameObject* sensor = eng::GameObject::Create("Point " + std::to_string(++n), &body.transform());
        sensor->transform().SetLocalPosition(Flat(p, CarvingCookiePrefab::kThickness));
        AddTrigger(*sensor, CarvingCookiePrefab::kSensorRadius);
        sensor->AddComponent<DetectCookieCollision>()->parentCookiePiece = &piece;
        eng::GameObject* mark = eng::GameObject::Create("Dot", &sensor->transform());
        mark->transform().SetLocalPosition({0, kDotLift, 0});
        mark->AddComponent<eng::MeshRenderer>(dot);
    }
}

// CookiePiece sits on the outer object and the rigidbody on its "Body" child, so when the body
// falls the piece's own object stays where it was.
void BuildPiece(Cookie& cookie, const CookieOutline& outline, int index, eng::Transform& parent,
                const eng::MeshHandle& dot, std::vector<Vec2>& placed) {
    eng::GameObject* go = eng::GameObject::Create("Piece " + std::to_string(index + 1), &parent);
    auto* piece = go->AddComponent<CookiePiece>();
    cookie.cookiePieces.emplace_back(piece);
    CookieSlabOptions slab;
    slab.from = outline.PieceStart(index);
    slab.to = outline.PieceEnd(index);
    slab.inner = [&outline](float a) { return outline.RadiusAt(a); };
    slab.outer = [](float) { return CookieOutline::kCookieRadius; };
    slab.corners = outline.CornersBetween(slab.from, slab.to);
    slab.thickness = CarvingCookiePrefab::kThickness;
    slab.top = kCaramel;
    slab.side = kCrust;
    eng::GameObject* body = eng::GameObject::Create("Body", &go->transform());
    piece->rb = AddBody(*body, slab);
    AddEdgeSensors(*piece, *body, outline, slab.from, slab.to, dot, placed);
    // PieceEnd adds a full turn for the last piece, so the plain average holds there too: the
    // circle's last piece runs from 330 to 390 and its middle is 360.
    const float mid = (slab.from + slab.to) / 2;
    // Yaw turns from +Z while outline angles turn from +X, hence 90 - mid: a middle of 60 degrees
    // gives a yaw of 30 and the direction (0.5, 0, 0.87).
    const Vec3 out = eng::Rotation::Euler(0, 90 - mid, 0) * Vec3(0, 0, 1);
    piece->forceToAdd = (out * CarvingCookiePrefab::kPieceOutSpeed + Vec3(0, CarvingCookiePrefab::kPieceUpSpeed, 0)) *
                        CarvingCookiePrefab::kPieceMass;
}

}  // namespace

std::string CarvingCookiePrefab::NameOf(CarvingShape shape) {
    return std::string(kNamePrefix) + std::string(CookieOutline::NameOf(shape));
}

int CarvingCookiePrefab::SensorsFor(float length) {
    return std::clamp(static_cast<int>(std::lround(length / kSensorSpacing)), kMinSensorsPerPiece, kMaxSensorsPerPiece);
}

void CarvingCookiePrefab::Register() {
    for (CarvingShape shape : kShapes) {
        // The shape is captured by value, because the builder runs after this loop has ended.
        eng::Prefabs::Register(NameOf(shape), [shape](eng::Transform* parent) { return Build(parent, shape); });
    }
}

eng::GameObject* CarvingCookiePrefab::Build(eng::Transform* parent, CarvingShape shape) {
    const CookieOutline outline = CookieOutline::Of(shape);
    eng::GameObject* go = eng::GameObject::Create(NameOf(shape), parent);
    auto* cookie = go->AddComponent<Cookie>();
    BuildCentre(*cookie, outline, go->transform());
    const eng::MeshHandle dot = Shared(eng::Primitives::Disc(kDotRadius, kDot, 10));
    // Shared by all the pieces, so points on either side of a cut are checked against each other
    // as well.
    std::vector<Vec2> placed;
    for (int i = 0; i < outline.pieceCount(); ++i) BuildPiece(*cookie, outline, i, go->transform(), dot, placed);
    return go;
}

}  // namespace vorn
