/*
 * Runs the shared part of a level: Awake ties the controller to the event bus and wires three
 * countdowns, and Start announces the offer and asks for the advert check. Subclasses switch the
 * countdowns through the SetActiveTimer methods, and each tick or end goes out as an event before
 * the subclass's own hook runs. Player death is turned into a level completion, which comes back
 * through the bus and stops all routines.
 */
#include "game/core/VornGamesManager.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOffer.h"
#include "game/core/GameSettings.h"

namespace vorn {

// The timers hold references to these fields and count them down in place: a gamerTime of 25 reads
// 24 after one second.
VornGamesManager::VornGamesManager()
    : gamerTimer_(*this, gamerTime), playerTimer_(*this, playerTime), bonusLevelTimer_(*this, bonusLevelTime) {}

void VornGamesManager::Awake() {
    // The flag is shared by all controllers, so each new one resets it until onGameStart arrives.
    levelInPlay_ = false;
    Keep(EventManager::onGameStart.Subscribe(this, &VornGamesManager::OnGameStart));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &VornGamesManager::OnLevelCompleted));
    // Virtual: the subclass's runs.
    Keep(EventManager::onPlayerDeath.Subscribe(this, &VornGamesManager::onPlayerDeath));
    Keep(EventManager::Register_onHeadshotBulletTimeBegin(this, &VornGamesManager::OnHeadshotBulletTimeBegin));
    Keep(EventManager::Register_onHeadshotBulletTimeEnd(this, &VornGamesManager::OnHeadshotBulletTimeEnd));

    // Asked again on every frame of a wait, so bullet time pauses a second midway and keeps the
    // part already counted.
    const auto frozen = [this] { return isHeadshotBulletTime_; };
    gamerTimer_.SetCallbacks(
        [](int t) { EventManager::Fire_onTimerTick(t); },
        [this] {
            EventManager::Fire_onTimerEnd(Team::Gamer);
            onGamerTimeEnd();
        },
        frozen);
    playerTimer_.SetCallbacks(
        [](int t) { EventManager::Fire_onTimerTick(t); },
        [this] {
            EventManager::Fire_onTimerEnd(Team::Player);
            onPlayerTimeEnd();
        },
        frozen);
    // The bonus level's end is the level's own business: no onTimerEnd.
    bonusLevelTimer_.SetCallbacks([](int t) { EventManager::Fire_onTimerTick(t); }, [this] { onBonusLevelTimeEnd(); },
                                  frozen);

    // Raised last, so listeners get a controller with its timers wired; a subclass's own Awake
    // code has not run yet.
    GameCreated.Invoke(this);
}

void VornGamesManager::OnDestroy() { levelInPlay_ = false; }

void VornGamesManager::Start() {
    if (GameOffer* offer = GameOfferOnEnd()) EventManager::Fire_gameOfferAfterGame(offer);
    CheckAdShow();
}

void VornGamesManager::CheckAdShow() {
    if (showISAdOnLoad) EventManager::Fire_onCheckISAd();
}

void VornGamesManager::onPlayerDeath() { EventManager::Fire_onLevelCompleted({false, false}); }

// With four regular levels, level 4 gives position 4 and level 5 gives 1 again.
int VornGamesManager::CookieOfferPosition(int regularLevelId) {
    return ((regularLevelId - 1) % GameManager::RegularLevelsCount) + 1;
}

GameOffer* VornGamesManager::GameOfferOnEnd() const {
    // The main offer gates the others: when it is unset, neither the cookie level nor the iOS
    // offer is returned.
    if (!gameOfferOnEnd) return nullptr;
    // Without a GameManager (a level scene opened on its own) there is no cookie rotation to follow.
    if (GameManager* manager = GameManager::Instance()) {
        const RemoteConfig& config = manager->GetRemoteConfig();
        if (config.EnableCookieGame() &&
            config.CookieGamePosition() == CookieOfferPosition(GameManager::RegularLevelId())) {
            return manager->CookieGameBonusLevel();
        }
    }
    return GameSettings::UseIOSVariants() ? gameOfferOnEnd_ios.get() : gameOfferOnEnd.get();
}

void VornGamesManager::Switch(LevelTimer& timer, bool state) {
    if (state) {
        timer.Start();
    } else {
        timer.Stop();
    }
}

// Without setShowStatus the countdown switches but onTimerSetActive is not sent.
void VornGamesManager::SetActiveTimer_Gamer(bool state, bool setShowStatus) {
    EventManager::Fire_onTimerTypeChange(Team::Gamer);
    if (setShowStatus) EventManager::Fire_onTimerSetActive(state);
    Switch(gamerTimer_, state);
}

void VornGamesManager::SetActiveTimer_Player(bool state) {
    EventManager::Fire_onTimerTypeChange(Team::Player);
    EventManager::Fire_onTimerSetActive(state);
    Switch(playerTimer_, state);
}

// Team has no bonus value, so this countdown is announced as Gamer.
void VornGamesManager::SetActiveTimer_BonusLevel(bool state) {
    EventManager::Fire_onTimerTypeChange(Team::Gamer);
    EventManager::Fire_onTimerSetActive(state);
    Switch(bonusLevelTimer_, state);
}

void VornGamesManager::OnLevelCompleted(LevelCompleteInfo) {
    levelInPlay_ = false;
    // Stops the timers and every routine of the subclass; the timers stay resumable.
    StopAllRoutines();
    EventManager::Fire_onTimerSetActive(false);
}

void VornGamesManager::OnHeadshotBulletTimeBegin(Bullet*, AimInfo) { isHeadshotBulletTime_ = true; }

void VornGamesManager::OnHeadshotBulletTimeEnd() { isHeadshotBulletTime_ = false; }

}  // namespace vorn
