#pragma once
// The size of the drawable area in pixels. The window backend keeps it
// current; headless runs keep the configured size (540 x 960 by default).
namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixels along the bottom edge that something of the phone covers (an advert banner). Screen-space
    // canvases lay out above it. Back to 0 in every new world.
    static int bottomInset();
    static void SetBottomInset(int pixels);  // clamped to 0..height
    // Game-facing settings that a phone would honour; kept for the game to read.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool neverSleep();
    static void SetNeverSleep(bool value);
};

}  // namespace eng
