/*
 * Builds a clip from raw samples, clamping channels and rate to usable values; 5 stereo samples
 * become 2 frames and 4 values.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      frames_(static_cast<int>(samples.size()) / channels_),
      data_(std::move(samples)) {
    data_.resize(static_cast<size_t>(frames_ * channels_));
}

}  // namespace eng
