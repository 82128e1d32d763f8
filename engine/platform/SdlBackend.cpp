/*
 * Runs a World in an SDL window with an OpenGL context. Open builds a backend in order (video
 * subsystem, window and context, renderer) and Run then loops: drain events, advance the world by
 * the measured time, record timings, wait if the limiter is on. Drawing and presenting happen
 * inside World::Frame, through two render-stage systems that Attach adds and Detach removes. Event
 * handlers mostly set flags that the loop or Present acts on later in the frame.
 */
#include "engine/platform/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/UiRenderer.h"
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace eng {
namespace {

constexpr int kMaxWindowSide = 16384;
constexpr int64_t kVsyncProbeFrames = 30;  // frames after which a non-blocking vsync is detected

// Monotonic, so a change to the system's clock cannot make a frame delta jump or go negative.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How long this process has existed, from the kernel's record of its start.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name is in parentheses and may itself hold spaces or ')', so fields are counted
    // from the last ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The text after the name starts at field 3; field 22 is the start time in clock ticks since
    // boot.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i != 22) continue;
        timespec now{};
        // The boot clock counts time spent suspended, as the kernel's start time does. With 100
        // ticks per second, a start of 500000 is 5000 s; a clock at 5001.2 s gives 1.2 s.
        clock_gettime(CLOCK_BOOTTIME, &now);
        const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
    }
    return -1;
}

// The whole text must be a number: "12a" stops early, and an overflow sets ec. `out` may be
// written even when this returns false, as with "0".
bool ParseSide(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxWindowSide;
}

}  // namespace

// "1280x720" gives 1280 and 720; "1280x720x2" fails because the second side is read as "720x2".
// Parsing into locals leaves the caller's values untouched on failure.
bool SdlBackend::ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {}

// On failure `error` is set and null returned; the destructor then releases whatever the
// half-built backend had made.
std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    // Comes before the video subsystem starts, because SDL reads some hints only at
    // initialisation.
    SdlInput::ConfigureHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!backend->CreateWindowAndContext(error)) return nullptr;
    backend->renderer_ = std::make_unique<Renderer>();
    std::string message;
    if (!backend->renderer_->Init(message)) {
        error = "the renderer cannot start on " + backend->glVersion_ + ": " + message;
        return nullptr;
    }
    // Done before the log line, so it reports the drawable size obtained and not the size asked
    // for.
    backend->UpdateScreenSize();
    Log::Info("Window {}x{} with {} (vsync {})", Screen::width(), Screen::height(), backend->glVersion_,
              backend->vsyncActive_ ? "on" : "refused; frame limiter");
    return backend;
}

SdlBackend::~SdlBackend() {
    renderer_.reset();  // its GL names go while the context is still current
    if (context_ != nullptr) {
        UiRenderer::SetGlAvailable(false);  // the UI frees its GL names while the context is current
        Graphics::ContextDestroyed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// GLES is tried first and desktop GL only if that fails. Each attempt keeps its own reason, so the
// message can report both.
bool SdlBackend::CreateWindowAndContext(std::string& error) {
    std::string gles, desktop;
    if (TryContext(true, gles) || TryContext(false, desktop)) return true;
    error = "no OpenGL ES 3.0 or OpenGL 3.3 context can be created (GLES: " + gles + "; GL: " + desktop + ")";
    return false;
}

// SDL applies these attributes when the window is created, so each attempt makes a new window. A
// failed attempt leaves both pointers null, ready for the next attempt or the destructor.
bool SdlBackend::TryContext(bool gles, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines mask with it
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (window_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    const bool made = context_ != nullptr && SDL_GL_MakeCurrent(window_, context_) == 0;
    // The version is major * 10 + minor and needs a current context. A driver may return another
    // kind or version than requested, so both are checked: desktop 3.2 gives 32, below 33, and is
    // refused.
    const int version = made ? epoxy_gl_version() : 0;
    const bool usable = made && (gles ? !epoxy_is_desktop_gl() && version >= 30 : epoxy_is_desktop_gl() && version >= 33);
    if (!usable) {
        // Taken before the clean-up below, whose SDL calls could replace the error text.
        error = made ? "the driver offers only version " + std::to_string(version / 10) + "." +
                           std::to_string(version % 10)
                     : std::string(SDL_GetError());
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    gles_ = gles;
    glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Graphics::ContextCreated(gles);
    UiRenderer::SetGlAvailable(true);
    // A non-zero result means the driver refused the interval; the frame limiter then paces the
    // loop instead.
    vsyncActive_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options_.vsync) SDL_GL_SetSwapInterval(0);
    limiterOn_ = !vsyncActive_;
    return true;
}

// Game time is noted here so that screenshotAt counts from the start of this run, not from the
// world's creation.
void SdlBackend::Attach(World& world) {
    Input::Install();
    renderSystem_ =
        world.AddSystem(Stage::Render, [this] { renderer_->RenderFrame(); }, SystemOrder::Render::kRenderer);
    presentSystem_ = world.AddSystem(Stage::Render, [this] { Present(); }, SystemOrder::Render::kPresent);
    runStartGameTime_ = Time::unscaledTime();
    UpdateScreenSize();
}

// Both systems capture `this`, so they must leave the world before the backend is destroyed.
void SdlBackend::Detach(World& world) {
    world.RemoveSystem(renderSystem_);
    world.RemoveSystem(presentSystem_);
    renderSystem_ = presentSystem_ = 0;
}

int64_t SdlBackend::Run(World& world, const RunLimits& limits, FrameStats& stats, const std::atomic<bool>& stop) {
    Attach(world);
    const double begin = SteadySeconds();
    const double startTime = Time::unscaledTime();
    double last = begin;
    int64_t frames = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        if (limits.frames && frames >= *limits.frames) break;
        // The tolerance keeps rounding in the summed frame times from adding an extra frame when
        // the total falls just short of the limit.
        if (limits.seconds && Time::unscaledTime() - startTime >= *limits.seconds - 1e-6) break;
        if (!PumpEvents()) break;
        const double frameStart = SteadySeconds();
        const double delta = frameStart - last;
        last = frameStart;
        UpdateScreenSize();
        // A frozen frame still runs and draws, with a delta of zero. `last` has already moved on,
        // so time spent paused does not arrive as one large step on resuming.
        const bool frozen = options_.pauseWhenInactive && paused();
        world.Frame(frozen ? 0.0f : static_cast<float>(delta));
        stats.Add(world.lastSimulationMs(), world.lastRenderMs());
        ++frames;
        if (screenshotWritten_ && options_.quitAfterScreenshot) break;
        LimitFrameRate(frameStart);
    }
    Detach(world);
    stats.SetWallSeconds(SteadySeconds() - begin);
    stats.SetSimulatedSeconds(Time::unscaledTime() - startTime);
    return frames;
}

bool SdlBackend::PumpEvents() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // Window units and drawable pixels differ on high-density displays, for example 1280 against
    // 2560, so input gets both.
    const SdlInput::Metrics metrics{Vec2(ww, wh), Vec2(dw, dh)};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting only sets a flag; the rest of the queue is still drained before the loop ends.
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
        if (e.type == SDL_APP_DIDENTERBACKGROUND) minimised_ = true;
        if (e.type == SDL_APP_DIDENTERFOREGROUND) minimised_ = false;
        // Key repeats are skipped, or holding F11 would keep toggling fullscreen.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) HandleKey(e);
        SdlInput::Handle(e, metrics);
    }
    return !quit_;
}

void SdlBackend::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
    }
}

bool SdlBackend::HandleKey(const SDL_Event& e) {
    switch (e.key.keysym.sym) {
        case SDLK_F11: {
            // This flag includes the plain fullscreen bit, so the test holds for either kind of
            // fullscreen.
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            return true;
        }
        // Only noted here; Present takes the picture once a frame has been drawn.
        case SDLK_F12: f12Requested_ = true; return true;
        default: return false;
    }
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A zero size is ignored, keeping the last usable one.
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

void SdlBackend::TakeDueScreenshots() {
    std::string error;
    if (options_.screenshotPath && !screenshotWritten_ &&
        Time::unscaledTime() - runStartGameTime_ >= options_.screenshotAt - 1e-6) {
        // Set before saving, so a failed save is not retried each frame and still lets
        // quitAfterScreenshot end the run.
        screenshotWritten_ = true;
        if (Screenshot::Save(*options_.screenshotPath, &error)) {
            Log::Info("Screenshot written to {}", options_.screenshotPath->string());
        } else {
            Log::Error("Screenshot failed: {}", error);
        }
    }
    if (f12Requested_) {
        f12Requested_ = false;
        const auto path = Screenshot::TimestampedPath(options_.screenshotFolder);
        if (Screenshot::Save(path, &error)) {
            Log::Info("Screenshot written to {}", path.string());
        } else {
            Log::Error("Screenshot failed: {}", error);
        }
    }
}

void SdlBackend::Present() {
    // Must come before the swap, after which the back buffer's contents are undefined.
    TakeDueScreenshots();
    if (presented_ == 0) probeStart_ = SteadySeconds();
    SDL_GL_SwapWindow(window_);
    ++presented_;
    if (firstFrameSeconds_ < 0) firstFrameSeconds_ = SecondsSinceProcessStart();
    // A driver may accept a swap interval and still not wait (virtual displays).
    if (presented_ == kVsyncProbeFrames && vsyncActive_ && options_.maxFps > 0) {
        // Thirty frames span 29 intervals. At a maxFps of 60 that is about 0.48 s; finishing in
        // under 70% of it, about 0.34 s, means the swaps are not holding the rate, so the limiter
        // takes over.
        const double expected = static_cast<double>(kVsyncProbeFrames - 1) / options_.maxFps;
        if (SteadySeconds() - probeStart_ < expected * 0.7) {
            limiterOn_ = true;
            Log::Info("Vsync does not wait on this display; limiting to {} fps", options_.maxFps);
        }
    }
}

void SdlBackend::LimitFrameRate(double frameStartSeconds) {
    if (!limiterOn_ || options_.maxFps <= 0) return;
    // Created on the first limited frame, since the limiter may come on only after the vsync
    // probe.
    if (!pacer_) pacer_.emplace(options_.maxFps);
    // Measured from now, so the frame's own work is deducted: with the next slot 16.7 ms after the
    // start and 6 ms used, it sleeps about 10.7 ms. A late frame does not sleep.
    const double wait = pacer_->NextStart(frameStartSeconds) - SteadySeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace eng
