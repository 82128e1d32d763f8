/*
 * Takes an item from locked to equipped through the preference store. Progress adds up as an
 * integer, ReadyToUnlock compares it with the goal of the current currency mode, and Unlock
 * replaces it with text. Reaching the goal does not unlock the item by itself: that takes a call
 * to Unlock, or a Buy, which looks at the coins and not at the progress.
 */
#include "game/economy/UnlockableData.h"

#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfig.h"
#include "game/economy/ICoinWallet.h"

#include <algorithm>

namespace vorn {

void UnlockableData::ReadBase(const eng::AssetReader& r) {
    r.Get("collectCount", collectCount);
    r.Get("price", price);
    if (collectCount < 0) r.Fail("collectCount", "must not be negative");
    if (price < 0) r.Fail("price", "must not be negative");
}

// Also discards the points gathered so far, because the text takes their place under the key.
void UnlockableData::Lock() { eng::Prefs::SetString(GetIdString(), kFalse); }

void UnlockableData::Unlock() { eng::Prefs::SetString(GetIdString(), kTrue); }

bool UnlockableData::ReadyToUnlock() const {
    // Needed because an unlocked item reads 0 points, which would satisfy a collectCount of 0 and
    // list the item as upgradable again.
    if (IsUnlocked()) return false;
    if (OnlyCoinsCurrency()) return GetProgression() >= kFullProgression;
    return GetCollectedPoint() >= collectCount;
}

// Points and percent are the same stored number: an unlocked item's key holds a string and so reads 0.
int UnlockableData::GetCollectedPoint() const { return eng::Prefs::GetInt(GetIdString(), 0); }

void UnlockableData::AddCollectPoint(int delta) { eng::Prefs::SetInt(GetIdString(), GetCollectedPoint() + delta); }

int UnlockableData::GetProgression() const { return eng::Prefs::GetInt(GetIdString(), 0); }

void UnlockableData::AddProgression(int progression) {
    // From 95, adding 10 stores 100, not 105.
    eng::Prefs::SetInt(GetIdString(), std::min(GetProgression() + progression, kFullProgression));
}

void UnlockableData::Buy(ICoinWallet& wallet) {
    if (wallet.CoinCount() < price) return;
    wallet.SetDeltaCoin(-price);
    Unlock();
    SetChoosed();
}

bool UnlockableData::OnlyCoinsCurrency() {
    // A level scene opened on its own has no GameManager: then the remote variable decides alone.
    if (const GameManager* manager = GameManager::Instance()) return manager->GetRemoteConfig().OnlyCoinsCurrency();
    return RemoteConfig{}.OnlyCoinsCurrency();
}

bool UnlockableData::StoredUnlocked() const {
    // The id is tested first, so the default item stays unlocked even after Lock.
    return GetId() == 0 || eng::Prefs::GetString(GetIdString(), kFalse) == kTrue;
}

void UnlockableData::StoreActive(const char* activeKey) const { eng::Prefs::SetString(activeKey, GetIdString()); }

}  // namespace vorn
