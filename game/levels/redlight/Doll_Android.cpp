/*
 * Replaces the base cycle with one timed by a song and a turning head, while the catch list,
 * lasers and phase factor stay with the base class. The yaw lives in headRot_, which is changed
 * first and then written to the head by ApplyHead. TimerCR waits for TurnBack to finish before
 * each green, then turns the head the other way while the song plays.
 */
#include "game/levels/redlight/Doll_Android.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/core/EventManager.h"

#include <cmath>

namespace vorn {
namespace {

// Without a song green still has to end: as long as the plain doll's.
constexpr float kFallbackSongSeconds = Doll::kGreenSeconds;

}  // namespace

void Doll_Android::Awake() {
    // The base subscribes to the game start, whose handler starts the virtual TimerCR and so
    // reaches the override here.
    Doll::Awake();
    head_ = main_head;
    song_ = main_song;
    // Starting from the authored pose keeps its pitch and roll, as only the yaw is changed later.
    if (eng::Transform* head = head_.get()) headRot_ = head->localEulerAngles();
}

void Doll_Android::ApplyHead() {
    if (eng::Transform* head = head_.get()) head->SetLocalRotation(eng::Rotation::Euler(headRot_));
}

float Doll_Android::SongLength() const { return song_ ? song_->length() : kFallbackSongSeconds; }

float Doll_Android::MechanicLength() const { return mechanicSound ? mechanicSound->length() : 0.0f; }

// The head swings back to face away; green is announced as it nears the end of the swing.
eng::Routine Doll_Android::TurnBack(float targetYaw) {
    beforeGreenAnnounced_ = false;
    // The proportional step slows as the gap closes and would not arrive by itself; the steady
    // step finishes the swing. From 180 to 0 with a 0.02 s frame: 4% off gives 172.8, then 0.2
    // more gives 172.6. A head already within the tolerance skips the loop and its announcement.
    while (std::abs(headRot_.y - targetYaw) > kYawTolerance) {
        const float dt = eng::Time::deltaTime();
        headRot_.y = eng::Mathf::Lerp(headRot_.y, targetYaw, dt * kTurnBackRate);
        headRot_.y = eng::Mathf::MoveTowards(headRot_.y, targetYaw, kTurnBackSpeed * dt);
        ApplyHead();
        if (!beforeGreenAnnounced_ && std::abs(headRot_.y - targetYaw) < kBeforeGreenYaw) {
            beforeGreenAnnounced_ = true;
            EventManager::Fire_onBeforeGreenLight();
        }
        co_await eng::NextFrame();
    }
}

eng::Routine Doll_Android::TimerCR() {
    co_await eng::Seconds(kStartSeconds);
    BeginCycle();
    while (true) {
        co_await TurnBack(kFacingAwayYaw);

        // The same factor divides the time and raises the pitch, so song and green end together: a
        // 6 s song at factor 1.5 takes 4 s.
        turnTime_ = SongLength() / phaseFactor();
        if (eng::AudioSource* source = songSource.get()) {
            source->SetClip(song_);
            source->SetPitch(phaseFactor());
            source->Play();
        }
        EventManager::Fire_onLightStateChanged(LightState::Green);
        SetWarning(false);
        float elapsed = 0;
        bool prepared = false;
        while (elapsed < turnTime_) {
            co_await eng::NextFrame();
            // Speed grows as the time shrinks, so the angle covered does not depend on the round:
            // 4 s at 45 degrees per second or 2 s at 90 both give 180. A longer song leaves the
            // head resting at 180.
            headRot_.y = eng::Mathf::MoveTowards(headRot_.y, kWatchingYaw,
                                                 kWatchTurnSpeed * phaseFactor() * eng::Time::deltaTime());
            ApplyHead();
            // The result is ignored because the mechanic sound belongs to red here, not to the
            // preparation.
            AdvanceTurn(elapsed, turnTime_, prepared);
        }

        EventManager::Fire_onLightStateChanged(LightState::Red);
        SetWarning(true);
        co_await eng::Seconds(kRedSettleSeconds);
        PlayMechanicSound();
        co_await eng::Seconds(MechanicLength() + kKillSoundDelay);
        // Checked after the turning sound, so targets already dead by then bring no kill sound.
        if (!CatchListEmpty()) {
            if (eng::AudioSource* fx = fxSource.get(); fx != nullptr && killSound) fx->PlayOneShot(killSound);
        }
        co_await eng::Until([this] { return CatchListEmpty(); });
        co_await eng::Seconds(kClearedSeconds);
        PlayMechanicSound();
        NextPhase();
    }
}

}  // namespace vorn
