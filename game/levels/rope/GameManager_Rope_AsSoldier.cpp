#include "game/levels/rope/GameManager_Rope_AsSoldier.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Bone.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr eng::Bone kHands[] = {eng::Bone::HandR, eng::Bone::HandL};
constexpr float kHalfTurn = 180;

eng::Ragdoll* RagdollOf(const Gamer& gamer) { return gamer.GetComponentInChildren<eng::Ragdoll>(true); }

// The body that carries a hand: our ragdoll gives the hands no body of their own, they ride on the forearm's.
eng::Rigidbody* HandBody(const eng::Ragdoll& ragdoll, eng::Bone hand) { return ragdoll.body(hand); }

// The rope link the contestant holds: the first body above it.
eng::Rigidbody* HeldLink(const Gamer& gamer) {
    const eng::Transform* parent = gamer.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponentInParent<eng::Rigidbody>(true) : nullptr;
}

}  // namespace

int GameManager_Rope_AsSoldier::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_Rope_AsSoldier::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

void GameManager_Rope_AsSoldier::Start() {
    VornGamesManager::Start();
    for (const eng::Ref<eng::Rigidbody>& ref : looserRopeBoneRBs) {
        if (eng::Rigidbody* body = ref.get()) {
            body->SetUseGravity(false);
            body->SetKinematic(true);
        }
    }
    Keep(EventManager::onRopeTeamFailed.Subscribe(this, &GameManager_Rope_AsSoldier::OnRopeTeamFailed));
    Keep(EventManager::onRopeDestroyed.Subscribe(this, &GameManager_Rope_AsSoldier::onRopeDestroyed));
    Keep(EventManager::onGameStart.Subscribe(this, &GameManager_Rope_AsSoldier::OnGameStart));
    Keep(EventManager::onGamerDeath.Subscribe(this, &GameManager_Rope_AsSoldier::OnGamerDeath));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameManager_Rope_AsSoldier::OnLevelCompleted));
    // An innocent died: from then on the guards end the level, and no death of a loser wins it.
    Keep(EventManager::onPlayerBecomeTarget.Subscribe(this, &GameManager_Rope_AsSoldier::OnPlayerBecomeTarget));
    SetWinnerSide(eng::Random::Int(0, 1));
}

void GameManager_Rope_AsSoldier::SetWinnerSide(int side) {
    winnerSide = side;
    if (eng::Transform* rope = ropeT.get()) {
        rope->SetLocalRotation(eng::Rotation::Euler(0, static_cast<float>(side) * kHalfTurn, 0));
    }
}

bool GameManager_Rope_AsSoldier::IsLooser(const Gamer* gamer) const {
    return std::any_of(looserTeam.begin(), looserTeam.end(),
                       [gamer](const eng::Ref<Gamer>& g) { return g.get() == gamer && gamer != nullptr; });
}

// ---- the pull ----

void GameManager_Rope_AsSoldier::OnGameStart() {
    if (isGameStarted || completed_) return;
    StartRoutine(PullRoutine());
    isGameStarted = true;
}

eng::Routine GameManager_Rope_AsSoldier::PullRoutine() {
    co_await eng::Seconds(eng::Random::Float(kMinWait, kMaxWait));
    CrossFadeTeams();
    ChangeBalance();
    co_await eng::Seconds(eng::Random::Float(kMinWait, kMaxWait));
    if (eng::Random::Int(0, kSecondPullOneIn - 1) == 0) ChangeBalance();
    co_await eng::Seconds(eng::Random::Float(kMinWait, kMaxWait));
    // From now on the rope drifts toward the winners: toward -x for side 0, +x for side 1.
    aimBalanceMag = kDrift * eng::Mathf::Sign(static_cast<float>(winnerSide) - 0.5f);
}

void GameManager_Rope_AsSoldier::ChangeBalance() {
    aimBalanceMag = eng::Random::Float(kMinBalance, kMaxBalance) * eng::Mathf::Sign(eng::Random::Float(-1, 1));
}

void GameManager_Rope_AsSoldier::CrossFadeTeams() {
    for (const auto* team : {&looserTeam, &winnerTeam}) {
        for (const eng::Ref<Gamer>& ref : *team) {
            Gamer* gamer = ref.get();
            if (gamer == nullptr || gamer->isDeath()) continue;
            if (eng::Animator* a = gamer->animator()) a->CrossFade(kPullState, kPullFade);
        }
    }
}

void GameManager_Rope_AsSoldier::FixedUpdate() {
    if (!isGameStarted) return;
    const float step = eng::Time::deltaTime();
    if (!isFinished) {
        if (eng::Transform* rope = ropeT.get()) {
            rope->SetLocalPosition(rope->localPosition() + eng::Vec3(balanceMag * step, 0, 0));
        }
    }
    balanceMag = eng::Mathf::MoveTowards(balanceMag, aimBalanceMag, kBalanceAcceleration * step);
}

// ---- over the edge ----

void GameManager_Rope_AsSoldier::OnRopeTeamFailed() {
    if (isFinished) return;
    EventManager::Fire_onTargetActive(true);
    isFinished = true;
    for (const eng::Ref<eng::Rigidbody>& ref : looserRopeBoneRBs) {
        if (eng::Rigidbody* body = ref.get()) {
            body->SetUseGravity(true);
            body->SetKinematic(false);
        }
    }
    for (const eng::Ref<Gamer>& ref : looserTeam) {
        if (Gamer* gamer = ref.get(); gamer != nullptr && !gamer->isDeath()) Hang(*gamer);
    }
}

// The loser goes limp and hangs by its hands from the link it holds. Each hand's body is fixed to the link; the
// elbow the ragdoll already has keeps it on the upper arm. The bones pass through each other and the rope.
void GameManager_Rope_AsSoldier::Hang(Gamer& gamer) {
    gamer.BecomeTarget();
    gamer.ActivateRagdoll(true);
    gamer.SetRagdollIsTrigger(true);
    eng::Ragdoll* ragdoll = RagdollOf(gamer);
    eng::Rigidbody* link = HeldLink(gamer);
    if (ragdoll == nullptr) return;
    for (const eng::Bone hand : kHands) {
        eng::Rigidbody* body = HandBody(*ragdoll, hand);
        if (body == nullptr) continue;
        if (link != nullptr) {
            auto* grip = body->gameObject().AddComponent<eng::FixedJoint>();
            if (const eng::Skeleton* skeleton = ragdoll->skeleton()) {
                if (const eng::Transform* bone = skeleton->bone(hand)) {
                    grip->SetAnchor(body->transform().InverseTransformPoint(bone->position()));
                }
            }
            grip->SetConnectedBody(link);
        }
        body->SetDrag(kHandDrag);
        body->SetAngularDrag(kHandAngularDrag);
    }
}

// ---- the drop ----

void GameManager_Rope_AsSoldier::onRopeDestroyed() {
    for (const eng::Ref<Gamer>& ref : looserTeam) {
        Gamer* gamer = ref.get();
        if (gamer == nullptr) continue;
        Fall(*gamer);
        gamer->headerActive = false;
    }
}

// The hand bodies stay dynamic and get the ragdoll's own drag back: made kinematic, or left with the hanging
// drag, they would hold the body up in the air or let it sink like a leaf. A living loser let go of stays a
// trigger until it dies on the ground (its death makes it solid): cut loose while still swinging down past the
// platform's edge, a solid body would come to rest on the platform, alive, and the level could never be won.
void GameManager_Rope_AsSoldier::Fall(Gamer& gamer) {
    if (gamer.isDeath()) gamer.SetRagdollIsTrigger(false);
    if (eng::Ragdoll* ragdoll = RagdollOf(gamer)) {
        for (const eng::Bone hand : kHands) {
            eng::Rigidbody* body = HandBody(*ragdoll, hand);
            if (body == nullptr) continue;
            if (auto* grip = body->GetComponent<eng::FixedJoint>()) grip->SetConnectedBody(nullptr);
            body->SetDrag(ragdoll->settings().drag);
            body->SetAngularDrag(ragdoll->settings().angularDrag);
            body->WakeUp();
        }
    }
    gamer.transform().SetParent(nullptr);
}

void GameManager_Rope_AsSoldier::OnGamerDeath(Gamer* gamer) {
    if (gamer == nullptr) return;
    Fall(*gamer);
    if (!IsLooser(gamer)) return;
    ++deathCount;
    if (deathCount == static_cast<int>(looserTeam.size()) && !completed_ && !playerTargeted_) {
        EventManager::Fire_onLevelCompleted({true, false});
    }
}

void GameManager_Rope_AsSoldier::OnLevelCompleted(LevelCompleteInfo info) {
    if (completed_) return;
    completed_ = true;
    if (info.isSuccess) SetCompleteCount(CompleteCount() + 1);
}

}  // namespace vorn
