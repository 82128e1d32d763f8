// The rules of the level sequence that need no scene flow: level identifiers, the remote-variable overrides,
// the rotation choice and the end-of-level offer.
#include "game/core/DVR.h"
#include "game/core/DevMode.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOffer.h"
#include "game/core/GameSettings.h"
#include "game/core/Games.h"
#include "game/core/VornGamesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/core/FlowWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace vorn::test {
namespace {

using S = SceneIndex;

// The scene selects the counter and the other two are ignored. The completed flag matters only for
// the hardcore scene: with a stored count of 3, a finished level is number 3 and one still being
// played is number 4. The tutorial has no number at all.
TEST(GetLevelId, NamesTheLevelWithTheCounterOfItsKind) {
    struct Row {
        int scene;
        int regular, bonus, hardcore;
        bool completed;
        std::optional<std::string> expected;  // none: "Unknown level id"
    };
    // Unused counters mostly hold other values than the expected one, so reading the wrong key
    // shows up in the text. Scenes 0 to 2 and the indices just outside the range, -1 and 12, have
    // no id.
    const std::vector<Row> rows = {
        {8, 0, 0, 0, true, "Tutorial"},
        {8, 3, 2, 1, false, "Tutorial"},
        {6, 7, 0, 0, true, "GameJump_AsSoldier_7"},
        {3, 0, 4, 0, false, "Game_RedGreenLight_AsSoldier_0"},
        {5, 12, 0, 0, true, "GameSugar_AsSoldier_12"},
        {9, 1, 0, 0, true, "Game_Rope_AsSoldier_1"},
        {4, 9, 2, 0, true, "Game_RedGreenLight_AsGamer_2"},
        {7, 9, 0, 0, false, "BonusLevel_MassKill_0"},
        {11, 1, 5, 0, true, "GameSugar_AsGamer_5"},
        {10, 4, 4, 3, true, "Game_HardcoreChallenge_3"},
        {10, 4, 4, 3, false, "Game_HardcoreChallenge_4"},
        {10, 0, 0, 0, false, "Game_HardcoreChallenge_1"},
        {0, 1, 1, 1, true, std::nullopt},
        {1, 1, 1, 1, true, std::nullopt},
        {2, 1, 1, 1, false, std::nullopt},
        {12, 1, 1, 1, true, std::nullopt},
        {-1, 1, 1, 1, true, std::nullopt},
    };
    TestWorld w;
    for (const Row& r : rows) {
        // GetLevelId takes everything but the flag from this static and the preferences, so each
        // row sets all four and inherits nothing from the row before.
        GameManager::currentGameScene = static_cast<S>(r.scene);
        eng::Prefs::SetInt(GameManager::kRegularLevelIdKey, r.regular);
        eng::Prefs::SetInt(GameManager::kBonusLevelsPlayedKey, r.bonus);
        eng::Prefs::SetInt(GameManager::kHardcoreCompleteKey, r.hardcore);
        if (r.expected) {
            EXPECT_EQ(GameManager::GetLevelId(r.completed), *r.expected) << "scene " << r.scene;
        } else {
            try {
                GameManager::GetLevelId(r.completed);
                // Reached only when nothing was thrown. An exception of another type passes the
                // handler below and fails the test as well.
                ADD_FAILURE() << "scene " << r.scene << " has no level id";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Unknown level id");
            }
        }
    }
}

TEST(GameManagerRules, OnlyTheThreeBonusScenesAreBonusLevels) {
    TestWorld w;
    for (int i = 0; i <= 11; ++i) {
        GameManager::currentGameScene = static_cast<S>(i);
        EXPECT_EQ(GameManager::IsCurrentSceneBonusLevel(), i == 4 || i == 7 || i == 11) << i;
    }
}

TEST(GameManagerRules, SkipLevelCompletesTheLevelAsASuccess) {
    TestWorld w;
    auto* manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), manager);
    std::vector<LevelCompleteInfo> seen;
    // The handler refers to the local list, so it must not be fired after this test has ended.
    EventManager::onLevelCompleted.Add([&](LevelCompleteInfo i) { seen.push_back(i); });
    manager->SkipLevel();
    EXPECT_EQ(seen, (std::vector<LevelCompleteInfo>{{true, false}}));
    // No frame runs between the destruction and the check, so Instance() has to become null at
    // once.
    eng::Destroy(&manager->gameObject());
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// An override needs both conditions. With only one of them true, the getters return the remote
// values, off and position 1.
TEST(RemoteConfigOverrides, ApplyOnlyInDevelopmentModeWithTheirFlagSet) {
    struct Case {
        bool dev, flag;
        bool cookie;
        int position;
    };
    // Remote: cookie game off at position 1; authored override: on at position 3.
    const std::vector<Case> cases = {
        {false, false, false, 1},
        {false, true, false, 1},  // a player's build never applies the overrides
        {true, false, false, 1},
        {true, true, true, 3},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, with no remote overrides, so the values off and 1 are the
        // defaults.
        FlowWorld flow;
        DevMode::Set(c.dev);
        RemoteConfig config;
        // One case flag drives both override switches, while the authored cookie value stays at
        // its own default.
        config.overrideEnableCookieGame = c.flag;
        config.overrideCookieGamePosition = c.flag;
        config.cookieGamePosition = 3;
        EXPECT_EQ(config.EnableCookieGame(), c.cookie) << "dev " << c.dev << ", flag " << c.flag;
        EXPECT_EQ(config.CookieGamePosition(), c.position) << "dev " << c.dev << ", flag " << c.flag;
        // These getters have no override set here, so they give the same answer in all four cases.
        EXPECT_EQ(config.HardcoreModeActive(), true);
        EXPECT_EQ(config.HardcoreModeMinLevel(), 4);
        EXPECT_EQ(config.HardcoreModeWithMoney(), false);
        EXPECT_EQ(config.OnlyCoinsCurrency(), false);
        EXPECT_EQ(config.ShowMissionsPopupDuringGameplay(), true);
    }
}

TEST(RemoteVariables, TheDefaultsLoadCleanlyAndTheLoopIdPicksTheOrder) {
    {
        FlowWorld flow;
        eng::Log::BeginCapture();
        EXPECT_EQ(DVR::LEVEL_LOOP_ID(), 1);
        EXPECT_EQ(DVR::PLAYER_TIME(), 35);
        EXPECT_DOUBLE_EQ(DVR::AIM_SENSIVITY(), 0.75);
        EXPECT_DOUBLE_EQ(DVR::HARDCORE_START_Y_ROT(), 130.0);
        EXPECT_FALSE(DVR::ENABLE_BONUS_LEVEL_COOKIE_GAME());
        EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Warning));
        eng::Log::EndCapture();
        // Adding or removing a remote variable changes this count, so it has to be updated along
        // with the defaults.
        EXPECT_EQ(DVR::Defaults().size(), 21u);
    }
    struct Case {
        std::string loopId;
        size_t order;
    };
    // Only 0, 1 and 2 pick an order of their own. Numbers outside that range give order 0, and so
    // does the last value, which is too large for a 32-bit integer.
    for (const Case& c : std::vector<Case>{{"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"-1", 0}, {"99999999999", 0}}) {
        FlowWorld flow({{"I_LEVEL_LOOP_ID", c.loopId}});
        EXPECT_EQ(Games::SortedGamesList(), Games::sortedList()[c.order]) << c.loopId;
    }
}

class OfferLevel : public VornGamesManager {
public:
    LevelKind GetLevelKind() const override { return LevelKind::Regular; }
};

// Only the id is filled in, because it is all the test compares.
std::shared_ptr<GameOffer> Offer(const std::string& id) {
    auto offer = std::make_shared<GameOffer>();
    offer->gameID = id;
    return offer;
}

// The cookie offer wins when the game is enabled, the level has an own offer and the configured
// position equals the level's place in the rotation. Places run from 1 to 4: level 7 gives (7 - 1)
// mod 4 + 1 = 3, which misses position 2, and level 8 gives 4. Otherwise the level's own offer is
// returned, in its iOS form when the iOS test switch is on.
TEST(GameOfferOnEnd, TheCookieOfferTakesItsRotationPositionElseTheLevelsOwn) {
    struct Case {
        bool cookieOn;
        int position;
        int regularLevelId;
        bool ownOffer;
        bool iosTest;
        std::string expected;  // "" for none
    };
    const std::vector<Case> cases = {
        {true, 2, 6, true, false, "cookie"},  // (6 - 1) mod 4 + 1 = 2
        {true, 2, 7, true, false, "own"},
        {true, 1, 1, true, false, "cookie"},
        {true, 1, 5, true, false, "cookie"},
        {true, 1, 9, true, false, "cookie"},
        {true, 1, 4, true, false, "own"},
        {true, 4, 8, true, false, "cookie"},
        {true, 1, 0, true, false, "own"},     // RegularLevelId 0 is position 0, never a rotation place
        {true, 0, 0, true, false, "cookie"},  // unless the position is 0 too
        {false, 1, 1, true, false, "own"},
        {true, 1, 1, false, false, ""},  // no own offer: nothing, whatever the position
        {false, 1, 1, true, true, "own ios"},
        {true, 2, 2, true, true, "cookie"},
    };
    // Registered once before the loop, since the registration is used by the worlds of all cases.
    eng::SceneManager::Register(5, "GameSugar_AsSoldier", [](eng::Scene& s) {
        s.CreateGameObject("EventManager")->AddComponent<EventManager>();
        s.CreateGameObject("Level")->AddComponent<OfferLevel>();
    });
    for (const Case& c : cases) {
        // The remote values are passed as text, as the service takes them, and are set when the
        // world opens.
        FlowWorld flow({{"B_ENABLE_BONUS_LEVEL_COOKIE_GAME", c.cookieOn ? "true" : "false"},
                        {"I_BONUS_LEVEL_COOKIE_GAME_POSITION", std::to_string(c.position)}});
        GameSettings::SetIsIOSTest(c.iosTest);
        // The store belongs to the world just opened, so the level number has to be written anew
        // for each case.
        eng::Prefs::SetInt(GameManager::kRegularLevelIdKey, c.regularLevelId);
        auto* manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->cookieGameBonusLevel = Offer("cookie");
        // The lookup follows without a frame in between, so the scene must be built by the time
        // LoadScene returns. The manager made above has to stay reachable from the new level, or
        // no row could yield the cookie offer.
        flow.world().LoadScene(5);
        auto* level = eng::SceneManager::GetActiveScene().FindObjectOfType<OfferLevel>();
        if (c.ownOffer) level->gameOfferOnEnd = Offer("own");
        // Set in every case, so the row without an own offer also shows that the iOS offer does
        // not step in while the switch is off.
        level->gameOfferOnEnd_ios = Offer("own ios");
        const GameOffer* offer = level->GameOfferOnEnd();
        EXPECT_EQ(offer ? offer->gameID : "", c.expected)
            << "cookie " << c.cookieOn << ", position " << c.position << ", level " << c.regularLevelId;
    }
    // Level 0 maps to 0 instead of a place from 1 to 4, which is what the two rows with level 0
    // depend on.
    EXPECT_EQ(VornGamesManager::CookieOfferPosition(0), 0);
}

}  // namespace
}  // namespace vorn::test
