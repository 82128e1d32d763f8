// The platform switches, the settings asset, the offer asset, KeepAlive and the level record.
#include "game/core/EnableOnPlatforms.h"
#include "game/core/GameOffer.h"
#include "game/core/GameSettings.h"
#include "game/core/DevMode.h"
#include "game/core/IOSDiffManager.h"
#include "game/core/KeepAlive.h"
#include "game/core/LevelData.h"
#include "game/core/RunningPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "tests/game/core/FlowWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vorn::test {
namespace {

TEST(EnableOnPlatforms, ShowsItsObjectWhereTheListMatchesOrElsewhereWhenInverse) {
    using P = Platform;
    struct Case {
        std::vector<Platform> platforms;
        bool inverse, dev, iosTest;
        bool active;
    };
    // The object is active when exactly one of these holds: the list matches, or inverse is set.
    // {Android} with inverse has no match, so the object shows. An empty list matches nothing, so
    // it too shows under inverse.
    const std::vector<Case> cases = {
        {{P::LinuxPlayer}, false, false, false, true},
        {{P::Android}, false, false, false, false},
        {{P::Android}, true, false, false, true},
        {{P::LinuxPlayer}, true, false, false, false},
        {{P::IPhonePlayer}, false, false, true, false},  // the test switch counts only inside the editor
        {{P::IPhonePlayer}, false, true, true, true},
        {{P::IPhonePlayer}, true, true, true, false},
        {{P::IPhonePlayer}, false, true, false, false},
        {{P::LinuxEditor}, false, true, false, true},
        {{}, true, false, false, true},
    };
    for (const Case& c : cases) {
        TestWorld w;
        // Both switches are set before the component exists, because it decides from them while
        // the object is being built.
        DevMode::Set(c.dev);
        GameSettings::SetIsIOSTest(c.iosTest);
        eng::GameObject* go = nullptr;
        {
            // The list and the flag are written after AddComponent, so the component must not act
            // before the scope closes. The result is checked right after that, with no Step in
            // between.
            eng::World::BuildScope scope(w.world());
            go = eng::GameObject::Create("switched");
            auto* e = go->AddComponent<EnableOnPlatforms>();
            e->platforms = c.platforms;
            e->inverse = c.inverse;
        }
        // The address difference gives the zero-based row, which names the failing case.
        EXPECT_EQ(go->activeSelf(), c.active) << "case " << (&c - cases.data());
    }
}

TEST(IOSDiffManager, KeepsOneVersionAndDestroysTheOther) {
    for (bool ios : {false, true}) {
        TestWorld w;
        GameSettings::SetIsIOSTest(ios);
        // These handles turn false once their object is destroyed, which is what the test checks.
        // A raw pointer would dangle instead.
        eng::Ref<eng::GameObject> main, iosPart;
        {
            eng::World::BuildScope scope(w.world());
            main = eng::GameObject::Create("Main");
            iosPart = eng::GameObject::Create("iOS");
            // The iOS part starts hidden, so the pass with ios set shows that the manager also
            // activates the version it keeps.
            iosPart->SetActive(false);
            auto* diff = eng::GameObject::Create("Diff")->AddComponent<IOSDiffManager>();
            diff->mainParent = main;
            diff->iosParent = iosPart;
        }
        // With ios false, Main must survive and the iOS part must go; with ios true the roles
        // swap.
        eng::Ref<eng::GameObject> kept = ios ? iosPart : main;
        eng::Ref<eng::GameObject> dropped = ios ? main : iosPart;
        ASSERT_TRUE(kept) << ios;
        EXPECT_TRUE(kept->activeSelf()) << ios;
        EXPECT_FALSE(dropped) << ios;
    }
}

TEST(KeepAlive, ItsObjectSurvivesASceneLoadAndOthersDoNot) {
    TestWorld w;
    eng::SceneManager::Register(3, "Game_RedGreenLight_AsSoldier", [](eng::Scene& s) {
        s.CreateGameObject("Persistent")->AddComponent<KeepAlive>();
        s.CreateGameObject("Local");
    });
    w.world().LoadScene(3);
    // The object is looked up in the persistent scene, not the active one: by the end of the load,
    // KeepAlive has already put it there.
    eng::Ref<eng::GameObject> kept = w.world().persistentScene().Find("Persistent");
    eng::Ref<eng::GameObject> local = eng::SceneManager::GetActiveScene().Find("Local");
    ASSERT_TRUE(kept);
    // Loading the same number again replaces the active scene. The two handles still refer to the
    // objects of the first load, so a new object named "Local" cannot make the last check pass or
    // fail.
    w.world().LoadScene(3);
    w.Step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(local);
}

TEST(GameSettings, ReadsTheAuthoredAssetAndTheSwitchOverridesIt) {
    FlowWorld flow;
    // An ofstream creates a file but no folders, so the folder has to exist first.
    std::filesystem::create_directories(eng::Resources::Root());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the first read below.
    std::ofstream(eng::Resources::Root() / "GameSettings.json") << R"({"isIOSTest": true})";
    EXPECT_TRUE(GameSettings::IsIOSTest());
    EXPECT_TRUE(GameSettings::UseIOSVariants());
    // The override replaces the authored true for this run only. Restart drops it, and the value
    // from the file comes back.
    GameSettings::SetIsIOSTest(false);
    EXPECT_FALSE(GameSettings::UseIOSVariants());
    flow.Restart();
    EXPECT_TRUE(GameSettings::IsIOSTest()) << "each run loads the asset again";
    // The iOS variants follow the test switch, while the running platform does not: it is no
    // iPhone even with the switch on.
    EXPECT_FALSE(RunningPlatform::IsIPhone());
}

TEST(GameSettings, WithoutTheAssetEverySwitchIsOff) {
    FlowWorld flow;
    eng::Log::BeginCapture();
    // A missing asset is an ordinary case: the switch reads as off and no warning is logged.
    EXPECT_FALSE(GameSettings::IsIOSTest());
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Warning));
    eng::Log::EndCapture();
}

TEST(GameOffer, ReadsItsAssetAndShowsTheIOSTextsWhereTheyApply) {
    FlowWorld flow;
    const auto folder = eng::Resources::Root() / GameOffer::kFolder;
    std::filesystem::create_directories(folder);
    // Load takes the file name without its extension, "Mass", which is separate from the gameID
    // "mass" inside the file. The loadingScene text is turned into a SceneIndex by name.
    std::ofstream(folder / "Mass.json") << R"({
        "gameID": "mass", "gameName": "Machine Gun", "gameName_ios": "Gatling",
        "additionInfo": "Stop them", "additionInfo_ios": "Stop them all",
        "sampleVideo_main": "Video_A", "sampleVideo_ios": "Video_B", "loadingScene": "BonusLevel_MassKill"})";
    // "Nowhere" names no scene, so Load gives nullptr for the whole offer and logs an error that
    // contains the bad name.
    std::ofstream(folder / "Broken.json") << R"({"gameID": "x", "loadingScene": "Nowhere"})";

    const std::shared_ptr<GameOffer> offer = GameOffer::Load("Mass");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->GameID(), "mass");
    EXPECT_EQ(offer->LoadingScene(), SceneIndex::BonusLevel_MassKill);
    EXPECT_EQ(offer->GameName(), "Machine Gun");
    EXPECT_EQ(offer->AdditionInfo(), "Stop them");
    EXPECT_EQ(offer->SampleVideo(), "Video_A");
    // The offer is not loaded again here. Its getters choose between the main and the iOS text at
    // each call, so changing the switch affects an offer that is already loaded.
    GameSettings::SetIsIOSTest(true);
    EXPECT_EQ(offer->GameName(), "Gatling");
    EXPECT_EQ(offer->AdditionInfo(), "Stop them all");
    EXPECT_EQ(offer->SampleVideo(), "Video_B");

    eng::Log::BeginCapture();
    EXPECT_EQ(GameOffer::Load("Broken"), nullptr);
    EXPECT_TRUE(eng::Log::CapturedContains("Nowhere", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

TEST(LevelData, TheSequenceIsStoredPerLevelAndStartsAtOne) {
    TestWorld w;
    EXPECT_FALSE(LevelData::Current());
    // Current() is empty at first and returns a reference, so assigning through it sets the level
    // that later calls see.
    LevelData::Current() = LevelData(SceneIndex::GameJump_AsSoldier);
    const LevelData& level = *LevelData::Current();
    EXPECT_EQ(level.LevelID(), "GameJump_AsSoldier");
    EXPECT_EQ(level.Sequence(), 1);
    // Completed works on a const level because the count lives in Prefs, not in the object. Two
    // calls take it from 1 to 3.
    level.Completed();
    level.Completed();
    EXPECT_EQ(level.Sequence(), 3);
    EXPECT_EQ(eng::Prefs::GetInt("Sequence_GameJump_AsSoldier"), 3);
    // The Prefs key contains the level's ID, so another level still reads the starting value of 1.
    EXPECT_EQ(LevelData(SceneIndex::Tutorial).Sequence(), 1);
}

}  // namespace
}  // namespace vorn::test
