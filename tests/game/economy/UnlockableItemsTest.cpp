// Skins, weapons and aims on a real preference file: unlock state and progress on one key, the two earning
// modes, the active-item keys, buying, and the catalogues per platform.
#include "game/economy/AimData.h"
#include "game/economy/SkinData.h"
#include "game/economy/WeaponData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "tests/game/economy/EconomyWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Writes small JSON catalogues into a test world's data folder and takes the items through
// progress, unlocking, choosing and buying, checking both what the items report and what the
// preference keys hold. The first three helpers build the JSON text, AuthorAndroid and AuthorIOS
// write it into the platform folders, and the ById helpers find an item in the loaded catalogue. A
// catalogue that has loaded with items is kept until the world restarts, so assets and platform
// have to be set before the first lookup. After a restart, items are looked up again and their
// state comes from the preference file.
std::string Skin(const std::string& id, const std::string& skinName, int collectCount, int price) {
    return R"({"skinID": ")" + id + R"(", "skinName": ")" + skinName + R"(", "skinSprite": "Icon_)" + id +
           R"(", "skinPrefab": "Skin_)" + id + R"(", "collectCount": )" + std::to_string(collectCount) +
           R"(, "price": )" + std::to_string(price) + "}";
}

// The one id also serves as the name and as the suffix of sprite and prefab: "Ghost" gives
// "Icon_Ghost" and "Weapon_Ghost". The default amounts suit a locked item, so the free default
// weapon passes 0, 0.
std::string Weapon(const std::string& id, int collectCount = 200, int price = 500) {
    return R"({"id": ")" + id + R"(", "weaponName": ")" + id + R"(", "weaponSprite": "Icon_)" + id +
           R"(", "weaponPrefab": "Weapon_)" + id + R"(", "collectCount": )" + std::to_string(collectCount) +
           R"(, "price": )" + std::to_string(price) + "}";
}

// The JSON has no prefab field, as an aim reports an empty prefab. The colour is the same for each
// aim and has four different components, so a swapped channel would show up in a comparison.
std::string Aim(const std::string& id, int collectCount = 100, int price = 300) {
    return R"({"id": ")" + id + R"(", "aimName": ")" + id + R"(", "aimSprite": "Reticle_)" + id +
           R"(", "aimColor": [0.2, 0.4, 0.6, 0.5], "collectCount": )" + std::to_string(collectCount) +
           R"(, "price": )" + std::to_string(price) + "}";
}

// A small catalogue per kind; weapon 3 and weapon 5 exist only in the folders noted.
void AuthorAndroid() {
    WriteAsset("SkinData/android/Skin_00", Skin("VornSoldier", "Soldier", 0, 0));
    WriteAsset("SkinData/android/Skin_01", Skin("FrontMan", "Front Man", 100, 500));
    WriteAsset("SkinData/android/Skin_02", Skin("Joker", "Joker", 150, 800));
    WriteAsset("WeaponData/android/Weapon_00", Weapon("Sniper", 0, 0));
    // There is no Weapon_01, so the ids are 0, 2, 3 and the item at index 1 has id 2. Tests can
    // therefore tell an index from an id.
    WriteAsset("WeaponData/android/Weapon_02", Weapon("BlueSting"));
    WriteAsset("WeaponData/android/Weapon_03", Weapon("DeepPurple"));
    WriteAsset("AimData/android/Aim_00", Aim("Target", 0, 0));
    WriteAsset("AimData/android/Aim_01", Aim("Bat"));
}

// The skin ids repeat those of the Android folder but the display names differ, which lets a test
// see which folder was read.
void AuthorIOS() {
    WriteAsset("SkinData/ios/Skin_00", Skin("VornSoldier", "Guard", 0, 0));
    WriteAsset("SkinData/ios/Skin_01", Skin("FrontMan", "Host", 100, 500));
    WriteAsset("WeaponData/ios/Weapon_00", Weapon("Sniper", 0, 0));
    WriteAsset("WeaponData/ios/Weapon_05", Weapon("NewSchool"));
    WriteAsset("AimData/ios/Aim_00", Aim("Target", 0, 0));
}

// Throws when the id is missing, so a wrongly authored catalogue ends the test with a message
// instead of a null dereference. The reference points into the loaded catalogue, so look the item
// up again after a restart.
SkinData& SkinById(SkinID id) {
    for (const auto& skin : SkinData::GetAllSkins())
        if (skin->Skin_ID() == id) return *skin;
    throw std::runtime_error("no such skin in the test catalogue");
}

WeaponData& WeaponById(Weapon_ID id) {
    for (const auto& weapon : WeaponData::GetAllWeapons())
        if (weapon->id == id) return *weapon;
    throw std::runtime_error("no such weapon in the test catalogue");
}

TEST(UnlockableItems, FreshInstallHasEveryDefaultUnlockedAndActiveAndTheRestLockedAtZero) {
    FlowWorld flow;
    AuthorAndroid();
    // Collected through the common base so that one loop checks all three kinds. The fixed indices
    // rely on AuthorAndroid writing at least three skins, two weapons and two aims.
    const std::vector<UnlockableData*> items = {
        SkinData::GetAllSkins()[0].get(),     SkinData::GetAllSkins()[1].get(),     SkinData::GetAllSkins()[2].get(),
        WeaponData::GetAllWeapons()[0].get(), WeaponData::GetAllWeapons()[1].get(), AimData::GetAllAims()[0].get(),
        AimData::GetAllAims()[1].get()};
    for (UnlockableData* item : items) {
        EXPECT_EQ(item->IsUnlocked(), item->GetId() == 0) << item->GetIdString();
        EXPECT_EQ(item->GetCollectedPoint(), 0) << item->GetIdString();
        // The default has 0 points of 0 needed, which would count as ready in points mode. It is
        // not ready because it is already unlocked.
        EXPECT_FALSE(item->ReadyToUnlock()) << item->GetIdString();
    }
    EXPECT_EQ(SkinData::GetActiveSkinID(), 0);
    EXPECT_EQ(WeaponData::GetActiveWeaponId(), 0);
    EXPECT_EQ(AimData::GetActiveAimId(), 0);
    ASSERT_NE(SkinData::GetActiveSkin(), nullptr);
    EXPECT_EQ(SkinData::GetActiveSkin()->GetIdString(), "VornSoldier");
    ASSERT_NE(WeaponData::GetActiveWeapon(), nullptr);
    EXPECT_EQ(WeaponData::GetActiveWeapon()->GetPrefab(), "Weapon_Sniper");
    ASSERT_NE(AimData::GetActiveAim(), nullptr);
    EXPECT_EQ(AimData::GetActiveAim()->GetPrefab(), "") << "an aim has no template";
    EXPECT_TRUE(eng::Prefs::All().empty()) << "reading the state writes nothing";
}

TEST(UnlockableItems, PointsAndTheUnlockFlagShareOneKeyAndSurviveARestart) {
    FlowWorld flow;
    AuthorAndroid();
    SkinData& joker = SkinById(SkinID::Joker);
    joker.AddCollectPoint(40);
    joker.AddCollectPoint(30);
    // The key is the item's id string and holds the plain sum, 40 + 30 = 70.
    EXPECT_EQ(eng::Prefs::GetInt("Joker"), 70);
    EXPECT_FALSE(joker.IsUnlocked()) << "a key holding points reads as locked";

    flow.Restart();
    SkinData& again = SkinById(SkinID::Joker);
    EXPECT_EQ(again.GetCollectedPoint(), 70);
    again.Unlock();
    // Unlocking replaces the number 70 under the same key with the text "True", so the collected
    // points are gone for good and reads give 0.
    EXPECT_EQ(eng::Prefs::GetString("Joker"), "True");
    EXPECT_TRUE(again.IsUnlocked());
    EXPECT_EQ(again.GetCollectedPoint(), 0) << "an unlocked item reads no points";
    EXPECT_FALSE(again.ReadyToUnlock());

    flow.Restart();
    EXPECT_TRUE(SkinById(SkinID::Joker).IsUnlocked());
    SkinById(SkinID::Joker).Lock();
    // Locking writes "False" and does not remove the key, nor does it bring back the earlier
    // points.
    EXPECT_EQ(eng::Prefs::GetString("Joker"), "False");
    EXPECT_FALSE(SkinById(SkinID::Joker).IsUnlocked());
    eng::Prefs::SetString("Joker", "true");
    EXPECT_FALSE(SkinById(SkinID::Joker).IsUnlocked()) << "the flag is compared case-sensitively";
}

TEST(UnlockableItems, ProgressionIsCappedAtOneHundredAndCollectPointsAreNot) {
    FlowWorld flow;
    AuthorAndroid();
    SkinData& frontMan = SkinById(SkinID::FrontMan);  // collectCount 100
    // The steps give 30, 60 and 90, and the fourth would give 120 but stops at 100.
    for (int i = 0; i < 4; ++i) frontMan.AddProgression(30);
    EXPECT_EQ(frontMan.GetProgression(), 100);
    frontMan.AddProgression(-150);
    EXPECT_EQ(frontMan.GetProgression(), -50) << "no lower bound";

    SkinData& joker = SkinById(SkinID::Joker);  // collectCount 150
    // 140 + 100 gives 240, well past the collectCount of 150: reaching the target does not stop
    // the count. The later -300 then takes it to -60.
    joker.AddCollectPoint(140);
    joker.AddCollectPoint(100);
    EXPECT_EQ(joker.GetCollectedPoint(), 240);
    joker.AddCollectPoint(-300);
    EXPECT_EQ(joker.GetCollectedPoint(), -60);
}

TEST(UnlockableItems, ReadinessFollowsTheEarningModeOverTheSameStoredNumber) {
    struct Case {
        bool coinsMode;
        int collectCount, stored;
        bool ready;
    };
    // In points mode the stored number is compared with collectCount, in coins mode with a fixed
    // 100. The row with 60 stored of 50 is therefore not ready in coins mode, while 100 stored of
    // 500 is.
    const std::vector<Case> cases = {
        {false, 0, 0, true},  // nothing to collect: ready at once
        {false, 100, 99, false}, {false, 100, 100, true}, {false, 100, 180, true},
        {true, 0, 0, false},  // coins mode needs 100 percent whatever collectCount is
        {true, 50, 60, false},   {true, 500, 100, true},  {true, 100, 99, false},
    };
    for (const Case& c : cases) {
        // The earning mode is handed to the world when it is built, so each case needs a new one.
        FlowWorld flow(CoinsMode(c.coinsMode));
        WriteAsset("SkinData/android/Skin_00", Skin("VornSoldier", "Soldier", 0, 0));
        WriteAsset("SkinData/android/Skin_01", Skin("Boss", "Boss", c.collectCount, 100));
        // Written straight to the key, past the cap that AddProgression applies, so that a case
        // can start from any number, such as 180.
        eng::Prefs::SetInt("Boss", c.stored);
        SkinData& boss = SkinById(SkinID::Boss);
        EXPECT_EQ(UnlockableData::OnlyCoinsCurrency(), c.coinsMode);
        EXPECT_EQ(boss.ReadyToUnlock(), c.ready) << "case " << (&c - cases.data());
        // Applied to ready and unready cases alike, to show that the unlock state outranks the
        // stored number in both modes.
        boss.Unlock();
        EXPECT_FALSE(boss.ReadyToUnlock()) << "an unlocked item is never ready, case " << (&c - cases.data());
    }
}

TEST(UnlockableItems, TheActiveKeyTakesAnIntegerANameOrFallsBackToTheDefault) {
    struct Case {
        const char* label;
        // Separates a stored integer from an absent key, because intValue is 0 in both the absent
        // case and the text cases.
        bool asInt;
        int intValue;
        const char* text;
        int activeId;
        bool found;
    };
    // Text is resolved through the catalogue of the current platform. "BlueSting" gives 2, whereas
    // "NewSchool" is authored for iOS alone and falls back to 0 here. An integer is returned
    // unchecked, so 6 stays 6 and the item lookup then finds nothing and logs an error.
    const std::vector<Case> cases = {
        {"absent", false, 0, nullptr, 0, true},
        {"the integer 3", true, 3, nullptr, 3, true},
        {"the name BlueSting", false, 0, "BlueSting", 2, true},
        {"a name of nothing", false, 0, "Banana", 0, true},
        {"a name missing from this platform", false, 0, "NewSchool", 0, true},
        {"the text none", false, 0, "none", 0, true},
        {"an integer missing from the catalogue", true, 6, nullptr, 6, false},
    };
    for (const Case& c : cases) {
        FlowWorld flow;
        AuthorAndroid();
        if (c.asInt) eng::Prefs::SetInt(WeaponData::Consts::ActiveWeaponId, c.intValue);
        if (c.text) eng::Prefs::SetString(WeaponData::Consts::ActiveWeaponId, c.text);
        // Asked before the capture opens, so the log check below concerns the item lookup alone.
        EXPECT_EQ(WeaponData::GetActiveWeaponId(), c.activeId) << c.label;
        eng::Log::BeginCapture();
        WeaponData* active = WeaponData::GetActiveWeapon();
        const bool logged = eng::Log::CapturedContains("GetActiveWeaponPrefab null", eng::Log::Level::Error);
        eng::Log::EndCapture();
        EXPECT_EQ(active != nullptr, c.found) << c.label;
        EXPECT_EQ(logged, !c.found) << c.label;
        if (active) {
            EXPECT_EQ(active->GetId(), c.activeId) << c.label;
        }
    }
}

TEST(UnlockableItems, EachKindHasItsOwnActiveKeyAndChoosingDoesNotUnlock) {
    FlowWorld flow;
    AuthorAndroid();
    // Choosing stores the id as text under the key of its own kind, which is why three different
    // kinds can be chosen without overwriting each other.
    SkinById(SkinID::Joker).SetChoosed();
    WeaponById(Weapon_ID::DeepPurple).SetChoosed();
    AimData::GetAllAims()[1]->SetChoosed();
    EXPECT_EQ(eng::Prefs::GetString("ActiveSkinID"), "Joker");
    EXPECT_EQ(eng::Prefs::GetString("ActiveWeaponId"), "DeepPurple");
    EXPECT_EQ(eng::Prefs::GetString("ActiveAimId"), "Bat");
    EXPECT_FALSE(SkinById(SkinID::Joker).IsUnlocked()) << "choosing a locked item leaves it locked";

    flow.Restart();
    // The keys hold names, so reading the numeric ids after the restart also covers turning a name
    // back into an id.
    EXPECT_EQ(SkinData::GetActiveSkinID(), static_cast<int>(SkinID::Joker));
    EXPECT_EQ(WeaponData::GetActiveWeaponId(), static_cast<int>(Weapon_ID::DeepPurple));
    EXPECT_EQ(AimData::GetActiveAimId(), static_cast<int>(Aim_Id::Bat));
    EXPECT_EQ(SkinData::GetActiveSkin()->SkinPrefab(), "Skin_Joker");
}

TEST(UnlockableItems, BuyPaysThePriceUnlocksAndEquipsOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int price, balance;
        bool bought;
    };
    // Covers the exact balance, one coin short, a surplus, and a free item with an empty wallet.
    const std::vector<Case> cases = {{500, 500, true}, {500, 499, false}, {500, 2000, true}, {0, 0, true}};
    for (const Case& c : cases) {
        FlowWorld flow;
        WriteAsset("WeaponData/android/Weapon_00", Weapon("Sniper", 0, 0));
        // Ghost needs 300 points and has none, which shows that buying depends on price and
        // balance and not on progress.
        WriteAsset("WeaponData/android/Weapon_04", Weapon("Ghost", 300, c.price));
        TestWallet wallet(c.balance);
        WeaponById(Weapon_ID::Ghost).Buy(wallet);
        const std::string label = "price " + std::to_string(c.price) + ", balance " + std::to_string(c.balance);
        EXPECT_EQ(WeaponById(Weapon_ID::Ghost).IsUnlocked(), c.bought) << label;
        // A purchase also equips the weapon, so the active id becomes 4. A refused one leaves the
        // default, 0.
        EXPECT_EQ(WeaponData::GetActiveWeaponId(), c.bought ? 4 : 0) << label;
        EXPECT_EQ(wallet.CoinCount(), c.bought ? c.balance - c.price : c.balance) << label;
        // The list shows that payment is taken in a single step. For the price of 0 the wallet is
        // still called once, with a delta of 0, so the list has one entry.
        EXPECT_EQ(wallet.deltas, c.bought ? (std::vector<int>{-c.price}) : (std::vector<int>{})) << label;
    }
}

TEST(UnlockableItems, OnlyAnAimAnnouncesItsUnlock) {
    FlowWorld flow;
    AuthorAndroid();
    std::vector<AimData*> unlocked;
    // Subscribed before the first Unlock, so the empty list after the skin and the weapon proves
    // that they raise nothing here.
    EventManager::onAimUnlocked.Add([&](AimData* aim) { unlocked.push_back(aim); });
    SkinById(SkinID::Joker).Unlock();
    WeaponById(Weapon_ID::BlueSting).Unlock();
    EXPECT_TRUE(unlocked.empty());
    AimData* bat = AimData::GetAllAims()[1].get();
    bat->Unlock();
    ASSERT_EQ(unlocked, std::vector<AimData*>{bat});
    EXPECT_TRUE(bat->IsUnlocked());
    EXPECT_EQ(bat->AimColor(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST(UnlockableItems, TheCatalogueComesFromThePlatformsFolderSortedByAssetName) {
    // A new world per platform is needed because a loaded catalogue is kept. Both folders are
    // written each time, so reading the wrong one, or both, would change the names and counts.
    for (bool ios : {false, true}) {
        FlowWorld flow;
        AuthorAndroid();
        AuthorIOS();
        // Has to come before the first GetAllSkins call, which picks the folder.
        GameSettings::SetIsIOSTest(ios);
        std::vector<std::string> names;
        for (const auto& skin : SkinData::GetAllSkins()) names.push_back(skin->SkinName());
        const std::vector<std::string> expected =
            ios ? std::vector<std::string>{"Guard", "Host"} : std::vector<std::string>{"Soldier", "Front Man", "Joker"};
        EXPECT_EQ(names, expected);
        std::vector<int> weapons;
        for (const auto& weapon : WeaponData::GetAllWeapons()) weapons.push_back(weapon->GetId());
        EXPECT_EQ(weapons, ios ? (std::vector<int>{0, 5}) : (std::vector<int>{0, 2, 3}));
        EXPECT_EQ(AimData::GetAllAims().size(), ios ? 1u : 2u);
    }
    // The asset name, not the id, decides the order.
    FlowWorld flow;
    // Written in the order B, A, C, with the default skin in B. The expected result starts with A,
    // so it matches neither the order of writing nor an order that puts id 0 first.
    WriteAsset("SkinData/android/B", Skin("VornSoldier", "Soldier", 0, 0));
    WriteAsset("SkinData/android/A", Skin("Skelly", "Skelly", 10, 10));
    WriteAsset("SkinData/android/C", Skin("Lola", "Lola", 10, 10));
    std::vector<std::string> ids;
    for (const auto& skin : SkinData::GetAllSkins()) ids.push_back(skin->GetIdString());
    EXPECT_EQ(ids, (std::vector<std::string>{"Skelly", "VornSoldier", "Lola"}));
}

TEST(UnlockableItems, TheCatalogueIsKeptForTheRunOnceLoadedAndRetriedWhileEmpty) {
    FlowWorld flow;
    // This first load finds no folder content. Unlike the upgrade catalogue, an empty result here
    // is not final, and the next call reads the folder again.
    EXPECT_TRUE(SkinData::GetAllSkins().empty());
    eng::Log::BeginCapture();
    EXPECT_EQ(SkinData::GetActiveSkin(), nullptr);
    EXPECT_TRUE(eng::Log::CapturedContains("GetActiveSkinPrefab null", eng::Log::Level::Error));
    eng::Log::EndCapture();

    AuthorAndroid();
    ASSERT_EQ(SkinData::GetAllSkins().size(), 3u) << "an empty catalogue is loaded again";
    const SkinData* first = SkinData::GetAllSkins()[0].get();
    // Added after a successful load, so it stays unseen until the restart, when the count goes
    // from 3 to 4.
    WriteAsset("SkinData/android/Skin_09", Skin("Skelly", "Skelly", 10, 10));
    EXPECT_EQ(SkinData::GetAllSkins().size(), 3u) << "a loaded catalogue is kept";
    // The same address shows that the list was not rebuilt; an equal size alone would not.
    EXPECT_EQ(SkinData::GetAllSkins()[0].get(), first);

    flow.Restart();
    EXPECT_EQ(SkinData::GetAllSkins().size(), 4u);
}

// Expects two groups, each in catalogue order: items below their collectCount, then items at or
// above it. Unlocked ones, including the default, are left out.
TEST(UnlockableItems, UpgradableSkinsListProgressingItemsFirstThenFullOnesAndNeverUnlockedOnes) {
    FlowWorld flow;
    WriteAsset("SkinData/android/Skin_0", Skin("VornSoldier", "Soldier", 0, 0));
    WriteAsset("SkinData/android/Skin_1", Skin("FrontMan", "Front Man", 100, 100));  // full
    WriteAsset("SkinData/android/Skin_2", Skin("Joker", "Joker", 100, 100));         // progressing
    WriteAsset("SkinData/android/Skin_3", Skin("Boss", "Boss", 100, 100));           // unlocked
    WriteAsset("SkinData/android/Skin_4", Skin("Lola", "Lola", 100, 100));           // full
    WriteAsset("SkinData/android/Skin_5", Skin("Skelly", "Skelly", 100, 100));       // untouched
    SkinById(SkinID::FrontMan).AddCollectPoint(100);
    SkinById(SkinID::Joker).AddCollectPoint(99);
    SkinById(SkinID::Boss).Unlock();
    SkinById(SkinID::Lola).AddCollectPoint(250);
    std::vector<std::string> order;
    for (const auto& skin : SkinData::GetUpgradableSkins()) order.push_back(skin->GetIdString());
    // Joker has 99 of 100 and Skelly 0, so both go first. FrontMan at 100 and Lola at 250 are full
    // and follow, although FrontMan comes before Joker in the catalogue.
    EXPECT_EQ(order, (std::vector<std::string>{"Joker", "Skelly", "FrontMan", "Lola"}));

    // With the default and Boss already unlocked, these four flags unlock all six skins. No
    // restart is needed, because the unlock state is read from the preferences at the time of the
    // call.
    for (const char* id : {"FrontMan", "Joker", "Lola", "Skelly"}) eng::Prefs::SetString(id, "True");
    EXPECT_TRUE(SkinData::GetUpgradableSkins().empty());
}

TEST(UnlockableItems, AnAssetWithAnUnknownIdIsSkippedWithItsPathLogged) {
    FlowWorld flow;
    WriteAsset("AimData/android/Aim_00", Aim("Target", 0, 0));
    WriteAsset("AimData/android/Aim_99", Aim("Ghost"));  // a weapon's name, not an aim's
    // Gives the id as a number and leaves out aimColor, to exercise both the numeric form and the
    // default colour in one asset.
    WriteAsset("AimData/android/Aim_01", R"({"id": 1, "aimName": "Bat", "aimSprite": "Reticle_Bat",
                                            "collectCount": 100, "price": 300})");
    eng::Log::BeginCapture();
    const AimData::List& aims = AimData::GetAllAims();
    EXPECT_TRUE(eng::Log::CapturedContains("Aim_99", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // Two of the three assets remain: the bad one is dropped without stopping the load of the
    // others. The check also guards the index used next.
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_EQ(aims[1]->GetIdString(), "Bat") << "the id may be authored as its number";
    EXPECT_EQ(aims[1]->AimColor(), glm::vec4(1.0f)) << "an aim without a colour is opaque white";
}

}  // namespace
}  // namespace vorn::test
