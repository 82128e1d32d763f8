#pragma once
// The sugar cookie carved as a contestant (a bonus level that starts itself). A second in, the camera moves in on
// the player's cookie; once it has turned down onto it the player's 30 s run and the needle is the player's to
// steer. Every piece of the outline broken off wins the level a second later; resting the needle over the centre
// longer than it may cracks the cookie, and the time running out ends it too: then the body is shown crying and
// the guards shoot the player, whose death ends the level lost. Whatever ends carving ends it once.
//
// The camera's settings are kept before the close-up and given back afterwards, at half the close-up's speeds,
// and at completion the speeds as they were.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/Team.h"
#include "game/core/VornGamesManager.h"

namespace eng {
class Transform;
}

namespace vorn {

class Cookie;
class CookiePiece;
class Player_Gamer_Sugar;

class GameManager_Sugar_AsGamer : public VornGamesManager {
public:
    static constexpr int kPlayerTime = 30;
    // The level's pace: the look at the scene, the camera's move in, its turn down onto the cookie, and the pause
    // between the end of carving and what follows.
    static constexpr double kIntroSeconds = 1;
    static constexpr double kMoveInSeconds = 0.5;
    static constexpr double kTurnInSeconds = 1;
    static constexpr double kFinishSeconds = 1;
    // The camera goes back at this share of the close-up's speeds.
    static constexpr float kResetSpeedShare = 0.5f;

    // The controller of the current scene, set when it is created.
    static inline eng::Static<eng::Ref<GameManager_Sugar_AsGamer>> Instance;

    // Authored.
    eng::Ref<Player_Gamer_Sugar> player;
    float timeOverCenterCookieToLose = 3;
    // The cookie; when the map variant in play holds another one, that one is carved.
    eng::Ref<Cookie> cookie;
    eng::Ref<eng::Transform> camAimPosition;
    float camFov = 60;
    float camMoveLerpSpeed = 1;
    float camRotateLerpSpeed = 5;

    LevelKind GetLevelKind() const override { return LevelKind::Bonus; }

    bool isStarted() const { return _isStarted; }
    bool isReady() const { return _isReady; }
    // Carving has ended (won or lost); nothing ends it again.
    bool isFinishing() const { return finishing_; }

    // The camera's settings as they were before the close-up.
    eng::Vec3 initialCameraPosition() const { return _initialCameraPosition; }
    eng::Quat initialCameraRotation() const { return _initialCameraRotation; }
    float initialCameraFov() const { return _initialCameraFov; }
    float initialCameraMoveLerpSpeed() const { return _initialCameraMoveLerpSpeed; }
    float initialCameraRotateLerpSpeed() const { return _initialCameraRotateLerpSpeed; }

protected:
    void Awake() override;
    void Start() override;
    // After every sensor has counted this frame's time over the centre.
    void LateUpdate() override;

private:
    void TakeCookieInPlay();
    eng::Routine StartGame();
    void SaveCamera();
    void ResetCamera();
    void Finish(bool won);
    eng::Routine FinishRoutine(bool won);

    void OnGameStart();
    void OnPieceFinished(CookiePiece* piece);
    void OnTimerEnd(Team team);
    void OnLevelCompleted(LevelCompleteInfo info);

    bool _isStarted = false;
    bool _isReady = false;
    eng::Vec3 _initialCameraPosition{0.0f};
    eng::Quat _initialCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _initialCameraFov = 60;
    float _initialCameraMoveLerpSpeed = 10;
    float _initialCameraRotateLerpSpeed = 20;
    bool cameraSaved_ = false;
    bool finishing_ = false;
};

}  // namespace vorn
