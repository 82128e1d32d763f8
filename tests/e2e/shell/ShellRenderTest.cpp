// The menu over a level, drawn by the real renderer in a window (ctest gives it its own Xvfb with the software
// rasteriser): the red light, green light level, which is built on the level shell. The screenshots are saved
// beside the build and their pixels checked where the layout puts things: the title with its pink outline, the
// "TOUCH TO START" caption, the settings button's ring; then the settings panel with both options checked over a
// dimmed level; then, after a tap, play with the menu gone. Skips without a display.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/redlight/RedLightScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "game/ui/menu/MainMenu_ToggleArea.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::UiRect;
using eng::Vec2;
using eng::Vec3;


const Color kAccent{0.93f, 0.2f, 0.45f, 1};
const Color kTeal{0.13f, 0.62f, 0.55f, 1};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != '\0'; }

float Distance(const Color& a, const Color& b) { return glm::length(Vec3(a) - Vec3(b)); }

int Count(const eng::ScreenImage& image, const UiRect& r, const std::function<bool(const Color&)>& match) {
    int n = 0;
    for (int y = std::max(0, int(r.min.y)); y < std::min(image.height, int(r.max.y)); ++y) {
        for (int x = std::max(0, int(r.min.x)); x < std::min(image.width, int(r.max.x)); ++x) n += match(image.At(x, y));
    }
    return n;
}

bool Near(const Color& c, const Color& target) { return Distance(c, target) < 0.2f; }
bool White(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

class ShellRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display";
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        std::string error;
        backend = eng::SdlBackend::Open(eng::SdlOptions{}, error);
        ASSERT_NE(backend, nullptr) << error;
        backend->Attach(world.world());
        AllPrefabs::Register();
    }

    void TearDown() override {
        if (backend) backend->Detach(world.world());
    }

    void Tap(Vec2 at) {
        eng::Input::PushPointer({eng::PointerEvent::Type::Down, 0, at, 0});
        world.Step();
        eng::Input::PushPointer({eng::PointerEvent::Type::Up, 0, at, 0});
        world.Step();
    }

    eng::ScreenImage Shot(const char* file) {
        const eng::ScreenImage image = eng::Screenshot::ReadScreen();
        EXPECT_TRUE(eng::Screenshot::Save(std::filesystem::path(VORN_BINARY_DIR) / file));
        return image;
    }

    static UiRect RectOf(eng::GameObject& go) { return eng::RectTransform::Of(go).screenRect(); }
    // A rectangle of the menu by its path under the menu canvas.
    static UiRect RectOf(const std::string& path) {
        const eng::GameObject* menu = eng::SceneManager::GetActiveScene().Find("MainMenuCanvas");
        const eng::Transform* t = menu != nullptr ? menu->transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? RectOf(t->gameObject()) : UiRect{};
    }

    test::TestWorld world;
    std::unique_ptr<eng::SdlBackend> backend;
};

TEST_F(ShellRenderTest, TheMenuDrawsOverTheLevelAndGivesWayToPlay) {
    eng::SceneManager::Register(static_cast<int>(RedLightScene::kIndex), "Game_RedGreenLight_AsSoldier",
                                &RedLightScene::Build);
    world.world().LoadScene(static_cast<int>(RedLightScene::kIndex));
    world.RunFor(1.5);
    const eng::Ref<eng::GameObject> menuCanvas = eng::SceneManager::GetActiveScene().Find("MainMenuCanvas");
    ASSERT_TRUE(menuCanvas);

    const eng::ScreenImage menu = Shot("shell_menu.png");
    ASSERT_EQ(menu.width, eng::Screen::width());
    const UiRect title = RectOf("Title/Name");
    EXPECT_GT(Count(menu, title, [](const Color& c) { return Near(c, kAccent); }), 400) << "the title's outline";
    EXPECT_GT(Count(menu, title, White), 2000) << "the title's letters";
    EXPECT_GT(Count(menu, RectOf("TouchToStartArea/Hint/Caption"), White), 1000) << "TOUCH TO START";
    EXPECT_GT(Count(menu, RectOf("MenuButtons/SettingsButton"), [](const Color& c) { return Near(c, kAccent); }), 150);

    Tap(RectOf("MenuButtons/SettingsButton").center());
    world.RunFor(0.5);
    const eng::ScreenImage settings = Shot("shell_settings.png");
    EXPECT_GT(Count(settings, RectOf("Panels/SettingsPanel/Title"), White), 800) << "SETTINGS";
    const auto toggles = menuCanvas->GetComponentsInChildren<MainMenu_ToggleArea>();
    ASSERT_EQ(toggles.size(), 2u);
    for (const MainMenu_ToggleArea* toggle : toggles) {
        const eng::Transform* mark = toggle->transform().Find("Box/CheckMark");
        ASSERT_NE(mark, nullptr);
        const UiRect box = RectOf(mark->gameObject());
        EXPECT_GT(Count(settings, box, [](const Color& c) { return Near(c, kTeal); }), 100) << "a check mark";
    }
    // The level behind is dimmed: the sky at the top corner is darker than on the menu.
    const UiRect corner{Vec2(float(menu.width) - 40, 300), Vec2(float(menu.width), 340)};
    const auto brightness = [&](const eng::ScreenImage& image) {
        float sum = 0;
        Count(image, corner, [&](const Color& c) { return sum += c.r + c.g + c.b, true; });
        return sum;
    };
    EXPECT_LT(brightness(settings), brightness(menu) * 0.6f);

    Tap(RectOf("Panels/SettingsPanel/BackButton").center());
    Tap(Vec2(menu.width * 0.5f, menu.height * 0.45f));
    world.RunFor(0.5);
    const eng::ScreenImage play = Shot("shell_play.png");
    ASSERT_TRUE(menuCanvas);
    EXPECT_FALSE(menuCanvas->activeInHierarchy());
    EXPECT_LT(Count(play, title, [](const Color& c) { return Near(c, kAccent); }), 50) << "the menu is gone";
}

}  // namespace
}  // namespace vorn
