// The game itself renders the sandbox scene: `vorn --scene sandbox --screenshot` runs in the display ctest
// gives it (its own Xvfb), and the PNG is checked against where the same scene, built here without a window,
// puts things on screen through the same camera maths: the outline round the marked contestant, the laser
// along its beam, the yellow words of the rich-text title, the fog on the far pillars. Skips without a display.
#include "content/scenes/BuildList.h"
#include "content/scenes/dev/SandboxScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorn {
namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::UiRect;
using eng::Vec2;
using eng::Vec3;

// The run is given no window size on its command line, so it has to open at this one by default:
// SetUp checks the picture against these numbers, and Project lays the scene out with them so that
// both speak of the same pixels.
constexpr int kWidth = 540, kHeight = 960;  // the game's default window
constexpr double kScreenshotAt = 2.5;       // seconds: the sandbox opens about 1.1 s into the run

// An unset DISPLAY and an empty one both count as no display; the null check has to come first, as
// the second test reads through the pointer.
bool HasDisplay() { return std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != '\0'; }

// Straight-line distance in RGB with channels from 0 to 1, alpha left out. Black to white is about
// 1.73, and one channel off by 63 of 255 is 0.247, just inside a limit of 0.25.
float Distance(const Color& a, const Color& b) { return glm::length(Vec3(a) - Vec3(b)); }

// --- Reading the screenshot ----------------------------------------------------------------------------------

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    // Most significant byte first, as PNG stores its numbers: 00 00 02 1C reads as 540. Each of
    // the top bytes is widened before its shift so that a high bit never lands in a signed int.
    // The caller makes sure that four bytes are there.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An 8-bit RGBA image, y up like screen points (row 0 is the bottom of the screen).
struct Picture {
    int width = 0, height = 0;
    // Four bytes a pixel with no padding between rows, so pixel (x, y) starts at (y * width + x) *
    // 4.
    std::vector<uint8_t> bottomFirst;

    // A point off the picture reads the nearest edge pixel instead of running out of the buffer.
    // The picture needs at least one pixel, or the clamp has no valid range.
    Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &bottomFirst[(static_cast<size_t>(y) * width + x) * 4];
        return Color(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    // Pixels of a screen rectangle (clipped to the picture) for which `match` holds.
    template <class F>
    int Count(const UiRect& r, F match) const {
        int n = 0;
        // Corners are cut to whole pixels, the lower one included and the upper one not: a span
        // from 10.6 to 14.2 visits 10, 11, 12 and 13. A rectangle wholly off the picture counts 0.
        for (int y = std::max(0, int(r.min.y)); y < std::min(height, int(r.max.y)); ++y) {
            for (int x = std::max(0, int(r.min.x)); x < std::min(width, int(r.max.x)); ++x) n += match(At(x, y));
        }
        return n;
    }
    UiRect Whole() const { return {Vec2(0), Vec2(width, height)}; }
};

// Sets the reason and hands back the empty result, so that each check in the decoder can give up
// in one statement.
std::optional<Picture> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

// The writer's format: chunks with CRCs, one zlib stream of stored blocks, filter byte 0 on every row.
std::optional<Picture> DecodePng(const std::vector<uint8_t>& png, std::string& error) {
    if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return Fail(error, "no PNG signature");
    Picture out;
    std::vector<uint8_t> zlib;
    // A chunk is its data plus 12 bytes: length, type and CRC, four each. The loop ends when too
    // few bytes remain for another chunk.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = ReadU32(png, at);
        if (at + 12 + length > png.size()) return Fail(error, "truncated chunk");
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        // The CRC covers the type as well as the data, hence the start at the type and the length
        // + 4.
        if (ReadU32(png, at + 8 + length) != eng::Png::Crc32(png.data() + at + 4, length + 4)) {
            return Fail(error, "bad CRC in " + type);
        }
        // Chunk data starts 8 bytes in, so the width is at 8, the height at 12, the bit depth at
        // 16 and the colour type at 17, where 6 means RGBA.
        if (type == "IHDR") {
            out.width = int(ReadU32(png, at + 8));
            out.height = int(ReadU32(png, at + 12));
            if (png[at + 16] != 8 || png[at + 17] != 6) return Fail(error, "not 8-bit RGBA");
        }
        // The compressed stream may be split over several IDAT chunks at any byte, so the pieces
        // are joined before any block is read.
        if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header. The checksum after the last block is not read.
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size()) return Fail(error, "truncated deflate stream");
        last = zlib[at] & 1;
        // Bit 0 marks the last block and the next two give its type, 0 for stored. The bits above
        // are padding, which has to be zero here too.
        if ((zlib[at] >> 1) != 0) return Fail(error, "a compressed block (only stored blocks are read)");
        const size_t n = zlib[at + 1] | zlib[at + 2] << 8;
        // A stored block carries its length and then the length's complement, 16 bits each, low
        // byte first. A pair that disagrees, or a length past the end of the stream, stops the
        // decoding before anything is copied.
        if ((n ^ 0xffffu) != size_t(zlib[at + 3] | zlib[at + 4] << 8) || at + 5 + n > zlib.size()) {
            return Fail(error, "bad stored block");
        }
        raw.insert(raw.end(), zlib.begin() + long(at) + 5, zlib.begin() + long(at + 5 + n));
        at += 5 + n;
    }
    const size_t row = size_t(out.width) * 4;
    // Each row has one filter byte ahead of its pixels. At 540 x 960 a row is 2160 bytes of
    // pixels, so the stream must unpack to 2161 * 960 = 2074560 bytes; the copy below relies on
    // it.
    if (raw.size() != (row + 1) * size_t(out.height)) return Fail(error, "wrong amount of pixel data");
    out.bottomFirst.resize(row * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const size_t from = size_t(y) * (row + 1);
        if (raw[from] != 0) return Fail(error, "a filtered row");
        // The file's rows run from the top down, so row 0 lands at height - 1, which makes y count
        // upwards as screen points do.
        std::copy_n(raw.begin() + long(from) + 1, row,
                    out.bottomFirst.begin() + long(size_t(out.height - 1 - y) * row));
    }
    return out;
}

// --- Where the scene puts things ----------------------------------------------------------------------------

struct Expected {
    UiRect marked;            // screen box of the marked contestant, outline included
    std::vector<Vec2> laser;  // points along the beam
    UiRect title;             // the rich-text title's rectangle
    // Where the pillars' middles fall on screen; only meaningful while `problem` is empty.
    Vec2 nearPillar{0}, farPillar{0};
    Color fogColor{0};
    bool fog = false;
    std::string problem;  // why the scene could not be projected
};

// The box round the points' x and y, depth dropped, widened by `margin` pixels on each side: (10,
// 20) and (30, 5) with a margin of 6 give (4, -1) to (36, 26). It starts inside out so that the
// first point sets both corners.
UiRect Bounds(const std::vector<Vec3>& points, float margin) {
    UiRect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec3& p : points) {
        r.min = glm::min(r.min, Vec2(p) - margin);
        r.max = glm::max(r.max, Vec2(p) + margin);
    }
    return r;
}

// Builds the sandbox without a window at the window's size and projects what the screenshot is checked for.
Expected Project() {
    BuildList::Register();
    test::TestWorld world;
    eng::Screen::SetSize(kWidth, kHeight);
    world.world().LoadScene(eng::SceneManager::IndexOf("sandbox"));
    world.Step(2);
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    const eng::Camera* camera = eng::Camera::main();
    // Filled with plain values, not pointers into the scene, because the world built here is gone
    // once this returns.
    Expected e;
    if (camera == nullptr) {
        e.problem = "no main camera";
        return e;
    }

    // The contestant stands still: a box from its feet to above its head, as wide as its reach.
    const Vec3 feet = scene.Find(SandboxScene::kMarkedObject)->transform().position();
    // Taken along the camera's right, not a world axis, so the box is 1.4 wide as seen from
    // wherever the camera stands.
    const Vec3 side = camera->transform().right() * 0.7f, up(0, 2.1f, 0);
    e.marked = Bounds({camera->WorldToScreenPoint(feet - side), camera->WorldToScreenPoint(feet + side),
                       camera->WorldToScreenPoint(feet + up - side), camera->WorldToScreenPoint(feet + up + side)},
                      6);
    // Points of the beam high above the runners' heads, so nobody crosses them.
    const std::vector<Vec3> beam =
        scene.Find(SandboxScene::kLaserObject)->GetComponent<eng::LineRenderer>()->WorldPositions();
    for (const float t : {0.4f, 0.55f, 0.7f})
        e.laser.push_back(Vec2(camera->WorldToScreenPoint(glm::mix(beam[0], beam[1], t))));
    e.title = eng::RectTransform::Of(*scene.Find(SandboxScene::kTitleObject)).screenRect();

    // The nearest and the farthest pillar whose middle is on screen between the panels.
    const UiRect view{Vec2(8, 320), Vec2(kWidth - 8, kHeight - 190)};
    float nearest = 1e9f, farthest = 0;
    for (const eng::MeshRenderer* r : scene.FindObjectsOfType<eng::MeshRenderer>()) {
        if (r->gameObject().name() != "Pillar") continue;
        const Vec3 p = camera->WorldToScreenPoint(r->transform().position());
        // A depth of zero or less is not in front of the camera, and its x and y would mean
        // nothing on screen.
        if (p.z <= 0 || !view.Contains(Vec2(p))) continue;
        // The comma keeps both assignments under the one `if`, so depth and point change together.
        if (p.z < nearest) nearest = p.z, e.nearPillar = Vec2(p);
        if (p.z > farthest) farthest = p.z, e.farPillar = Vec2(p);
    }
    // With no pillar found the start values remain, 0 against 1e9; with a single one both depths
    // are equal. Either way there is no near and far to compare.
    if (farthest <= nearest) e.problem = "fewer than two pillars on screen";
    e.fogColor = eng::RenderSettings::Of(scene).fogColor;
    e.fog = eng::RenderSettings::Of(scene).fog;
    return e;
}

// --- The controls, without a window ------------------------------------------------------------------------

class SandboxControls : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetSize(kWidth, kHeight);
        BuildList::Register();
        world.world().LoadScene(eng::SceneManager::IndexOf("sandbox"));
        world.Step(2);
    }
    // Presses and lifts at the middle of the object's rectangle, with a step after each so that
    // the two events fall in different frames.
    void Tap(const char* object) {
        const Vec2 at = eng::RectTransform::Of(*scene().Find(object)).screenRect().center();
        eng::Input::PushPointer({eng::PointerEvent::Type::Down, 0, at, 0});
        world.Step();
        eng::Input::PushPointer({eng::PointerEvent::Type::Up, 0, at, 0});
        world.Step();
    }
    static eng::Scene& scene() { return eng::SceneManager::GetActiveScene(); }
    // The whole string has to match: "Hits: 2" is not found in "Hits: 20".
    static bool ShowsText(const std::string& text) {
        const auto texts = scene().FindObjectsOfType<eng::Text>();
        return std::any_of(texts.begin(), texts.end(), [&](const eng::Text* t) { return t->text == text; });
    }

    test::TestWorld world;
};

TEST_F(SandboxControls, TheButtonCountsHitsAndSplashesBloodAndTheToggleSwitchesTheFog) {
    const auto* blood = scene().Find("Blood")->GetComponent<eng::ParticleSystem>();
    ASSERT_TRUE(ShowsText("Hits: 0"));
    eng::Log::BeginCapture();
    Tap("Button");
    Tap("Button");
    EXPECT_TRUE(eng::Log::CapturedContains("Sandbox button clicked (2)"));
    EXPECT_TRUE(ShowsText("Hits: 2"));
    EXPECT_GE(blood->particleCount(), 80) << "each click splashes";

    ASSERT_TRUE(eng::RenderSettings::Current().fog);
    Tap("Fog Toggle");
    EXPECT_FALSE(scene().Find("Fog Toggle")->GetComponent<eng::Toggle>()->isOn());
    EXPECT_FALSE(eng::RenderSettings::Current().fog);
    EXPECT_TRUE(ShowsText("Fog off"));
    Tap("Fog Toggle");
    EXPECT_TRUE(eng::RenderSettings::Current().fog);
    EXPECT_TRUE(ShowsText("Fog on"));
    eng::Log::EndCapture();
}

// --- The run -------------------------------------------------------------------------------------------------

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a screenshot that was never
    // written shows up as a missing PNG signature.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program is run once for the whole suite and its results are kept in statics that the tests
// only read. What went wrong there is stored, not asserted, and SetUp reports it for each test.
class SandboxRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HasDisplay()) return;
        dir_ = fs::path(VORN_BINARY_DIR) / "e2e_sandbox";
        // Cleared first, so that a picture or log left by an earlier run cannot stand in for this
        // one's.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path shot = dir_ / "sandbox.png";
        // `env` sets the variables for the child alone. AddressSanitizer normally insists on being
        // the first library loaded, which the preload would upset, so that check is turned off.
        // `timeout` ends a hung run with a failing status, and the output goes to a file that
        // SetUp prints on failure.
        const std::string command = std::string("timeout 120 env LD_PRELOAD='") + VORN_PIN_DRIVERS +
                                    "' ASAN_OPTIONS=verify_asan_link_order=0 '" + VORN_EXECUTABLE +
                                    "' --scene sandbox --screenshot '" + shot.string() + "' --screenshot-at " +
                                    std::to_string(kScreenshotAt) + " --seconds 30 --seed 7 --data-dir '" +
                                    (dir_ / "data").string() + "' > '" + (dir_ / "out.txt").string() + "' 2>&1";
        status_ = std::system(command.c_str());
        log_ = ReadFile(dir_ / "data" / "vorn.log");
        const std::string bytes = ReadFile(shot);
        picture_ = DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), decodeError_);
        expected_ = Project();
    }

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display";
        // From cause to consequence: the run, then the decoding, then the projection, then the
        // size. A fatal failure here keeps the test's body from running, which is why picture()
        // may dereference without a check.
        ASSERT_EQ(status_, 0) << ReadFile(dir_ / "out.txt");
        ASSERT_TRUE(picture_) << decodeError_;
        ASSERT_EQ(expected_.problem, "");
        ASSERT_EQ(picture_->width, kWidth);
        ASSERT_EQ(picture_->height, kHeight);
    }

    const Picture& picture() const { return *picture_; }

    static inline fs::path dir_;
    static inline int status_ = -1;
    static inline std::string log_;
    static inline std::string decodeError_;
    static inline std::optional<Picture> picture_;
    static inline Expected expected_;
};

TEST_F(SandboxRender, TheRunOpensTheSandboxWithoutErrorsAndTheScreenHasManyColours) {
    EXPECT_NE(log_.find("Sandbox ready"), std::string::npos);
    EXPECT_LT(log_.find("Sandbox ready"), log_.find("Screenshot written"));
    EXPECT_EQ(log_.find("[error]"), std::string::npos) << log_;

    std::map<uint32_t, int> counts;
    int samples = 0;
    // Every second pixel both ways is enough: 270 * 480 = 129600 samples, so the commonest colour
    // has to stay below 43200.
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2, ++samples) {
            const Color c = picture().At(x, y) * 255.0f;
            ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b)];
        }
    }
    int commonest = 0;
    for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
    EXPECT_GT(counts.size(), 1000u);
    EXPECT_LT(commonest, samples / 3) << "one colour fills a third of the screen";
}

TEST_F(SandboxRender, TheOutlineRingsTheMarkedContestantAndNothingElse) {
    const auto outline = [](const Color& c) { return Distance(c, SandboxScene::kOutlineColor) < 0.25f; };
    const int inBox = picture().Count(expected_.marked, outline);
    const int everywhere = picture().Count(picture().Whole(), outline);
    EXPECT_GT(inBox, 150) << "box " << expected_.marked.min.x << "," << expected_.marked.min.y << " to "
                          << expected_.marked.max.x << "," << expected_.marked.max.y;
    // At least nine tenths, not all, so that a few blended pixels of a similar colour elsewhere do
    // no harm: 200 in the whole picture need 180 in the box.
    EXPECT_GE(inBox, everywhere * 9 / 10) << "outline colour away from the marked contestant";
    // A ring, not a fill: the middle of the figure is not the outline colour.
    EXPECT_LT(inBox, int(expected_.marked.width() * expected_.marked.height() / 4));
}

TEST_F(SandboxRender, TheLaserIsDrawnAlongItsBeam) {
    for (const Vec2& p : expected_.laser) {
        // Seven pixels square, as the upper corner is left out: round (100, 200) it covers 97 to
        // 103 and 197 to 203. One matching pixel is enough, which leaves room for a thin line and
        // for rounding.
        const UiRect around{p - Vec2(3), p + Vec2(4)};
        EXPECT_GT(
            picture().Count(around, [](const Color& c) { return Distance(c, SandboxScene::kLaserColor) < 0.25f; }), 0)
            << "no laser at " << p.x << "," << p.y;
    }
}

TEST_F(SandboxRender, TheTitleShowsItsYellowAndWhiteWords) {
    const auto yellow = [](const Color& c) { return Distance(c, SandboxScene::kTitleHighlight) < 0.2f; };
    const auto white = [](const Color& c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; };
    EXPECT_GT(picture().Count(expected_.title, yellow), 400);
    EXPECT_GT(picture().Count(expected_.title, white), 400);
    // Yellow is the title's alone on this screen.
    EXPECT_GE(picture().Count(expected_.title, yellow), picture().Count(picture().Whole(), yellow) * 9 / 10);
}

TEST_F(SandboxRender, FarPillarsFadeIntoTheFogAndNearOnesKeepTheirColour) {
    EXPECT_TRUE(expected_.fog);
    const Color farColour = picture().At(int(expected_.farPillar.x), int(expected_.farPillar.y));
    const Color nearColour = picture().At(int(expected_.nearPillar.x), int(expected_.nearPillar.y));
    // The two limits lie well apart: 0.08 allows about 12 of 255 on each channel at once, while
    // the near pillar has to differ by more than three times that distance.
    EXPECT_LT(Distance(farColour, expected_.fogColor), 0.08f);
    EXPECT_GT(Distance(nearColour, expected_.fogColor), 0.25f);
}

}  // namespace
}  // namespace vorn
