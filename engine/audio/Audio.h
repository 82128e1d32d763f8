#pragma once
// The audio output. The app calls Init once at start-up and Shutdown at exit.
// With a device, a Mixer runs on SDL's audio thread and the game posts it
// commands through a short mutex-guarded queue. Headless, without a usable
// device, or before Init, the output is silent: sources keep their timing
// anyway, because that is tracked on the main thread from game frames.
#include "engine/audio/Mixer.h"

#include <cstdint>

namespace eng {

class Audio {
public:
    enum class Output {
        None,     // Init not called (or after Shutdown): silent
        Silent,   // headless, or no device could be opened: silent
        Device,   // an SDL device pulls the mixer on its own thread
        Offline,  // a mixer pulled by RenderOffline (tests, recording)
    };

    // Opens the default device unless `headless`; on failure logs once and
    // stays silent. A second call while initialised does nothing.
    static void Init(bool headless);
    static void Shutdown();
    // A mixer with no device, rendered on demand from the calling thread.
    static void InitOffline();
    static void RenderOffline(float* out, int frames);

    static Output output();
    // Frames the mixer has produced since Init (0 while silent).
    static uint64_t mixedFrames();

    // For sources: ids are handed out even while silent, so sources behave the same.
    static uint32_t NewVoiceId();
    static void Post(Mixer::Command command);
    // Pushes the listener's pause and volume to the mixer if they changed.
    static void SyncListener();
};

}  // namespace eng
