/*
 * Moves contestants over the bridge as a chain of coroutines: walk up, choose a panel, fly, land,
 * then fail or go on a row. A tempered landing starts the next JumpRoutine, or EndJump after the
 * last row, while a false one puts its contestant in failedGamer. The routines poll BridgeBlocked,
 * which reads that field, between their stages, so clearing it in OnAgentDeath sets the bridge
 * moving again. Wins and losses arrive as events in OnLevelCompleted, whose flag keeps later
 * landings from doing more.
 */
#include "game/levels/bridge/GameManager_Jump_AsSoldier.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/AnimParameters.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/levels/bridge/Glass.h"
#include "game/levels/bridge/GlassGroup.h"

#include <algorithm>
#include <cstdint>

namespace vorn {

int GameManager_Jump_AsSoldier::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_Jump_AsSoldier::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

void GameManager_Jump_AsSoldier::Awake() {
    VornGamesManager::Awake();
    mT = &transform();
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameManager_Jump_AsSoldier::OnLevelCompleted));
    Keep(EventManager::onAgentDeath.Subscribe(this, &GameManager_Jump_AsSoldier::OnAgentDeath));
    Keep(EventManager::onGameStart.Subscribe(this, &GameManager_Jump_AsSoldier::OnGameStart));
    playerTime = basePlayerTime = kPlayerTime;
}

void GameManager_Jump_AsSoldier::Start() {
    VornGamesManager::Start();
    EventManager::Fire_onJumpScene();
    EventManager::Fire_onSniperCamera(kSniperFovRatio);
    gamersArray.clear();
    for (Gamer* gamer : gameObject().GetComponentsInChildren<Gamer>()) gamersArray.emplace_back(gamer);
    // Starts as a copy: gamersArray keeps its size because gamerIndex counts along it, while
    // Forget shrinks this list.
    activeGamersList = gamersArray;
    glassGroups.clear();
    for (GlassGroup* row : gameObject().GetComponentsInChildren<GlassGroup>()) glassGroups.emplace_back(row);
}

void GameManager_Jump_AsSoldier::OnGameStart() { StartRoutine(FirstRelease()); }

eng::Routine GameManager_Jump_AsSoldier::FirstRelease() {
    co_await eng::Seconds(kFirstReleaseDelay);
    NextGamer();
}

// Each call uses up one place in the line, even when the contestant there has died; past the end
// it does nothing.
void GameManager_Jump_AsSoldier::NextGamer() {
    if (gamerIndex >= static_cast<int>(gamersArray.size())) return;
    const eng::Ref<Gamer> next = gamersArray[static_cast<size_t>(gamerIndex)];
    ++gamerIndex;
    if (Gamer* gamer = next.get(); gamer != nullptr && !gamer->isDeath()) gamer->StartRoutine(JumpRoutine(next));
}

bool GameManager_Jump_AsSoldier::BridgeBlocked() const {
    const Gamer* failed = failedGamer.get();
    return failed != nullptr && !failed->isDeath();
}

// The first contestant that still exists is the head, so when it fails and is forgotten the role
// passes to the one behind.
bool GameManager_Jump_AsSoldier::IsHead(const Gamer* gamer) const {
    for (const eng::Ref<Gamer>& ref : activeGamersList) {
        if (const Gamer* g = ref.get()) return g == gamer;
    }
    return false;
}

double GameManager_Jump_AsSoldier::Rest(double seconds) const { return DVR::JUMP_GAMER_SPEED() * seconds; }

void GameManager_Jump_AsSoldier::CrossFade(Gamer& gamer, std::string_view state) {
    if (eng::Animator* a = gamer.animator()) a->CrossFade(state, kFade);
}

Glass* GameManager_Jump_AsSoldier::StandingOn(const Gamer& gamer) {
    return dynamic_cast<Glass*>(gamer.currentGlass.get());
}

// Drops references to destroyed contestants as well, so an empty list in OnAgentDeath means nobody
// is left in the line.
void GameManager_Jump_AsSoldier::Forget(const Gamer* gamer) {
    std::erase_if(activeGamersList, [gamer](const eng::Ref<Gamer>& g) { return g == nullptr || g.get() == gamer; });
}

// One jump: up from the queue if still in it, a rest, the choice of panel, the wait for it to be free, the
// flight and the landing.
eng::Routine GameManager_Jump_AsSoldier::JumpRoutine(eng::Ref<Gamer> gamer) {
    co_await eng::While([this] { return BridgeBlocked(); });
    if (gamer->transform().localPosition().z < 0) co_await WalkUp(gamer);
    co_await eng::Seconds(Rest(kRestSeconds));
    // Tested again because another contestant may have landed on a false panel during the walk or
    // the rest.
    co_await eng::While([this] { return BridgeBlocked(); });

    Gamer& g = *gamer;
    const int row = g.currentPhase;
    GlassGroup* group =
        row >= 0 && row < static_cast<int>(glassGroups.size()) ? glassGroups[static_cast<size_t>(row)].get() : nullptr;
    // currentPhase climbs by one a row while failPhase drops by one a jump, so the gap closes by
    // two. From row 0 with a failPhase of 4, the flag is false on rows 0 and 1 (0 against 4, 1
    // against 3) and true on row 2 (2 against 2). A row number outside the list gives no panel and
    // ends the routine below.
    Glass* panel = group != nullptr ? group->GetGlass(g.currentPhase >= g.failPhase) : nullptr;
    --g.failPhase;
    // The old panel is given up before the wait below, so a contestant behind can already take off
    // for it.
    if (Glass* from = StandingOn(g)) from->OnGamerLeave();
    g.currentGlass = nullptr;
    if (panel == nullptr) co_return;
    const eng::Ref<Glass> target(panel);
    const eng::Vec3 aimPoint = panel->transform().position();

    // The null test comes first, so a destroyed panel ends the wait; the flight then uses the
    // position copied above.
    co_await eng::Until([target] { return target == nullptr || target->upGamer() == nullptr; });
    CrossFade(*gamer, AnimParameters::JumpFall);
    co_await eng::Seconds(kTakeOffDelay);
    co_await Flight(gamer, aimPoint);

    Glass* landed = target.get();
    if (landed == nullptr) co_return;
    gamer->currentGlass = landed;
    CrossFade(*gamer, AnimParameters::Land);
    // Has to run before currentPhase goes up, since the panel records that number as the row's
    // revealPhase.
    landed->OnGamerJump(gamer.get());
    if (isLevelCompleted) co_return;
    if (landed->isFalse) {
        co_await OnFalseLanding(gamer);
    } else {
        co_await OnTemperedLanding(gamer);
    }
}

// Straight at the spot the queue leads to (its parent's origin) until it is no longer behind it.
eng::Routine GameManager_Jump_AsSoldier::WalkUp(eng::Ref<Gamer> gamer) {
    CrossFade(*gamer, AnimParameters::Walk);
    while (gamer->transform().localPosition().z < 0) {
        eng::Transform& t = gamer->transform();
        t.SetLocalPosition(
            eng::Vector::MoveTowards(t.localPosition(), eng::Vector::Zero, kWalkSpeed * eng::Time::deltaTime()));
        co_await eng::NextFrame();
    }
    CrossFade(*gamer, AnimParameters::Idle);
}

// An arc: aimed at a point above the landing that sinks onto it while the contestant flies there.
eng::Routine GameManager_Jump_AsSoldier::Flight(eng::Ref<Gamer> gamer, eng::Vec3 aimPoint) {
    eng::Vec3 lift(0, kLift, 0);
    while (true) {
        eng::Transform& t = gamer->transform();
        const eng::Vec3 at = t.position();
        // Height is tested as well as distance, so a contestant within 0.1 m but still above the
        // spot keeps sinking.
        if (eng::Vector::SqrMagnitude(at - aimPoint) <= kLandSqrDistance && at.y <= aimPoint.y) co_return;
        const float dt = eng::Time::deltaTime();
        // From 4 m at 6 m/s the lift is gone after about 0.67 s; from then on the aim is the
        // landing spot itself, which MoveTowards reaches exactly.
        lift.y = eng::Mathf::MoveTowards(lift.y, 0, kLiftSink * dt);
        const eng::Vec3 to = aimPoint + lift;
        const eng::Vec3 moved = eng::Vector::MoveTowards(at, to, kFlightSpeed * dt);
        t.SetPosition(eng::Vector::Lerp(moved, to, eng::Mathf::Clamp01(dt)));
        co_await eng::NextFrame();
    }
}

// The contestant is the target and the bridge waits for the player; it releases nobody. The player's time
// stops when it dies (OnAgentDeath), which also ends this routine.
eng::Routine GameManager_Jump_AsSoldier::OnFalseLanding(eng::Ref<Gamer> gamer) {
    gamer->BecomeTarget();
    // Setting this blocks the bridge. The contestant then leaves the line, so the one behind it
    // can become head, or count as the last one in EndJump.
    failedGamer = gamer;
    Forget(gamer.get());
    ++failedGamerCounter;
    // A pace of 0 or less would divide by nothing: it means no interstitial inside this level.
    const int64_t every = DVR::SHOW_IS_PHASE();
    // With a pace of 3, the third, sixth and ninth failures show one, and the countdown starts
    // only after the wait.
    if (every > 0 && failedGamerCounter % every == 0) {
        EventManager::Fire_showInterstitial();
        co_await eng::Seconds(kInterstitialWait);
    }
    EventManager::Fire_onTargetActive(true);
    playerTime = basePlayerTime;
    SetActiveTimer_Player(true);
}

eng::Routine GameManager_Jump_AsSoldier::OnTemperedLanding(eng::Ref<Gamer> gamer) {
    co_await eng::While([this] { return BridgeBlocked(); });
    Gamer& g = *gamer;
    ++g.currentPhase;
    if (g.currentPhase >= static_cast<int>(glassGroups.size())) {
        if (IsHead(&g)) NextGamer();
        g.StartRoutine(EndJump(gamer));
        co_return;
    }
    co_await eng::While([this] { return BridgeBlocked(); });
    co_await eng::Seconds(Rest(kRestSeconds));
    // Started as a routine of its own and not awaited, so this one can finish and the jumps do not
    // nest deeper with each row.
    gamer->StartRoutine(JumpRoutine(gamer));
    if (IsHead(gamer.get())) NextGamer();
}

eng::Routine GameManager_Jump_AsSoldier::EndJump(eng::Ref<Gamer> gamer) {
    co_await eng::While([this] { return BridgeBlocked(); });
    co_await eng::Seconds(Rest(kEndRestSeconds));
    if (Glass* from = StandingOn(*gamer)) from->OnGamerLeave();
    gamer->currentGlass = nullptr;
    const eng::Vec3 spot =
        endPos + eng::Vec3(eng::Random::Float(-kEndSpreadX, kEndSpreadX), 0, eng::Random::Float(0, kEndSpreadZ));
    CrossFade(*gamer, AnimParameters::JumpFall);
    co_await Flight(gamer, spot);

    CrossFade(*gamer, AnimParameters::Land);
    if (isLevelCompleted) co_return;  // a landing after the level is over does nothing more
    gamer->UnTarget();
    // Searches from the back, past destroyed entries. Failed contestants have already been
    // forgotten, so the hindmost one still listed brings the win.
    const auto last = std::find_if(activeGamersList.rbegin(), activeGamersList.rend(),
                                   [](const eng::Ref<Gamer>& g) { return g != nullptr; });
    if (last != activeGamersList.rend() && last->get() == gamer.get())
        EventManager::Fire_onLevelCompleted({true, false});
    co_await eng::Seconds(kDanceDelay);
    CrossFade(*gamer, AnimParameters::Dance);
}

void GameManager_Jump_AsSoldier::OnAgentDeath(Agent* agent) {
    auto* gamer = dynamic_cast<Gamer*>(agent);
    if (gamer == nullptr) return;
    Forget(gamer);
    // Only the target's death stops the clock and unblocks the bridge; a contestant that dies
    // elsewhere just leaves the line and its panel.
    if (failedGamer.get() == gamer) {
        failedGamer = nullptr;
        SetActiveTimer_Player(false);
        EventManager::Fire_onTargetActive(false);
        if (activeGamersList.empty() && !isLevelCompleted) EventManager::Fire_onLevelCompleted({true, false});
    }
    if (Glass* panel = StandingOn(*gamer)) panel->OnGamerLeave();
}

void GameManager_Jump_AsSoldier::OnLevelCompleted(LevelCompleteInfo info) {
    // The first result stands: a later one, such as a tempered panel shot after a win, neither
    // changes the outcome nor adds to the count.
    if (isLevelCompleted) return;
    isLevelCompleted = true;
    if (info.isSuccess) SetCompleteCount(CompleteCount() + 1);
}

}  // namespace vorn
