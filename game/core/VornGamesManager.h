#pragma once
// The base of every level controller: one per level scene. It announces itself to GameManager (GameCreated),
// owns the level's three countdowns (the contestants', the player's, the bonus level's), freezes them during
// headshot bullet time, picks the offer shown after the level, asks the advert manager whether an interstitial
// may play when the scene begins, and stops everything when the level completes.
//
// Subclasses that override Awake, OnDestroy or Start call the base version first.
#include "engine/core/Component.h"
#include "game/core/AimInfo.h"
#include "game/core/BusEvent.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LevelKind.h"
#include "engine/core/Static.h"
#include "game/core/LevelTimer.h"

#include <memory>
#include <type_traits>

namespace vorn {

class Bullet;
class GameOffer;

class VornGamesManager : public eng::Component {
public:
    VornGamesManager();

    bool showISAdOnLoad = true;
    std::shared_ptr<GameOffer> gameOfferOnEnd;
    std::shared_ptr<GameOffer> gameOfferOnEnd_ios;
    int gamerTime = 25;
    int playerTime = 15;
    int basePlayerTime = 15;
    int bonusLevelTime = 20;

    virtual LevelKind GetLevelKind() const = 0;

    // Whether the contestants' or the player's countdown is running now (what tests and the HUD ask).
    bool gamerTimerRunning() const { return gamerTimer_.IsRunning(); }
    bool playerTimerRunning() const { return playerTimer_.IsRunning(); }
    bool IsHeadshotBulletTime() const { return isHeadshotBulletTime_; }
    // Whether a level is being played: its game has started and it has not completed (nor its scene ended).
    static bool LevelInPlay() { return levelInPlay_; }

    // The offer to show when this level ends, or null: the cookie bonus level on its rotation position when
    // that is switched on, else the level's own offer (the iOS one where iOS variants apply).
    GameOffer* GameOfferOnEnd() const;
    // ((regularLevelId - 1) mod RegularLevelsCount) + 1, the remainder taking the dividend's sign, so 0 gives 0.
    static int CookieOfferPosition(int regularLevelId);

    // Raised when a controller is created, with that controller.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_GameCreated(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        return GameCreated.Subscribe(owner, fn);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    virtual void onPlayerDeath();
    virtual void CheckAdShow();
    virtual void onGamerTimeEnd() {}
    virtual void onPlayerTimeEnd() {}
    virtual void onBonusLevelTimeEnd() {}

    void SetActiveTimer_Gamer(bool state, bool setShowStatus);
    void SetActiveTimer_Player(bool state);
    void SetActiveTimer_BonusLevel(bool state);

    LevelTimer& gamerTimer() { return gamerTimer_; }
    LevelTimer& playerTimer() { return playerTimer_; }
    LevelTimer& bonusLevelTimer() { return bonusLevelTimer_; }

private:
    void OnLevelCompleted(LevelCompleteInfo info);
    void OnHeadshotBulletTimeBegin(Bullet* bullet, AimInfo aimInfo);
    void OnHeadshotBulletTimeEnd();
    static void Switch(LevelTimer& timer, bool state);
    void OnGameStart() { levelInPlay_ = true; }

    static inline PrivateEvent<VornGamesManager*> GameCreated;
    static inline eng::Static<bool> levelInPlay_{false};

    bool isHeadshotBulletTime_ = false;
    LevelTimer gamerTimer_;
    LevelTimer playerTimer_;
    LevelTimer bonusLevelTimer_;
};

}  // namespace vorn
