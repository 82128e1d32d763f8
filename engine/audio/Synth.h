#pragma once
// Building blocks for synthesising clips: time and pitch helpers, envelopes,
// a deterministic noise source (its own, so making sounds never moves the
// game's seeded random stream) and whole-buffer finishing steps.
#include <cstdint>
#include <vector>

namespace eng {

class Synth {
public:
    static constexpr int kRate = 48000;
    static constexpr double kTwoPi = 6.283185307179586;

    // White noise in [-1, 1].
    class Noise {
    public:
        explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
        float Next();
        float Uniform();  // [0, 1)

    private:
        uint32_t state_;
    };

    // A sine oscillator by rotation: far cheaper per sample than std::sin.
    // Harmonics come from the identities sin 2p = 2 sin p cos p and sin 3p = sin p (3 - 4 sin² p).
    class Phasor {
    public:
        explicit Phasor(double hz);
        void Next();
        double sin() const { return s_; }
        double sin2() const { return 2 * s_ * c_; }
        double sin3() const { return s_ * (3 - 4 * s_ * s_); }

    private:
        double c_ = 1, s_ = 0, stepC_, stepS_;
    };

    // exp(-t / tau) sampled frame by frame, without an exp per frame.
    class Fall {
    public:
        explicit Fall(double tau);
        float Next() {
            const double v = value_;
            value_ *= step_;
            return static_cast<float>(v);
        }

    private:
        double value_ = 1, step_;
    };

    static int Frames(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
    static double Seconds(int frame) { return static_cast<double>(frame) / kRate; }
    // Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
    static double NoteHz(double midi);

    // exp(-t / tau) from t = 0; silent before.
    static float Decay(double t, double tau);
    // Smooth rise from 0 to 1 over `seconds` (raised cosine).
    static float Rise(double t, double seconds);
    // A band-limited sawtooth step (polyBLEP); `phase` in [0, 1) advances by `increment`.
    static float Saw(double& phase, double increment);

    // Raised-cosine fades at both ends, so a clip starts and ends at zero.
    static void FadeEdges(std::vector<float>& samples, int channels, double inSeconds, double outSeconds);
    // Scales so the largest magnitude equals `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace eng
