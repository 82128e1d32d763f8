#include "engine/audio/SoundRecipes.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr double R = Synth::kRate;
constexpr double kTwoPi = Synth::kTwoPi;
using Buffer = std::vector<float>;
constexpr auto Decay = &Synth::Decay;
constexpr auto Frames = &Synth::Frames;
constexpr auto Rise = &Synth::Rise;
constexpr auto Seconds = &Synth::Seconds;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(Frames(seconds)), 0.0f); }

// Short edges: shots keep their snap, nothing starts or stops on a jump.
AudioClipPtr Finish(const char* name, Buffer samples, float peak, double fadeIn = 0.0005, double fadeOut = 0.02) {
    Synth::Normalize(samples, peak);
    Synth::FadeEdges(samples, 1, fadeIn, fadeOut);
    return std::make_shared<AudioClip>(name, 1, Synth::kRate, std::move(samples));
}

// Calls `sample(t)` for each frame from `start` for `seconds` and adds the result.
template <class F>
void Add(Buffer& b, double start, double seconds, F&& sample) {
    const int from = Frames(start);
    const int count = std::min(Frames(seconds), static_cast<int>(b.size()) - from);
    for (int i = 0; i < count; ++i) b[static_cast<size_t>(from + i)] += sample(Seconds(i));
}

// A hard, tiny mechanical click: a ringing band of noise plus a metallic ping.
void AddClick(Buffer& b, double start, double hz, float amp, uint32_t seed) {
    Synth::Noise noise(seed);
    Biquad band = Biquad::BandPass(hz, 4, R);
    Add(b, start, 0.05, [&](double t) {
        const float burst = band.Process(noise.Next()) * 3.0f * Decay(t, 0.0025);
        const float ping = static_cast<float>(std::sin(kTwoPi * hz * 1.41 * t)) * 0.35f * Decay(t, 0.007);
        return amp * Rise(t, 0.0003) * (burst + ping);
    });
}

// A dull knock whose pitch drops as it dies.
void AddThunk(Buffer& b, double start, double hz, float amp) {
    double phase = 0;
    Add(b, start, 0.2, [&](double t) {
        phase += kTwoPi * hz * (1 + 0.5 * Decay(t, 0.01)) / R;
        return amp * Rise(t, 0.001) * Decay(t, 0.035) * static_cast<float>(std::sin(phase));
    });
}

// A struck bell: harmonic partials that die faster the higher they are, and
// one inharmonic partial for shimmer.
void AddBell(Buffer& b, double start, double hz, double tau, float amp) {
    Synth::Phasor p(hz), shimmer(hz * 4.2);
    Synth::Fall f1(tau), f2(tau * 0.6), f3(tau * 0.4), f4(tau * 0.25);
    Add(b, start, tau * 6, [&](double t) {
        const double x = p.sin() * f1.Next() + 0.35 * p.sin2() * f2.Next() + 0.12 * p.sin3() * f3.Next() +
                         0.08 * shimmer.sin() * f4.Next();
        p.Next();
        shimmer.Next();
        return amp * Rise(t, 0.0015) * static_cast<float>(x);
    });
}

// Filtered noise shaped by an envelope function of time.
template <class Env>
void AddNoise(Buffer& b, double start, double seconds, Biquad filter, float amp, uint32_t seed, Env&& env) {
    Synth::Noise noise(seed);
    Add(b, start, seconds, [&](double t) { return amp * env(t) * filter.Process(noise.Next()); });
}

}  // namespace

AudioClipPtr SoundRecipes::SniperShot() {
    Buffer b = Silence(1.5);
    // Crack: the supersonic snap, bright and a few milliseconds long.
    AddNoise(b, 0, 0.08, Biquad::HighPass(1800, 0.7, R), 1.0f, 1, [](double t) { return Decay(t, 0.006); });
    // Boom: a falling low sine with a thump of low noise under it.
    double phase = 0;
    Add(b, 0, 1.2, [&](double t) {
        phase += kTwoPi * (45 + 75 * Decay(t, 0.05)) / R;
        return 0.9f * Rise(t, 0.002) * Decay(t, 0.16) * static_cast<float>(std::sin(phase));
    });
    AddNoise(b, 0, 0.5, Biquad::LowPass(220, 0.8, R), 1.6f, 2, [](double t) { return Decay(t, 0.07); });
    // Tail: a dark rumble rolling off the terrain, with two slap echoes.
    AddNoise(b, 0, 1.5, Biquad::LowPass(700, 0.6, R), 0.45f, 3, [](double t) { return Rise(t, 0.03) * Decay(t, 0.35); });
    AddNoise(b, 0.09, 0.1, Biquad::BandPass(1200, 0.8, R), 0.35f, 4, [](double t) { return Decay(t, 0.02); });
    AddNoise(b, 0.21, 0.15, Biquad::BandPass(800, 0.8, R), 0.2f, 5, [](double t) { return Decay(t, 0.03); });
    return Finish("sniper_shot", std::move(b), 0.95f, 0.0003, 0.08);
}

AudioClipPtr SoundRecipes::MachineGunShot() {
    Buffer b = Silence(0.32);
    AddNoise(b, 0, 0.05, Biquad::HighPass(1200, 0.7, R), 0.9f, 11, [](double t) { return Decay(t, 0.004); });
    double phase = 0;
    Add(b, 0, 0.3, [&](double t) {
        phase += kTwoPi * (70 + 90 * Decay(t, 0.03)) / R;
        return 0.9f * Rise(t, 0.001) * Decay(t, 0.045) * static_cast<float>(std::sin(phase));
    });
    AddNoise(b, 0, 0.2, Biquad::BandPass(700, 1.2, R), 1.2f, 12, [](double t) { return Decay(t, 0.03); });
    AddNoise(b, 0, 0.32, Biquad::LowPass(1500, 0.7, R), 0.25f, 13, [](double t) { return Decay(t, 0.09); });
    return Finish("machine_gun_shot", std::move(b), 0.85f, 0.0003, 0.04);
}

AudioClipPtr SoundRecipes::Reload() {
    Buffer b = Silence(1.0);
    AddClick(b, 0.04, 2600, 0.7f, 21);  // magazine released
    AddNoise(b, 0.12, 0.26, Biquad::BandPass(1400, 2, R), 0.5f, 22,
             [](double t) { return static_cast<float>(std::pow(std::sin(3.14159 * t / 0.26), 2)); });  // slides out
    AddThunk(b, 0.45, 140, 0.7f);  // new magazine seats
    AddClick(b, 0.45, 3200, 0.6f, 23);
    AddClick(b, 0.70, 2200, 0.8f, 24);  // bolt back
    AddClick(b, 0.82, 3000, 1.0f, 25);  // bolt home
    AddThunk(b, 0.82, 200, 0.5f);
    return Finish("reload", std::move(b), 0.8f, 0.001, 0.05);
}

AudioClipPtr SoundRecipes::Aim() {
    constexpr double kLength = 0.5;
    Buffer b = Silence(kLength);
    Synth::Noise noise(31);
    Biquad band = Biquad::BandPass(300, 2.5, R);
    double phase = 0;
    Add(b, 0, kLength, [&](double t) {
        // The band sweeps up as the scope zooms in.
        const double centre = 300 * std::pow(3000.0 / 300.0, t / kLength);
        if (Frames(t) % 32 == 0) band.SetBandPass(centre, 2.5, R);
        const float env = t < 0.15 ? Rise(t, 0.15) : Decay(t - 0.15, 0.12);
        phase += kTwoPi * centre * 0.25 / R;
        return env * (0.8f * band.Process(noise.Next()) * 2.0f + 0.1f * static_cast<float>(std::sin(phase)));
    });
    AddClick(b, 0.01, 3500, 0.3f, 32);  // lens ring catching
    return Finish("aim", std::move(b), 0.7f, 0.002, 0.05);
}

AudioClipPtr SoundRecipes::ClockTick() {
    Buffer b = Silence(0.09);
    Add(b, 0, 0.09, [](double t) {
        const auto tone = [t](double hz) { return static_cast<float>(std::sin(kTwoPi * hz * t)); };
        return Rise(t, 0.0005) * (tone(1800) * Decay(t, 0.012) + 0.5f * tone(3100) * Decay(t, 0.006));
    });
    AddNoise(b, 0, 0.02, Biquad::BandPass(4000, 2, R), 1.5f, 41, [](double t) { return Decay(t, 0.002); });
    return Finish("clock_tick", std::move(b), 0.7f, 0.0003, 0.02);
}

AudioClipPtr SoundRecipes::Coin() {
    Buffer b = Silence(0.7);
    AddBell(b, 0, Synth::NoteHz(83), 0.12, 0.8f);      // B5
    AddBell(b, 0.075, Synth::NoteHz(88), 0.28, 1.0f);  // up a fourth to E6
    return Finish("coin", std::move(b), 0.8f, 0.0005, 0.1);
}

AudioClipPtr SoundRecipes::UiClick() {
    Buffer b = Silence(0.05);
    double phase = 0;
    Add(b, 0, 0.05, [&](double t) {
        phase += kTwoPi * (900 + 1100 * Decay(t, 0.004)) / R;
        return Rise(t, 0.0004) * Decay(t, 0.008) * static_cast<float>(std::sin(phase));
    });
    AddNoise(b, 0, 0.01, Biquad::BandPass(5000, 2, R), 0.8f, 51, [](double t) { return Decay(t, 0.0015); });
    return Finish("ui_click", std::move(b), 0.6f, 0.0003, 0.015);
}

AudioClipPtr SoundRecipes::GlassBreak() {
    Buffer b = Silence(1.4);
    // The pane giving way: a bright crash over a short body and a knock.
    AddNoise(b, 0, 0.4, Biquad::HighPass(2500, 0.7, R), 0.9f, 61, [](double t) { return Decay(t, 0.05); });
    AddNoise(b, 0, 0.6, Biquad::BandPass(1800, 1, R), 1.0f, 62, [](double t) { return Decay(t, 0.12); });
    AddThunk(b, 0, 90, 0.4f);
    // Shards landing: many short high pings, thick at first, then sparse and quieter.
    Synth::Noise pick(63);
    for (int i = 0; i < 55; ++i) {
        const float u = pick.Uniform();
        const double start = 0.01 + 1.1 * u * u;
        const double hz = 2500 + 5500 * pick.Uniform();
        const double tau = 0.01 + 0.03 * pick.Uniform();
        const float amp = 0.35f * static_cast<float>(1 - start / 1.2) * (0.4f + 0.6f * pick.Uniform());
        Synth::Phasor ring(hz), fifth(hz * 1.5);
        Add(b, start, tau * 6, [&](double t) {
            const double x = ring.sin() + 0.5 * fifth.sin();
            ring.Next();
            fifth.Next();
            return amp * Rise(t, 0.0005) * Decay(t, tau) * static_cast<float>(x);
        });
        AddNoise(b, start, 0.01, Biquad::HighPass(4000, 0.7, R), amp * 0.6f, 64 + static_cast<uint32_t>(i),
                 [](double t) { return Decay(t, 0.002); });
    }
    return Finish("glass_break", std::move(b), 0.9f, 0.0005, 0.1);
}

AudioClipPtr SoundRecipes::DollTurn() {
    constexpr double kLength = 1.1;
    Buffer b = Silence(kLength);
    // A servo: a buzzing motor that speeds up and slows down, with a faint gear whine.
    Biquad body = Biquad::LowPass(600, 0.9, R);
    double phase = 0, whine = 0;
    Add(b, 0, 0.95, [&](double t) {
        const double hz = 70 + 25 * std::sin(3.14159 * t / 0.95);
        whine += kTwoPi * hz * 7 / R;
        const float env = Rise(t, 0.08) * (1 - Rise(t - 0.8, 0.15));
        return env * (0.5f * body.Process(Synth::Saw(phase, hz / R)) + 0.08f * static_cast<float>(std::sin(whine)));
    });
    // Ratchet teeth passing a pawl, slightly uneven.
    Synth::Noise jitter(71);
    for (double t = 0.05; t < 0.9; t += 1.0 / 22 + 0.004 * jitter.Next()) {
        AddNoise(b, t, 0.015, Biquad::BandPass(2500, 4, R), 1.0f, 72 + static_cast<uint32_t>(t * 1000),
                 [](double s) { return Decay(s, 0.002); });
    }
    // The head locking into place.
    AddThunk(b, 0.92, 110, 0.8f);
    AddNoise(b, 0.92, 0.15, Biquad::LowPass(400, 0.7, R), 0.8f, 73, [](double t) { return Decay(t, 0.03); });
    return Finish("doll_turn", std::move(b), 0.85f, 0.002, 0.05);
}

AudioClipPtr SoundRecipes::WarningBeep() {
    Buffer b = Silence(0.27);
    Add(b, 0, 0.27, [](double t) {
        float x = 0;
        for (int k = 1; k <= 7; k += 2) x += static_cast<float>(std::sin(kTwoPi * 1000 * k * t)) / static_cast<float>(k);
        return Rise(t, 0.005) * (1 - Rise(t - 0.2, 0.03)) * x;
    });
    return Finish("warning_beep", std::move(b), 0.6f, 0.001, 0.02);
}

AudioClipPtr SoundRecipes::WinSting() {
    Buffer b = Silence(1.9);
    // A rising major arpeggio landing on a held chord, with sparkle over it.
    AddBell(b, 0.0, Synth::NoteHz(72), 0.3, 0.6f);
    AddBell(b, 0.1, Synth::NoteHz(76), 0.3, 0.6f);
    AddBell(b, 0.2, Synth::NoteHz(79), 0.3, 0.6f);
    AddBell(b, 0.32, Synth::NoteHz(84), 0.8, 0.9f);
    for (double midi : {72.0, 76.0, 79.0}) {
        Synth::Phasor p(Synth::NoteHz(midi));
        Add(b, 0.32, 1.55, [&](double t) {
            const double x = p.sin() + 0.3 * p.sin2();
            p.Next();
            return 0.25f * Rise(t, 0.02) * (1 - Rise(t - 0.5, 1.0)) * static_cast<float>(x);
        });
    }
    Synth::Noise pick(81);
    for (int i = 0; i < 6; ++i) AddBell(b, 0.35 + 0.65 * pick.Uniform(), 2000 + 3000 * pick.Uniform(), 0.06, 0.25f);
    return Finish("win_sting", std::move(b), 0.85f, 0.001, 0.25);
}

AudioClipPtr SoundRecipes::LoseSting() {
    // The sad trombone: four falling semitones, the last one wobbling away.
    struct Note { double midi, start, length; };
    constexpr std::array<Note, 4> notes{{{67, 0.0, 0.38}, {66, 0.4, 0.38}, {65, 0.8, 0.38}, {64, 1.2, 0.8}}};
    Buffer b = Silence(2.1);
    for (const Note& n : notes) {
        const bool last = &n == &notes.back();
        Biquad tone = Biquad::LowPass(500, 2, R);
        double phase = 0;
        Add(b, n.start, n.length + 0.05, [&](double t) {
            const float env = Rise(t, 0.04) * (1 - Rise(t - n.length, 0.05));
            double semis = 0;
            if (last) semis = 0.5 * Rise(t - 0.2, 0.2) * std::sin(kTwoPi * 5 * t) - Rise(t - 0.5, 0.3);
            // The "wah": the filter opens with each note's swell.
            if (Frames(t) % 32 == 0) tone.SetLowPass(400 + 1800 * env, 2, R);
            const double hz = Synth::NoteHz(n.midi + semis);
            return env * tone.Process(Synth::Saw(phase, hz / R));
        });
    }
    return Finish("lose_sting", std::move(b), 0.8f, 0.002, 0.1);
}

}  // namespace eng
