// Opens a real window (under Xvfb in ctest), renders a small scene and reads
// the pixels back: sky and fog, lit boxes, an outlined sphere, a laser.
// Skips when there is no display.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using eng::Color;
using eng::Vec3;

// No mesh in the scene uses a colour close to this one or the laser's, so pixels near them point
// to the outline or the beam.
const Color kOutlineColor{1, 0, 1, 1};
const Color kLaserColor{0, 1, 1, 1};
const Color kFogColor{0.70f, 0.78f, 0.86f, 1};
const Vec3 kSpherePosition{0, 1.3f, 3};
constexpr float kSphereRadius = 0.6f;
const Vec3 kLaserFrom{-3, 2.6f, 2}, kLaserTo{3, 2.1f, 8};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// Alpha is left out. For channels from 0 to 1 the largest result is the square root of 3, about
// 1.73.
float Distance(const Color& a, const Color& b) { return glm::length(Vec3(a) - Vec3(b)); }

// The object takes its name from the mesh first, because the mesh is moved into shared ownership
// two statements later.
eng::MeshRenderer* AddMesh(eng::MeshData mesh, const Vec3& at, const Color& color) {
    eng::GameObject* go = eng::GameObject::Create(mesh.name);
    go->transform().SetPosition(at);
    auto* r = go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
    r->material.color = color;
    return r;
}

class RenderSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs, hence its check
        // for a null backend.
        if (!HasDisplay()) GTEST_SKIP() << "no display";
        std::string error;
        backend = eng::SdlBackend::Open(eng::SdlOptions{}, error);
        ASSERT_NE(backend, nullptr) << error;
        backend->Attach(world.world());
    }

    void TearDown() override {
        if (backend) backend->Detach(world.world());
    }

    void BuildScene() {
        eng::RenderSettings& rs = eng::RenderSettings::Current();
        rs.fog = true;
        rs.fogColor = kFogColor;
        // The fog range lies between the two ground points tested later: one is about 6.7 m from
        // the camera, the other about 156 m.
        rs.fogStartDistance = 12;
        rs.fogEndDistance = 70;
        eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 3, -6});
        camGo->transform().LookAt({0, 1, 6});
        camera = camGo->AddComponent<eng::Camera>();

        AddMesh(eng::Primitives::Plane(400, 400, Color(1)), {0, 0, 0}, {0.78f, 0.70f, 0.52f, 1});
        AddMesh(eng::Primitives::Box({1, 1, 1}, Color(1)), {-2.2f, 0.5f, 5}, {0.2f, 0.4f, 0.95f, 1});
        AddMesh(eng::Primitives::Box({1.5f, 1.5f, 1.5f}, Color(1)), {2.4f, 0.75f, 7}, {0.25f, 0.8f, 0.3f, 1});
        AddMesh(eng::Primitives::Box({2, 3, 2}, Color(1)), {-4, 1.5f, 14}, {0.9f, 0.55f, 0.2f, 1});
        auto* sphere = AddMesh(eng::Primitives::Sphere(kSphereRadius, Color(1), 16, 10, eng::Shading::Flat), kSpherePosition,
                               {0.95f, 0.95f, 0.9f, 1});
        auto* outline = sphere->gameObject().AddComponent<eng::Outline>();
        outline->color = kOutlineColor;
        outline->width = 4;
        // A row of identical posts: one instanced call however many.
        const auto post = std::make_shared<const eng::MeshData>(eng::Primitives::Box(Vec3(1), Color(1)));
        // The posts share one mesh and one colour, which lets them be drawn together. They are 0.5
        // m wide and 0.75 m apart, from x = -10.9 to 10.85.
        for (int i = 0; i < 30; ++i) {
            eng::GameObject* go = eng::GameObject::Create("Post");
            go->transform().SetPosition({-10.9f + static_cast<float>(i) * 0.75f, 0.25f, 30});
            go->transform().SetLocalScale(Vec3(0.5f));
            go->AddComponent<eng::MeshRenderer>(post)->material.color = {0.5f, 0.3f, 0.6f, 1};
        }
        eng::GameObject* laserGo = eng::GameObject::Create("Laser");
        auto* laser = laserGo->AddComponent<eng::LineRenderer>();
        laser->SetPositions({kLaserFrom, kLaserTo});
        laser->SetWidth(0.06f);
        laser->SetColor(kLaserColor);
        eng::GameObject* fxGo = eng::GameObject::Create("Sparks");
        fxGo->transform().SetPosition({1.5f, 2.5f, 4});
        auto* fx = fxGo->AddComponent<eng::ParticleSystem>();
        fx->bursts = {{0, 40}};
        fx->startLifetime = 5;
        fx->startSpeed = {0.5f, 1.5f};
        fx->startSize = 0.12f;
        fx->startColor = {1, 0.85f, 0.2f, 1};
        fx->shape = eng::ParticleShape::Sphere;
    }

    vorn::test::TestWorld world;
    // Declared after `world`, so it is destroyed before it.
    std::unique_ptr<eng::SdlBackend> backend;
    eng::Camera* camera = nullptr;
};

TEST_F(RenderSmokeTest, ScreenshotShowsTheSceneWithOutlineLaserAndFog) {
    BuildScene();
    world.Step(10);
    const eng::ScreenImage image = eng::Screenshot::ReadScreen();
    // The checks below index pixels by projected screen positions, so a size mismatch has to end
    // the test here.
    ASSERT_EQ(image.width, eng::Screen::width());
    ASSERT_EQ(image.height, eng::Screen::height());
    ASSERT_GE(image.width, 100);
    EXPECT_TRUE(eng::Screenshot::Save(std::filesystem::path(VORN_BINARY_DIR) / "render_smoke.png"));

    // Every third pixel each way is sampled and packed as 0xRRGGBB. A blank or nearly uniform
    // frame would yield only a few distinct values.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            const Color c = image.At(x, y) * 255.0f;
            colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b));
        }
    }
    EXPECT_GT(colours.size(), 50u);

    // The outline: a ring of its colour just outside the sphere's silhouette, none inside.
    const Vec3 centre = camera->WorldToScreenPoint(kSpherePosition);
    // At depth z, half the image height covers z * tan(fov / 2) metres. With a 60 degree view, 600
    // rows and a depth of 9, that is 300 / 0.577 / 9, about 58 pixels per metre, and a sphere
    // radius of about 35 pixels.
    const float pixelsPerMetre = (static_cast<float>(image.height) * 0.5f) /
                                 std::tan(glm::radians(camera->fieldOfView) * 0.5f) / centre.z;
    const float radius = kSphereRadius * pixelsPerMetre;
    int anglesWithRing = 0;
    constexpr int kAngles = 36;
    for (int a = 0; a < kAngles; ++a) {
        const float angle = glm::two_pi<float>() * static_cast<float>(a) / kAngles;
        // The search runs from 3 pixels inside the ideal circle to 8 outside, since the outline
        // has a width of 4 and a faceted sphere's silhouette falls slightly inside that circle.
        for (float r = radius - 3; r <= radius + 8; r += 1) {
            const Color c = image.At(static_cast<int>(centre.x + std::cos(angle) * r),
                                     static_cast<int>(centre.y + std::sin(angle) * r));
            if (Distance(c, kOutlineColor) < 0.25f) {
                // Leaving the loop at the first match counts a direction once, however many of its
                // pixels match.
                ++anglesWithRing;
                break;
            }
        }
    }
    // Integer arithmetic makes this 32 of 36, so up to four directions may miss the ring.
    EXPECT_GE(anglesWithRing, kAngles * 9 / 10);
    EXPECT_GT(Distance(image.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), kOutlineColor), 0.5f);

    // The laser: its colour on the projected midpoint of the beam.
    const Vec3 mid = camera->WorldToScreenPoint((kLaserFrom + kLaserTo) * 0.5f);
    // Starts above any possible colour distance, so the first sample replaces it.
    float nearest = 10;
    // The beam is thin, so a few pixels above and below allow for rounding of the projected point.
    for (int dy = -3; dy <= 3; ++dy) {
        nearest = std::min(nearest, Distance(image.At(static_cast<int>(mid.x), static_cast<int>(mid.y) + dy), kLaserColor));
    }
    EXPECT_LT(nearest, 0.2f);

    // Fog: the ground near the horizon has faded to the fog colour; the ground
    // close to the camera has not.
    const Vec3 far = camera->WorldToScreenPoint({8, 0, 150});
    const Vec3 near = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_LT(Distance(image.At(static_cast<int>(far.x), static_cast<int>(far.y) - 2), kFogColor), 0.06f);
    EXPECT_GT(Distance(image.At(static_cast<int>(near.x), static_cast<int>(near.y)), kFogColor), 0.15f);

    // 30 posts in one call: the whole scene is a handful of calls.
    const eng::RenderStats& stats = backend->renderer().lastStats();
    // The limit is below the number of posts, so drawing them one by one would fail here, while
    // the instance count shows that they were drawn.
    EXPECT_LE(stats.drawCalls, 16);
    EXPECT_GE(stats.instances, 30);
}

TEST_F(RenderSmokeTest, MouseEventsReachInputAsPointerZeroFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // The made-up event names the backend's own window as its target.
    e.button.windowID = SDL_GetWindowID(backend->window());
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    // SDL counts y downwards from the top, so row 0 has to arrive as the highest y, height - 1.
    e.button.y = 0;  // top row
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(backend->PumpEvents());
    world.Step();
    // The engine numbers the right button 1 and the left 0, which differs from SDL's own
    // constants.
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(eng::Input::GetMouseButton(0));
    // The X server may add motion of the real pointer afterwards; the press itself is what we sent.
    bool pressSeen = false;
    for (const eng::PointerEvent& p : eng::Input::FramePointerEvents()) {
        if (p.type != eng::PointerEvent::Type::Down) continue;
        pressSeen = true;
        EXPECT_EQ(p.pointerId, 0);
        EXPECT_EQ(p.button, 1);
        EXPECT_NEAR(p.position.y, static_cast<float>(eng::Screen::height() - 1), 1.0f);
    }
    // Without this, the loop would pass even if no press had arrived.
    EXPECT_TRUE(pressSeen);
}

TEST_F(RenderSmokeTest, RunWritesTheScreenshotAtTheGivenTimeAndStops) {
    // The fixture's backend was opened with default options, so it is detached and later closed to
    // make room for one that takes a screenshot.
    backend->Detach(world.world());
    BuildScene();
    const auto path = std::filesystem::path(VORN_BINARY_DIR) / "render_smoke_run.png";
    // Removes a file left by an earlier run, so the one read below must come from this run.
    std::filesystem::remove(path);
    eng::SdlOptions options;
    options.screenshotPath = path;
    options.screenshotAt = 0.25;
    backend.reset();
    std::string error;
    backend = eng::SdlBackend::Open(options, error);
    ASSERT_NE(backend, nullptr) << error;
    eng::FrameStats stats;
    std::atomic<bool> stop{false};
    const int64_t frames = backend->Run(world.world(), {600, std::nullopt}, stats, stop);
    EXPECT_TRUE(backend->screenshotWritten());
    // `stop` is never set here, so ending short of 600 frames shows that the screenshot ended the
    // run.
    EXPECT_LT(frames, 600);
    // The small tolerance allows for rounding in the summed frame times.
    EXPECT_GE(eng::Time::unscaledTime(), 0.25 - 1e-6);
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    // Bytes 1 to 3 of a PNG file spell "PNG". If the file is missing, the buffer stays zero and
    // the comparison fails.
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(backend->firstFrameSeconds(), 0);
    backend->Attach(world.world());  // TearDown detaches
}

// Run on its own with a driver capped below GL 3 (see CMakeLists.txt).
TEST(NoGlContextTest, OpeningFailsWithAMessage) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    std::string error;
    // Failure is reported by a null result together with a message, and both are checked.
    auto backend = eng::SdlBackend::Open(eng::SdlOptions{}, error);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no OpenGL ES 3.0 or OpenGL 3.3 context"), std::string::npos) << error;
}

}  // namespace
