/*
 * Runs the carving level from the contestant's seat: StartGame moves the camera in, starts the
 * player's timer and sets _isReady, which opens the play. From then on a finished cookie, a needle
 * too long on the centre or the timer's end each call Finish, and the first one starts
 * FinishRoutine. That waits, sends the camera back and either completes the level or makes the
 * player a target. The camera is steered through the static fields of CamStickControl, so their
 * earlier values are saved first and put back at the end.
 */
#include "game/levels/cookiegamer/GameManager_Sugar_AsGamer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/core/EventManager.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookiePiece.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"

namespace vorn {

void GameManager_Sugar_AsGamer::Awake() {
    VornGamesManager::Awake();
    Instance = eng::Ref<GameManager_Sugar_AsGamer>(this);
    using Self = GameManager_Sugar_AsGamer;
    // Kept: they end when the controller goes with its scene.
    Keep(EventManager::onGameStart.Subscribe(this, &Self::OnGameStart));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &Self::OnLevelCompleted));
    Keep(EventManager::onTimerEnd.Subscribe(this, &Self::OnTimerEnd));
    Keep(CookiePiece::Finished.Subscribe(this, &Self::OnPieceFinished));
    playerTime = kPlayerTime;
}

void GameManager_Sugar_AsGamer::Start() {
    VornGamesManager::Start();
    TakeCookieInPlay();
    StartRoutine(StartGame());
}

// Each map variant holds its own cookie and only the variant in play is active.
void GameManager_Sugar_AsGamer::TakeCookieInPlay() {
    const Cookie* authored = cookie.get();
    // An authored cookie that is active is kept; an inactive one is replaced only if the search
    // finds another.
    if (authored != nullptr && authored->gameObject().activeInHierarchy()) return;
    if (Cookie* active = gameObject().scene().FindObjectOfType<Cookie>()) cookie = active;
}

eng::Routine GameManager_Sugar_AsGamer::StartGame() {
    co_await eng::Seconds(kIntroSeconds);
    // Must come before the aims below are overwritten, or ResetCamera would return to the close-up
    // view.
    SaveCamera();
    EventManager::Fire_onGameStart();
    if (const eng::Transform* aim = camAimPosition.get()) CamStickControl::AimPos = aim->position();
    CamStickControl::LerpPosSpeed = camMoveLerpSpeed;
    CamStickControl::AimFOV = camFov;
    // The camera gets its position and zoom first and its rotation only after this wait; play
    // opens after the second wait.
    co_await eng::Seconds(kMoveInSeconds);
    if (const eng::Transform* aim = camAimPosition.get()) CamStickControl::AimRot = aim->rotation();
    CamStickControl::LerpRotSpeed = camRotateLerpSpeed;
    co_await eng::Seconds(kTurnInSeconds);
    _isReady = true;
    SetActiveTimer_Player(true);
    if (Player_Gamer_Sugar* p = player.get()) p->OnGameReady();
}

void GameManager_Sugar_AsGamer::SaveCamera() {
    _initialCameraPosition = CamStickControl::AimPos;
    _initialCameraRotation = CamStickControl::AimRot;
    _initialCameraFov = CamStickControl::AimFOV;
    _initialCameraMoveLerpSpeed = CamStickControl::LerpPosSpeed;
    _initialCameraRotateLerpSpeed = CamStickControl::LerpRotSpeed;
    cameraSaved_ = true;
}

void GameManager_Sugar_AsGamer::ResetCamera() {
    if (!cameraSaved_) return;  // never moved in
    CamStickControl::AimPos = _initialCameraPosition;
    CamStickControl::AimRot = _initialCameraRotation;
    CamStickControl::AimFOV = _initialCameraFov;
    // The way back uses a share of the move-in speeds. The speeds saved at the start return only
    // in OnLevelCompleted, so they don't replace this pace while the camera is still travelling.
    CamStickControl::LerpPosSpeed = camMoveLerpSpeed * kResetSpeedShare;
    CamStickControl::LerpRotSpeed = camRotateLerpSpeed * kResetSpeedShare;
}

// Strictly more than the allowance cracks it: exactly the allowance is still safe.
void GameManager_Sugar_AsGamer::LateUpdate() {
    Cookie* c = cookie.get();
    if (!_isReady || c == nullptr || c->IsBroken()) return;
    if (c->NeedleTimeOverCenter() > timeOverCenterCookieToLose) {
        eng::Log::Info("GameManager_Sugar_AsGamer: the needle rested on the centre too long, the cookie cracks");
        // Only this loss cracks the centre; running out of time goes straight to Finish and leaves
        // the cookie as it is.
        c->BreakCenter();
        Finish(false);
    }
}

// Only the first end of carving counts: after it nothing is ready to end it again.
void GameManager_Sugar_AsGamer::Finish(bool won) {
    // Both flags are needed: _isReady blocks an end before play opens, and finishing_, which is
    // never cleared, blocks a second one, such as a finished piece breaking off again.
    if (!_isReady || finishing_) return;
    finishing_ = true;
    StartRoutine(FinishRoutine(won));
}

eng::Routine GameManager_Sugar_AsGamer::FinishRoutine(bool won) {
    SetActiveTimer_Player(false);
    if (Player_Gamer_Sugar* p = player.get()) p->OnGameOver(won);
    // Stops the needle check in LateUpdate during the wait, so a cookie already carved can't crack
    // before the win is announced.
    _isReady = false;
    co_await eng::Seconds(kFinishSeconds);
    ResetCamera();
    if (won) {
        eng::Log::Info("GameManager_Sugar_AsGamer: the cookie is carved, the level is won");
        EventManager::Fire_onLevelCompleted({true, false});
    } else {
        EventManager::Fire_onPlayerBecomeTarget();  // the guards shoot; the player's death ends the level
    }
}

void GameManager_Sugar_AsGamer::OnGameStart() { _isStarted = true; }

void GameManager_Sugar_AsGamer::OnPieceFinished(CookiePiece*) {
    // With three pieces, the first two events find the cookie unfinished and the third ends the
    // level.
    const Cookie* c = cookie.get();
    if (c != nullptr && c->IsFinished()) Finish(true);
}

void GameManager_Sugar_AsGamer::OnTimerEnd(Team team) {
    if (team != Team::Player) return;
    eng::Log::Info("GameManager_Sugar_AsGamer: the player's time is up");
    Finish(false);
}

void GameManager_Sugar_AsGamer::OnLevelCompleted(LevelCompleteInfo) {
    _isStarted = false;
    _isReady = false;
    // After a win from FinishRoutine this repeats a reset already made, with the same values; it
    // matters when the level completes by another route.
    ResetCamera();
    // Before SaveCamera has run, the saved speeds hold nothing taken from the camera and must not
    // be copied to it.
    if (!cameraSaved_) return;
    CamStickControl::LerpPosSpeed = _initialCameraMoveLerpSpeed;
    CamStickControl::LerpRotSpeed = _initialCameraRotateLerpSpeed;
}

}  // namespace vorn
