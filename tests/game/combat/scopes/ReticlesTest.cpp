// The reticle sprites the aim assets name, and the sprite library that serves them.
#include "content/art/Reticles.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Texture.h"
#include "tests/game/combat/scopes/ScopeScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

// Pixels, not bytes: each takes four bytes in the texture's buffer.
constexpr int kPixels = Reticles::kSize * Reticles::kSize;

// Alpha is the last of a pixel's four bytes, so pixel 2 is read from byte 2 * 4 + 3 = 11. The
// index must lie below the texture's pixel count.
uint8_t AlphaAt(const eng::Texture& t, int i) { return t.pixels()[static_cast<size_t>(i) * 4 + 3]; }

class ReticleSprites : public ScopeScene {};

// What the shipped catalogues ask for, read straight from their files.
TEST_F(ReticleSprites, EveryAimAssetNamesARegisteredReticle) {
    // The resource root is shared state: it is kept here and put back once the files are read, so
    // the sprite lookups below and later code see the test's own root again.
    const std::filesystem::path root = eng::Resources::Root();
    eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
    // A set, so names shared by both folders count once: sixteen assets come down to eight names
    // only if the two platforms name the same eight reticles.
    std::set<std::string> named;
    for (const char* folder : {"AimData/android", "AimData/ios"}) {
        const auto assets = eng::Resources::LoadJson(folder);
        EXPECT_EQ(assets.size(), 8u) << folder;
        for (const auto& asset : assets) named.insert(asset.json.at("aimSprite").get<std::string>());
    }
    eng::Resources::SetRoot(root);
    EXPECT_EQ(named.size(), 8u);
    for (const std::string& name : named) {
        EXPECT_TRUE(eng::SpriteLibrary::Has(name)) << name;
        // Has only shows that the name is registered; Get also makes the library produce the
        // sprite, so a builder that yields nothing is caught here.
        EXPECT_NE(eng::SpriteLibrary::Get(name), nullptr) << name;
    }
}

TEST_F(ReticleSprites, TheEightAreWhiteSquareDrawingsDistinctFromEachOther) {
    std::vector<eng::SpriteHandle> sprites;
    // The cast relies on the Aim_Id values running without gaps from 0 to kCount - 1.
    for (int id = 0; id < Reticles::kCount; ++id) {
        const std::string name = Reticles::SpriteName(static_cast<Aim_Id>(id));
        SCOPED_TRACE(name);
        eng::SpriteHandle sprite = eng::SpriteLibrary::Get(name);
        // ASSERT rather than EXPECT, here and for the texture, because both are dereferenced next.
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        const eng::Texture& t = *sprite->texture;
        EXPECT_EQ(t.width(), Reticles::kSize);
        EXPECT_EQ(t.height(), Reticles::kSize);
        int ink = 0, tinted = 0;
        for (int i = 0; i < kPixels; ++i) {
            // Colour is judged only where something shows; a fully transparent pixel may hold any
            // RGB.
            if (AlphaAt(t, i) == 0) continue;
            ++ink;
            const uint8_t* px = t.pixels().data() + static_cast<size_t>(i) * 4;
            tinted += (px[0] != 255 || px[1] != 255 || px[2] != 255);
        }
        EXPECT_EQ(tinted, 0) << "white, so the scope's colour tints it";
        // Enough to read as a reticle, little enough to see through.
        EXPECT_GT(ink, kPixels / 100);
        // The product comes first because 35 / 100 is 0 in integers. For 10000 pixels the ink must
        // be more than 100 and fewer than 3500.
        EXPECT_LT(ink, kPixels * 35 / 100);
        EXPECT_EQ(AlphaAt(t, 0), 0) << "the corners are clear";
        sprites.push_back(sprite);
    }
    for (size_t a = 0; a < sprites.size(); ++a) {
        // Starting at a + 1 compares each pair once and no sprite with itself: eight sprites make
        // 28 pairs.
        for (size_t b = a + 1; b < sprites.size(); ++b) {
            int differ = 0;
            for (int i = 0; i < kPixels; ++i) {
                // The bytes widen to int before the subtraction, so a negative difference is
                // handled by abs. A gap of 64 or less is ignored, which keeps faint edge
                // differences from counting as a different drawing.
                differ += std::abs(AlphaAt(*sprites[a]->texture, i) - AlphaAt(*sprites[b]->texture, i)) > 64;
            }
            EXPECT_GT(differ, kPixels * 2 / 100) << sprites[a]->name << " vs " << sprites[b]->name;
        }
    }
}

class Library : public ScopeScene {};

TEST_F(Library, BuildsASpriteOnFirstUseAndKeepsIt) {
    int builds = 0;
    eng::SpriteLibrary::Register("Test_Dot", [&] {
        ++builds;
        return eng::SpriteFactory::Circle(16);
    });
    EXPECT_EQ(builds, 0) << "nothing is drawn until asked for";
    const eng::SpriteHandle first = eng::SpriteLibrary::Get("Test_Dot");
    EXPECT_NE(first, nullptr);
    // Has to be answered from the kept sprite; building it again would raise the count checked
    // next to 2.
    EXPECT_EQ(eng::SpriteLibrary::Get("Test_Dot"), first);
    EXPECT_EQ(builds, 1);

    eng::SpriteLibrary::Register("Test_Dot", [] { return eng::SpriteFactory::Square(8); });
    const eng::SpriteHandle replaced = eng::SpriteLibrary::Get("Test_Dot");
    EXPECT_NE(replaced, first) << "a new builder forgets the old sprite";
    EXPECT_EQ(replaced->size, eng::Vec2(8, 8));
}

TEST_F(Library, AnUnknownNameGivesNothingWithOneWarningPerWorld) {
    // Matches on the name alone, so the wording of the warning may change. It counts over the
    // whole captured log, not just since the last call.
    auto warnings = [](const std::string& name) {
        int n = 0;
        for (const eng::Log::Line& line : eng::Log::Captured())
            n += line.level == eng::Log::Level::Warning && line.text.find(name) != std::string::npos;
        return n;
    };
    // A registered builder that returns an empty handle must behave like an unknown name: null to
    // the caller and a single warning.
    eng::SpriteLibrary::Register("Test_Nothing", [] { return eng::SpriteHandle(); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eng::SpriteLibrary::Get("Reticle_Missing"), nullptr);
        EXPECT_EQ(eng::SpriteLibrary::Get("Test_Nothing"), nullptr);
    }
    EXPECT_EQ(warnings("Reticle_Missing"), 1);
    EXPECT_EQ(warnings("Test_Nothing"), 1);
    flow.Restart();  // a new world warns again
    EXPECT_EQ(eng::SpriteLibrary::Get("Reticle_Missing"), nullptr);
    // The earlier warning is still in the captured log, so one new warning makes two.
    EXPECT_EQ(warnings("Reticle_Missing"), 2);
}

TEST_F(Library, ClearForgetsEveryNameUntilContentRegistersAgain) {
    // Without this check the null after Clear would prove nothing, as the name might never have
    // been registered.
    ASSERT_TRUE(eng::SpriteLibrary::Has(Reticles::SpriteName(Aim_Id::Bat)));
    eng::SpriteLibrary::Clear();
    EXPECT_TRUE(eng::SpriteLibrary::Names().empty());
    EXPECT_EQ(eng::SpriteLibrary::Get(Reticles::SpriteName(Aim_Id::Bat)), nullptr);
    ScopePrefabs::Register();
    EXPECT_NE(eng::SpriteLibrary::Get(Reticles::SpriteName(Aim_Id::Bat)), nullptr);
}

}  // namespace
}  // namespace vorn::test
