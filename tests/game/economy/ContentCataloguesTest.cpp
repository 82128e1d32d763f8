// The authored catalogues under content/data: every file loads without an error, each platform's folder
// holds every item of its kind once, the platform variants differ, and the prices leave the first unlocks
// within a few levels' pay.
#include "game/economy/AimData.h"
#include "game/economy/SkinData.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/GameSettings.h"
#include "tests/game/economy/EconomyWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// A won level pays at least 50 coins times five.
constexpr int kLeastWinPay = 250;
// Floor for the skin points of one win, used like the coin floor above. Five wins give at least 5
// * 25 = 125 points, the most that the first skin on offer may need.
constexpr int kLeastWinSkinPoints = 25;

// Runs each TEST_P below once per platform, the parameter being true for iOS. The member world is
// constructed with the fixture, before SetUp, so the root and platform chosen in SetUp are in
// place before a test body first asks for a catalogue.
class ContentCatalogues : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        GameSettings::SetIsIOSTest(GetParam());
        // Catalogues load on first use inside the test body, so the capture has to be open by now
        // for the "no error" checks to see load messages.
        eng::Log::BeginCapture();
    }
    void TearDown() override { eng::Log::EndCapture(); }

    // Every item of the kind once, the default free, each with the fields a shop tile shows.
    template <class T>
    void ExpectComplete(const typename T::List& items, size_t count, bool hasPrefab) {
        std::set<int> ids;
        for (const auto& item : items) {
            ids.insert(item->GetId());
            EXPECT_FALSE(item->GetName().empty()) << item->name;
            EXPECT_FALSE(item->GetSprite().empty()) << item->name;
            // Presence must match the flag both ways: skins and weapons need a prefab, while aims
            // pass false and must have none.
            EXPECT_EQ(item->GetPrefab().empty(), !hasPrefab) << item->name;
            // Id 0 is the default item, which must cost nothing by either currency. An item with
            // any other id must have both a price and a collect count, or it could be had for
            // free.
            if (item->GetId() == 0) {
                EXPECT_EQ(item->Price(), 0) << item->name;
                EXPECT_EQ(item->CollectCount(), 0) << item->name;
            } else {
                EXPECT_GT(item->Price(), 0) << item->name;
                EXPECT_GT(item->CollectCount(), 0) << item->name;
            }
        }
        // Both counts are needed. Ten skins with one id repeated pass the first check but leave
        // nine ids, and an eleventh skin with a repeated id passes the second but not the first.
        EXPECT_EQ(items.size(), count);
        EXPECT_EQ(ids.size(), count) << "an id occurs twice";
    }

    template <class T>
    static int CheapestUnlock(const typename T::List& items) {
        // If a catalogue holds nothing but the default, INT_MAX comes back and the affordability
        // check fails instead of passing by accident.
        int cheapest = INT_MAX;
        for (const auto& item : items)
            if (item->GetId() != 0) cheapest = std::min(cheapest, item->Price());
        return cheapest;
    }

    FlowWorld flow_;
};

TEST_P(ContentCatalogues, EveryItemLoadsWithoutAnErrorAndEachKindIsComplete) {
    ExpectComplete<SkinData>(SkinData::GetAllSkins(), 10, true);
    ExpectComplete<WeaponData>(WeaponData::GetAllWeapons(), 8, true);
    ExpectComplete<AimData>(AimData::GetAllAims(), 8, false);
    EXPECT_NE(SkinData::GetActiveSkin(), nullptr);
    EXPECT_NE(WeaponData::GetActiveWeapon(), nullptr);
    EXPECT_NE(AimData::GetActiveAim(), nullptr);
    // These checks come after all three kinds have been loaded, otherwise they would look at a log
    // the loaders had not yet written to.
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Warning));
}

// Requires ids to run 0, 1, 2 and so on without a gap, so position and id are interchangeable in
// the authored content.
TEST_P(ContentCatalogues, TheCatalogueOrderIsTheIdOrder) {
    int expected = 0;
    for (const auto& skin : SkinData::GetAllSkins()) EXPECT_EQ(skin->GetId(), expected++) << skin->name;
    expected = 0;
    for (const auto& weapon : WeaponData::GetAllWeapons()) EXPECT_EQ(weapon->GetId(), expected++) << weapon->name;
    expected = 0;
    for (const auto& aim : AimData::GetAllAims()) EXPECT_EQ(aim->GetId(), expected++) << aim->name;
}

TEST_P(ContentCatalogues, TheFirstUnlocksNeedOnlyAFewLevelsPay) {
    EXPECT_LE(CheapestUnlock<SkinData>(SkinData::GetAllSkins()), 3 * kLeastWinPay);
    EXPECT_LE(CheapestUnlock<WeaponData>(WeaponData::GetAllWeapons()), 3 * kLeastWinPay);
    EXPECT_LE(CheapestUnlock<AimData>(AimData::GetAllAims()), 3 * kLeastWinPay);
    // The skin offered after a level fills from the level's own points within a few wins.
    const auto upgradable = SkinData::GetUpgradableSkins();
    // Stops the test here on an empty list, since front() below would be undefined.
    ASSERT_FALSE(upgradable.empty());
    EXPECT_LE(upgradable.front()->CollectCount(), 5 * kLeastWinSkinPoints);
}

TEST_P(ContentCatalogues, TheTwoUpgradesLoadWithUniqueHeadersAndAffordableLevels) {
    const UpgradeManager::List& upgrades = UpgradeManager::GetUpgrades();
    ASSERT_EQ(upgrades.size(), 2u);
    std::set<UpgradeType> types;
    // The stored level is keyed by the header, so two upgrades with the same header would share
    // one level.
    std::set<std::string> headers;
    for (const auto& u : upgrades) {
        types.insert(u->GetUpgradeType());
        headers.insert(u->GetHeader());
        EXPECT_GT(u->effectValue, 0) << u->name;
        EXPECT_EQ(u->Cost(), 0) << "the first level is free";
        // Level 2 is the first that costs anything. Its cost is three times baseCost, so the limit
        // of 500 allows a baseCost of up to 166 (498), while 167 gives 501.
        u->SetLevel(2);
        EXPECT_LE(u->Cost(), 2 * kLeastWinPay) << u->name;
    }
    EXPECT_EQ(types, (std::set<UpgradeType>{UpgradeType::MagazineCapacity, UpgradeType::ReloadSpeed}));
    EXPECT_EQ(headers.size(), 2u);
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
}

INSTANTIATE_TEST_SUITE_P(Platforms, ContentCatalogues, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ios" : "android"; });

// A plain TEST gets nothing from the fixture, so it builds its own world and sets the content root
// itself.
TEST(ContentCatalogues, ThePlatformVariantsOfEverySkinLookDifferent) {
    FlowWorld flow;
    eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
    std::vector<std::string> android;
    for (const auto& skin : SkinData::GetAllSkins()) android.push_back(skin->SkinPrefab());
    // A loaded catalogue is kept for the run, so without the restart the second pass would compare
    // the Android list with itself. The prefab names are copied out beforehand for the same
    // reason.
    flow.Restart();
    GameSettings::SetIsIOSTest(true);
    const SkinData::List& ios = SkinData::GetAllSkins();
    ASSERT_EQ(ios.size(), android.size());
    // Skins are paired by position, which the size check above makes valid.
    for (size_t i = 0; i < ios.size(); ++i) EXPECT_NE(ios[i]->SkinPrefab(), android[i]) << ios[i]->name;
}

}  // namespace
}  // namespace vorn::test
