// The offers' stills: every sample video an offer asset names has a picture, filling the whole frame, and each
// bonus level its own.
#include "content/art/OfferStills.h"

#include "engine/resources/Resources.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Texture.h"
#include "game/core/GameOffer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Each test starts with an empty sprite library, the resource root moved to the content data
// folder and the stills registered. Library and root are reached through static calls and outlive
// a test, so TearDown clears the one and puts the other back. The tests read the offer assets from
// disk, look up the sprites they name and inspect the texture pixels; the last one fills the
// library again in another order.
class OfferStillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before SetRoot overwrites it, as TearDown has no other source for the old root.
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        eng::SpriteLibrary::Clear();
        OfferStills::Register();
    }
    void TearDown() override {
        eng::SpriteLibrary::Clear();
        eng::Resources::SetRoot(previousRoot_);
    }

    // Every offer asset of the content folder.
    static std::vector<std::shared_ptr<GameOffer>> Offers() {
        std::vector<std::shared_ptr<GameOffer>> offers;
        const auto folder = std::filesystem::path(VORN_CONTENT_DIR) / "data" / GameOffer::kFolder;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            // The file name without its extension is the asset's name, so each entry of the folder
            // is loaded as an offer.
            offers.push_back(GameOffer::Load(file.path().stem().string()));
        }
        return offers;
    }

    // Built before SetUp and destroyed after TearDown, so the library is cleared while the world
    // still exists.
    TestWorld world;
    std::filesystem::path previousRoot_;
};

TEST_F(OfferStillsTest, EveryOffersSampleVideoHasAStillThatFillsTheFrame) {
    const auto offers = Offers();
    // Without a minimum, an empty folder would leave the loop with nothing to check and the test
    // would pass.
    ASSERT_GE(offers.size(), 3u);
    for (const auto& offer : offers) {
        ASSERT_NE(offer, nullptr);
        for (const std::string& video : {offer->sampleVideo_main, offer->sampleVideo_ios}) {
            SCOPED_TRACE(video);
            // ASSERT leaves the test here, so a missing name never reaches the dereference below.
            ASSERT_TRUE(eng::SpriteLibrary::Has(video));
            const eng::Texture& t = *eng::SpriteLibrary::Get(video)->texture;
            EXPECT_EQ(t.width(), OfferStills::kWidth);
            EXPECT_EQ(t.height(), OfferStills::kHeight);
            // The four corners and the centre must be fully opaque; the last column and row are
            // width - 1 and height - 1. Only the first element names std::pair, and the braces
            // after it take their type from it.
            for (const auto& [x, y] : {std::pair{0, 0}, {t.width() - 1, 0}, {0, t.height() - 1},
                                       {t.width() - 1, t.height() - 1}, {t.width() / 2, t.height() / 2}}) {
                EXPECT_FLOAT_EQ(t.GetPixel(x, y).a, 1) << x << "," << y;
            }
        }
    }
}

TEST_F(OfferStillsTest, EachBonusLevelHasItsOwnPicture) {
    std::map<SceneIndex, std::vector<uint8_t>> pictures;
    for (const auto& offer : Offers()) {
        // Keyed by scene, so offers that load the same scene share one entry, the last one read,
        // and are not compared with each other.
        pictures[offer->LoadingScene()] = eng::SpriteLibrary::Get(offer->sampleVideo_main)->texture->pixels();
    }
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        // Starting after a compares each pair once: three scenes give 1-2, 1-3 and 2-3.
        for (auto b = std::next(a); b != pictures.end(); ++b) {
            EXPECT_NE(a->second, b->second) << SceneIndexName(a->first) << " and " << SceneIndexName(b->first);
        }
    }
}

TEST_F(OfferStillsTest, DrawnArtOfTheSameNameWins) {
    // SetUp has already registered the stills, so the name must be freed before the drawn art can
    // take it first.
    eng::SpriteLibrary::Clear();
    const std::string name(OfferStills::kEntries[0].spriteName);
    const eng::SpriteHandle drawn = eng::Sprite::FromTexture(name, std::make_shared<eng::Texture>(8, 8));
    eng::SpriteLibrary::Register(name, [drawn] { return drawn; });
    OfferStills::Register();
    EXPECT_EQ(eng::SpriteLibrary::Get(name), drawn);
}

}  // namespace
}  // namespace vorn::test
