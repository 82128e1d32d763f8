#pragma once
// The one object that lives for the whole run (placed in the first scene of the build list). It chooses the
// next level scene, loads it behind the Transition scene, remembers across launches where the player is in the
// rotation, and keeps the counters other parts show or branch on.
//
// Preference keys (all integers): "RegularLevelId" (regular levels entered, default 0), "BonusLevelsPlayed"
// (bonus-level controllers created, default 0), "last_scene" (last loaded scene but the hardcore challenge,
// default Tutorial), "last_before_bonus_scene" (the regular scene left for a bonus or hardcore scene, default
// the first scene of the rotation). GetLevelId also reads "GameComplete_HardCoreChallenge".
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LevelKind.h"
#include "game/core/RemoteConfig.h"
#include "game/core/SceneIndex.h"
#include "sdk/assets/EventAsset.h"

#include <memory>
#include <optional>
#include <string>

namespace vorn {

class GameOffer;
class VornGamesManager;

class GameManager : public eng::Component {
public:
    struct Constants {
        static constexpr const char* last_before_bonus_scene = "last_before_bonus_scene";
        static constexpr const char* last_scene = "last_scene";
    };
    static constexpr const char* kRegularLevelIdKey = "RegularLevelId";
    static constexpr const char* kBonusLevelsPlayedKey = "BonusLevelsPlayed";
    static constexpr const char* kHardcoreCompleteKey = "GameComplete_HardCoreChallenge";
    static constexpr int RegularLevelsCount = 4;

    static GameManager* Instance() { return instance_; }
    // The level scene now shown; changes only at the end of a transition.
    static inline eng::Static<SceneIndex> currentGameScene{SceneIndex::GDPR};
    // The kind of the level controller created last.
    static inline eng::Static<LevelKind> CurrentLevelKind{LevelKind::Regular};

    // Read from the store at each use; written only by GameManager.
    static int RegularLevelId();
    static int BonusLevelsPlayed();

    // The level's identifier in analytics, e.g. "GameJump_AsSoldier_7". Throws std::runtime_error
    // ("Unknown level id") outside the level scenes.
    static std::string GetLevelId(bool completed);
    static bool IsCurrentSceneBonusLevel();
    static bool IsBonusScene(SceneIndex scene);
    static bool IsRegularScene(SceneIndex scene);

    // Development start (--scene): the start-up opens this build index instead of the stored "last_scene".
    static void SetStartScene(std::optional<int> buildIndex) { startScene_ = buildIndex; }

    SceneIndex nextGameScene = SceneIndex::Tutorial;
    SceneIndex lastSceneCache = SceneIndex::GDPR;
    RemoteConfig remoteConfig;
    std::shared_ptr<GameOffer> cookieGameBonusLevel;
    // The shared event through which the publisher's meta systems hear that a level started; may be unset.
    std::shared_ptr<sdk::EventAsset<>> onGameStart;

    const RemoteConfig& GetRemoteConfig() const { return remoteConfig; }
    GameOffer* CookieGameBonusLevel() const { return cookieGameBonusLevel.get(); }

    // Picks the scene after the current one in the rotation (run on onNextLevel).
    void SetNextScene();
    // Completes the level as a success; for an authored button.
    void SkipLevel();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReloadLevel();
    void OnNextLevel();
    void OnLoadBonusScene(SceneIndex sceneIndex);
    void OnReturnLastLevel();
    void OnGameCreated(VornGamesManager* controller);
    void HandleGameStart();

    eng::Routine StartUp();
    eng::Routine Transition();
    void RunTransition();

    static inline eng::Static<GameManager*> instance_{nullptr};
    static inline eng::Static<std::optional<int>> startScene_;

    // Registered again after every scene load, whose wipe took the previous one.
    eng::Subscription gameStart_;
};

}  // namespace vorn
