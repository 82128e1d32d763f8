// The bot on the glass bridge, in the real scene, through the pointer alone: a normal run shoots the false panel
// under each contestant that lands on one (or the contestant) before the player's time runs out, never a
// tempered panel, and wins when the last of the line lands; an innocent run shoots a tempered panel or a
// contestant who is no target, and the level is lost.
#include "content/scenes/bridge/BridgeScene.h"
#include "engine/core/Subscription.h"
#include "game/characters/Gamer.h"
#include "game/levels/bridge/GameManager_Jump_AsSoldier.h"
#include "game/levels/bridge/Glass.h"
#include "game/levels/bridge/GlassGroup.h"
#include "sdk/mediation/SimulatedMediationSdk.h"
#include "tests/e2e/bot/BotWorld.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Long enough for the whole line to cross with every hunt and the reloads.
constexpr double kLevelSeconds = 200;

struct PanelShot {
    int64_t frame = 0;
    bool isFalse = false;
    bool revealed = false;  // its row was landed on: the target stood on it (it falls before the record is out)
    bool throughCrosshair = false;
};

class BotOnTheBridge : public ::testing::Test {
protected:
    void Play(app::BotAim aim, uint32_t seed) {
        BotWorld::Options options;
        options.seed = seed;
        options.aim = aim;
        world = std::make_unique<BotWorld>(options);
        world->Load(SceneIndexName(BridgeScene::kIndex));
        subscriptions.Add(EventManager::onAttack.Subscribe([this](const AttackDef& a) {
            auto* panel = dynamic_cast<Glass*>(a.aimInfo.target.get());
            if (panel == nullptr) return;
            const GlassGroup* row = panel->group.get();
            const AimInfo& now = Aim::aimInfo.get();
            panelShots.push_back({eng::Time::frameCount(), panel->isFalse, row != nullptr && row->isRevealed,
                                  a.aimInfo.target.get() == now.target.get() && a.aimInfo.collider == now.collider});
        }));
        subscriptions.Add(
            EventManager::onLevelCompleted.Subscribe([this](LevelCompleteInfo info) { completions.push_back(info); }));
        world->world.RunUntil([this] { return !completions.empty(); }, kLevelSeconds);
        controller = world->scene().FindObjectOfType<GameManager_Jump_AsSoldier>();
    }

    std::unique_ptr<BotWorld> world;
    eng::Subscriptions subscriptions;
    std::vector<PanelShot> panelShots;
    std::vector<LevelCompleteInfo> completions;
    GameManager_Jump_AsSoldier* controller = nullptr;
};

TEST_F(BotOnTheBridge, ShootsTheFalsePanelsUnderTheTargetsAndWins) {
    Play(app::BotAim::Targets, 11);
    ASSERT_FALSE(completions.empty()) << "the level ended";
    EXPECT_TRUE(completions.front().isSuccess);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->failedGamerCounter, 4);
    // Every hunt ended by a shot of the bot's, at the panel or at the contestant on it.
    EXPECT_EQ(static_cast<int>(panelShots.size()) + world->Kills(true), 4)
        << panelShots.size() << " panels, " << world->Kills(true) << " contestants";
    for (const PanelShot& s : panelShots) {
        EXPECT_TRUE(s.isFalse) << "frame " << s.frame << ": a tempered panel";
        EXPECT_TRUE(s.revealed) << "frame " << s.frame << ": a false panel nobody stood on";
        EXPECT_TRUE(s.throughCrosshair) << "frame " << s.frame;
        EXPECT_TRUE(world->releaseFrames.count(s.frame)) << "a shot in frame " << s.frame << " without a release";
    }
    EXPECT_EQ(world->Kills(false), 0) << "no innocent was shot";
    int failersDead = 0;
    for (const eng::Ref<Gamer>& g : controller->gamersArray) failersDead += g->isDeath() && g->isTarget;
    EXPECT_EQ(failersDead, 4);
    EXPECT_EQ(world->playerDeaths, 0);
    EXPECT_GE(panelShots.size(), 1u) << "it aims at panels, not only at heads";
    for (const eng::Ref<GlassGroup>& row : controller->glassGroups) EXPECT_FALSE(row->trueGlass->isBroken);
    std::cout << "[ bridge won ] " << panelShots.size() << " false panels and " << world->Kills(true)
              << " targets shot, " << world->bot().counts().releases << " releases\n";
}

TEST_F(BotOnTheBridge, AnInnocentRunShootsATemperedPanelOrAContestantAndLoses) {
    Play(app::BotAim::Innocents, 12);
    ASSERT_FALSE(completions.empty()) << "the level ended";
    EXPECT_FALSE(completions.front().isSuccess);
    ASSERT_NE(controller, nullptr);
    int temperedBroken = 0;
    for (const eng::Ref<GlassGroup>& row : controller->glassGroups) temperedBroken += row->trueGlass->isBroken;
    const bool innocentKilled = world->Kills(false) > 0;
    EXPECT_TRUE(temperedBroken == 1 || innocentKilled) << temperedBroken << " tempered panels broken";
    for (const PanelShot& s : panelShots) EXPECT_TRUE(s.throughCrosshair) << "frame " << s.frame;
    std::cout << "[ bridge lost ] " << temperedBroken << " tempered panels broken, " << world->Kills(false)
              << " innocents shot\n";
}

// With the network's manual adverts (a windowed run's), an interstitial shows its close button after its
// countdown and waits for it; the bot closes it through the pointer, as a person does, and play goes on.
TEST(BotAndAdverts, AManualInterstitialIsClosedWithItsCloseButton) {
    BotWorld::Options options;
    options.seed = 13;
    BotWorld world(options);
    sdk::SimulatedMediationSdk network(sdk::AdsMode::Manual);
    sdk::MediationSdk::Use(&network);
    world.Load(SceneIndexName(BridgeScene::kIndex));
    eng::Subscriptions subscriptions;
    int shown = 0;
    subscriptions.Add(EventManager::onTargetActive.Subscribe([&shown](bool on) { shown += on; }));
    world.world.RunFor(3);  // the bot has started the level
    network.ShowInterstitial("");  // as the advert manager asks for one at a false landing
    ASSERT_TRUE(world.world.RunUntil([&] { return network.overlay() != nullptr; }, 1)) << "it opens";
    ASSERT_TRUE(world.world.RunUntil([&] { return network.closeButton() != nullptr; }, 5)) << "its close button";
    ASSERT_TRUE(world.world.RunUntil([&] { return !network.showing().has_value(); }, 2)) << "closed by the bot";
    ASSERT_TRUE(world.world.RunUntil([&] { return shown >= 1; }, 30)) << "play goes on to the first target";
    sdk::MediationSdk::Use(nullptr);
}

}  // namespace
}  // namespace vorn::test
