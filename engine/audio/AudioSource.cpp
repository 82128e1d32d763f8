/*
 * Plays a main clip and overlapping one-shots by keeping two records of each voice: a position
 * advanced here on the main thread, and a mixer voice driven through posted commands. The two are
 * tied only by the voice id, and nothing is read back from the mixer, so whether a sound has ended
 * is decided here. A source joins a shared list, and one system per frame moves the whole list on.
 * Setters store their value for later voices and post it to the ones already running.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

using Kind = Mixer::Command::Kind;

// Absorbs float noise in summed frame times, so a clip of 30 frames ends on the 30th.
constexpr double kEndEpsilon = 1e-6;

// The sources of the current World; reset with every new World.
Static<std::vector<AudioSource*>>& sources() {
    static Static<std::vector<AudioSource*>> list;
    return list;
}

Mixer::Command VoiceCommand(Kind kind, uint32_t voice, float value = 0) {
    Mixer::Command c;
    c.kind = kind;
    c.voice = voice;
    c.value = value;
    return c;
}

}  // namespace

// After OnDestroy no voices are left and Untrack returns early, so running both is harmless.
AudioSource::~AudioSource() {
    if (main_) StopVoice(*main_);
    for (const Voice& v : oneShots_) StopVoice(v);
    Untrack();
}

void AudioSource::Awake() { Track(); }

// Since OnDisable drops every voice, enabling again starts the clip from its beginning.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    Untrack();
}

void AudioSource::Track() {
    if (tracked_) return;
    tracked_ = true;
    sources()->push_back(this);
    static const int key = 0;
    // Input stage: time reaches sources before any Update of the frame reads it.
    World::Current().AddSystemOnce(&key, Stage::Input, &AudioSource::AdvanceAll, SystemOrder::Input::kAudioSources);
}

void AudioSource::Untrack() {
    if (!tracked_) return;
    tracked_ = false;
    std::erase(sources().get(), this);
}

void AudioSource::AdvanceAll() {
    // Comes before the pause check, so that the pause itself still reaches the mixer.
    Audio::SyncListener();
    if (AudioListener::pause()) return;
    // Unscaled, so slowing or stopping game time does not shift a sound's position.
    const double seconds = Time::unscaledDeltaTime();
    for (AudioSource* s : sources().get()) s->Advance(seconds);
}

// Returns false once the voice is over. With a 1 s clip at 0.9 s, a 0.2 s step at pitch 1 gives
// 1.1: a one-shot ends, a loop carries on at 0.1. An empty clip ends even when looping, which
// keeps fmod from dividing by zero.
bool AudioSource::Advance(Voice& v, double seconds) const {
    v.position += seconds * pitch_;
    const double length = v.clip->length();
    if (v.position + kEndEpsilon < length) return true;
    if (!v.loop || length <= 0) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    if (main_ && !Advance(*main_, seconds)) main_.reset();
    // Compacts in place and keeps the order, oldest first, which PlayOneShot relies on when it
    // drops the front.
    size_t kept = 0;
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        if (!Advance(oneShots_[i], seconds)) continue;
        if (kept != i) oneShots_[kept] = std::move(oneShots_[i]);
        ++kept;
    }
    oneShots_.resize(kept);
}

bool AudioSource::CanPlay(const char* what, const AudioClipPtr& clip) const {
    if (!isActiveAndEnabled()) {
        Log::Warning("{} on the disabled audio source of '{}' was ignored", what, gameObject().name());
        return false;
    }
    if (!clip) {
        Log::Warning("{} on the audio source of '{}' has no clip", what, gameObject().name());
        return false;
    }
    return true;
}

float AudioSource::Gain(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.volumeScale; }

AudioSource::Voice AudioSource::StartVoice(AudioClipPtr clip, float volumeScale, bool loop) {
    // Covers a source that is played before its Awake ran.
    Track();
    Voice v{Audio::NewVoiceId(), std::move(clip), 0.0, volumeScale, loop};
    Mixer::Command c = VoiceCommand(Kind::Start, v.id);
    c.clip = v.clip;
    c.settings = {Gain(v), pitch_, pan_, loop};
    Audio::Post(std::move(c));
    return v;
}

void AudioSource::StopVoice(const Voice& v) const { Audio::Post(VoiceCommand(Kind::Stop, v.id)); }

void AudioSource::SendAll(Kind kind, float value) const {
    if (main_) Audio::Post(VoiceCommand(kind, main_->id, value));
    for (const Voice& v : oneShots_) Audio::Post(VoiceCommand(kind, v.id, value));
}

void AudioSource::SendGains() const {
    if (main_) Audio::Post(VoiceCommand(Kind::SetGain, main_->id, Gain(*main_)));
    for (const Voice& v : oneShots_) Audio::Post(VoiceCommand(Kind::SetGain, v.id, Gain(v)));
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip_)) return;
    if (main_) StopVoice(*main_);
    // The pause covers the whole source, so paused one-shots resume here too.
    if (paused_) UnPause();
    main_ = StartVoice(clip_, 1.0f, loop_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip)) return;
    // At the limit the oldest one-shot gives way to the new one.
    if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
        StopVoice(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back(StartVoice(std::move(clip), std::max(0.0f, volumeScale), false));
    // The new voice missed the Pause sent earlier, so it gets its own and waits for UnPause.
    if (paused_) Audio::Post(VoiceCommand(Kind::Pause, oneShots_.back().id));
}

void AudioSource::Stop() {
    if (main_) StopVoice(*main_);
    for (const Voice& v : oneShots_) StopVoice(v);
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    SendAll(Kind::Pause, 0);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    SendAll(Kind::Resume, 0);
}

// The listener's global pause does not count here; a source frozen by it still reports playing.
bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!main_) return;
    // Seeking to the very end is allowed; the next Advance then ends the voice or wraps it.
    main_->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
    Audio::Post(VoiceCommand(Kind::Seek, main_->id, static_cast<float>(main_->position)));
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // One-shots hold their own clips and play on; the new clip waits for Play.
    if (main_) StopVoice(*main_);
    main_.reset();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SendGains();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SendGains();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    SendAll(Kind::SetPitch, pitch_);
}

void AudioSource::SetPanStereo(float pan) {
    pan_ = std::clamp(pan, -1.0f, 1.0f);
    SendAll(Kind::SetPan, pan_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (!main_) return;
    // The voice carries its own copy of the flag, which Advance reads, so loop_ alone would only
    // affect the next Play.
    main_->loop = loop;
    Audio::Post(VoiceCommand(Kind::SetLoop, main_->id, loop ? 1.0f : 0.0f));
}

}  // namespace eng
