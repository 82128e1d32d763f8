/*
 * Builds scenes 0 and 2 to 11 in code, so the flow tests can run the real load sequence without
 * authored content. RegisterFlowScenes clears the static records and then registers the builders,
 * and each builder journals its index when the scene is built. The records are static because a
 * controller goes away with its scene, while the tests compare counts and journals across loads.
 * RegisterFlowScenes therefore has to run before a test's first load.
 */
#pragma once
// A build list for the level-flow tests: scene 0 holds GameManager, scene 2 is the transition, and every level
// scene holds a small controller of the scene's kind that records what it sees. Each load is journaled.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/VornGamesManager.h"

#include <functional>
#include <map>
#include <vector>

namespace vorn::test {

class FlowLevel : public VornGamesManager {
public:
    LevelKind kind = LevelKind::Regular;
    LevelKind GetLevelKind() const override { return kind; }

    static std::vector<int>& Loads() {
        static std::vector<int> loads;
        return loads;
    }
    static std::map<int, int>& RatingPopups() {
        static std::map<int, int> popups;
        return popups;
    }
    static int& Created() {
        static int created = 0;
        return created;
    }

protected:
    void Awake() override {
        VornGamesManager::Awake();
        // The fixtures poll this count to learn that a new level has arrived.
        ++Created();
        EventManager::onRatingPopup.Add(this, &FlowLevel::OnRatingPopup);
    }

private:
    // Counted per build index, so a test can tell which scene was asked and how often.
    void OnRatingPopup() { ++RatingPopups()[gameObject().scene().buildIndex()]; }
};

inline LevelKind KindOf(SceneIndex scene) {
    if (scene == SceneIndex::Tutorial) return LevelKind::Tutorial;
    if (scene == SceneIndex::Game_HardcoreChallenge) return LevelKind::Hardcore;
    return GameManager::IsBonusScene(scene) ? LevelKind::Bonus : LevelKind::Regular;
}

// `extra` adds authored objects to a level scene (map variants, ...).
inline void RegisterFlowScenes(std::function<void(eng::Scene&)> extra = {}) {
    FlowLevel::Loads().clear();
    FlowLevel::RatingPopups().clear();
    FlowLevel::Created() = 0;
    eng::SceneManager::Register(0, "GDPR", [](eng::Scene& s) {
        FlowLevel::Loads().push_back(0);
        s.CreateGameObject("EventManager")->AddComponent<EventManager>();
        s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    });
    eng::SceneManager::Register(2, "Transition", [](eng::Scene& s) {
        FlowLevel::Loads().push_back(2);
        s.CreateGameObject("EventManager")->AddComponent<EventManager>();
    });
    for (int i = 3; i <= 11; ++i) {
        const auto scene = static_cast<SceneIndex>(i);
        // The builder runs at load time, long after this call has returned, so it captures copies.
        eng::SceneManager::Register(i, SceneIndexName(scene), [scene, extra](eng::Scene& s) {
            FlowLevel::Loads().push_back(static_cast<int>(scene));
            s.CreateGameObject("EventManager")->AddComponent<EventManager>();
            // The kind is assigned after AddComponent returns, so code running inside that call
            // still sees Regular.
            s.CreateGameObject("Level")->AddComponent<FlowLevel>()->kind = KindOf(scene);
            if (extra) extra(s);
        });
    }
}

}  // namespace vorn::test
