#pragma once
// A sound held in memory: float PCM, mono or interleaved stereo, at its own
// sample rate. Clips never change once made, so the mixer thread can read them
// while the game holds the same clip.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // `samples` is interleaved when `channels` is 2; a trailing partial frame is dropped.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (one sample per channel each).
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    float Sample(int frame, int channel) const { return data_[static_cast<size_t>(frame * channels_ + channel)]; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
