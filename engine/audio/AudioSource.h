#pragma once
// A component that plays clips. One main clip (Play/Stop/Pause) plus any
// number of layered one-shots that never cut it. Playback time is tracked on
// the main thread from unscaled frame time, so isPlaying and time behave the
// same with a device, silent or headless. Disabling the source stops it;
// enabling it plays the clip again when playOnAwake is set.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class AudioSource : public Component {
public:
    static constexpr float kMaxPitch = 3.0f;
    static constexpr int kMaxOneShots = 16;

    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0..kMaxPitch; speeds playback, so a clip lasts length / pitch
    float panStereo() const { return pan_; }
    void SetPanStereo(float pan);  // -1 left .. 1 right
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the clip from its start, cutting the main clip if it was playing.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Layers `clip` over whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // True while the main clip or a one-shot sounds and the source is not
    // paused; a global pause freezes time but leaves this true.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);

    // The frame system: advances every source by the frame's unscaled time.
    static void AdvanceAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        uint32_t id = 0;
        AudioClipPtr clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        bool loop = false;
    };

    bool CanPlay(const char* what, const AudioClipPtr& clip) const;
    Voice StartVoice(AudioClipPtr clip, float volumeScale, bool loop);
    float Gain(const Voice& voice) const;
    void SendAll(Mixer::Command::Kind kind, float value) const;
    void SendGains() const;
    void StopVoice(const Voice& voice) const;
    // Advances a voice; false when it has finished.
    bool Advance(Voice& voice, double seconds) const;
    void Advance(double seconds);
    void Track();
    void Untrack();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    float pan_ = 0;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    bool tracked_ = false;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace eng
