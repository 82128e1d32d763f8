/*
 * Generates and shapes samples at the fixed rate kRate. Noise, Phasor and Fall carry state that
 * moves one step per call, so each voice needs its own, stepped once per frame, whereas Decay and
 * Rise depend only on their arguments. Normalize and FadeEdges work on a finished buffer.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

float Synth::Noise::Next() { return Uniform() * 2.0f - 1.0f; }

float Synth::Noise::Uniform() {
    // xorshift32: fast, and the same sounds on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just
    // under 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

Synth::Phasor::Phasor(double hz) : stepC_(std::cos(kTwoPi * hz / kRate)), stepS_(std::sin(kTwoPi * hz / kRate)) {}

void Synth::Phasor::Next() {
    // The next line still needs the old cosine, so the new one waits in c.
    const double c = c_ * stepC_ - s_ * stepS_;
    s_ = s_ * stepC_ + c_ * stepS_;
    c_ = c;
}

Synth::Fall::Fall(double tau) : step_(std::exp(-1.0 / (tau * kRate))) {}

double Synth::NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float Synth::Decay(double t, double tau) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

float Synth::Rise(double t, double seconds) {
    if (t <= 0) return 0;
    if (t >= seconds) return 1;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds));
}

float Synth::Saw(double& phase, double increment) {
    // Bends the samples next to the wrap so the jump passes through zero: at phase 0 blep gives
    // -1, which lifts the raw -1 to 0.
    auto blep = [increment](double t) {
        if (t < increment) {
            t /= increment;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - increment) {
            t = (t - 1.0) / increment;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    };
    const double value = 2.0 * phase - 1.0 - blep(phase);
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

void Synth::FadeEdges(std::vector<float>& samples, int channels, double inSeconds, double outSeconds) {
    const int frames = static_cast<int>(samples.size()) / channels;
    const int fadeIn = std::min(frames, Frames(inSeconds));
    const int fadeOut = std::min(frames, Frames(outSeconds));
    for (int i = 0; i < frames; ++i) {
        float g = 1;
        if (i < fadeIn) g *= Rise(i + 0.5, fadeIn);
        // The last frame gets a gain of exactly 0. Where the fades overlap, their gains multiply.
        if (i >= frames - fadeOut) g *= Rise(frames - i - 1, fadeOut);
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] *= g;
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // A silent or empty buffer is left alone, as its peak would divide by zero.
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

}  // namespace eng
