// The menu's panels: the settings panel opened from its round button and closed by the back button, the wallet
// giving way to it, one panel shown at a time, the skins panel reported to analytics, the two option switches
// with what they store and announce, the consent button only in a protected region, and the menu button's
// attention bubble.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimation.h"
#include "game/ui/menu/GDPRButton.h"
#include "game/ui/menu/MainMenu_BackButton.h"
#include "game/ui/menu/MainMenu_Panel.h"
#include "game/ui/menu/MainMenu_ToggleArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "tests/game/ui/menu/MenuScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Plays the menu through real touches on a full level shell and checks what is shown, stored,
// announced and reported. A test usually builds a MenuScene, calls Begin() so that the scene
// starts, opens the settings and taps controls found by component type. Each press and release
// steps the world one frame, so the results can be read right after a tap. The scene's own
// counters record the events, and stored values or the consent region must be set before it loads.
// The wallet is reached through its instance, so a scene has to be loaded first.
MoneyCanvas& Wallet() { return *MoneyCanvas::Instance.get().get(); }

// Finds the object that carries a component below the root, inactive ones included. The result is
// empty when there is none, and Tap must not be given an empty reference because it reads the
// object's rectangle.
template <class T>
eng::Ref<eng::GameObject> Holder(const eng::Ref<eng::GameObject>& root) {
    T* c = root->GetComponentInChildren<T>(true);
    return c != nullptr ? &c->gameObject() : nullptr;
}

// Searches inactive rows too, so it works whether or not the panel is open; null means that the
// panel has no switch of that type.
MainMenu_ToggleArea* ToggleOf(const MenuScene& scene, ToggleType type) {
    for (auto* toggle : scene.parts.settingsPanel->GetComponentsInChildren<MainMenu_ToggleArea>(true)) {
        if (toggle->toggleType == type) return toggle;
    }
    return nullptr;
}

// A failed ASSERT leaves only this helper, not the test that called it.
void OpenSettings(MenuScene& scene) {
    scene.Tap(scene.parts.settingsButton);
    ASSERT_TRUE(MenuScene::Shown(scene.parts.settingsPanel));
}

TEST(MenuPanelsTest, SettingsOpensOverTheLevelAndTheBackButtonCloses) {
    MenuScene scene;
    scene.Begin();
    OpenSettings(scene);
    EXPECT_EQ(scene.panelOpens, std::vector<PanelType>{PanelType::Settings});
    EXPECT_FALSE(MenuScene::Shown(scene.parts.menuButtons));
    EXPECT_EQ(scene.gameStarts, 0);  // the button lies over the start surface and takes its own touch

    // Touches beside the panel land on the dimmed backdrop, never on the start surface under it.
    scene.Tap(eng::Vec2(540, 120));
    // 600 pixels is far beyond the distance at which a swipe starts play, so the drag would count
    // as a start if it got through to the surface.
    scene.Drag(eng::Vec2(540, 200), {0, 600});
    EXPECT_EQ(scene.gameStarts, 0);
    EXPECT_TRUE(MenuScene::Shown(scene.parts.settingsPanel));

    scene.Tap(Holder<MainMenu_BackButton>(scene.parts.settingsPanel));
    EXPECT_EQ(scene.panelCloses, 1);
    // Closing hides the container of all panels, the backdrop included, not just the settings
    // panel.
    EXPECT_FALSE(MenuScene::Shown(scene.parts.panels));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.menuButtons));
    // The same kind of touch that was blocked before now has to start play, which proves that
    // nothing is left lying over the start surface.
    scene.Tap(scene.ScreenCentre());
    EXPECT_EQ(scene.gameStarts, 1);
}

// Both starting states are needed: a wallet that was hidden before must not appear merely because
// the settings were closed.
TEST(MenuPanelsTest, TheWalletGivesWayToSettingsAndComesBackAsItWas) {
    struct Case {
        bool walletShown;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(testing::Message() << "wallet shown " << c.walletShown);
        MenuScene scene;
        scene.Begin();
        // Set before the settings open, since that is the state the closing has to bring back.
        Wallet().SetShown(c.walletShown);
        OpenSettings(scene);
        EXPECT_FALSE(Wallet().IsShown());
        scene.Tap(Holder<MainMenu_BackButton>(scene.parts.settingsPanel));
        EXPECT_EQ(Wallet().IsShown(), c.walletShown);
    }
}

TEST(MenuPanelsTest, OnePanelShowsAtATimeAndOnlyTheSkinsPanelIsReported) {
    // Adds a second panel beside the settings panel while the scene is being built, so it is
    // loaded together with the rest of the shell.
    MenuScene scene(MenuSetup().Extend([](eng::Scene&, LevelShellParts& parts) {
        eng::GameObject* skins = eng::GameObject::Create("SkinsPanel", &parts.panels->transform());
        skins->AddComponent<MainMenu_Panel>()->panelType = PanelType::Skins;
    }));
    scene.Begin();
    // A cast to a reference throws if another mediation SDK is installed, so the test fails here
    // rather than on an empty recording.
    auto& recorder = dynamic_cast<sdk::RecordingMediationSdk&>(sdk::MediationSdk::Get());
    // Drops what was recorded while the scene loaded and began, so the exact comparison below sees
    // only the panel events.
    recorder.Clear();
    const eng::Ref<eng::GameObject> skins = &scene.parts.panels->transform().Find("SkinsPanel")->gameObject();

    // Fired directly, because the added skins panel has no button that opens it.
    EventManager::Fire_onPanelOpen(PanelType::Skins);
    EXPECT_TRUE(MenuScene::Shown(skins));
    EXPECT_FALSE(MenuScene::Shown(scene.parts.settingsPanel));
    EXPECT_TRUE(Wallet().IsShown());  // the wallet stays over the shops
    EXPECT_EQ(recorder.DesignEvents(), (std::vector<sdk::DesignEvent>{{"PanelOpen_Skins", 1.0}}));

    // The second panel is opened without closing the first, so the switch itself has to hide the
    // skins.
    EventManager::Fire_onPanelOpen(PanelType::Settings);
    EXPECT_FALSE(MenuScene::Shown(skins));
    EXPECT_TRUE(MenuScene::Shown(scene.parts.settingsPanel));
    EventManager::Fire_onPanelClose();
    // Reads the panel's own flag, because Shown() would also be false when only the container
    // above it is hidden.
    EXPECT_FALSE(skins->activeSelf());
    EXPECT_FALSE(scene.parts.settingsPanel->activeSelf());
    // Still the single skins event: neither opening the settings nor closing the panels added one.
    EXPECT_EQ(recorder.DesignEvents().size(), 1u);
}

TEST(MenuPanelsTest, TheOptionSwitchesShowStoreAndAnnounceEachClick) {
    struct Case {
        ToggleType type;
        std::optional<std::string> stored;  // none: a fresh install
        bool initiallyOn;
    };
    const std::vector<Case> cases = {
        {ToggleType::BloodFX, std::nullopt, true},
        {ToggleType::Music, std::nullopt, true},
        {ToggleType::BloodFX, "False", false},
        {ToggleType::Music, "False", false},
        {ToggleType::Music, "yes", false},  // anything but "True" reads as off
    };
    for (const Case& c : cases) {
        // The name of the type is also the key under which the option is stored.
        const char* key = ToggleTypeName(c.type);
        SCOPED_TRACE(testing::Message() << key << " stored " << c.stored.value_or("(nothing)"));
        // The value has to be stored before the scene loads, since the switch shows the stored
        // state once the scene has begun. A fresh install leaves the key unset instead of writing
        // an empty string.
        MenuScene scene(MenuSetup().Before([&] {
            if (c.stored) eng::Prefs::SetString(key, *c.stored);
        }));
        scene.Begin();
        OpenSettings(scene);
        MainMenu_ToggleArea* toggle = ToggleOf(scene, c.type);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->IsChecked(), c.initiallyOn);

        const eng::Ref<eng::GameObject> row = &toggle->gameObject();
        scene.Tap(row);
        EXPECT_EQ(toggle->IsChecked(), !c.initiallyOn);
        // A click always stores a proper word: the row that begins with "yes" reads as off, so the
        // first tap stores "True" and the second "False".
        EXPECT_EQ(eng::Prefs::GetString(key, ""), c.initiallyOn ? "False" : "True");
        scene.Tap(row);
        EXPECT_EQ(toggle->IsChecked(), c.initiallyOn);
        EXPECT_EQ(eng::Prefs::GetString(key, ""), c.initiallyOn ? "True" : "False");
        using Toggle = std::pair<ToggleType, bool>;
        // Compares the whole record, so each tap must announce exactly one change, with the new
        // state, and nothing for the other option.
        EXPECT_EQ(scene.toggles, (std::vector<Toggle>{{c.type, !c.initiallyOn}, {c.type, c.initiallyOn}}));
        // The other option has nothing stored in any row, so it must still show its default, which
        // is on.
        EXPECT_EQ(ToggleOf(scene, c.type == ToggleType::Music ? ToggleType::BloodFX : ToggleType::Music)->IsChecked(),
                  true);  // the other option is untouched
    }
}

// The switch has to act on the source that is already playing, within the frames of the tap and
// without a reload.
TEST(MenuPanelsTest, TheMusicSwitchStopsTheMenuMusicAndBringsItBack) {
    MenuScene scene;
    scene.Begin();
    auto* source = scene.parts.music->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    OpenSettings(scene);
    scene.Tap(&ToggleOf(scene, ToggleType::Music)->gameObject());
    EXPECT_FALSE(source->isPlaying());
    scene.Tap(&ToggleOf(scene, ToggleType::Music)->gameObject());
    EXPECT_TRUE(source->isPlaying());
}

TEST(MenuPanelsTest, TheConsentButtonShowsOnlyInAProtectedRegion) {
    for (const bool isProtected : {true, false}) {
        SCOPED_TRACE(testing::Message() << "protected " << isProtected);
        // Set before the scene loads, so the button can decide on its visibility from the start.
        MenuScene scene(MenuSetup().Before([&] { sdk::ConsentService::SetProtectedRegion(isProtected); }));
        scene.Begin();
        OpenSettings(scene);
        const eng::Ref<eng::GameObject> button = Holder<GDPRButton>(scene.parts.settingsPanel);
        ASSERT_TRUE(button);
        EXPECT_EQ(MenuScene::Shown(button), isProtected);
        // Taps the place of the button by its rectangle, which can be read even while it is
        // hidden. In the unprotected case the touch lands where the button would have been.
        scene.Tap(eng::RectTransform::Of(*button).screenRect().center());
        // The second pass expects 0 after the first showed one screen, so the count must not carry
        // over from one scene to the next.
        EXPECT_EQ(sdk::ConsentService::ConsentScreensShown(), isProtected ? 1 : 0);
        EXPECT_TRUE(MenuScene::Shown(scene.parts.settingsPanel));  // and nothing else happened
        EXPECT_EQ(scene.gameStarts, 0);
    }
}

// The number of times the clip started during `seconds` of play.
int BubblesDuring(MenuScene& scene, eng::UIAnimation& anim, double seconds) {
    // Counts changes from stopped to playing, looked at once per frame. A clip already running at
    // the beginning is not counted, nor is one restarted without a stopped frame in between.
    int starts = 0;
    bool was = anim.isPlaying();
    // The seconds are turned into whole frames and the fraction is dropped, so the span is never
    // longer than asked for.
    for (int frames = static_cast<int>(seconds / TestWorld::kFrame); frames > 0; --frames) {
        scene.world.Step();
        if (anim.isPlaying() && !was) ++starts;
        was = anim.isPlaying();
    }
    return starts;
}

TEST(MenuPanelsTest, TheMenuButtonBubblesEveryOneToTwoSecondsWhileShown) {
    MenuScene scene;
    scene.Begin();
    auto* anim = scene.parts.settingsButton->GetComponent<eng::UIAnimation>();
    ASSERT_NE(anim, nullptr);
    // Just under the shortest wait of one second, so no bubble may have come yet.
    EXPECT_EQ(BubblesDuring(scene, *anim, 0.95), 0);
    // This span runs from about 0.95 to 12.95 seconds. Waits of two seconds give bubbles at 2, 4
    // and so on to 12, which makes 6; waits of one second give 1 to 12, which makes 12.
    const int shown = BubblesDuring(scene, *anim, 12);
    EXPECT_GE(shown, 6);   // at most two seconds apart
    EXPECT_LE(shown, 12);  // at least one second apart

    OpenSettings(scene);  // the row hides: no bubbles behind the panel
    EXPECT_EQ(BubblesDuring(scene, *anim, 5), 0);
    // Closing the panel shows the button row again, and the wait has to begin anew from this
    // point.
    scene.Tap(Holder<MainMenu_BackButton>(scene.parts.settingsPanel));
    EXPECT_EQ(BubblesDuring(scene, *anim, 0.95), 0);  // a fresh wait when it shows again
    // Even with the longest waits, bubbles fall about 2 and 4 seconds after the row returned, both
    // inside the span that ends near 4.95.
    EXPECT_GE(BubblesDuring(scene, *anim, 4), 2);
}

}  // namespace
}  // namespace vorn::test
