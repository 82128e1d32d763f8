// The consent service: nobody is in a protected region unless the setting says so, and only there is the consent
// screen shown. Every new world starts unprotected.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/consent/ConsentService.h"

#include <gtest/gtest.h>

#include <memory>

namespace sdk {
namespace {

class ConsentServiceTest : public testing::Test {
protected:
    ConsentServiceTest() { eng::Log::SetConsoleLevel(eng::Log::Level::Error); }

    std::unique_ptr<eng::World> world = std::make_unique<eng::World>(eng::World::Options{1});
};

TEST_F(ConsentServiceTest, NotProtectedByDefaultSoNoScreenIsShown) {
    EXPECT_FALSE(ConsentService::IsProtectedRegion());
    EXPECT_FALSE(ConsentService::ShowConsentScreen());
    EXPECT_EQ(ConsentService::ConsentScreensShown(), 0);
}

TEST_F(ConsentServiceTest, AProtectedRegionShowsTheScreenEachTimeItIsAsked) {
    ConsentService::SetProtectedRegion(true);
    EXPECT_TRUE(ConsentService::IsProtectedRegion());
    EXPECT_TRUE(ConsentService::ShowConsentScreen());
    EXPECT_TRUE(ConsentService::ShowConsentScreen());
    EXPECT_EQ(ConsentService::ConsentScreensShown(), 2);
    ConsentService::SetProtectedRegion(false);
    EXPECT_FALSE(ConsentService::ShowConsentScreen());
    EXPECT_EQ(ConsentService::ConsentScreensShown(), 2);
}

TEST_F(ConsentServiceTest, ANewWorldStartsUnprotected) {
    ConsentService::SetProtectedRegion(true);
    ConsentService::ShowConsentScreen();
    world.reset();
    world = std::make_unique<eng::World>(eng::World::Options{2});
    EXPECT_FALSE(ConsentService::IsProtectedRegion());
    EXPECT_EQ(ConsentService::ConsentScreensShown(), 0);
}

}  // namespace
}  // namespace sdk
