/*
 * Turns joystick input into movement of the needle hand and swaps what is seen of the player
 * between body and hand. Joystick events only store a direction; Update applies it frame by frame,
 * from game start until the level completes or the player dies. OnGameReady and OnGameOver, called
 * from outside, switch between hand and body. Becoming a target and dying are passed on as global
 * events.
 */
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/AnimParameters.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/levels/cookiegamer/CookieGameHand.h"

#include <algorithm>

namespace vorn {
namespace {

const eng::Color kTargetColor{1, 0, 0, Player_Gamer_Sugar::kTargetAlpha};

}  // namespace

eng::GameObject* Player_Gamer_Sugar::body() const { return _char.get(); }
EasyJoystick* Player_Gamer_Sugar::joystick() const { return _joystick.get(); }
eng::Outline* Player_Gamer_Sugar::outline() const { return _outline.get(); }

void Player_Gamer_Sugar::Awake() {
    // The body is chosen before the base class wakes and before the outline is looked up, so both
    // steps run with the kept body active.
    ChooseBody();
    Agent::Awake();
    // Set after Agent::Awake, so 456 stands whatever the base class puts there.
    ID = kID;
    _outline = GetComponentInChildren<eng::Outline>(true);
    if (eng::Outline* o = outline()) o->SetEnabled(false);
    _joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    if (EasyJoystick* stick = joystick()) {
        Keep(stick->onPointerUp.Subscribe(this, &Player_Gamer_Sugar::OnPointerUp));
        Keep(stick->onDeltaJoystick.Subscribe(this, &Player_Gamer_Sugar::OnDeltaJoystick));
    }
    // Held apart from the subscriptions given to Keep because these two end at level completion.
    untilCompleted_.Add(EventManager::onTimerEnd.Subscribe(this, &Player_Gamer_Sugar::OnTimerEnd));
    untilCompleted_.Add(EventManager::onLevelCompleted.Subscribe(this, &Player_Gamer_Sugar::OnLevelCompleted));
    Keep(EventManager::onGameStart.Subscribe(this, &Player_Gamer_Sugar::OnGameStart));
    ShowHand(false);
}

// The iOS body on an iPhone or with the iOS test switch, the main one otherwise; the other is destroyed.
void Player_Gamer_Sugar::ChooseBody() {
    eng::GameObject* keep = GameSettings::UseIOSVariants() ? iosChar.get() : mainChar.get();
    eng::GameObject* drop = GameSettings::UseIOSVariants() ? mainChar.get() : iosChar.get();
    if (keep == nullptr) keep = drop;  // one body serves both
    // When the wanted body is unset, keep and drop are now the same object, and the second test
    // saves it from being destroyed.
    if (drop != nullptr && drop != keep) {
        drop->SetActive(false);
        eng::Destroy(drop);
    }
    _char = keep;
    if (keep != nullptr) keep->SetActive(true);
}

void Player_Gamer_Sugar::ShowHand(bool shown) {
    if (CookieGameHand* h = hand.get()) h->gameObject().SetActive(shown);
}

void Player_Gamer_Sugar::CrossFade(std::string_view state) {
    if (eng::Animator* a = animator()) a->CrossFade(state, kFade);
}

// The stored direction outlives the event that set it, so without this reset the hand would go on
// moving after the finger lifts.
void Player_Gamer_Sugar::OnPointerUp(eng::Vec2) { _handMovement = eng::Vec3(0.0f); }

void Player_Gamer_Sugar::OnDeltaJoystick(eng::Vec2 stick) { _handMovement = eng::Vec3(stick.x, 0, stick.y); }

void Player_Gamer_Sugar::OnGameStart() {
    _isStarted = true;
    const CookieGameHand* h = hand.get();
    const eng::Transform* reference = handReferencePosition.get();
    if (h != nullptr && reference != nullptr) {
        h->transform().SetPositionAndRotation(reference->position(), reference->rotation());
    }
}

void Player_Gamer_Sugar::OnGameReady() {
    if (eng::GameObject* b = body()) b->SetActive(false);
    ShowHand(true);
}

void Player_Gamer_Sugar::OnGameOver(bool won) {
    if (eng::GameObject* b = body()) b->SetActive(true);
    ShowHand(false);
    if (!won) {
        CrossFade(AnimParameters::Cry);
        return;
    }
    if (eng::Animator* a = animator()) {
        a->SetFloat(AnimParameters::variation, static_cast<float>(eng::Random::Int(0, kDanceVariations)));
    }
    CrossFade(AnimParameters::Dance);
}

void Player_Gamer_Sugar::Update() {
    if (!_isStarted || _isCompleted || isDeath()) return;
    MoveHand(eng::Time::deltaTime());
}

// In the plane of the reference, along its own axes, then held inside the working area.
void Player_Gamer_Sugar::MoveHand(float deltaTime) {
    const CookieGameHand* h = hand.get();
    const eng::Transform* reference = handReferencePosition.get();
    if (h == nullptr || reference == nullptr) return;
    const eng::Vec3 centre = reference->position();
    eng::Vec3 p = h->transform().position();
    // Height is taken afresh from the reference each frame, so a tilted reference cannot make the
    // hand climb or sink over time.
    p.y = centre.y;
    p += reference->TransformDirection(_handMovement) * (deltaTime * handSpeed);
    // The limits run along the world's x and z, whichever way the reference is turned. With its
    // centre at x = 2 and handBounds.x at 0.1, x stays between 1.9 and 2.1.
    p.x = std::clamp(p.x, centre.x - handBounds.x, centre.x + handBounds.x);
    p.z = std::clamp(p.z, centre.z - handBounds.y, centre.z + handBounds.y);
    h->transform().SetPosition(p);
}

// The contestants' time is not this level's; the player's own time out is the level's to handle.
void Player_Gamer_Sugar::OnTimerEnd(Team team) {
    if (team == Team::Gamer && !_isCompleted && !isDeath()) BecomeTarget();
}

// isTarget is raised before the two events go out, so their handlers already see the player
// marked.
void Player_Gamer_Sugar::BecomeTarget() {
    isTarget = true;
    ShowHand(false);
    if (eng::Outline* o = outline()) {
        o->SetEnabled(true);
        o->SetOutlineColor(kTargetColor);
        o->SetOutlineWidth(kTargetOutlineWidth);
    }
    EventManager::Fire_onAgentAim(this);
    EventManager::Fire_onAgentBecomeTarget(this);
}

// A player removed mid-scene must not be called again.
void Player_Gamer_Sugar::OnDestroy() { untilCompleted_.Clear(); }

void Player_Gamer_Sugar::OnDeath() {
    Agent::OnDeath();
    EventManager::Fire_onPlayerDeath();
}

// A later game start could set _isStarted again, but _isCompleted stays true, so Update still does
// nothing. Clearing the subscriptions keeps a late timer end from marking the player.
void Player_Gamer_Sugar::OnLevelCompleted(LevelCompleteInfo) {
    _isCompleted = true;
    _isStarted = false;
    untilCompleted_.Clear();
}

}  // namespace vorn
