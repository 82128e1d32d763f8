/*
 * Reads a bonus-level offer from its data asset and serves its main or iOS texts. The getters ask
 * GameSettings at each call, so flipping the test switch shows at the next call without a reload.
 */
#include "game/core/GameOffer.h"

#include "engine/resources/Resources.h"
#include "game/core/GameSettings.h"

namespace vorn {

void GameOffer::Read(const eng::AssetReader& r) {
    r.Get("gameID", gameID);
    r.Optional("gameName", gameName);
    r.Optional("gameName_ios", gameName_ios);
    r.Optional("additionInfo", additionInfo);
    r.Optional("additionInfo_ios", additionInfo_ios);
    r.Optional("sampleVideo_main", sampleVideo_main);
    r.Optional("sampleVideo_ios", sampleVideo_ios);
    std::string scene;
    r.Get("loadingScene", scene);
    const std::optional<SceneIndex> index = SceneIndexFromName(scene);
    // Fail has to leave the function here, because the next line dereferences the optional.
    if (!index) r.Fail("loadingScene", "'" + scene + "' is not a scene of the build list");
    loadingScene = *index;
}

std::shared_ptr<GameOffer> GameOffer::Load(std::string_view assetName) {
    std::optional<GameOffer> offer = eng::Resources::Load<GameOffer>(std::string(kFolder) + "/" + std::string(assetName));
    return offer ? std::make_shared<GameOffer>(std::move(*offer)) : nullptr;
}

// An empty iOS name is returned as it is, with no fallback to the main one. The reference points
// into the offer and lives only as long as it does.
const std::string& GameOffer::GameName() const { return GameSettings::UseIOSVariants() ? gameName_ios : gameName; }

const std::string& GameOffer::AdditionInfo() const {
    return GameSettings::UseIOSVariants() ? additionInfo_ios : additionInfo;
}

const std::string& GameOffer::SampleVideo() const {
    return GameSettings::UseIOSVariants() ? sampleVideo_ios : sampleVideo_main;
}

}  // namespace vorn
