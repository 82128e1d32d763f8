#pragma once
// The bonus level a level offers when it ends: one GameOffer asset, the same on every platform.
namespace vorn {

class VornGamesManager;

class LevelOffer {
public:
    // Loads "GameOffers/<asset>" onto both of the controller's offers; a missing asset is logged and leaves none.
    static void Author(VornGamesManager& controller, const char* asset);
};

}  // namespace vorn
