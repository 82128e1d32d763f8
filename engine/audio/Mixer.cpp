/*
 * Turns a list of voices into limited stereo blocks. Apply edits voices and master targets; Mix
 * sums the voices, drops finished ones and applies pause fade, volume and limiter. Levels chase
 * their targets a small step per frame, so stopping or pausing a sounding voice only marks it, and
 * MixVoice acts once the level reaches 0. Nothing here locks, so the caller must keep Apply and
 * Mix from overlapping.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kRampStep = 1.0f / static_cast<float>(Mixer::kRampFrames);
constexpr float kKnee = 0.8f;

// One frame's step of a ramp: 0 to 1 takes 240 frames, 0 to 0.5 takes 120. The clamp lets the
// value land exactly on a target of 0, which MixVoice's == 0 tests depend on.
float Approach(float value, float target) {
    return value + std::clamp(target - value, -kRampStep, kRampStep);
}

}  // namespace

float Mixer::Limit(float x) {
    if (!std::isfinite(x)) return 0;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no corner: an input of 1.0 gives about
    // 0.95.
    const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return std::copysign(bent, x);
}

bool Mixer::HasVoice(uint32_t id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

Mixer::Voice* Mixer::Find(uint32_t id) {
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

// A source may still post to a voice that has already finished here, so commands for an unknown id
// are ignored.
void Mixer::Apply(const Command& c) {
    using Kind = Command::Kind;
    Voice* v = c.kind == Kind::Start || c.kind == Kind::MasterPause || c.kind == Kind::MasterVolume ? nullptr
                                                                                                      : Find(c.voice);
    switch (c.kind) {
        case Kind::Start: Start(c); break;
        case Kind::Stop: Stop(c.voice); break;
        case Kind::Pause: SetPaused(c.voice, true); break;
        case Kind::Resume: SetPaused(c.voice, false); break;
        case Kind::SetGain: if (v) v->settings.gain = std::max(0.0f, c.value); break;
        case Kind::SetPitch: if (v) v->settings.pitch = std::max(0.0f, c.value); break;
        case Kind::SetPan: if (v) v->settings.pan = std::clamp(c.value, -1.0f, 1.0f); break;
        case Kind::SetLoop: if (v) v->settings.loop = c.value != 0; break;
        case Kind::Seek:
            // Seconds become clip frames: 1.5 s at 44100 Hz is frame 66150.
            if (v) v->position = std::clamp(static_cast<double>(c.value) * v->clip->frequency(), 0.0,
                                            static_cast<double>(v->clip->samples()));
            break;
        case Kind::MasterPause: masterPaused_ = c.value != 0; break;
        case Kind::MasterVolume: masterVolume_ = std::max(0.0f, c.value); break;
    }
}

void Mixer::Start(const Command& c) {
    if (!c.clip) return;
    Stop(c.voice);
    // Past the limit the oldest voice gives way: a new shot matters more than an old tail.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
    Voice v;
    v.id = c.voice;
    v.clip = c.clip;
    v.settings = c.settings;
    v.settings.gain = std::max(0.0f, v.settings.gain);
    v.settings.pitch = std::max(0.0f, v.settings.pitch);
    v.level = v.settings.gain;  // clips carry their own attack
    voices_.push_back(std::move(v));
}

void Mixer::Stop(uint32_t id) {
    Voice* v = Find(id);
    if (v == nullptr) return;
    // Start sets the level to full gain, so fading a voice not yet heard would make it sound
    // briefly; it is removed instead.
    if (!v->mixed) {
        std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
        return;
    }
    v->stopping = true;
}

void Mixer::SetPaused(uint32_t id, bool paused) {
    Voice* v = Find(id);
    if (v == nullptr) return;
    v->paused = paused;
    // Likewise, a voice paused before its first block is silenced at once and waits at its start,
    // then fades in on resume.
    if (paused && !v->mixed) v->level = 0;
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) const {
    const AudioClip& clip = *v.clip;
    const int length = clip.samples();
    // 0 for mono, so both outputs read the same samples.
    const int right = clip.channels() - 1;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 gives 0.5, and position
    // 10.5 blends frames 10 and 11 equally.
    const double step = v.settings.pitch * clip.frequency() / outputRate_;
    // Panning only turns down the far side: 0.5 gives left 0.5 and right 1, and the centre leaves
    // both at 1.
    const float panL = std::min(1.0f, 1.0f - v.settings.pan);
    const float panR = std::min(1.0f, 1.0f + v.settings.pan);
    for (int i = 0; i < frames; ++i) {
        v.level = Approach(v.level, v.Target());
        // Tested before the pause, or a voice both paused and stopped would be kept.
        if (v.level == 0 && v.stopping) return false;
        if (v.level == 0 && v.paused) return true;  // holds its place
        if (v.position >= length) {
            if (!v.settings.loop || length == 0) return false;
            // fmod keeps the fraction past the end, so the loop does not drift.
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        const int at = static_cast<int>(v.position);
        const float frac = static_cast<float>(v.position - at);
        // Past the last frame a loop reads its start, a one-shot holds its last frame.
        const int next = at + 1 < length ? at + 1 : (v.settings.loop ? 0 : at);
        const float l = clip.Sample(at, 0) + (clip.Sample(next, 0) - clip.Sample(at, 0)) * frac;
        const float r = clip.Sample(at, right) + (clip.Sample(next, right) - clip.Sample(at, right)) * frac;
        out[2 * i] += l * v.level * panL;
        out[2 * i + 1] += r * v.level * panR;
        v.position += step;
        v.mixed = true;
    }
    return true;
}

void Mixer::ApplyMaster(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        masterLevel_ = Approach(masterLevel_, masterPaused_ ? 0.0f : 1.0f);
        masterGain_ = Approach(masterGain_, masterVolume_);
        // Pause fade and volume ramp separately, so unpausing returns to the current volume. The
        // limiter comes last because it must see the full sum.
        const float g = masterLevel_ * masterGain_;
        out[2 * i] = Limit(out[2 * i] * g);
        out[2 * i + 1] = Limit(out[2 * i + 1] * g);
    }
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
    // While paused, voices run only for the frames the fade-out needs, so
    // they resume exactly where they fell silent.
    int live = frames;
    // A fade at 0.5 needs 120 frames; the rest of the block stays at the zeros written above.
    if (masterPaused_) live = std::min(frames, static_cast<int>(std::ceil(masterLevel_ * kRampFrames)));
    if (live <= 0) return;
    // Compacting keeps the voices oldest first, which Start relies on when it evicts one.
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!MixVoice(voices_[i], out, live)) continue;
        if (kept != i) voices_[kept] = std::move(voices_[i]);
        ++kept;
    }
    voices_.resize(kept);
    ApplyMaster(out, live);
    if (masterPaused_) masterLevel_ = 0;
}

}  // namespace eng
