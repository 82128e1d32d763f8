/*
 * Gives character tests a world with solid, walkable ground and a log of what the characters
 * announce on the bus. The constructor registers the contestant prefab, lays the ground and
 * subscribes to the events, so whatever a contestant fires from its spawning on is caught. Tests
 * spawn contestants, step the public world and compare records, or just the names from Events,
 * with the order they expect. They may clear records between steps to look at one action alone.
 */
#pragma once
// A test field for characters: a 60 x 60 m ground, walkable and solid (top at y = 0), and contestants spawned
// from the real prefab. Every bus event the characters fire is recorded in order.
#include "content/prefabs/ContestantPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace vorn::test {

// One event as it was heard. The agent is null where the event names none, and the text is filled
// for onInfoText. Equality compares the agent by address, so two contestants are never taken for
// each other.
struct BusRecord {
    std::string event;
    Agent* agent = nullptr;
    std::string text;
    bool operator==(const BusRecord&) const = default;
};

class CharacterField {
public:
    static constexpr float kSide = 60;

    explicit CharacterField(uint32_t seed = 1) : world(seed) {
        ContestantPrefab::Register();
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, where contestants
        // are spawned.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({kSide, 1, kSide});
        ground->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), {kSide, 1, kSide}, true);
        Listen();
    }

    // A contestant facing +z (toward the doll of the red-light tests).
    Gamer& Spawn(const eng::Vec3& position) {
        // The reference stays valid as long as the object lives in this field's world; destroying
        // the object or the field ends it.
        eng::GameObject* go = eng::Instantiate(ContestantPrefab::kName, position, eng::Rotation::Euler(0, 0, 0));
        return *go->GetComponent<Gamer>();
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const BusRecord& r : records) names.push_back(r.event);
        return names;
    }

    TestWorld world;
    std::vector<BusRecord> records;

private:
    // A Gamer is stored as an Agent, so both kinds of event about one contestant carry the same
    // pointer.
    void Record(std::string event, Agent* agent, std::string text = {}) {
        records.push_back({std::move(event), agent, std::move(text)});
    }

    // Only the events added here are recorded. A test that needs another, such as onAttack, has to
    // add its own handler. The handlers hold this, so the field must stay where it was built.
    void Listen() {
        EventManager::onAgentBecomeTarget.Add([this](Agent* a) { Record("onAgentBecomeTarget", a); });
        EventManager::onGamerBecomeTarget.Add([this](Gamer* g) { Record("onGamerBecomeTarget", g); });
        EventManager::onGamerDeath.Add([this](Gamer* g) { Record("onGamerDeath", g); });
        EventManager::onAgentDeath.Add([this](Agent* a) { Record("onAgentDeath", a); });
        EventManager::onGamerWin.Add([this](Gamer* g) { Record("onGamerWin", g); });
        EventManager::onInfoText.Add([this](const std::string& t) { Record("onInfoText", nullptr, t); });
        EventManager::onPlayerBecomeTarget.Add([this] { Record("onPlayerBecomeTarget", nullptr); });
    }
};

}  // namespace vorn::test
