#pragma once
// A headless game world with the autoplay bot attached and everything it does on record: every pointer event it
// pushes (forwarded to the engine's input, or dropped to cut its only line to the game), the frames in which a
// release reached the input, and every shot the soldier made with who was under the crosshair at that moment.
#include "app/autoplay/AutoplayBot.h"
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/characters/Agent.h"
#include "game/combat/scopes/Aim.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorn::test {

struct BotShot {
    int64_t frame = 0;
    eng::Ref<Agent> target;
    bool wasTarget = false;
    bool killed = false;
    bool bulletTime = false;
    bool head = false;
    // The shot's ray record is the crosshair's own, taken in the frame of a release.
    bool throughCrosshair = false;
};

class BotWorld {
public:
    struct Options {
        uint32_t seed = 11;
        int screenWidth = 540;
        int screenHeight = 960;
        app::BotAim aim = app::BotAim::Targets;
        app::BotOffers offers = app::BotOffers::Decline;
        bool cutInput = false;  // the bot's events go nowhere
    };

    explicit BotWorld(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Screen::SetSize(options.screenWidth, options.screenHeight);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        BuildList::Register();
        AllPrefabs::Register();
        app::AutoplayOptions bot;
        bot.aim = options.aim;
        bot.offers = options.offers;
        const bool cut = options.cutInput;
        bot.input = [this, cut](const eng::PointerEvent& e) {
            events.push_back(e);
            if (e.type == eng::PointerEvent::Type::Up) releaseFrames.insert(eng::Time::frameCount());
            if (!cut) eng::Input::PushPointer(e);
        };
        bot_ = std::make_unique<app::AutoplayBot>(bot);
        bot_->Attach(world.world());
    }

    ~BotWorld() {
        bot_.reset();
        bulletTime_.End();
        eng::Resources::SetRoot(previousRoot_);
        eng::Screen::SetSize(540, 960);
    }

    BotWorld(const BotWorld&) = delete;
    BotWorld& operator=(const BotWorld&) = delete;

    // Opens the scene at once and listens to its bus (public events start afresh with every scene).
    void Load(const std::string& sceneName) {
        world.world().LoadScene(BuildList::StartableIndex(sceneName));
        Listen();
    }

    eng::Scene& scene() { return world.world().activeScene(); }
    const app::AutoplayBot& bot() const { return *bot_; }

    // Shots at anyone but the player (the guards' shots at the player are theirs, not the bot's).
    std::vector<BotShot> shots;
    std::vector<eng::PointerEvent> events;
    std::set<int64_t> releaseFrames;
    // Bullet times begun: the frame and the agent the bullet flies to.
    std::vector<BotShot> bulletTimes;
    int playerDeaths = 0;

    int Kills(bool ofTargets) const {
        int n = 0;
        for (const BotShot& s : shots) n += s.killed && s.wasTarget == ofTargets;
        return n;
    }

    TestWorld world;

private:
    static bool SameAsCrosshair(const AimInfo& info) {
        const AimInfo& now = Aim::aimInfo.get();
        return info.target.get() == now.target.get() && info.collider.get() == now.collider.get();
    }

    void Listen() {
        EventManager::onAttack.Add([this](const AttackDef& a) {
            auto* agent = dynamic_cast<Agent*>(a.aimInfo.target.get());
            if (a.aimInfo.isPlayer || (agent != nullptr && agent == Agent::Player.get().get())) return;
            BotShot s;
            s.frame = eng::Time::frameCount();
            s.target = agent;
            s.wasTarget = agent != nullptr && agent->isTarget;
            s.killed = agent != nullptr && agent->isDeath();
            s.bulletTime = a.isBulletTime;
            s.head = a.aimInfo.collider && a.aimInfo.collider->CompareTag(Tags::Head);
            s.throughCrosshair = SameAsCrosshair(a.aimInfo);
            shots.push_back(s);
        });
        EventManager::onPlayerDeath.Add([this] { ++playerDeaths; });
        bulletTime_ = EventManager::Register_onHeadshotBulletTimeBegin([this](Bullet*, AimInfo info) {
            BotShot s;
            s.frame = eng::Time::frameCount();
            s.target = dynamic_cast<Agent*>(info.target.get());
            s.throughCrosshair = SameAsCrosshair(info);
            bulletTimes.push_back(s);
        });
    }

    std::filesystem::path previousRoot_;
    std::unique_ptr<app::AutoplayBot> bot_;
    eng::Subscription bulletTime_;
};

}  // namespace vorn::test
