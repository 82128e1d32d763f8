#include "game/ui/wallet/CoinManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"

#include <cstdint>

namespace vorn {
namespace {

// The balance is unbounded in both directions, so sums wrap as the stored 32-bit integer does rather than
// overflow (two's complement, well defined on the unsigned side).
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int WrappingNegate(int a) { return static_cast<int>(0u - static_cast<uint32_t>(a)); }

class StoredWallet final : public ICoinWallet {
public:
    int CoinCount() const override { return CoinManager::CoinCount(); }
    void SetDeltaCoin(int delta) override { CoinManager::SetDeltaCoin(delta); }
};

}  // namespace

int CoinManager::CoinCount() { return eng::Prefs::GetInt(kCoinCountKey, 0); }

void CoinManager::SetDeltaCoin(int delta) {
    eng::Prefs::SetInt(kCoinCountKey, WrappingAdd(CoinCount(), delta));
    // One line per change, so a player's report or a test can follow the wallet through a run.
    eng::Log::Info("Wallet: {:+d} coins, {} now", delta, CoinCount());
    EventManager::Fire_onCoinChanged(delta, CoinCount());
}

bool CoinManager::DescreaseCoin(int delta) {
    if (CoinCount() < delta) return false;
    SetDeltaCoin(WrappingNegate(delta));
    return true;
}

ICoinWallet& CoinManager::Wallet() {
    static StoredWallet wallet;
    return wallet;
}

}  // namespace vorn
