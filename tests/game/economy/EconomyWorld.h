#pragma once
// A restartable world over a real preference file (FlowWorld) with helpers to author item and upgrade assets
// in its own data folder, and a wallet that records what was spent.
#include "engine/resources/Resources.h"
#include "game/economy/ICoinWallet.h"
#include "tests/game/core/FlowWorld.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vorn::test {

inline void WriteAsset(const std::string& folderAndName, const std::string& json) {
    const std::filesystem::path file = eng::Resources::Root() / (folderAndName + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

inline std::vector<sdk::RemoteConfigService::Override> CoinsMode(bool on) {
    return {{"B_ONLY_COINS_CURRENCY", on ? "true" : "false"}};
}

class TestWallet : public ICoinWallet {
public:
    explicit TestWallet(int coins) : coins_(coins) {}
    int CoinCount() const override { return coins_; }
    void SetDeltaCoin(int delta) override {
        coins_ += delta;
        deltas.push_back(delta);
    }
    std::vector<int> deltas;

private:
    int coins_;
};

}  // namespace vorn::test
