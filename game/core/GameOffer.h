#pragma once
// One bonus level that can be offered after a level: a data asset under "GameOffers/". The _ios texts and
// video apply on an iPhone or with GameSettings' iOS test switch. Videos are referred to by name.
#include "engine/resources/AssetReader.h"
#include "game/core/SceneIndex.h"

#include <memory>
#include <string>
#include <string_view>

namespace vorn {

class GameOffer {
public:
    static constexpr const char* kFolder = "GameOffers";

    std::string name;
    std::string gameID;
    std::string gameName;
    std::string gameName_ios;
    std::string additionInfo;
    std::string additionInfo_ios;
    std::string sampleVideo_main;
    std::string sampleVideo_ios;
    SceneIndex loadingScene = SceneIndex::GDPR;

    // loadingScene is written as the scene's name, e.g. "BonusLevel_MassKill".
    void Read(const eng::AssetReader& r);
    // The offer "GameOffers/<assetName>", or null (logged) when it is missing or malformed.
    static std::shared_ptr<GameOffer> Load(std::string_view assetName);

    const std::string& GameID() const { return gameID; }
    const std::string& GameName() const;
    const std::string& AdditionInfo() const;
    const std::string& SampleVideo() const;
    SceneIndex LoadingScene() const { return loadingScene; }
};

}  // namespace vorn
