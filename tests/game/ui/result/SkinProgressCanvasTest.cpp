// The skin progress panel after the result screen, in both earning modes: the points a level gives, the counter
// that fills the bar, the progress and unlock videos, and the hand-over to the game offer.
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "game/economy/SkinData.h"
#include "game/ui/result/SkinProgressCanvas.h"
#include "tests/game/economy/EconomyWorld.h"
#include "tests/game/ui/result/ResultFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Drives the skin progress panel through a simulated world, from the event that opens it to the
// event that hands the level result on. The fixture writes three skin assets, wires a panel while
// its root is inactive, then records tick times and hand-overs. Tests open the panel, step the
// clock while the counter runs, and read placements back from the advert recorder. A video's
// outcome is decided by running or dropping its queued request. The two derived fixtures differ
// only in the earning mode given to the world, which must be set before the panel exists.
constexpr LevelCompleteInfo kWon{true, false};
// The first flag is isSuccess, which separates the fivefold award from the single one; the second
// is false in both constants, so these two results differ by the win alone.
constexpr LevelCompleteInfo kLost{false, false};

// Builds the asset's JSON text. The id also forms the sprite and prefab names, and collectCount is
// the full-bar target in collect-points mode, so 500 shows as "480/500" after 480 points.
std::string Skin(const std::string& id, const std::string& skinName, int collectCount) {
    return R"({"skinID": ")" + id + R"(", "skinName": ")" + skinName + R"(", "skinSprite": "Icon_)" + id +
           R"(", "skinPrefab": "Skin_)" + id + R"(", "collectCount": )" + std::to_string(collectCount) +
           R"(, "price": 500})";
}

class SkinProgressTest : public testing::Test {
protected:
    // The member flow is built before this body runs, so the mode is already chosen when the
    // assets are written and the panel wakes.
    explicit SkinProgressTest(bool coinsMode) : flow(CoinsMode(coinsMode)) {
        WriteAsset("SkinData/android/Skin_00", Skin("VornSoldier", "Soldier", 0));
        WriteAsset("SkinData/android/Skin_01", Skin("FrontMan", "Front Man", 500));
        WriteAsset("SkinData/android/Skin_02", Skin("Joker", "Joker", 150));
        EventManager::onOpenGameOfferPanel.Add([this](LevelCompleteInfo info) { offers.push_back(info); });
        // Other sounds may pass through the same event, so only the panel's own clip is timed. The
        // member tick is initialised before the body runs and can be compared from the first sound
        // on.
        EventManager::onSFX.Add([this](const eng::AudioClipPtr& clip) {
            if (clip == tick) ticks.push_back(eng::Time::time());
        });

        eng::GameObject* root = Child("SkinProgress", nullptr);
        // Keeps the component asleep until its fields are assigned. Activating the root first
        // would wake it with its images, texts and buttons still unset.
        root->SetActive(false);
        panel = root->AddComponent<SkinProgressCanvas>();
        panel->skinImage = Child("Skin", root)->AddComponent<eng::Image>();
        panel->skinName = AddText("SkinName", root);
        panel->progressFillImage = Child("Fill", root)->AddComponent<eng::Image>();
        panel->progressText = AddText("Progress", root);
        eng::Text* earned = AddText("Earned", root);
        earnedAnim = earned->gameObject().AddComponent<eng::UIAnimation>();
        earnedAnim->playAutomatically = false;
        auto pop = std::make_shared<eng::UIClip>("Pop");
        pop->Scale(eng::AnimationCurve::Linear(0, 1.5f, 0.3f, 1));
        earnedAnim->AddClip(pop);
        panel->earnedText = earned;
        progressAd = AddWatchAdButton("WatchProgress", root);
        panel->watchAdButton_progress = progressAd;
        // The label sits under the video button, so it appears and disappears with that button.
        panel->watchToEarnText = AddText("WatchToEarn", &progressAd->gameObject());
        unlockAd = AddWatchAdButton("WatchUnlock", root);
        panel->watchAdButton_unlock = unlockAd;
        noThanks = AddButton("NoThanks", root);
        next = AddButton("Next", root);
        use = AddButton("Use", root);
        panel->noThanksButton = noThanks;
        panel->nextButton = next;
        panel->useButton = use;
        panel->unlockedText = AddText("Unlocked", root);
        panel->earningSFX = tick;
        root->SetActive(true);
        flow.Step();
    }

    // The index follows the numbering of the asset files written by the fixture: 1 is Skin_01 and
    // 2 is Skin_02. Renumbering those files would make these accessors return other skins.
    static SkinData& FrontMan() { return *SkinData::GetAllSkins()[1]; }
    static SkinData& Joker() { return *SkinData::GetAllSkins()[2]; }

    void Open(LevelCompleteInfo info) {
        // Taken before the event fires, because RunCounting measures its six seconds from this
        // moment.
        openedAt = eng::Time::time();
        EventManager::Fire_onOpenSkinPanel(info);
    }
    // Opens with the collect-points roll fixed to `roll` (5 to 7).
    void OpenWithRoll(LevelCompleteInfo info, int roll) {
        // Searches seeds from 1 upwards for one whose first draw equals the roll. A roll outside
        // kMinPoints to kMaxPoints would never match, and the loop would not end.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::Seed(seed);
            if (eng::Random::Int(SkinProgressCanvas::kMinPoints, SkinProgressCanvas::kMaxPoints) != roll) continue;
            // The test draw above has advanced the generator, so the seed is set again and the
            // panel repeats that draw. This holds only while the roll is the first random number
            // taken after opening.
            eng::Random::Seed(seed);
            Open(info);
            return;
        }
    }
    // Runs until the counter has stored its points and made its offer, recording every number the bar showed.
    std::vector<std::string> RunCounting() {
        std::vector<std::string> shown;
        // The deadline is counted from openedAt, not from the call. If it has already passed, no
        // step is taken and the list comes back empty, so a second count needs openedAt set anew.
        while (eng::Time::time() < openedAt + 6) {
            flow.Step();
            // Stores a text only when it differs from the last one, so a bar that never moves
            // gives a single entry however many frames pass.
            if (shown.empty() || shown.back() != panel->progressText->text) shown.push_back(panel->progressText->text);
        }
        return shown;
    }
    std::vector<std::string> Offered() const { return ads.Placements(sdk::MediationCallKind::RewardedAdSuggested); }
    bool PanelShown() const { return panel->gameObject().activeSelf(); }

    // Declared before ads, so it is destroyed after it: the advert recorder is detached while the
    // world still exists.
    FlowWorld flow;
    AdAnswer ads;
    eng::AudioClipPtr tick = std::make_shared<eng::AudioClip>("Tick", 1, 1000, std::vector<float>(100, 0.0f));
    SkinProgressCanvas* panel = nullptr;
    eng::UIAnimation* earnedAnim = nullptr;
    WatchAdButton* progressAd = nullptr;
    WatchAdButton* unlockAd = nullptr;
    eng::Button* noThanks = nullptr;
    eng::Button* next = nullptr;
    eng::Button* use = nullptr;
    double openedAt = 0;
    std::vector<LevelCompleteInfo> offers;
    std::vector<double> ticks;
};

class CollectPointsMode : public SkinProgressTest {
protected:
    CollectPointsMode() : SkinProgressTest(false) {}
};

class CoinsMode_ : public SkinProgressTest {
protected:
    CoinsMode_() : SkinProgressTest(true) {}
};

TEST_F(CollectPointsMode, EverySkinUnlockedHandsTheSameResultToTheOfferAtOnce) {
    FrontMan().Unlock();
    Joker().Unlock();
    // The second flag is set here so that a hand-over which rebuilt the result instead of passing
    // it on would fail the comparison.
    const LevelCompleteInfo info{false, true};
    Open(info);
    EXPECT_EQ(offers, std::vector<LevelCompleteInfo>{info});
    EXPECT_FALSE(PanelShown());
    // Time for a delayed second hand-over or video offer to show itself if the panel had started
    // its routine anyway.
    flow.RunFor(3);
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_TRUE(Offered().empty());
}

TEST_F(CollectPointsMode, ALevelGivesItsRollTimesFiveForAWinAndTheRollForALoss) {
    for (int roll = SkinProgressCanvas::kMinPoints; roll <= SkinProgressCanvas::kMaxPoints; ++roll) {
        for (const LevelCompleteInfo& info : {kWon, kLost}) {
            // No frame runs inside these loops, so the award and its label must be set while the
            // opening event is handled. A roll of 7 gives 35 for a win and 7 for a loss.
            OpenWithRoll(info, roll);
            const int expected = info.isSuccess ? roll * 5 : roll;
            EXPECT_EQ(panel->earnedPoint, expected) << roll;
            EXPECT_EQ(panel->earnedText->text, "+" + std::to_string(expected));
            // Closes the panel before the next round opens it. The helper invokes the handler
            // directly, so the button need not be visible yet.
            Click(next);
        }
    }
}

TEST_F(CollectPointsMode, AFullBarStoresTheWholeDeltaAndOffersTheUnlockVideo) {
    // 480 points plus 6 * 5 = 30 make 510, ten past the target of 500, which lets the stored total
    // and the displayed one be told apart.
    FrontMan().AddCollectPoint(480);
    OpenWithRoll(kWon, 6);  // 30 points
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->showingSkin, &FrontMan());
    EXPECT_EQ(panel->skinName->text, "Front Man");
    EXPECT_EQ(panel->progressText->text, "480/500");
    EXPECT_EQ(panel->watchToEarnText->text, "+100");
    EXPECT_FALSE(Shown(panel->earnedText.get()));

    // The earned label appears half a second after opening; the extra 0.05 s steps past that
    // boundary.
    flow.RunFor(0.5 + 0.05);
    EXPECT_TRUE(Shown(panel->earnedText.get()));
    EXPECT_TRUE(earnedAnim->isPlaying());

    const std::vector<std::string> shown = RunCounting();
    EXPECT_EQ(shown.front(), "480/500");
    EXPECT_EQ(shown.back(), "500/500") << "the display stops at full";
    EXPECT_FLOAT_EQ(panel->progressFillImage->fillAmount, 1.0f);
    // The store keeps the overshoot of ten, while the text and the fill stop at the target.
    EXPECT_EQ(FrontMan().GetCollectedPoint(), 510);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front(), openedAt + 1.0, 2 * FlowWorld::kFrame) << "the first tick sounds as counting starts";

    // The placement ends in the skinID, "FrontMan", not in the display name "Front Man".
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinOffer_UnlockSkin_FrontMan"});
    EXPECT_TRUE(Shown(unlockAd));
    EXPECT_FALSE(Shown(progressAd));
    EXPECT_TRUE(Shown(noThanks));
    EXPECT_FALSE(Shown(next));

    // The click only queues the reward; Watch then runs it, and that is what unlocks the skin.
    unlockAd->Click();
    ASSERT_TRUE(ads.Watch());
    EXPECT_TRUE(FrontMan().IsUnlocked());
    EXPECT_NE(SkinData::GetActiveSkinID(), static_cast<int>(SkinID::FrontMan)) << "unlocking does not equip";
    EXPECT_FALSE(Shown(unlockAd));
    EXPECT_FALSE(Shown(noThanks));
    EXPECT_TRUE(Shown(panel->unlockedText.get()));
    EXPECT_TRUE(Shown(next));
    EXPECT_TRUE(Shown(use));

    Click(use);
    EXPECT_EQ(SkinData::GetActiveSkinID(), static_cast<int>(SkinID::FrontMan));
    EXPECT_FALSE(Shown(use));
    Click(next);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(offers, std::vector<LevelCompleteInfo>{kWon});
}

TEST_F(CollectPointsMode, DecliningTheUnlockVideoLeavesTheSkinLockedAndMovesOn) {
    FrontMan().AddCollectPoint(480);
    OpenWithRoll(kWon, 6);
    // The decline is tried after the points are stored, so a full bar by itself must not unlock
    // the skin in this mode.
    RunCounting();
    Click(noThanks);
    EXPECT_FALSE(FrontMan().IsUnlocked());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(offers, std::vector<LevelCompleteInfo>{kWon});
}

TEST_F(CoinsMode_, ALostLevelAddsNothingAndOffersTwentyForAVideo) {
    FrontMan().AddProgression(40);
    Open(kLost);
    EXPECT_EQ(panel->earnedText->text, "+0");
    EXPECT_FLOAT_EQ(panel->progressFillImage->fillAmount, 0.4f);
    const std::vector<std::string> shown = RunCounting();
    // Comparing the whole list catches a counter that moved and came back, which checking the last
    // entry would miss.
    EXPECT_EQ(shown, std::vector<std::string>{"40%"}) << "the counter does not move";
    EXPECT_EQ(FrontMan().GetProgression(), 40);
    EXPECT_EQ(panel->watchToEarnText->text, "+20");
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinOffer_FrontMan"});
    EXPECT_TRUE(Shown(progressAd));
    EXPECT_TRUE(Shown(noThanks));
    EXPECT_FALSE(Shown(next));
}

TEST_F(CoinsMode_, TheDeclineComesOnlySomeTimeAfterTheOffer) {
    Open(kLost);
    ASSERT_TRUE(flow.RunUntil([&] { return Shown(progressAd); }, 5));
    const double offeredAt = eng::Time::time();
    ASSERT_TRUE(flow.RunUntil([&] { return Shown(noThanks); }, 5));
    // Both moments are seen only at frame ends, so each can be late by up to a frame; hence the
    // tolerance of two.
    EXPECT_NEAR(eng::Time::time() - offeredAt, SkinProgressCanvas::kBeforeNoThanks, 2 * FlowWorld::kFrame);
}

TEST_F(CoinsMode_, ReachingFullUnlocksWithoutAVideo) {
    // 90 plus the 20 for a win passes 100, so the skin unlocks as the count ends, unlike
    // collect-points mode, where a full bar still needs a video.
    FrontMan().AddProgression(90);
    Open(kWon);
    EXPECT_EQ(panel->earnedText->text, "+20");
    const std::vector<std::string> shown = RunCounting();
    EXPECT_EQ(shown.back(), "100%");
    // Once unlocked, the 100 comes from the unlock itself, so the progression must read 0: neither
    // the full bar nor the excess of ten stays behind.
    EXPECT_EQ(FrontMan().GetProgression() + (FrontMan().IsUnlocked() ? 100 : 0), 100);
    EXPECT_TRUE(FrontMan().IsUnlocked());
    EXPECT_TRUE(Offered().empty());
    EXPECT_TRUE(ads.pending.empty());
    EXPECT_TRUE(Shown(panel->unlockedText.get()));
    EXPECT_TRUE(Shown(next));
    EXPECT_TRUE(Shown(use));
    EXPECT_FALSE(Shown(noThanks));
}

TEST_F(CoinsMode_, TheProgressVideoAddsItsPointsOnceAndThenOnlyNextIsOffered) {
    Open(kWon);
    RunCounting();
    EXPECT_EQ(FrontMan().GetProgression(), 20);
    progressAd->Click();
    ASSERT_TRUE(ads.Watch());
    EXPECT_TRUE(panel->isAdWatched);
    // The label shows the total, 20 + 20, but the second count adds just the video's 20: the store
    // goes from 20 to 40, not to 60.
    EXPECT_EQ(panel->earnedText->text, "+40") << "the video's points on top of the level's";
    EXPECT_FALSE(Shown(panel->earnedText.get())) << "hidden until the counter shows it again";
    EXPECT_FALSE(Shown(progressAd));
    EXPECT_FALSE(Shown(noThanks));

    // Starts a new six-second window; the one from opening was used up by the first count.
    openedAt = eng::Time::time();
    const std::vector<std::string> shown = RunCounting();
    EXPECT_EQ(shown.front(), "20%");
    EXPECT_EQ(shown.back(), "40%");
    EXPECT_EQ(FrontMan().GetProgression(), 40);
    EXPECT_TRUE(Shown(next));
    EXPECT_FALSE(Shown(progressAd));
    EXPECT_FALSE(Shown(unlockAd));
    EXPECT_FALSE(Shown(noThanks));
    EXPECT_EQ(Offered().size(), 1u) << "no second progress offer";

    Click(next);
    EXPECT_EQ(offers, std::vector<LevelCompleteInfo>{kWon});
}

TEST_F(CoinsMode_, AProgressVideoNotWatchedChangesNothing) {
    Open(kWon);
    RunCounting();
    progressAd->Click();
    // Discards the queued action without running it, so the panel gets no reward call and must
    // stay as it was.
    ASSERT_TRUE(ads.Drop());
    flow.RunFor(2);
    EXPECT_FALSE(panel->isAdWatched);
    EXPECT_EQ(FrontMan().GetProgression(), 20);
    EXPECT_TRUE(Shown(progressAd));
    EXPECT_TRUE(Shown(noThanks));
    Click(noThanks);
    EXPECT_EQ(offers, std::vector<LevelCompleteInfo>{kWon});
}

}  // namespace
}  // namespace vorn::test
