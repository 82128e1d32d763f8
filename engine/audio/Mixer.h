#pragma once
// The mixer core: voices reading clips, summed into interleaved stereo float
// at the output rate. It knows nothing of SDL or threads; the device feeds it
// commands and pulls blocks from the audio thread, tests call it directly.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace eng {

class Mixer {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    // Stops, pauses and gain changes ramp over 5 ms instead of jumping, which clicks.
    static constexpr int kRampFrames = 240;

    struct VoiceSettings {
        float gain = 1;
        float pitch = 1;  // playback speed; 2 plays an octave up in half the time
        float pan = 0;    // -1 left .. 1 right
        bool loop = false;
    };

    struct Command {
        enum class Kind { Start, Stop, Pause, Resume, SetGain, SetPitch, SetPan, SetLoop, Seek, MasterPause, MasterVolume };
        Kind kind = Kind::Stop;
        uint32_t voice = 0;
        float value = 0;  // gain, pitch, pan, seconds, master volume; non-zero = true for flags
        VoiceSettings settings;
        AudioClipPtr clip;
    };

    explicit Mixer(int outputRate = kOutputRate) : outputRate_(outputRate) {}

    void Apply(const Command& command);
    // Overwrites `frames` interleaved stereo frames of `out`.
    void Mix(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    bool HasVoice(uint32_t id) const;
    int outputRate() const { return outputRate_; }

    // Soft limiter: unchanged below the knee, bends smoothly toward ±1 above it.
    static float Limit(float x);

private:
    struct Voice {
        uint32_t id = 0;
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0;  // frames into the clip
        float level = 0;      // the gain actually applied, chasing Target()
        bool paused = false;
        bool stopping = false;
        bool mixed = false;  // has produced sound; a voice stopped before that goes silently
        float Target() const { return paused || stopping ? 0.0f : settings.gain; }
    };

    Voice* Find(uint32_t id);
    void Start(const Command& command);
    void Stop(uint32_t id);
    void SetPaused(uint32_t id, bool paused);
    // Adds the voice into `out`; false once it has finished.
    bool MixVoice(Voice& voice, float* out, int frames) const;
    void ApplyMaster(float* out, int frames);

    int outputRate_;
    std::vector<Voice> voices_;
    bool masterPaused_ = false;
    float masterLevel_ = 1;  // pause fade
    float masterVolume_ = 1;
    float masterGain_ = 1;  // volume, smoothed
};

}  // namespace eng
