// A turn wider than one drag across the screen: the bot gets there with quick swipes that end before a release
// could fire, then aims and shoots once.
#include "app/autoplay/AutoplayBot.h"
#include "tests/game/characters/SoldierScene.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

TEST(BotTurn, ATargetFarToTheSideIsReachedBySwipesThatFireNothing) {
    SoldierScene s;
    // About 68 degrees to the right; one drag across the whole screen turns about 40.
    Gamer& target = s.SpawnContestant({20, 0, 8});
    s.StartPlay();
    int releases = 0;
    app::AutoplayOptions options;
    options.input = [&](const eng::PointerEvent& e) {
        releases += e.type == eng::PointerEvent::Type::Up;
        eng::Input::PushPointer(e);
    };
    app::AutoplayBot bot(options);
    bot.Attach(s.world.world());
    ASSERT_TRUE(s.world.RunUntil([&] { return target.isDeath(); }, 15)) << "swipes " << bot.counts().swipes;

    EXPECT_GE(bot.counts().swipes, 1);
    EXPECT_EQ(bot.counts().releases, 1);
    EXPECT_EQ(releases, bot.counts().swipes + bot.counts().releases);
    ASSERT_EQ(s.records.attacks.size(), 1u) << "the swipes fired nothing";
    EXPECT_EQ(s.records.attacks.front().aimInfo.target.get(), static_cast<IDamagable*>(&target));
}

}  // namespace
}  // namespace vorn::test
