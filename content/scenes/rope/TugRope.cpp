#include "content/scenes/rope/TugRope.h"

#include "content/scenes/kit/Spawn.h"
#include "content/scenes/rope/RopeLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/characters/Gamer.h"
#include "game/core/Tags.h"
#include "game/levels/rope/RopeLook.h"
#include "game/levels/rope/RopeParent.h"
#include "game/levels/rope/Rope_Looser.h"
#include "game/levels/rope/TeamFinishTrigger.h"

#include <cmath>
#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Vec3;
using L = RopeLayout;

// The links' colliders stop short of each other: touching end to end they would flicker in and out of contact as
// the rope slides, for nothing.
constexpr float kLinkGap = 0.04f;
// The edge trigger: a small box at the front member's feet, above the deck and below the rope.
constexpr Vec3 kEdgeTriggerSize{0.2f, 0.3f, 0.6f};
constexpr float kEdgeTriggerY = 0.45f;

// One piece of rope along x, a little longer than its link so that a bend shows no gap.
const eng::MeshHandle& PieceMesh() {
    static const eng::MeshHandle mesh = [] {
        const eng::MeshData along =
            eng::Primitives::Capsule(TugRope::kLookRadius, L::kLinkLength + 2 * TugRope::kLookRadius, TugRope::kHemp);
        eng::MeshData turned;
        turned.Append(along, glm::mat4_cast(eng::Rotation::Euler(0, 0, -90)));
        return std::make_shared<const eng::MeshData>(std::move(turned));
    }();
    return mesh;
}

float LinkCentre(int i) { return -L::kRopeEnd + L::kLinkLength * (static_cast<float>(i) + 0.5f); }

// A link: a kinematic body that the level may let fall, its hinge at the end toward the link before it.
eng::GameObject* Link(eng::Scene& scene, eng::Transform* parent, int i, bool withPiece) {
    eng::GameObject* go = scene.CreateGameObject("Link " + std::to_string(i), parent);
    go->transform().SetLocalPosition({LinkCentre(i), L::kRopeY, 0});
    go->SetTag(std::string(Tags::DamageCollider));  // a shot's ray counts what it hits here
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetMass(TugRope::kLinkMass);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* collider = go->AddComponent<eng::CapsuleCollider>();
    collider->SetDirection(0);
    collider->SetRadius(TugRope::kHitRadius);
    collider->SetHeight(L::kLinkLength - kLinkGap);
    collider->SetTrigger(true);  // the loose part swings through the platforms and the bodies
    auto* hinge = go->AddComponent<eng::HingeJoint>();
    hinge->SetAnchor({-L::kLinkLength / 2, 0, 0});
    hinge->SetAxis({0, 0, 1});  // the hanging part swings in the rope's own upright plane
    if (withPiece) go->AddComponent<eng::MeshRenderer>(PieceMesh());
    return go;
}

// The losing part's pieces, each following its link, under the outline that marks the part to shoot.
void AddLook(eng::Scene& scene, eng::Transform* part, const std::vector<eng::Rigidbody*>& links, Rope_Looser& rope) {
    eng::GameObject* lookObject = scene.CreateGameObject("Look", part);
    auto* outline = lookObject->AddComponent<eng::Outline>();
    outline->SetOutlineColor(TugRope::kOutline);
    outline->SetOutlineWidth(TugRope::kOutlineWidth);
    rope.ropeOutline = outline;
    auto* look = lookObject->AddComponent<RopeLook>();
    for (eng::Rigidbody* link : links) {
        eng::GameObject* piece = scene.CreateGameObject("Piece", &lookObject->transform());
        piece->transform().SetPositionAndRotation(link->transform().position(), link->transform().rotation());
        piece->AddComponent<eng::MeshRenderer>(PieceMesh());
        look->pieces.push_back({&link->transform(), &piece->transform()});
    }
}

int LinkAt(float x) { return static_cast<int>(std::floor((x + L::kRopeEnd) / L::kLinkLength)); }

Gamer* Member(eng::Transform* link, bool looser, int index) {
    const Vec3 at = TugRope::Stand(looser, index);
    const eng::Quat facing = eng::Rotation::LookRotation({looser ? -1.0f : 1.0f, 0, 0});
    Gamer* gamer = Spawn::Contestant(at, facing, link);
    if (gamer == nullptr) return nullptr;
    // The rope moves them; navigation would hold them to the ground's mesh.
    if (auto* nav = gamer->GetComponent<eng::NavMeshAgent>()) nav->SetEnabled(false);
    return gamer;
}

void AddEdgeTrigger(eng::Scene& scene, eng::Transform* rope, TugRopeParts& parts) {
    eng::GameObject* go = scene.CreateGameObject("TeamFinishTrigger", rope);
    go->transform().SetLocalPosition({L::kFrontX, kEdgeTriggerY, 0});
    go->SetLayer(eng::LayerMask::kIgnoreRaycast);  // shots pass it
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(kEdgeTriggerSize);
    box->SetTrigger(true);
    parts.edgeTrigger = go->AddComponent<TeamFinishTrigger>();
}

}  // namespace

Vec3 TugRope::Stand(bool looser, int index) {
    const float side = looser ? 1.0f : -1.0f;
    const float x = side * (L::kFrontX + L::kSpacing * static_cast<float>(index));
    // Facing the gap, the rope along each member's right: losers face -x (right is +z), winners +x (right is -z).
    return {x, L::kDeckY, -side * L::kGripSide};
}

TugRopeParts TugRope::Build(eng::Scene& scene, eng::Transform* parent) {
    TugRopeParts parts;
    eng::GameObject* rope = scene.CreateGameObject(kRopeName, parent);
    parts.rope = &rope->transform();
    eng::GameObject* chain = scene.CreateGameObject("Links", parts.rope);
    chain->AddComponent<RopeParent>();
    eng::GameObject* winners = scene.CreateGameObject("WinnerRope", &chain->transform());
    eng::GameObject* losers = scene.CreateGameObject("LooserRope", &chain->transform());
    parts.looserPart = losers->AddComponent<Rope_Looser>();
    for (int i = 0; i < L::kLinks; ++i) {
        const bool looser = i >= L::kWinnerLinks;
        eng::GameObject* link = Link(scene, &(looser ? losers : winners)->transform(), i, !looser);
        auto* body = link->GetComponent<eng::Rigidbody>();
        parts.links.push_back(body);
        if (looser) parts.looserLinks.push_back(body);
    }
    AddLook(scene, &losers->transform(), parts.looserLinks, *parts.looserPart);
    for (const bool looser : {false, true}) {
        for (int m = 0; m < L::kTeamSize; ++m) {
            const float facing = looser ? -1.0f : 1.0f;
            const int link = LinkAt(Stand(looser, m).x + facing * L::kGripAhead);
            Gamer* gamer = Member(&parts.links[static_cast<size_t>(link)]->transform(), looser, m);
            if (gamer != nullptr) (looser ? parts.looserTeam : parts.winnerTeam).push_back(gamer);
        }
    }
    AddEdgeTrigger(scene, parts.rope, parts);
    return parts;
}

}  // namespace vorn
