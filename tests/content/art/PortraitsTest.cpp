// The skins' portraits: one sprite per skin under the library's name for it, drawn art of that name left alone,
// and each picture in its skin's own colours.
#include "content/art/Portraits.h"

#include "engine/anim/Mannequin.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Texture.h"
#include "game/economy/ItemIds.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

constexpr float kChannel = 1.0f / 255 + 1e-4f;  // one step of an 8-bit channel

void ExpectColour(const eng::Color& got, const eng::Color& want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], kChannel) << "channel " << i;
}

class PortraitsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::SpriteLibrary::Clear(); }
    void TearDown() override { eng::SpriteLibrary::Clear(); }
    TestWorld world;
};

TEST_F(PortraitsTest, EverySkinGetsAPortraitUnderItsSpriteName) {
    EXPECT_EQ(Portraits::SpriteName("Joker"), "Icon_Skin_Joker");
    Portraits::Register();
    for (const auto& id : kSkinIDNames.names) {
        SCOPED_TRACE(std::string(id));
        const eng::SpriteHandle sprite = eng::SpriteLibrary::Get(Portraits::SpriteName(id));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, Portraits::SpriteName(id));
        EXPECT_EQ(sprite->texture->width(), Portraits::kSize);
        EXPECT_EQ(sprite->texture->height(), Portraits::kSize);
    }
}

TEST_F(PortraitsTest, DrawnArtOfTheSameNameWins) {
    const std::string name = Portraits::SpriteName(kSkinIDNames.names[2]);
    const eng::SpriteHandle drawn = eng::Sprite::FromTexture(name, std::make_shared<eng::Texture>(8, 8));
    eng::SpriteLibrary::Register(name, [drawn] { return drawn; });
    Portraits::Register();
    EXPECT_EQ(eng::SpriteLibrary::Get(name), drawn);
    EXPECT_EQ(eng::SpriteLibrary::Get(Portraits::SpriteName(kSkinIDNames.names[3]))->texture->width(),
              Portraits::kSize);
}

// The shoulders wear the suit, the corners stay clear, and no two skins share a picture.
TEST_F(PortraitsTest, EachPortraitIsInItsSkinsColours) {
    constexpr int kShoulderX = 68, kShoulderY = 20;  // clear of vests, ties, stripes and hair
    std::set<std::vector<uint8_t>> pictures;
    for (int i = 0; i < static_cast<int>(kSkinIDNames.names.size()); ++i) {
        SCOPED_TRACE(i);
        const eng::SpriteHandle sprite = Portraits::Build("Portrait", i);
        const eng::Texture& t = *sprite->texture;
        ExpectColour(t.GetPixel(kShoulderX, kShoulderY), eng::Mannequin::Skin(i).palette.suit);
        EXPECT_EQ(t.GetPixel(0, Portraits::kSize - 1).a, 0);
        EXPECT_EQ(t.GetPixel(Portraits::kSize - 1, Portraits::kSize - 1).a, 0);
        pictures.insert(t.pixels());
    }
    EXPECT_EQ(pictures.size(), kSkinIDNames.names.size());
}

}  // namespace
}  // namespace vorn::test
