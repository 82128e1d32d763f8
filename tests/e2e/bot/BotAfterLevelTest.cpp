// The screens after a level with the bot playing the real scenes from a first launch, and an advert network that
// plays every rewarded video to the end: the tutorial's reward, the rating prompt, a won red-light level whose
// extra coins are bought with a video, the skin progress with its video, no bonus offer, and on to the next level.
// A lost level skipped with a video moves on as a win but pays only the loss reward.
#include "tests/e2e/bot/BotWorld.h"

#include "engine/core/SystemOrder.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/Games.h"
#include "game/core/SceneIndex.h"
#include "game/ui/offers/GameOfferCanvas.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/result/LevelComplete.h"
#include "game/ui/result/SkinProgressCanvas.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using sdk::MediationCallKind;

constexpr double kTutorialSeconds = 90;
constexpr double kLevelSeconds = 240;
constexpr double kScreensSeconds = 60;

// Every advert asked for plays to the end a frame later, as a network with stock would deliver it.
class GenerousNetwork {
public:
    explicit GenerousNetwork(eng::World& world) : world_(&world) {
        sdk::MediationSdk::Use(&sdk);
        // It answers before the bot looks at the screen, so the bot sees each advert's end in the same frame.
        system_ =
            world.AddSystem(eng::Stage::Input, [this] { Answer(); }, eng::SystemOrder::Input::kAutoplayBot - 1);
    }
    ~GenerousNetwork() {
        if (eng::World::TryCurrent() == world_) world_->RemoveSystem(system_);
        sdk::MediationSdk::Use(nullptr);
    }
    GenerousNetwork(const GenerousNetwork&) = delete;
    GenerousNetwork& operator=(const GenerousNetwork&) = delete;

    // Placements the player pressed a watch-ad button for, in order.
    std::vector<std::string> Triggered() const {
        std::vector<std::string> out;
        for (const sdk::MediationCall& c : sdk.Calls()) {
            if (c.kind == MediationCallKind::RewardedAdTriggered) out.push_back(c.text);
        }
        return out;
    }

    sdk::RecordingMediationSdk sdk;

private:
    void Answer() {
        while (sdk.PlayRewardedVideo({"coins", 1})) {}
        while (sdk.PlayInterstitial()) {}
    }

    eng::World* world_;
    int system_ = 0;
};

// What the screens sent on the bus, scene after scene (public events start afresh with every scene).
struct ScreenRecords {
    std::vector<LevelCompleteInfo> completed, skinPanels, offerPanels;
    int ratingPrompts = 0, ratingCloses = 0, nextLevels = 0;
};

class AfterLevel : public ::testing::Test {
protected:
    void Start(app::BotAim aim) {
        BotWorld::Options options;
        options.aim = aim;
        options.offers = app::BotOffers::Watch;
        bot = std::make_unique<BotWorld>(options);
        // The rotation that opens with red light, read when the first scene loads the configuration.
        sdk::RemoteConfigService::SetOverrides({{"I_LEVEL_LOOP_ID", "0"}});
        network = std::make_unique<GenerousNetwork>(bot->world.world());
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    }

    // The first scene starts the persistent managers, which open the scene stored as the last one.
    void Launch() {
        bot->world.world().LoadScene(0);
        listened_ = bot->scene().buildIndex();
        Listen();
    }

    bool RunUntilScene(SceneIndex scene, double timeout) {
        return RunListening([&] { return Active() == scene; }, timeout);
    }

    // Steps until `done` holds, listening to the bus of every scene that loads meanwhile.
    bool RunListening(const std::function<bool()>& done, double timeout) {
        return bot->world.RunUntil(
            [&] {
                if (bot->scene().buildIndex() != listened_) {
                    listened_ = bot->scene().buildIndex();
                    Listen();
                }
                return done();
            },
            timeout);
    }

    SceneIndex Active() { return static_cast<SceneIndex>(bot->scene().buildIndex()); }
    LevelComplete* Result() { return bot->scene().FindObjectOfType<LevelComplete>(true); }

    void Listen() {
        ScreenRecords* r = &records;
        EventManager::onLevelCompleted.Add([r](LevelCompleteInfo i) { r->completed.push_back(i); });
        EventManager::onOpenSkinPanel.Add([r](LevelCompleteInfo i) { r->skinPanels.push_back(i); });
        EventManager::onOpenGameOfferPanel.Add([r](LevelCompleteInfo i) { r->offerPanels.push_back(i); });
        EventManager::onRatingPopup.Add([r] { ++r->ratingPrompts; });
        EventManager::onRatingPopupClose.Add([r] { ++r->ratingCloses; });
        nextLevel_ = EventManager::Register_onNextLevel([r] { ++r->nextLevels; });  // ends the previous one
    }

    void TearDown() override {
        nextLevel_.End();
        network.reset();
        bot.reset();
        sdk::RemoteConfigService::SetOverrides({});
    }

    std::unique_ptr<BotWorld> bot;
    std::unique_ptr<GenerousNetwork> network;
    ScreenRecords records;

private:
    int listened_ = -1;
    eng::Subscription nextLevel_;
};

TEST_F(AfterLevel, AWonLevelPaysTheExtraCoinsForAVideoThenTheSkinPanelAndTheOfferLeadOn) {
    Start(app::BotAim::Targets);
    Launch();
    const SceneIndex first = Games::SortedGamesList().front();
    ASSERT_EQ(first, SceneIndex::Game_RedGreenLight_AsSoldier);
    ASSERT_TRUE(RunUntilScene(first, kTutorialSeconds)) << "the tutorial's reward led on; at "
                                                         << SceneIndexName(Active()) << ", next asked " << records.nextLevels;
    ASSERT_EQ(records.completed.size(), 1u) << "the tutorial's own result";
    records.completed.clear();
    const int nextAfterTutorial = records.nextLevels;
    const int tutorialCoins = CoinManager::CoinCount();
    EXPECT_GE(tutorialCoins, 250);
    EXPECT_LE(tutorialCoins, 295);

    // The rating prompt opens over the first level's menu; the bot rates, and the review closes it.
    ASSERT_TRUE(RunListening([&] { return records.ratingCloses > 0; }, 20)) << "the prompt was answered";
    EXPECT_EQ(records.ratingPrompts, 1);

    ASSERT_TRUE(RunListening([&] { return !records.completed.empty(); }, kLevelSeconds)) << "the level ended";
    ASSERT_TRUE(records.completed.front().isSuccess) << "the bot shoots only targets";
    LevelComplete* result = Result();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(RunListening([&] { return !records.skinPanels.empty(); }, kScreensSeconds)) << "Next was pressed";
    const int base = result->coinDelta;
    EXPECT_EQ(base % LevelComplete::kWinMultiplier, 0);
    EXPECT_EQ(CoinManager::CoinCount(), tutorialCoins + base + LevelComplete::ExtraRewardFor(base))
        << "the win and its extra: 2.2 times the base reward";

    // The level's offer is taken: its bonus level is played, and its end leads on to the next regular level.
    ASSERT_TRUE(RunUntilScene(SceneIndex::Game_RedGreenLight_AsGamer, kScreensSeconds)) << "the offer was taken";
    const SceneIndex second = Games::SortedGamesList()[1];
    ASSERT_TRUE(RunUntilScene(second, kLevelSeconds + kScreensSeconds)) << "the bonus level's end led on";
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
    ASSERT_EQ(records.skinPanels.size(), 2u) << "the level's and the bonus level's";
    ASSERT_EQ(records.offerPanels.size(), 2u) << "each skin panel hands over once";
    EXPECT_TRUE(records.offerPanels.front().isSuccess);
    EXPECT_EQ(records.nextLevels - nextAfterTutorial, 1) << "the bonus level offers nothing: on to the next level";

    const std::vector<std::string> videos = network->Triggered();
    ASSERT_GE(videos.size(), 3u) << ::testing::PrintToString(videos);
    EXPECT_EQ(videos[0], LevelComplete::kExtraMoneyPlacement);
    EXPECT_EQ(videos[1].rfind(SkinProgressCanvas::kProgressPlacementPrefix, 0), 0u) << videos[1];
    const std::string offer = std::string(GameOfferCanvas::kPlacementPrefix) + "bonus_redlight_as_gamer";
    EXPECT_NE(std::find(videos.begin(), videos.end(), offer), videos.end())
        << ::testing::PrintToString(videos);
}

TEST_F(AfterLevel, ALostLevelSkippedWithAVideoMovesOnAsAWinWithoutTheWinReward) {
    Start(app::BotAim::Innocents);
    // A player past the tutorial, back at the first regular level.
    eng::Prefs::SetInt("RegularLevelId", 1);
    eng::Prefs::SetInt("last_scene", static_cast<int>(SceneIndex::Game_RedGreenLight_AsSoldier));
    Launch();
    ASSERT_TRUE(RunUntilScene(SceneIndex::Game_RedGreenLight_AsSoldier, 20));
    const int before = CoinManager::CoinCount();

    ASSERT_TRUE(RunListening([&] { return !records.completed.empty(); }, kLevelSeconds)) << "the level ended";
    EXPECT_FALSE(records.completed.front().isSuccess) << "an innocent was shot";
    LevelComplete* result = Result();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(RunListening([&] { return !records.skinPanels.empty(); }, kScreensSeconds)) << "the skip was bought";
    EXPECT_TRUE(records.skinPanels.front().isSuccess) << "a skipped level goes on as won";
    EXPECT_GE(result->coinDelta, LevelComplete::kMinReward);
    EXPECT_LE(result->coinDelta, LevelComplete::kMaxReward);
    EXPECT_EQ(CoinManager::CoinCount(), before + result->coinDelta) << "only the loss reward";

    ASSERT_TRUE(RunUntilScene(Games::SortedGamesList()[1], kScreensSeconds));
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
    const std::vector<std::string> videos = network->Triggered();
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.front(), LevelComplete::kSkipPlacement);
}

}  // namespace
}  // namespace vorn::test
