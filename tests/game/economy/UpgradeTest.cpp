// The two weapon upgrades on a real preference file: levels, costs, the stored global values, buying against
// a wallet, the advert path, and the catalogue.
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"
#include "tests/game/economy/EconomyWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vorn::test {
namespace {

// Takes upgrades through purchases and direct level rises, and checks the level, the cost, the
// events and the two global values that all upgrades of a type share. Most tests build an upgrade
// here without a catalogue, which works because its level lives in the preferences under its
// header and not in the object. Upgrades that should keep separate levels therefore need different
// headers. Buy takes the cost from the wallet and reports it, while DoUpgrade raises the level and
// applies the effect without payment.
Upgrade MakeUpgrade(UpgradeType type, float effectValue, int baseCost = 100, std::string header = "Magazine") {
    Upgrade u;
    u.upgradeType = type;
    u.effectValue = effectValue;
    u.baseCost = baseCost;
    u.header = std::move(header);
    return u;
}

// Records both events in the order they arrive. The handlers capture this, so the object must be
// created before the action under test and must not be copied or moved, or the events would still
// land in the original.
struct Purchases {
    std::vector<std::pair<Upgrade*, int>> bought;
    std::vector<Upgrade*> selected;
    Purchases() {
        Upgrade::Bought.Add([this](Upgrade* u, int paid) { bought.emplace_back(u, paid); });
        EventManager::onUpgradeSelected.Add([this](Upgrade* u) { selected.push_back(u); });
    }
};

TEST(Upgrade, FreshInstallStartsAtLevelOneForFreeWithThreeShotsAndTheAuthoredReloadSpeed) {
    FlowWorld flow;
    const Upgrade magazine = MakeUpgrade(UpgradeType::MagazineCapacity, 1);
    const Upgrade reload = MakeUpgrade(UpgradeType::ReloadSpeed, 0.1f, 80, "Reload");
    for (const Upgrade* u : {&magazine, &reload}) {
        EXPECT_EQ(u->Level(), 1) << u->header;
        EXPECT_EQ(u->Cost(), 0) << u->header;
    }
    // With no key stored, the reads fall back to 3 shots and a ratio of 1.
    EXPECT_EQ(Upgrade::Count_MagazineCapacity(), 3);
    EXPECT_FLOAT_EQ(Upgrade::Ratio_ReloadSpeed(), 1.0f);
    EXPECT_TRUE(eng::Prefs::All().empty()) << "reading writes nothing";
}

TEST(Upgrade, CostIsFreeForTheFirstLevelThenBaseCostTimesLevelPlusOneWithNoMaximum) {
    FlowWorld flow;
    Upgrade u = MakeUpgrade(UpgradeType::MagazineCapacity, 1, 100);
    // Levels 0 and 1 are free. From level 2 the cost is baseCost * (level + 1), so level 2 gives
    // 100 * 3 = 300 and level 250 gives 100 * 251 = 25100.
    const std::vector<std::pair<int, int>> levelCost = {{0, 0}, {1, 0}, {2, 300}, {3, 400}, {10, 1100}, {250, 25100}};
    for (auto [level, cost] : levelCost) {
        u.SetLevel(level);
        EXPECT_EQ(eng::Prefs::GetInt("UpgradeLevel_Magazine"), level);
        EXPECT_EQ(u.Cost(), cost) << "level " << level;
    }
    u.DoUpgrade();
    EXPECT_EQ(u.Level(), 251) << "levels keep rising past any count";
}

TEST(Upgrade, BuyAtAnExactBalanceSucceedsAndReportsWhatWasPaid) {
    FlowWorld flow;
    Purchases seen;
    Upgrade u = MakeUpgrade(UpgradeType::MagazineCapacity, 1, 100);
    // At level 1 the purchase would be free, so level 2 is set to get a cost of 300, exactly what
    // the wallet holds.
    u.SetLevel(2);
    TestWallet wallet(300);
    ASSERT_TRUE(u.Buy(wallet));
    EXPECT_EQ(wallet.CoinCount(), 0);
    EXPECT_EQ(wallet.deltas, std::vector<int>{-300});
    ASSERT_EQ(seen.bought.size(), 1u);
    // The amount has to be taken before the level rises, since Cost() already returns 400
    // afterwards.
    EXPECT_EQ(seen.bought[0], std::make_pair(&u, 300)) << "the cost of the level bought, not of the next";
    EXPECT_EQ(seen.selected, std::vector<Upgrade*>{&u});
    EXPECT_EQ(u.Level(), 3);
    // One purchase adds one shot to the base of 3. SetLevel(2) above changed the level without
    // adding its effect, otherwise this would be 5.
    EXPECT_EQ(Upgrade::Count_MagazineCapacity(), 4);
    EXPECT_EQ(u.Cost(), 400);
}

TEST(Upgrade, BuyShortOfTheCostChangesNothing) {
    FlowWorld flow;
    Purchases seen;
    Upgrade u = MakeUpgrade(UpgradeType::ReloadSpeed, 0.25f, 100, "Reload");
    u.SetLevel(3);
    // Level 3 costs 100 * 4 = 400, so the wallet is one coin short.
    TestWallet wallet(399);
    EXPECT_FALSE(u.Buy(wallet));
    EXPECT_EQ(wallet.CoinCount(), 399);
    EXPECT_TRUE(wallet.deltas.empty());
    EXPECT_TRUE(seen.bought.empty());
    EXPECT_TRUE(seen.selected.empty());
    EXPECT_EQ(u.Level(), 3);
    // The missing key shows that the effect was not applied, not even as a rewrite of the old
    // value.
    EXPECT_FALSE(eng::Prefs::HasKey("Ratio_ReloadSpeed"));
}

TEST(Upgrade, TheFirstLevelIsBoughtWithAnEmptyWallet) {
    FlowWorld flow;
    Purchases seen;
    Upgrade u = MakeUpgrade(UpgradeType::MagazineCapacity, 1, 100);
    TestWallet wallet(0);
    ASSERT_TRUE(u.Buy(wallet));
    EXPECT_EQ(wallet.CoinCount(), 0);
    ASSERT_EQ(seen.bought.size(), 1u);
    // A free purchase still raises Bought, with 0 as the amount paid.
    EXPECT_EQ(seen.bought[0].second, 0);
    EXPECT_EQ(u.Level(), 2);
    EXPECT_EQ(u.Cost(), 300);
}

TEST(Upgrade, EachLevelAddsItsEffectToTheStoredValueWhichSurvivesARestart) {
    struct Case {
        UpgradeType type;
        float effectValue;
        int levels;
        float expected;  // the global value after those levels
    };
    // The magazine value is a whole number after each level, so fractions do not build up: 0.5
    // added four times leaves 3, not 5, and 1.9 added twice gives 5, not 6.8. The reload ratio
    // keeps its fraction, as in 1 + 4 * 0.25 = 2.
    const std::vector<Case> cases = {
        {UpgradeType::MagazineCapacity, 1.0f, 3, 6.0f},
        {UpgradeType::MagazineCapacity, 1.9f, 2, 5.0f},  // whole shots only
        {UpgradeType::MagazineCapacity, 0.5f, 4, 3.0f},
        {UpgradeType::ReloadSpeed, 0.25f, 4, 2.0f},
        {UpgradeType::ReloadSpeed, 0.1f, 1, 1.1f},
    };
    for (const Case& c : cases) {
        FlowWorld flow;
        Upgrade u = MakeUpgrade(c.type, c.effectValue);
        for (int i = 0; i < c.levels; ++i) u.DoUpgrade();
        // The upgrade is a local object and outlives the restart, but its level and the global
        // values are now read back from the preference file.
        flow.Restart();
        const std::string label = kUpgradeTypeNames.Name(c.type) + " +" + std::to_string(c.effectValue);
        EXPECT_EQ(u.Level(), 1 + c.levels) << label;
        if (c.type == UpgradeType::MagazineCapacity) {
            EXPECT_EQ(Upgrade::Count_MagazineCapacity(), static_cast<int>(c.expected)) << label;
            EXPECT_FLOAT_EQ(Upgrade::Ratio_ReloadSpeed(), 1.0f) << label;
        } else {
            EXPECT_NEAR(Upgrade::Ratio_ReloadSpeed(), c.expected, 1e-5f) << label;
            // Raising one type must leave the other's global value at its starting point.
            EXPECT_EQ(Upgrade::Count_MagazineCapacity(), 3) << label;
        }
    }
}

TEST(Upgrade, TheGlobalValuesAreStoredResultsNotRecomputedFromTheLevels) {
    FlowWorld flow;
    Upgrade u = MakeUpgrade(UpgradeType::MagazineCapacity, 1);
    u.DoUpgrade();
    u.effectValue = 2;
    u.DoUpgrade();
    // The steps add 1 and then 2 to the base of 3. Recomputing from level 3 with the current
    // effect of 2 would give 7, so the result depends on the effect at the time of each rise.
    EXPECT_EQ(Upgrade::Count_MagazineCapacity(), 6);
    u.SetLevel(1);
    EXPECT_EQ(Upgrade::Count_MagazineCapacity(), 6) << "lowering the level takes nothing back";
    Upgrade::SetCount_MagazineCapacity(9);
    EXPECT_EQ(eng::Prefs::GetInt("Count_MagazineCapacity"), 9);
}

TEST(Upgrade, TheAdvertPathRaisesTheLevelLikeAPurchaseWithoutPaymentOrBought) {
    FlowWorld flow;
    Purchases seen;
    Upgrade bought = MakeUpgrade(UpgradeType::ReloadSpeed, 0.2f, 100, "A");
    // The different headers keep the two levels apart, while the shared type means that both add
    // to the same ratio: 1 + 0.2 + 0.2 = 1.4.
    Upgrade watched = MakeUpgrade(UpgradeType::ReloadSpeed, 0.2f, 100, "B");
    bought.SetLevel(4);
    watched.SetLevel(4);
    // Level 4 costs 100 * 5 = 500, so the wallet just covers the paid upgrade.
    TestWallet wallet(500);
    ASSERT_TRUE(bought.Buy(wallet));
    watched.DoUpgrade();
    EXPECT_EQ(bought.Level(), watched.Level());
    EXPECT_NEAR(Upgrade::Ratio_ReloadSpeed(), 1.4f, 1e-5f);
    EXPECT_EQ(wallet.deltas, std::vector<int>{-500});
    ASSERT_EQ(seen.bought.size(), 1u);
    EXPECT_EQ(seen.bought[0].first, &bought);
    // The selection event comes from both paths, so a listener that needs real purchases has to
    // use Bought.
    EXPECT_EQ(seen.selected, (std::vector<Upgrade*>{&bought, &watched}));
}

TEST(Upgrade, ATypeOutsideTheEnumerationIsLoggedAndOnlyRaisesTheLevel) {
    FlowWorld flow;
    Purchases seen;
    WriteAsset("Upgrades/Odd", R"({"baseCost": 50, "upgradeType": 7, "header": "Odd", "effectValue": 2})");
    const UpgradeManager::List& upgrades = UpgradeManager::GetUpgrades();
    // The catalogue accepts the unknown type 7; the error is logged when the upgrade is applied.
    ASSERT_EQ(upgrades.size(), 1u);
    Upgrade& odd = *upgrades[0];
    EXPECT_EQ(odd.ValueFormat(), "{0}") << "the default format";
    eng::Log::BeginCapture();
    odd.DoUpgrade();
    EXPECT_TRUE(eng::Log::CapturedContains("wrong UpgradeType 7", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The level still goes up and the selection event is still raised, while neither global value
    // gets a key.
    EXPECT_EQ(odd.Level(), 2);
    EXPECT_EQ(seen.selected, std::vector<Upgrade*>{&odd});
    EXPECT_FALSE(eng::Prefs::HasKey("Count_MagazineCapacity"));
    EXPECT_FALSE(eng::Prefs::HasKey("Ratio_ReloadSpeed"));
}

TEST(UpgradeManager, LoadsTheFolderOncePerRunEvenWhenItWasEmpty) {
    FlowWorld flow;
    // This call fixes the empty list for the run. Skins behave differently, as their empty
    // catalogue is loaded again on the next call.
    EXPECT_TRUE(UpgradeManager::GetUpgrades().empty());
    WriteAsset("Upgrades/B_Reload",
               R"({"baseCost": 80, "upgradeType": "ReloadSpeed", "header": "Reload", "effectValue": 0.1,
                   "valueFormat": "+{0}%", "description": "Faster", "icon": "Icon_Reload"})");
    // Written second but expected first after the restart, so the order follows the asset name.
    WriteAsset("Upgrades/A_Magazine",
               R"({"baseCost": 100, "upgradeType": "MagazineCapacity", "header": "Magazine", "effectValue": 1})");
    EXPECT_TRUE(UpgradeManager::GetUpgrades().empty()) << "an empty catalogue is kept for the run too";

    flow.Restart();
    const UpgradeManager::List& upgrades = UpgradeManager::GetUpgrades();
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0]->GetHeader(), "Magazine");
    EXPECT_EQ(upgrades[1]->GetUpgradeType(), UpgradeType::ReloadSpeed);
    EXPECT_EQ(upgrades[1]->ValueFormat(), "+{0}%");
    EXPECT_EQ(upgrades[1]->Description(), "Faster");
    EXPECT_EQ(upgrades[1]->GetIcon(), "Icon_Reload");
    // Comparing addresses shows that repeated calls hand out the same list, not a copy.
    EXPECT_EQ(&UpgradeManager::GetUpgrades(), &upgrades);
}

}  // namespace
}  // namespace vorn::test
