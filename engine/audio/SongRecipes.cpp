#include "engine/audio/SongRecipes.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr double R = Synth::kRate;
constexpr double kTwoPi = Synth::kTwoPi;
constexpr auto Decay = &Synth::Decay;
constexpr auto Rise = &Synth::Rise;
using Buffer = std::vector<float>;

// ---- the doll's song ----

struct Vowel { std::array<double, 3> formants; };
constexpr Vowel kA{{850, 1250, 2800}}, kO{{550, 900, 2700}}, kU{{380, 950, 2600}}, kI{{330, 2500, 3300}};
constexpr std::array<double, 3> kFormantWidth{110, 140, 180};
constexpr std::array<float, 3> kFormantGain{1.0f, 0.5f, 0.25f};

struct Syllable {
    double midi;
    double beats;
    Vowel vowel;
    double hiss;  // seconds of consonant noise at its start (k, ch, p, s, h)
    double hissHz;
};

// Ten syllables on the three notes of the schoolyard chant (sol, mi, la).
constexpr double kSol = 72, kMi = 69, kLa = 74;
constexpr std::array<Syllable, 10> kChant{{
    {kSol, 1.0, kU, 0, 0},       {kMi, 0.5, kU, 0.012, 2000}, {kSol, 0.5, kA, 0.03, 1500}, {kLa, 1.0, kO, 0.015, 2000},
    {kSol, 1.0, kI, 0.04, 3000}, {kMi, 1.0, kI, 0.01, 1000},  {kSol, 0.5, kO, 0, 0},       {kLa, 0.5, kU, 0.06, 4500},
    {kSol, 1.0, kI, 0, 0},       {kMi, 2.0, kA, 0.01, 1500},
}};
constexpr double kBeat = 0.45;
constexpr double kLeadIn = 0.06;
constexpr double kTail = 0.45;
constexpr float kDip = 0.3f;  // how far the voice drops between syllables

struct SungPoint {
    const Syllable* syllable;
    double into;    // seconds into the syllable
    double length;  // its length
    bool first, last;
};

SungPoint Locate(double t) {
    double start = kLeadIn;
    for (size_t i = 0; i < kChant.size(); ++i) {
        const double length = kChant[i].beats * kBeat;
        if (t < start + length || i + 1 == kChant.size()) {
            return {&kChant[i], t - start, length, i == 0, i + 1 == kChant.size()};
        }
        start += length;
    }
    return {&kChant.back(), 0, 0, false, true};
}

// Loudness of the voice: swells into each syllable and dips (never to silence)
// between them, continuous across every boundary; eases in and fades on the last.
float SungEnvelope(const SungPoint& p) {
    if (p.into < 0) return 0;
    const double release = p.last ? 0.35 : 0.05;
    const float shape = Rise(p.into, 0.05) * (1 - Rise(p.into - (p.length - release), release)) *
                        (1 - 0.15f * Rise(p.into, p.length));
    float env = kDip + (1 - kDip) * shape;
    if (p.first) env *= Rise(p.into, 0.06);
    if (p.last) env *= 1 - Rise(p.into - (p.length - release), release);
    return env;
}

// A small room, so the voice does not sound pasted on: three damped combs.
void AddRoom(Buffer& b, float mix) {
    const Buffer dry = b;
    for (double delay : {0.031, 0.037, 0.043}) {
        const auto d = static_cast<size_t>(delay * R);
        Buffer comb(b.size(), 0.0f);
        for (size_t i = d; i < b.size(); ++i) comb[i] = dry[i - d] + 0.35f * comb[i - d];
        for (size_t i = 0; i < b.size(); ++i) b[i] += mix * comb[i];
    }
}

// ---- the music loop ----

constexpr double kLoopBeat = 0.75;  // 80 beats a minute
constexpr int kLoopBeats = 16;      // four bars

struct Note { double beat, midi, beats; };

constexpr std::array<Note, 19> kMelody{{
    {0, 76, 1}, {1, 79, 1}, {2, 81, 0.5}, {2.5, 79, 0.5}, {3, 76, 1},    // C
    {4, 72, 1}, {5, 76, 1}, {6, 74, 1}, {7, 72, 1},                       // Am
    {8, 69, 1}, {9, 72, 0.5}, {9.5, 74, 0.5}, {10, 77, 1}, {11, 76, 1},  // F
    {12, 74, 1.5}, {13.5, 71, 0.5}, {14, 74, 1}, {15, 67, 0.5}, {15.5, 71, 0.5},  // G, leading home
}};
constexpr std::array<Note, 8> kBass{{
    {0, 48, 2}, {2, 43, 2}, {4, 45, 2}, {6, 52, 2}, {8, 41, 2}, {10, 48, 2}, {12, 43, 2}, {14, 50, 2},
}};
constexpr std::array<std::array<double, 3>, 4> kChords{{{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}}};

// Both channels of the loop; notes that run past the end wrap to its start,
// which is what makes the loop seamless.
struct Loop {
    Buffer left, right;
    explicit Loop(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    // Adds `sample(t)` from `startBeat` for `seconds`, scaled per channel.
    template <class F>
    void Add(double startBeat, double seconds, float gainL, float gainR, F&& sample) {
        const auto start = static_cast<size_t>(startBeat * kLoopBeat * R);
        const auto count = static_cast<size_t>(seconds * R);
        for (size_t i = 0, at = start % left.size(); i < count; ++i, at = at + 1 == left.size() ? 0 : at + 1) {
            const float x = sample(static_cast<double>(i) / R);
            left[at] += gainL * x;
            right[at] += gainR * x;
        }
    }
};

void AddBass(Loop& loop, const Note& n) {
    const double length = n.beats * kLoopBeat;
    Synth::Phasor p(Synth::NoteHz(n.midi));
    Synth::Fall fall(0.5);
    loop.Add(n.beat, length + 0.3, 0.35f, 0.35f, [&](double t) {
        const double x = p.sin() + 0.35 * p.sin2() + 0.12 * p.sin3();
        p.Next();
        const float env = Rise(t, 0.012) * (0.55f + 0.45f * fall.Next()) * (1 - Rise(t - length, 0.25));
        return env * static_cast<float>(std::tanh(1.3 * x) / std::tanh(1.3));
    });
}

// Soft electric-piano keys: a bright attack that mellows.
void AddKeys(Loop& loop, const Note& n) {
    const double hz = Synth::NoteHz(n.midi), length = n.beats * kLoopBeat;
    Synth::Phasor p(hz), tine(hz * 7.1);
    Synth::Fall body(0.9), second(0.25), third(0.1), strike(0.02);
    loop.Add(n.beat, length + 0.9, 0.18f, 0.22f, [&](double t) {
        const double x = p.sin() + 0.3 * p.sin2() * second.Next() + 0.08 * p.sin3() * third.Next() +
                         0.05 * tine.sin() * strike.Next();
        p.Next();
        tine.Next();
        return Rise(t, 0.004) * body.Next() * (1 - Rise(t - length - 0.1, 0.6)) * static_cast<float>(x);
    });
}

// A slow pad, detuned a little differently in each ear for width.
void AddPad(Loop& loop, double beat, double midi) {
    const double length = 4 * kLoopBeat;
    for (int channel = 0; channel < 2; ++channel) {
        Synth::Phasor p(Synth::NoteHz(midi + (channel == 0 ? -0.04 : 0.04)));
        loop.Add(beat, length + 0.8, channel == 0 ? 0.07f : 0.0f, channel == 1 ? 0.07f : 0.0f, [&](double t) {
            const double x = p.sin() + 0.2 * p.sin2();
            p.Next();
            return Rise(t, 0.5) * (1 - Rise(t - length, 0.8)) * static_cast<float>(x);
        });
    }
}

void AddShaker(Loop& loop) {
    for (int i = 0; i < kLoopBeats * 2; ++i) {
        Synth::Noise noise(900 + static_cast<uint32_t>(i));
        Biquad high = Biquad::HighPass(6000, 0.7, R);
        const float accent = i % 2 == 1 ? 0.06f : 0.035f;
        loop.Add(i * 0.5, 0.12, accent * 1.2f, accent * 0.8f,
                 [&](double t) { return Rise(t, 0.002) * Decay(t, 0.025) * high.Process(noise.Next()); });
    }
}

}  // namespace

AudioClipPtr SongRecipes::DollSong() {
    double beats = 0;
    for (const Syllable& s : kChant) beats += s.beats;
    Buffer b(static_cast<size_t>((kLeadIn + beats * kBeat + kTail) * R), 0.0f);

    Synth::Noise noise(101);
    std::array<Biquad, 3> formants{};
    std::array<double, 3> centre = kChant.front().vowel.formants;
    Biquad hissFilter = Biquad::BandPass(2000, 1.2, R);
    const Syllable* hissFor = nullptr;
    double logHz = std::log2(Synth::NoteHz(kChant.front().midi));
    double phase = 0, depth = 0;
    const double glide = 1 - std::exp(-1 / (0.02 * R));    // 20 ms portamento
    const double vowelGlide = 1 - std::exp(-1 / (0.03 * R));

    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const SungPoint p = Locate(t);
        const Syllable& s = *p.syllable;
        logHz += (std::log2(Synth::NoteHz(s.midi)) - logHz) * glide;
        // Vibrato comes in once a note is held, as a singer's does, and eases off between notes.
        depth += (0.3 / 12 * Rise(p.into - 0.12, 0.25) - depth) * vowelGlide;
        const double hz = std::exp2(logHz + depth * std::sin(kTwoPi * 5.6 * t));
        for (size_t f = 0; f < 3; ++f) centre[f] += (s.vowel.formants[f] - centre[f]) * vowelGlide;
        if (i % 8 == 0) {  // small steps: a formant jumping between vowels ticks
            for (size_t f = 0; f < 3; ++f) formants[f].SetBandPass(centre[f], centre[f] / kFormantWidth[f], R);
        }
        const auto body = static_cast<float>(std::sin(kTwoPi * phase));
        const float source = 0.7f * Synth::Saw(phase, hz / R) + 0.02f * noise.Next();
        float voiced = 0.25f * body;
        for (size_t f = 0; f < 3; ++f) voiced += kFormantGain[f] * formants[f].Process(source);

        if (&s != hissFor && s.hiss > 0 && p.into >= 0) {
            hissFor = &s;
            hissFilter = Biquad::BandPass(s.hissHz, 1.2, R);
        }
        float hiss = 0;
        if (s.hiss > 0 && p.into >= 0 && p.into < s.hiss) {
            hiss = 0.2f * Rise(p.into, 0.008) * (1 - Rise(p.into - s.hiss / 2, s.hiss / 2)) *
                   hissFilter.Process(noise.Next());
        }
        b[i] = SungEnvelope(p) * voiced + hiss;
    }
    // Soften the top of the buzz, then the room.
    Biquad warm = Biquad::LowPass(6500, 0.7, R);
    for (float& x : b) x = warm.Process(x);
    AddRoom(b, 0.12f);
    Synth::Normalize(b, 0.85f);
    Synth::FadeEdges(b, 1, 0.005, 0.1);
    return std::make_shared<AudioClip>("doll_song", 1, Synth::kRate, std::move(b));
}

AudioClipPtr SongRecipes::MusicLoop() {
    Loop loop(static_cast<size_t>(kLoopBeats * kLoopBeat * R));
    for (const Note& n : kBass) AddBass(loop, n);
    for (const Note& n : kMelody) AddKeys(loop, n);
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        for (double midi : kChords[bar]) AddPad(loop, 4.0 * static_cast<double>(bar), midi);
    }
    AddShaker(loop);
    Buffer stereo(loop.left.size() * 2);
    for (size_t i = 0; i < loop.left.size(); ++i) {
        stereo[2 * i] = loop.left[i];
        stereo[2 * i + 1] = loop.right[i];
    }
    // No edge fades: they would put a dip at the seam.
    Synth::Normalize(stereo, 0.6f);
    return std::make_shared<AudioClip>("music_loop", 2, Synth::kRate, std::move(stereo));
}

}  // namespace eng
