// The screen-to-reference ratios and the two stored options.
#include "game/core/CanvasRatio.h"
#include "game/core/OptionsData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorn::test {
namespace {

// Reads the ratios during the first frame's Update, before any measure can have happened.
class RatioReader : public eng::Component {
public:
    // Stays empty until an Update has run, so the test can tell a frame that never came from a
    // ratio of 1.
    std::optional<std::pair<float, float>> firstFrame;

protected:
    void Update() override {
        // The guard keeps the first frame's pair. Without it a second Update would overwrite the
        // pair with measured ratios.
        if (!firstFrame) firstFrame = std::pair(CanvasRatio::ratioX.get(), CanvasRatio::ratioY.get());
    }
};

// The screen size is process-wide; every test puts back the headless default.
struct ScreenSize {
    ScreenSize(int w, int h) { eng::Screen::SetSize(w, h); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the size
    // cannot leak into the next test.
    ~ScreenSize() { eng::Screen::SetSize(540, 960); }
};

void RegisterRatioScene() {
    eng::SceneManager::Register(3, "Game_RedGreenLight_AsSoldier", [](eng::Scene& s) {
        s.CreateGameObject("EventManager")->AddComponent<EventManager>();
        s.CreateGameObject("Canvas")->AddComponent<CanvasRatio>();
        s.CreateGameObject("Reader")->AddComponent<RatioReader>();
    });
}

TEST(CanvasRatio, RatiosAreOneUntilMeasuredAtTheEndOfTheFirstFrame) {
    struct Case {
        int width, height;
        float x, y;
    };
    // Each ratio is the reference size over the screen size, taken per axis from 1080 x 1920. For
    // 2160 x 1080 that is 1080/2160 = 0.5 and 1920/1080 = 1.7777778.
    const std::vector<Case> cases = {{1080, 1920, 1, 1}, {540, 960, 2, 2}, {540, 1920, 2, 1}, {2160, 1080, 0.5f, 1.7777778f}};
    for (const Case& c : cases) {
        TestWorld w;  // class-level state starts at 1 in every run
        EXPECT_FLOAT_EQ(CanvasRatio::ratioX, 1);
        EXPECT_FLOAT_EQ(CanvasRatio::ratioY, 1);
        ScreenSize screen(c.width, c.height);
        RegisterRatioScene();
        w.world().LoadScene(3);
        auto* reader = eng::SceneManager::GetActiveScene().FindObjectOfType<RatioReader>();
        // One step covers both moments: the reader's Update still sees 1, and the measure follows
        // at the end of the same frame.
        w.Step();
        ASSERT_TRUE(reader->firstFrame);
        EXPECT_FLOAT_EQ(reader->firstFrame->first, 1) << c.width;
        EXPECT_FLOAT_EQ(reader->firstFrame->second, 1) << c.height;
        EXPECT_FLOAT_EQ(CanvasRatio::ratioX, c.x) << c.width;
        EXPECT_FLOAT_EQ(CanvasRatio::ratioY, c.y) << c.height;
    }
}

TEST(CanvasRatio, TheLastMeasureOutlivesItsScene) {
    TestWorld w;
    ScreenSize screen(540, 960);
    RegisterRatioScene();
    w.world().LoadScene(3);
    w.Step();
    w.world().LoadScene(4);  // a scene without a CanvasRatio
    // At this size a new measure would give 1 and 1, so ratios still at 2 after three steps show
    // that nothing measured again.
    eng::Screen::SetSize(1080, 1920);
    w.Step(3);
    EXPECT_FLOAT_EQ(CanvasRatio::ratioX, 2);
    EXPECT_FLOAT_EQ(CanvasRatio::ratioY, 2);
}

TEST(OptionsData, AbsentMeansOnTrueIsOnAnyOtherTextIsOff) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    // The stored text is compared exactly: case matters, and so does the trailing blank in "True
    // ".
    const std::vector<Case> cases = {
        {std::nullopt, true}, {"True", true}, {"False", false}, {"true", false},
        {"", false},          {"1", false},   {"True ", false}, {"yes", false},
    };
    for (ToggleType type : {ToggleType::BloodFX, ToggleType::Music}) {
        for (const Case& c : cases) {
            TestWorld w;
            // The nullopt row writes nothing, which leaves the key absent instead of storing some
            // text for it.
            if (c.stored) eng::Prefs::SetString(ToggleTypeName(type), *c.stored);
            EXPECT_EQ(OptionsData::GetSavedData(type), c.on) << ToggleTypeName(type) << " = " << c.stored.value_or("(absent)");
        }
    }
}

TEST(OptionsData, EachOptionIsStoredAsTextUnderItsOwnName) {
    TestWorld w;
    // The two options get opposite values, so if they shared one key the second write would spoil
    // the first and a check below would fail.
    OptionsData::SetSavedData(ToggleType::Music, false);
    OptionsData::SetSavedData(ToggleType::BloodFX, true);
    EXPECT_EQ(eng::Prefs::GetString("Music"), "False");
    EXPECT_EQ(eng::Prefs::GetString("BloodFX"), "True");
    EXPECT_FALSE(OptionsData::GetSavedData(ToggleType::Music));
    EXPECT_TRUE(OptionsData::GetSavedData(ToggleType::BloodFX));
}

}  // namespace
}  // namespace vorn::test
