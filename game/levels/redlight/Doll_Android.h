#pragma once
// The doll whose head turns: it looks away while it sings (green) and its head swings round to watch the field
// as the song ends (red). The song's length sets how long green lasts, and each round sings it faster.
#include "game/levels/redlight/Doll.h"

namespace vorn {

class Doll_Android : public Doll {
public:
    static constexpr float kFacingAwayYaw = 0;
    static constexpr float kWatchingYaw = 180;
    static constexpr float kYawTolerance = 0.1f;     // degrees: the head has turned back
    static constexpr float kBeforeGreenYaw = 50;     // degrees still to go when green is announced
    static constexpr float kTurnBackRate = 2;        // the share of the gap closed per second, before the steady step
    static constexpr float kTurnBackSpeed = 10;      // degrees per second on top of it
    static constexpr float kWatchTurnSpeed = 45;     // degrees per second at phase factor 1
    static constexpr float kKillSoundDelay = 0.2f;   // after the turning sound ends

    eng::Ref<eng::Transform> main_head;
    eng::AudioClipPtr main_song;
    eng::AudioClipPtr killSound;
    eng::Ref<eng::AudioSource> songSource;

    float turnTime() const { return turnTime_; }
    // The head's Euler angles in degrees, kept as it turns.
    const eng::Vec3& headRot() const { return headRot_; }

protected:
    void Awake() override;
    eng::Routine TimerCR() override;

private:
    eng::Routine TurnBack(float targetYaw);
    void ApplyHead();
    float SongLength() const;
    float MechanicLength() const;

    eng::Ref<eng::Transform> head_;
    eng::AudioClipPtr song_;
    float turnTime_ = 0;
    eng::Vec3 headRot_{0.0f};
    bool beforeGreenAnnounced_ = false;
};

}  // namespace vorn
