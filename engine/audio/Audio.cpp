/*
 * Carries sound commands from the game to a mixer that runs in SDL's audio callback or, offline,
 * in the caller of RenderOffline. Post puts a command in a locked queue, and the next render
 * applies the queue in order before it mixes a block. With silent output there is no mixer, so
 * commands are dropped and the frame count reads zero. Init and InitOffline act only while no
 * output is set, so changing the kind of output takes a Shutdown first.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// Enough for ~10 ms at 48 kHz: short blocks keep shots tight to the trigger.
constexpr int kDeviceBlockFrames = 512;

struct MixerOutput {
    Mixer mixer;
    std::mutex lock;
    std::vector<Mixer::Command> pending;  // filled by the game
    std::vector<Mixer::Command> working;  // drained by the audio thread
    std::atomic<uint64_t> frames{0};

    MixerOutput() {
        pending.reserve(256);
        working.reserve(256);
    }

    void Post(Mixer::Command command) {
        const std::lock_guard guard(lock);
        pending.push_back(std::move(command));
    }

    // The lock is held only for the swap; mixing runs without it.
    void Render(float* out, int count) {
        {
            const std::lock_guard guard(lock);
            // The previous render cleared `working`, so the game gets back an empty list that
            // keeps its capacity, and posting stops allocating once both lists have grown enough.
            pending.swap(working);
        }
        for (const Mixer::Command& c : working) mixer.Apply(c);
        working.clear();
        mixer.Mix(out, count);
        frames.fetch_add(static_cast<uint64_t>(count), std::memory_order_relaxed);
    }
};

struct AudioState {
    Audio::Output output = Audio::Output::None;
    std::unique_ptr<MixerOutput> mixer;
    SDL_AudioDeviceID device = 0;
    uint32_t nextVoice = 1;
    bool sentPause = false;
    float sentVolume = 1;
};

AudioState& state() {
    static AudioState s;
    return s;
}

void DeviceCallback(void* user, Uint8* stream, int bytes) {
    auto* output = static_cast<MixerOutput*>(user);
    // A frame is one float per channel: in stereo, 4096 bytes / 8 = 512 frames.
    output->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

void PushListener(AudioState& s) {
    s.sentPause = AudioListener::pause();
    s.sentVolume = AudioListener::volume();
    if (!s.mixer) return;
    Mixer::Command pause;
    pause.kind = Mixer::Command::Kind::MasterPause;
    pause.value = s.sentPause ? 1.0f : 0.0f;
    s.mixer->Post(pause);
    Mixer::Command volume;
    volume.kind = Mixer::Command::Kind::MasterVolume;
    volume.value = s.sentVolume;
    s.mixer->Post(volume);
}

void GoSilent(AudioState& s, const char* why) {
    s.output = Audio::Output::Silent;
    Log::Info("Audio: {}; sound is silent, timing unchanged", why);
}

bool OpenDevice(AudioState& s) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Must exist before the device opens, since the callback gets a raw pointer to it.
    s.mixer = std::make_unique<MixerOutput>();
    SDL_AudioSpec want{};
    want.freq = Mixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kDeviceBlockFrames;
    want.callback = &DeviceCallback;
    want.userdata = s.mixer.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
        s.mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

void Audio::Init(bool headless) {
    AudioState& s = state();
    if (s.output != Output::None) return;
    if (headless) return GoSilent(s, "headless");
    if (!OpenDevice(s)) {
        const std::string why = fmt::format("no audio device ({})", SDL_GetError());
        return GoSilent(s, why.c_str());
    }
    s.output = Output::Device;
    // The device opens paused, so these commands are queued before the first callback and shape
    // the very first block.
    PushListener(s);
    SDL_PauseAudioDevice(s.device, 0);
    Log::Info("Audio: {} device, {} Hz stereo", SDL_GetCurrentAudioDriver(), Mixer::kOutputRate);
}

void Audio::InitOffline() {
    AudioState& s = state();
    if (s.output != Output::None) return;
    s.mixer = std::make_unique<MixerOutput>();
    s.output = Output::Offline;
    PushListener(s);
}

void Audio::RenderOffline(float* out, int frames) {
    AudioState& s = state();
    // With any other output, `out` is left untouched.
    if (s.output == Output::Offline) s.mixer->Render(out, frames);
}

void Audio::Shutdown() {
    AudioState& s = state();
    if (s.device != 0) {
        SDL_CloseAudioDevice(s.device);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = 0;
    }
    // Freed only once no callback can reach it. nextVoice is kept, so voice ids carry on after
    // another Init.
    s.mixer.reset();
    s.output = Output::None;
}

Audio::Output Audio::output() { return state().output; }

uint64_t Audio::mixedFrames() {
    const AudioState& s = state();
    return s.mixer ? s.mixer->frames.load(std::memory_order_relaxed) : 0;
}

uint32_t Audio::NewVoiceId() {
    AudioState& s = state();
    // After 4294967295 the unsigned counter wraps to 0, which is skipped, so the next id is 1.
    if (s.nextVoice == 0) s.nextVoice = 1;  // 0 means "no voice"
    return s.nextVoice++;
}

void Audio::Post(Mixer::Command command) {
    AudioState& s = state();
    if (!s.mixer) return;
    // Goes first so that a changed pause or volume sits ahead of this command in the queue and is
    // applied before it.
    SyncListener();
    s.mixer->Post(std::move(command));
}

void Audio::SyncListener() {
    AudioState& s = state();
    if (s.sentPause != AudioListener::pause() || s.sentVolume != AudioListener::volume()) PushListener(s);
}

}  // namespace eng
