// Draws a canvas in a real GL window (under Xvfb where there is no screen),
// saves ui_visual.png in the build folder and checks pixels of what it drew.
// Skipped without a display.
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/PngWriter.h"
#include "tests/engine/ui/UiFixture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

using eng::Color;
using eng::Image;
using eng::SpriteFactory;
using eng::Text;
using eng::Vec2;

// SDL's D-Bus connection keeps a buffer for the process's life; only that third-party allocation is excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Must match the screen size that UiTest::SetUp sets, since the window, the read-back and the
// pixel lookup are all sized by these.
constexpr int kW = 540, kH = 960;

// Opens a window with a GL 3.3 core context for the test and hands GL to the UI renderer. Where
// any step of that fails, the test is skipped rather than failed.
class UiVisual : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none. GTEST_SKIP returns from SetUp and the test body does
        // not run, but TearDown still does.
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("ui", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH, SDL_WINDOW_OPENGL);
        if (window != nullptr) context = SDL_GL_CreateContext(window);
        // Covers a failed window as well, because the context then stays null.
        if (context == nullptr) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        // Comes last: the renderer may use GL once a context is current, and SDL_GL_CreateContext
        // makes the new one current.
        eng::UiRenderer::SetGlAvailable(true);
    }
    // Also runs after a skip, hence the null checks. The order is the reverse of SetUp: the
    // renderer lets go of GL while the context still exists, then the context goes, then its
    // window.
    void TearDown() override {
        if (context != nullptr) {
            eng::UiRenderer::SetGlAvailable(false);
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        // No SDL_Quit: closing the display would unload the GL driver before the leak check can name it.
        UiTest::TearDown();
    }
    // Rows are stored bottom first, as glReadPixels delivers them, so y counts upwards like the
    // reference units. For (5, 5) the index is (5 * 540 + 5) * 4 = 10820. Fractions are cut off,
    // and the point must lie inside the window because nothing checks it.
    static Color Pixel(const std::vector<uint8_t>& bottomFirst, Vec2 at) {
        const size_t i = (static_cast<size_t>(at.y) * kW + static_cast<size_t>(at.x)) * 4;
        return Color(bottomFirst[i], bottomFirst[i + 1], bottomFirst[i + 2], bottomFirst[i + 3]) / 255.0f;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// A bold, centred label. It returns the text so that callers can adjust the outline or alignment
// afterwards.
Text* Label(eng::Component& parent, const std::string& s, Vec2 min, Vec2 size, float fontSize) {
    Text* t = vorn::test::UiTest::Make<Text>("Label", parent, min, size);
    t->text = s;
    t->fontSize = fontSize;
    t->font = eng::Font::kBold;
    t->alignment = eng::TextAnchor::MiddleCenter;
    return t;
}

TEST_F(UiVisual, ACanvasDrawsShapesBarsTextAndControls) {
    eng::Canvas* canvas = MakeCanvas();
    // In pixels the panel spans 30 to 510 across and 130 to 830 up, which leaves a margin of bare
    // background for the check at (5, 5).
    Image* panel = Make("Panel", *canvas, {60, 260}, {960, 1400});
    panel->sprite = SpriteFactory::RoundedRect(96, 96, 40);
    panel->type = Image::Type::Sliced;
    panel->color = Color(0.12f, 0.14f, 0.22f, 0.95f);

    Text* title = Label(*panel, "<color=yellow>Level 3</color> completed <color=yellow>(3/15)</color>", {40, 1180}, {880, 180}, 64);
    title->outline = true;

    // The two bars share one rectangle. The later sibling is drawn on top, so the grey one shows
    // just where the green one is not filled.
    Image* barBack = Make("BarBack", *panel, {80, 1020}, {800, 80});
    barBack->color = Color(0.25f, 0.25f, 0.3f, 1);
    Image* bar = Make("Bar", *panel, {80, 1020}, {800, 80});
    bar->type = Image::Type::Filled;
    // 0.6 * 800 = 480 units of green, counted from the bar's left end.
    bar->fillAmount = 0.6f;
    bar->color = Color(0.2f, 0.85f, 0.3f, 1);

    Image* radial = Make("Radial", *panel, {80, 640}, {300, 300});
    radial->sprite = SpriteFactory::Circle(256);
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillAmount = 0.7f;
    radial->color = Color(1, 0.5f, 0.1f, 1);
    Image* coin = Make("Coin", *panel, {460, 680}, {220, 220});
    coin->sprite = SpriteFactory::Coin(220);
    Image* star = Make("Star", *panel, {720, 690}, {200, 200});
    star->sprite = SpriteFactory::Star(200);
    star->color = Color(1, 0.85f, 0.1f, 1);

    Image* buttonImage = Make("Button", *panel, {180, 380}, {600, 180});
    buttonImage->sprite = SpriteFactory::RoundedRect(96, 96, 44);
    buttonImage->type = Image::Type::Sliced;
    buttonImage->color = Color(0.15f, 0.55f, 1, 1);
    buttonImage->gameObject().AddComponent<eng::Button>();
    Label(*buttonImage, "NEXT", {0, 0}, {600, 180}, 80)->outline = false;

    Image* box = Make("Toggle", *panel, {100, 100}, {140, 140});
    box->sprite = SpriteFactory::RoundedRect(64, 64, 16);
    box->type = Image::Type::Sliced;
    auto* toggle = box->gameObject().AddComponent<eng::Toggle>();
    Image* check = Make("Check", *box, {25, 25}, {90, 90});
    check->sprite = SpriteFactory::Square(64);
    check->color = Color(0.1f, 0.7f, 0.2f, 1);
    toggle->graphic = check;
    Text* option = Label(*panel, "Music", {280, 100}, {400, 140}, 60);
    option->alignment = eng::TextAnchor::MiddleLeft;
    Image* cross = Make("Crosshair", *panel, {720, 80}, {180, 180});
    cross->sprite = SpriteFactory::Crosshair(180, 5, 24);
    cross->color = Color(1, 0.2f, 0.2f, 1);

    // Cleared before the step, since the step draws into this same buffer. The buffers are not
    // swapped before the read-back, because the back buffer's content is undefined after a swap.
    glClearColor(0.35f, 0.45f, 0.55f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world.Step();  // the Render stage draws the canvas
    ASSERT_GT(eng::UiRenderer::lastDrawCalls(), 0);
    // Four bytes a pixel. A row is 540 * 4 = 2160 bytes, a multiple of GL's default pack alignment
    // of 4, so the rows follow each other without padding.
    std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The PNG starts with the top row, so the rows are copied in reverse: row 0 goes to 959 and
    // row 959 to 0. The checks below keep using the unflipped pixels.
    std::vector<uint8_t> topFirst(pixels.size());
    for (int y = 0; y < kH; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kW * 4, kW * 4,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(kH - 1 - y) * kW * 4);
    }
    // Saved ahead of the colour checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(vorn::test::WritePng(std::string(VORN_BINARY_DIR) + "/ui_visual.png", kW, kH, topFirst));

    // Reference units to pixels: half. The bar is green to 60 % and grey after it.
    const Color filled = Pixel(pixels, Vec2(60 + 80 + 200, 260 + 1020 + 40) * 0.5f);
    // Both samples sit on the bar's middle line and add the panel's offset to the bar's. The first
    // is 200 units along, inside the 480 filled, at pixel (170, 660). The second is 700 units
    // along, past the fill, at pixel (420, 660).
    const Color empty = Pixel(pixels, Vec2(60 + 80 + 700, 260 + 1020 + 40) * 0.5f);
    EXPECT_GT(filled.g, 0.7f);
    EXPECT_LT(filled.r, 0.3f);
    EXPECT_NEAR(empty.r, 0.25f, 0.03f);
    // The background outside the panel is the clear colour.
    EXPECT_NEAR(Pixel(pixels, {5, 5}).b, 0.55f, 0.02f);
    // The title has yellow glyph pixels.
    int yellow = 0;
    // The title's rectangle runs from 260 + 1180 = 1440 to 1440 + 180 = 1620 units, which is pixel
    // rows 720 to 809.
    for (int y = static_cast<int>((260 + 1180) * 0.5f); y < static_cast<int>((260 + 1360) * 0.5f); ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color c = Pixel(pixels, Vec2(x, y));
            // The condition adds 1 for a match and 0 otherwise. The limits leave out white glyphs
            // by their blue and the dark outline by its red and green.
            yellow += c.r > 0.9f && c.g > 0.9f && c.b < 0.2f;
        }
    }
    EXPECT_GT(yellow, 200);
}

}  // namespace
