#pragma once
// The settings asset. isIOSTest makes this build show the iOS variants (character models, maps, offers, item
// catalogues, daily-reward weeks) as if it ran on an iPhone. Loaded on first use from the data asset
// "GameSettings" when it exists; --ios-test switches it on for the run.
#include "engine/resources/AssetReader.h"

#include <string>

namespace vorn {

class GameSettings {
public:
    std::string name;
    bool isIOSTest = false;

    void Read(const eng::AssetReader& r);

    static GameSettings& Instance();
    static bool IsIOSTest();
    static void SetIsIOSTest(bool state);
    // The iOS variants apply on an iPhone or with the test switch.
    static bool UseIOSVariants();
};

}  // namespace vorn
