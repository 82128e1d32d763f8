#pragma once
// The coins the economy spends. The wallet of the menus implements it; the purchases take it as a parameter so
// that items and upgrades do not depend on the menus, and tests can hand in a wallet of their own.
namespace vorn {

class ICoinWallet {
public:
    virtual ~ICoinWallet() = default;
    virtual int CoinCount() const = 0;
    // Adds `delta` (negative to spend) to the balance.
    virtual void SetDeltaCoin(int delta) = 0;
};

}  // namespace vorn
