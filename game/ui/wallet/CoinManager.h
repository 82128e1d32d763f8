#pragma once
// The wallet: the coin balance lives in the preference store under "CoinCount" and is read at every use, never
// kept in memory. Nothing clamps it; spending paths check the balance first or go through DescreaseCoin.
#include "game/economy/ICoinWallet.h"

namespace vorn {

class CoinManager {
public:
    static constexpr const char* kCoinCountKey = "CoinCount";

    // 0 on a fresh install.
    static int CoinCount();
    // Writes the new balance, then fires onCoinChanged(delta, balance read back from the store).
    static void SetDeltaCoin(int delta);
    // Refuses, changing and firing nothing, when the balance is below `delta`.
    static bool DescreaseCoin(int delta);

    // The same stored balance behind the interface purchases take.
    static ICoinWallet& Wallet();
};

}  // namespace vorn
