#pragma once
// The window: an SDL window with a GL context (GLES 3.0, else desktop GL 3.3
// core), the 3D renderer hooked into the frame, input from mouse, touch and
// keyboard, and presentation at 60 frames per second (vsync where the driver
// honours it, a frame limiter where it does not).
//
// While the window is minimised or has lost focus, frames go on being pumped
// (events, rendering) but the world runs them with a delta of 0, so game time
// stands still and nothing advances.
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Renderer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace eng {

class FrameStats;
class World;

struct SdlOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Vorn";
    int maxFps = 60;  // 0: as fast as the driver allows (benchmarks)
    bool vsync = true;
    bool pauseWhenInactive = true;
    // --screenshot FILE --screenshot-at S: taken once S seconds of unscaled
    // game time have passed, after the UI has drawn; the run then ends.
    std::optional<std::filesystem::path> screenshotPath;
    double screenshotAt = 1.0;
    bool quitAfterScreenshot = true;
    // F12 writes timestamped screenshots here (the state folder).
    std::filesystem::path screenshotFolder = ".";
};

class SdlBackend {
public:
    // Null with a message in `error` when no window or GL context can be made.
    static std::unique_ptr<SdlBackend> Open(const SdlOptions& options, std::string& error);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Runs frames of real elapsed time until a limit, a stop request, the
    // window closing, or a --screenshot being written. Escape is the game's
    // back key, not a way out. Returns frames run.
    int64_t Run(World& world, const RunLimits& limits, FrameStats& stats, const std::atomic<bool>& stop);

    // The pieces Run is made of, for tests and benchmarks that drive frames themselves.
    void Attach(World& world);  // installs input, the renderer (order 0) and present (order 1000)
    void Detach(World& world);
    bool PumpEvents();  // false once the window asks to close
    void Present();

    Renderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    bool gles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }
    bool paused() const { return minimised_ || !focused_; }
    bool screenshotWritten() const { return screenshotWritten_; }
    // Seconds from process start to the first frame on screen; negative before it.
    double firstFrameSeconds() const { return firstFrameSeconds_; }

    // "540x960" -> 540, 960; false for anything else (sizes 1..16384).
    static bool ParseWindowSize(std::string_view text, int& width, int& height);

private:
    explicit SdlBackend(const SdlOptions& options);
    bool CreateWindowAndContext(std::string& error);
    bool TryContext(bool gles, std::string& error);
    void HandleWindowEvent(const SDL_Event& e);
    bool HandleKey(const SDL_Event& e);
    void UpdateScreenSize();
    void TakeDueScreenshots();
    void LimitFrameRate(double frameStartSeconds);

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool gles_ = false;
    std::string glVersion_;
    bool vsyncActive_ = false;
    bool limiterOn_ = true;
    std::optional<FramePacer> pacer_;
    bool minimised_ = false;
    bool focused_ = true;
    bool quit_ = false;
    bool f12Requested_ = false;
    bool screenshotWritten_ = false;
    double firstFrameSeconds_ = -1;
    double runStartGameTime_ = 0;
    int renderSystem_ = 0, presentSystem_ = 0;
    int64_t presented_ = 0;
    double probeStart_ = 0;
};

}  // namespace eng
