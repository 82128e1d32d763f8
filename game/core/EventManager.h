/*
 * Links the game's producers and listeners through static events, so neither side needs a pointer
 * to the other. A payload goes from a Fire_ function into the event's Invoke and on to the
 * handlers, all within the caller's own call. Subscribing and firing need no EventManager
 * instance; the component's part is to mark the life of the scene. Private events are reached
 * through overloads taking an owner with a member function, a free-standing function, or a token.
 * Level completion is the one fire that also leaves state behind, in LastLevelCompletedInfo.
 */
#pragma once
// The game's event bus. Producers call Fire_<event>; every handler registered at that moment runs at once,
// in registration order. Public events may be used directly by any code and are wiped when the scene's
// EventManager is destroyed. Private events keep their handlers across scenes: only register, unregister and
// fire are exposed. Game components subscribe to both kinds the same way and let the component end it:
//     Keep(EventManager::onAim.Subscribe(this, &Aim_FPS::OnAim));
//     Keep(EventManager::Register_onHeadshotBulletTimeBegin(this, &Aim_Sniper::OnBulletTimeBegin));
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/AimInfo.h"
#include "game/core/AttackDef.h"
#include "game/core/BusEvent.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LightState.h"
#include "game/core/SceneIndex.h"
#include "game/core/Team.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {
// Declared here instead of including the audio header, as a shared_ptr may point to an incomplete
// type. The alias has to stay identical to the engine's: C++ accepts a repeated alias for the same
// type and rejects a different one.
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;  // as engine/audio names it
}

namespace vorn {

// Pointers to incomplete types are enough for the payloads below. A handler that looks inside one
// has to include that class's own header.
class Agent;
class AimData;
class Bullet;
class DailyMission;
class DailyRewardData;
class Gamer;
class GameOffer;
class SkinData;
class UIDailyMission;
class UIDailyRewardButtonBase;
class Upgrade;
class WeaponData;
// An enum declared ahead of its definition can be passed by value because its underlying type is
// given. The definition must name the same type, int, or the build fails.
enum class PanelType : int;
enum class ToggleType : int;

// An event's type alone decides when it is wiped: the BusEvent constructor hands its own Clear to
// SceneEvents for a PublicEvent, and to StaticResets for both kinds. A new event therefore needs
// no entry in a separate clean-up list, but picking the wrong alias changes how long its handlers
// live.
class EventManager : public eng::Component {
public:
    // The payload of the latest onLevelCompleted of the current scene; both false until then.
    static inline eng::Static<LevelCompleteInfo> LastLevelCompletedInfo;

    // Game flow and menus.
    static inline PublicEvent<> onMenuActive;
    static inline PublicEvent<> onGameStart;
    static inline PublicEvent<float> onStartRotChanged;
    static inline PublicEvent<PanelType> onPanelOpen;
    static inline PublicEvent<> onPanelClose;
    // The first value says which toggle is meant, the second its state. One event serves all
    // toggles, so a handler has to filter by type.
    static inline PublicEvent<ToggleType, bool> onToggle;
    static inline PublicEvent<> onRatingPopup;
    static inline PublicEvent<> onRatingPopupClose;
    // The clip travels as a shared pointer, so a handler that plays it later can keep it alive by
    // storing a copy.
    static inline PublicEvent<eng::AudioClipPtr> onSFX;

    // Fires nest: if a handler fires another event, that event's handlers finish before the
    // remaining handlers of the first one run. Code after a fire can rely on its handlers having
    // been called.
    static void Fire_onMenuActive() { onMenuActive.Invoke(); }
    static void Fire_onGameStart() { onGameStart.Invoke(); }
    static void Fire_onStartRotChanged(float yRot) { onStartRotChanged.Invoke(yRot); }
    static void Fire_onPanelOpen(PanelType panelType) { onPanelOpen.Invoke(panelType); }
    static void Fire_onPanelClose() { onPanelClose.Invoke(); }
    static void Fire_onToggle(ToggleType toggleType, bool state) { onToggle.Invoke(toggleType, state); }
    static void Fire_onRatingPopup() { onRatingPopup.Invoke(); }
    static void Fire_onRatingPopupClose() { onRatingPopupClose.Invoke(); }
    static void Fire_onSFX(eng::AudioClipPtr audioClip) { onSFX.Invoke(std::move(audioClip)); }

    // Camera, aiming and shooting.
    static inline PublicEvent<float> onSniperCamera;
    static inline PublicEvent<> onFPSCamera;
    static inline PublicEvent<bool> onTargetActive;
    // FPSWeaponParent listens here: true turns the gun to its aiming pose, false to its lowered
    // one. The first fire of either value also activates its object, which Awake left inactive.
    static inline PublicEvent<bool> onAim;
    // Despite its name this asks nothing: it has no payload and no result, so a handler cannot
    // answer through it.
    static inline PublicEvent<> canFire;
    // Set isBulletTime before firing: FPSWeaponParent reads it to decide whether the first-person
    // gun kicks and flashes. A handler that takes the record by value, as that one does, works on
    // its own copy.
    static inline PublicEvent<AttackDef> onAttack;
    // Separate from onAttack, and neither fires the other. The first-person kick hangs on
    // onAttack, so firing this event alone leaves the gun still.
    static inline PublicEvent<bool> onPlayerShoot;
    static inline PublicEvent<int> onAmmoCountChange;
    static inline PublicEvent<bool> onReloadStatus;
    static inline PublicEvent<float> onCameraShake;

    static void Fire_onSniperCamera(float fovRatio) { onSniperCamera.Invoke(fovRatio); }
    static void Fire_onFPSCamera() { onFPSCamera.Invoke(); }
    static void Fire_onTargetActive(bool state) { onTargetActive.Invoke(state); }
    static void Fire_onAim(bool state) { onAim.Invoke(state); }
    static void Fire_canFire() { canFire.Invoke(); }
    // An AttackDef variable passed here is copied at the call, so later changes by the producer do
    // not reach the handlers. A temporary is moved through instead.
    static void Fire_onAttack(AttackDef attackDef) { onAttack.Invoke(std::move(attackDef)); }
    static void Fire_onPlayerShoot(bool isOnTarget) { onPlayerShoot.Invoke(isOnTarget); }
    static void Fire_onAmmoCountChange(int count) { onAmmoCountChange.Invoke(count); }
    static void Fire_onReloadStatus(bool status) { onReloadStatus.Invoke(status); }
    static void Fire_onCameraShake(float duration) { onCameraShake.Invoke(duration); }

    // Characters.
    static inline PublicEvent<Agent*> onAgentBecomeTarget;
    // Agents and gamers have separate events, and firing one does not fire the other. A listener
    // that cares about both kinds subscribes twice.
    static inline PublicEvent<Gamer*> onGamerBecomeTarget;
    static inline PublicEvent<Agent*> onAgentAim;
    // The player events carry no pointer, unlike the agent and gamer ones, so a handler finds the
    // player by its own means.
    static inline PublicEvent<> onPlayerBecomeTarget;
    static inline PublicEvent<> onPlayerDeath;
    // The raw pointer passes no ownership. Handlers run during the fire; one that keeps the
    // pointer for a later frame has to deal with the object being destroyed by then.
    static inline PublicEvent<Agent*> onAgentDeath;
    static inline PublicEvent<Gamer*> onGamerDeath;
    static inline PublicEvent<Gamer*> onGamerWin;
    static inline PublicEvent<Gamer*> onGamerTriggerGreenLine;
    static inline PublicEvent<int> onTargetKillCountChange;
    static inline PublicEvent<> onKillCounterActivate;
    static inline PublicEvent<std::string> onInfoText;
    static inline PublicEvent<std::string> onActionText;
    static inline PublicEvent<> onSuccess;

    static void Fire_onAgentBecomeTarget(Agent* gamer) { onAgentBecomeTarget.Invoke(gamer); }
    static void Fire_onGamerBecomeTarget(Gamer* gamer) { onGamerBecomeTarget.Invoke(gamer); }
    static void Fire_onAgentAim(Agent* agent) { onAgentAim.Invoke(agent); }
    static void Fire_onPlayerBecomeTarget() { onPlayerBecomeTarget.Invoke(); }
    static void Fire_onPlayerDeath() { onPlayerDeath.Invoke(); }
    static void Fire_onAgentDeath(Agent* gamer) { onAgentDeath.Invoke(gamer); }
    static void Fire_onGamerDeath(Gamer* gamer) { onGamerDeath.Invoke(gamer); }
    static void Fire_onGamerWin(Gamer* gamer) { onGamerWin.Invoke(gamer); }
    static void Fire_onGamerTriggerGreenLine(Gamer* gamer) { onGamerTriggerGreenLine.Invoke(gamer); }
    static void Fire_onTargetKillCountChange(int count) { onTargetKillCountChange.Invoke(count); }
    static void Fire_onKillCounterActivate() { onKillCounterActivate.Invoke(); }
    // Taken by value and moved on, so a caller may pass a literal or a temporary without keeping
    // the text alive.
    static void Fire_onInfoText(std::string text) { onInfoText.Invoke(std::move(text)); }
    static void Fire_onActionText(std::string text) { onActionText.Invoke(std::move(text)); }
    static void Fire_onSuccess() { onSuccess.Invoke(); }

    // Events of single levels.
    static inline PublicEvent<> onMarbleGameStart;
    // These level events have no payload, so a handler must know from its own references which
    // object is meant. In a level where nobody has subscribed, the fire reaches no one.
    static inline PublicEvent<> onJumpScene;
    static inline PublicEvent<> onRopeTeamFailed;
    static inline PublicEvent<> onRopeDestroyed;

    static void Fire_onMarbleGameStart() { onMarbleGameStart.Invoke(); }
    static void Fire_onJumpScene() { onJumpScene.Invoke(); }
    static void Fire_onRopeTeamFailed() { onRopeTeamFailed.Invoke(); }
    static void Fire_onRopeDestroyed() { onRopeDestroyed.Invoke(); }

    // Red light, green light.
    static inline PublicEvent<> onBeforeGreenLight;
    // The new state comes with the change itself, while onBeforeGreenLight and onRedLightPrepare
    // are separate fires without a payload. The bus does not enforce an order among the three;
    // that is up to the producer.
    static inline PublicEvent<LightState> onLightStateChanged;
    static inline PublicEvent<> onRedLightPrepare;
    static inline PublicEvent<float> onDollTurnPointChanged;
    // A plain int rather than an enum, so the compiler does not catch a phase number that no
    // handler knows.
    static inline PublicEvent<int> onGamePhaseChanged;

    static void Fire_onBeforeGreenLight() { onBeforeGreenLight.Invoke(); }
    static void Fire_onLightStateChanged(LightState lightState) { onLightStateChanged.Invoke(lightState); }
    static void Fire_onRedLightPrepare() { onRedLightPrepare.Invoke(); }
    static void Fire_onDollTurnPointChanged(float point) { onDollTurnPointChanged.Invoke(point); }
    static void Fire_onGamePhaseChanged(int phase) { onGamePhaseChanged.Invoke(phase); }

    // Timers.
    static inline PublicEvent<Team> onTimerTypeChange;
    static inline PublicEvent<bool> onTimerSetActive;
    static inline PublicEvent<int> onTimerTick;
    // Separate from onTimerTick, so a producer can update the count without triggering the sound
    // handlers. A tick that should be heard needs both fires.
    static inline PublicEvent<> onTimerTickSound;
    // The end names its team, but onTimerTick and onTimeRemained do not. A handler that needs the
    // team while the timer runs has to remember it from onTimerTypeChange.
    static inline PublicEvent<Team> onTimerEnd;
    static inline PublicEvent<int> onTimeRemained;

    static void Fire_onTimerTypeChange(Team team) { onTimerTypeChange.Invoke(team); }
    static void Fire_onTimerSetActive(bool state) { onTimerSetActive.Invoke(state); }
    static void Fire_onTimerTick(int timer) { onTimerTick.Invoke(timer); }
    static void Fire_onTimerTickSound() { onTimerTickSound.Invoke(); }
    static void Fire_onTimerEnd(Team team) { onTimerEnd.Invoke(team); }
    static void Fire_onTimeRemained(int time) { onTimeRemained.Invoke(time); }

    // Level result and offers.
    static inline PublicEvent<LevelCompleteInfo> onLevelCompleted;
    // Passes a bare pointer without a null check, so handlers receive exactly what the producer
    // gave.
    static inline PublicEvent<GameOffer*> gameOfferAfterGame;
    static inline PublicEvent<LevelCompleteInfo> onOpenSkinPanel;
    static inline PublicEvent<LevelCompleteInfo> onOpenGameOfferPanel;

    // Handlers may read LastLevelCompletedInfo: it already holds this result.
    static void Fire_onLevelCompleted(LevelCompleteInfo levelCompleteInfo) {
        // Stored before the handlers run. In the other order, a handler reading it would see the
        // previous result, or two false values on the scene's first completion.
        LastLevelCompletedInfo = levelCompleteInfo;
        // Passes the parameter, not the stored copy. If a handler completes the level again from
        // inside this call, the handlers still waiting get this result while
        // LastLevelCompletedInfo already holds the newer one.
        onLevelCompleted.Invoke(levelCompleteInfo);
    }
    static void Fire_gameOfferAfterGame(GameOffer* gameOffer) { gameOfferAfterGame.Invoke(gameOffer); }
    // Opening this panel or the offer panel leaves LastLevelCompletedInfo alone, so the info given
    // here may differ from the stored one.
    static void Fire_onOpenSkinPanel(LevelCompleteInfo levelCompleteInfo) { onOpenSkinPanel.Invoke(levelCompleteInfo); }
    static void Fire_onOpenGameOfferPanel(LevelCompleteInfo levelCompleteInfo) {
        onOpenGameOfferPanel.Invoke(levelCompleteInfo);
    }

    // Coins and daily rewards.
    static inline PublicEvent<int, int> onCoinChanged;
    // Carries the change, while onCoinLerpAnimate carries the final count. Going from 100 to 125
    // coins is 25 here and 125 there.
    static inline PublicEvent<int> onCoinEarningsAnimate;
    static inline PublicEvent<int> onCoinLerpAnimate;
    static inline PublicEvent<DailyMission*, UIDailyMission*> onDailyMissionClaimed;
    static inline PublicEvent<DailyRewardData*, UIDailyRewardButtonBase*> onDailyRewardClaimed;

    // Both values are ints, so swapping them still compiles. A gain of 25 that ends at 125 is
    // fired as (25, 125). The two animation events are not fired from here.
    static void Fire_onCoinChanged(int delta, int finalCount) { onCoinChanged.Invoke(delta, finalCount); }
    static void Fire_onCoinEarningsAnimate(int delta) { onCoinEarningsAnimate.Invoke(delta); }
    static void Fire_onCoinLerpAnimate(int finalCount) { onCoinLerpAnimate.Invoke(finalCount); }
    // Passes the mission together with its button, so a handler can update the data and the view
    // without searching for either.
    static void Fire_onDailyMissionClaimed(DailyMission* mission, UIDailyMission* missionButton) {
        onDailyMissionClaimed.Invoke(mission, missionButton);
    }
    static void Fire_onDailyRewardClaimed(DailyRewardData* reward, UIDailyRewardButtonBase* button) {
        onDailyRewardClaimed.Invoke(reward, button);
    }

    // Shop.
    static inline PublicEvent<SkinData*, int> onSkinClicked;
    static inline PublicEvent<WeaponData*, int> onWeaponClicked;
    static inline PublicEvent<AimData*, int> onAimClicked;
    // Unlocking is separate from onAimClicked and carries no index, so a handler that needs the
    // list position has to look it up from the AimData.
    static inline PublicEvent<AimData*> onAimUnlocked;
    // Carries a change of rotation rather than an orientation: two fires of (0, 10, 0) add up to
    // (0, 20, 0). A handler that assigned the value directly would lose the earlier turns.
    static inline PublicEvent<eng::Vec3> onPreviewAreaRotate;
    static inline PublicEvent<Upgrade*> onUpgradeSelected;

    static void Fire_onSkinClicked(SkinData* skinData, int index) { onSkinClicked.Invoke(skinData, index); }
    static void Fire_onWeaponClicked(WeaponData* weaponData, int index) { onWeaponClicked.Invoke(weaponData, index); }
    static void Fire_onAimClicked(AimData* aimData, int index) { onAimClicked.Invoke(aimData, index); }
    static void Fire_onAimUnlocked(AimData* aimData) { onAimUnlocked.Invoke(aimData); }
    static void Fire_onPreviewAreaRotate(eng::Vec3 deltaEuler) { onPreviewAreaRotate.Invoke(deltaEuler); }
    static void Fire_onUpgradeSelected(Upgrade* upgrade) { onUpgradeSelected.Invoke(upgrade); }

    // Private events. Register with (owner, &Class::Handler) or a function; the returned subscription ends
    // the registration, and must end before the owner dies. Unregister takes the latest registration of an
    // (owner, handler) pair off, as Event::Remove does. The class comes from the handler alone, so a subclass
    // can register a handler it inherits.

    // Headshot bullet time.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onHeadshotBulletTimeBegin(std::type_identity_t<C>* owner,
                                                                              void (C::*fn)(P...)) {
        // std::type_identity_t keeps owner out of template deduction, so C is taken from fn. With
        // a Derived owner and a handler declared in Base, C is Base and the pointer converts; if
        // both took part, deduction would find two classes and fail.
        return onHeadshotBulletTimeBegin.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onHeadshotBulletTimeBegin(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        // Needs the same owner and handler as the registration. After registering a pair twice,
        // one call here leaves the earlier registration in place.
        onHeadshotBulletTimeBegin.Remove(owner, fn);
    }
    // For lambdas and free functions. No owner is known here, so whatever the lambda captures must
    // outlive the returned subscription. Ignoring the result draws a compiler warning.
    [[nodiscard]] static eng::Subscription Register_onHeadshotBulletTimeBegin(
        std::function<void(Bullet*, AimInfo)> fn) {
        return onHeadshotBulletTimeBegin.Subscribe(std::move(fn));
    }
    // A std::function cannot be compared with another, so this form identifies the registration by
    // number instead of by handler.
    static void Unregister_onHeadshotBulletTimeBegin(uint64_t token) { onHeadshotBulletTimeBegin.Remove(token); }
    static void Fire_onHeadshotBulletTimeBegin(Bullet* bullet, AimInfo aimInfo) {
        // The bullet goes out as given, null included, and the AimInfo is moved because it is not
        // needed here afterwards.
        onHeadshotBulletTimeBegin.Invoke(bullet, std::move(aimInfo));
    }

    // The handler must be a non-const member function returning void, and not an overloaded name,
    // or C and P cannot be deduced. A lambda through the other overload covers those cases.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onHeadshotBulletTimeEnd(std::type_identity_t<C>* owner,
                                                                            void (C::*fn)(P...)) {
        return onHeadshotBulletTimeEnd.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onHeadshotBulletTimeEnd(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onHeadshotBulletTimeEnd.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_onHeadshotBulletTimeEnd(std::function<void()> fn) {
        return onHeadshotBulletTimeEnd.Subscribe(std::move(fn));
    }
    static void Unregister_onHeadshotBulletTimeEnd(uint64_t token) { onHeadshotBulletTimeEnd.Remove(token); }
    // Carries no bullet, so a handler that needs it keeps it from the begin event. Begin and end
    // are not paired here: a handler registered midway receives an end without its begin.
    static void Fire_onHeadshotBulletTimeEnd() { onHeadshotBulletTimeEnd.Invoke(); }

    // Adverts.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_showRewardedVideoAd(std::type_identity_t<C>* owner,
                                                                        void (C::*fn)(P...)) {
        return showRewardedVideoAd.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_showRewardedVideoAd(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        showRewardedVideoAd.Remove(owner, fn);
    }
    // Two function types are nested here: the outer one is the handler, and its parameter is the
    // reward callback that the handler is given to run.
    [[nodiscard]] static eng::Subscription Register_showRewardedVideoAd(std::function<void(std::function<void()>)> fn) {
        return showRewardedVideoAd.Subscribe(std::move(fn));
    }
    static void Unregister_showRewardedVideoAd(uint64_t token) { showRewardedVideoAd.Remove(token); }
    // rewardAction runs once the reward is earned.
    static void Fire_showRewardedVideoAd(std::function<void()> rewardAction) {
        // With no handler registered, the callback is dropped without running, so a caller must
        // not wait for it. With two registered, both receive it and could grant the reward twice.
        showRewardedVideoAd.Invoke(std::move(rewardAction));
    }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_showInterstitial(std::type_identity_t<C>* owner,
                                                                     void (C::*fn)(P...)) {
        return showInterstitial.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_showInterstitial(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        showInterstitial.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_showInterstitial(std::function<void()> fn) {
        return showInterstitial.Subscribe(std::move(fn));
    }
    static void Unregister_showInterstitial(uint64_t token) { showInterstitial.Remove(token); }
    // Passes no callback, so the caller does not learn from this event when the advert has closed.
    static void Fire_showInterstitial() { showInterstitial.Invoke(); }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_resetRewardedVideoWatchCount(std::type_identity_t<C>* owner,
                                                                                 void (C::*fn)(P...)) {
        return resetRewardedVideoWatchCount.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_resetRewardedVideoWatchCount(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        resetRewardedVideoWatchCount.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_resetRewardedVideoWatchCount(std::function<void()> fn) {
        return resetRewardedVideoWatchCount.Subscribe(std::move(fn));
    }
    static void Unregister_resetRewardedVideoWatchCount(uint64_t token) { resetRewardedVideoWatchCount.Remove(token); }
    // The fire function has an extra "on" in its name that the event and its register functions
    // lack, which matters when searching for its users.
    static void Fire_onResetRewardedVideoWatchCount() { resetRewardedVideoWatchCount.Invoke(); }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onCheckISAd(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        return onCheckISAd.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onCheckISAd(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onCheckISAd.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_onCheckISAd(std::function<void()> fn) {
        return onCheckISAd.Subscribe(std::move(fn));
    }
    static void Unregister_onCheckISAd(uint64_t token) { onCheckISAd.Remove(token); }
    // Fires onCheckISAd alone; showInterstitial is a separate request that a handler would have to
    // make itself.
    static void Fire_onCheckISAd() { onCheckISAd.Invoke(); }

    // Level flow requests.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onReloadLevel(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        // Being private matters for level requests: a handler registered once still hears them
        // after the scene change it caused has wiped the public events.
        return onReloadLevel.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onReloadLevel(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onReloadLevel.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_onReloadLevel(std::function<void()> fn) {
        return onReloadLevel.Subscribe(std::move(fn));
    }
    static void Unregister_onReloadLevel(uint64_t token) { onReloadLevel.Remove(token); }
    // The handlers run inside this call, but the caller's remaining statements still execute
    // afterwards, so they should not assume that the level is still in its former state.
    static void Fire_onReloadLevel() { onReloadLevel.Invoke(); }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onNextLevel(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        return onNextLevel.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onNextLevel(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onNextLevel.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_onNextLevel(std::function<void()> fn) {
        return onNextLevel.Subscribe(std::move(fn));
    }
    static void Unregister_onNextLevel(uint64_t token) { onNextLevel.Remove(token); }
    // Carries no level number, so choosing the next level is left to the handler.
    static void Fire_onNextLevel() { onNextLevel.Invoke(); }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onLoadBonusScene(std::type_identity_t<C>* owner,
                                                                     void (C::*fn)(P...)) {
        return onLoadBonusScene.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onLoadBonusScene(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onLoadBonusScene.Remove(owner, fn);
    }
    // Unlike the other level requests, this handler receives a SceneIndex, because the caller
    // chooses which bonus scene to load.
    [[nodiscard]] static eng::Subscription Register_onLoadBonusScene(std::function<void(SceneIndex)> fn) {
        return onLoadBonusScene.Subscribe(std::move(fn));
    }
    static void Unregister_onLoadBonusScene(uint64_t token) { onLoadBonusScene.Remove(token); }
    static void Fire_onLoadBonusScene(SceneIndex sceneIndex) { onLoadBonusScene.Invoke(sceneIndex); }

    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_onReturnLastLevel(std::type_identity_t<C>* owner,
                                                                      void (C::*fn)(P...)) {
        return onReturnLastLevel.Subscribe(owner, fn);
    }
    template <class C, class... P>
    static void Unregister_onReturnLastLevel(std::type_identity_t<C>* owner, void (C::*fn)(P...)) {
        onReturnLastLevel.Remove(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_onReturnLastLevel(std::function<void()> fn) {
        return onReturnLastLevel.Subscribe(std::move(fn));
    }
    static void Unregister_onReturnLastLevel(uint64_t token) { onReturnLastLevel.Remove(token); }
    // Says nothing about which level to return to; the handler has to have that recorded before
    // the request arrives.
    static void Fire_onReturnLastLevel() { onReturnLastLevel.Invoke(); }

protected:
    // The scene is ending: its objects' registrations on public events go with it.
    void OnDestroy() override;

private:
    // The functions above can use these members before their declaration because member function
    // bodies are compiled as if the class were complete. Private access keeps outside code from
    // invoking or clearing these events directly, so a new one also needs its own register,
    // unregister and fire functions.
    static inline PrivateEvent<Bullet*, AimInfo> onHeadshotBulletTimeBegin;
    static inline PrivateEvent<> onHeadshotBulletTimeEnd;
    static inline PrivateEvent<std::function<void()>> showRewardedVideoAd;
    static inline PrivateEvent<> showInterstitial;
    static inline PrivateEvent<> resetRewardedVideoWatchCount;
    static inline PrivateEvent<> onCheckISAd;
    static inline PrivateEvent<> onReloadLevel;
    static inline PrivateEvent<> onNextLevel;
    static inline PrivateEvent<SceneIndex> onLoadBonusScene;
    static inline PrivateEvent<> onReturnLastLevel;
};

}  // namespace vorn
