// Filled and sliced images build the geometry they should.
#include "engine/ui/SpriteFactory.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>

using eng::Image;
using eng::UiMesh;
using eng::Vec2;

namespace {

class ImageGeometry : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = Make<Image>("Bar", *MakeCanvas(), {0, 0}, {400, 100});
        image->rectTransform().SetPivot({0.5f, 0.5f});
        image->type = Image::Type::Filled;
    }
    UiMesh Mesh() const {
        UiMesh m;
        image->Populate(m);
        return m;
    }
    static float MinX(const UiMesh& m) {
        float x = 1e9f;
        for (const auto& v : m.vertices) x = std::min(x, v.position.x);
        return x;
    }
    static float MaxX(const UiMesh& m) {
        float x = -1e9f;
        for (const auto& v : m.vertices) x = std::max(x, v.position.x);
        return x;
    }
    Image* image = nullptr;
};

TEST_F(ImageGeometry, HorizontalAndVerticalFillsCoverTheirFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float minX, maxX;  // local, the rectangle spans -200..200 by -50..50
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginLeft, 0.25f, -200, -100},
        {Image::FillMethod::Horizontal, Image::OriginRight, 0.25f, 100, 200},
        {Image::FillMethod::Horizontal, Image::OriginLeft, 1.0f, -200, 200},
        {Image::FillMethod::Vertical, Image::OriginBottom, 0.5f, -200, 200},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const UiMesh m = Mesh();
        EXPECT_NEAR(m.Area(), 400 * 100 * c.amount, 1e-2);
        EXPECT_NEAR(MinX(m), c.minX, 1e-3);
        EXPECT_NEAR(MaxX(m), c.maxX, 1e-3);
    }
    // Texture coordinates follow the cut, so the sprite is cropped, not squeezed.
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::OriginLeft;
    image->fillAmount = 0.25f;
    float maxU = 0;
    for (const auto& v : Mesh().vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.25f, 1e-5);
    image->fillAmount = 0;
    EXPECT_TRUE(Mesh().indices.empty());
    image->fillAmount = 3;  // clamped
    EXPECT_NEAR(Mesh().Area(), 400 * 100, 1e-2);
}

TEST_F(ImageGeometry, RadialFillSweepsFromItsOrigin) {
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::RadialBottom;
    for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
        image->fillAmount = amount;
        EXPECT_NEAR(Mesh().Area(), 400 * 100 * amount, 0.5f) << amount;  // each quarter passes one corner
    }
    // Clockwise from the bottom the first quarter is the bottom-left quadrant.
    image->fillAmount = 0.25f;
    EXPECT_NEAR(MaxX(Mesh()), 0, 1e-3);
    image->fillClockwise = false;
    EXPECT_NEAR(MinX(Mesh()), 0, 1e-3);
    // On a square an eighth is one triangle: centre, bottom middle, bottom-left corner.
    image->rectTransform().SetSizeDelta({200, 200});
    image->fillClockwise = true;
    image->fillAmount = 0.125f;
    EXPECT_NEAR(Mesh().Area(), 200 * 200 / 8.0f, 1e-2);
    image->fillOrigin = Image::RadialTop;
    EXPECT_NEAR(MinX(Mesh()), 0, 1e-3);  // clockwise from the top runs to the right
}

TEST_F(ImageGeometry, SlicedKeepsCornersAndPreserveAspectFitsTheSprite) {
    image->type = Image::Type::Sliced;
    image->sprite = eng::SpriteFactory::RoundedRect(64, 64, 16);
    const UiMesh m = Mesh();
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_NEAR(m.Area(), 400 * 100, 1e-2);
    // The bottom-left corner quad stays 16 x 16 and maps to the sprite's corner.
    EXPECT_EQ(m.vertices[2].position, Vec2(-184, -34));
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-5);

    image->type = Image::Type::Simple;
    image->sprite = eng::SpriteFactory::Circle(64);
    image->preserveAspect = true;
    EXPECT_NEAR(Mesh().Area(), 100 * 100, 1e-2);  // a square sprite in a wide rectangle
}

TEST(SpriteFactoryShapes, ShapesCoverWhatTheyDraw) {
    const auto alphaAt = [](const eng::SpriteHandle& s, int x, int y) { return s->texture->GetPixel(x, y).a; };
    const auto circle = eng::SpriteFactory::Circle(64);
    EXPECT_EQ(circle->size, Vec2(64, 64));
    EXPECT_FLOAT_EQ(alphaAt(circle, 32, 32), 1);
    EXPECT_FLOAT_EQ(alphaAt(circle, 1, 1), 0);
    const auto ring = eng::SpriteFactory::Ring(64, 6);
    EXPECT_FLOAT_EQ(alphaAt(ring, 32, 32), 0);
    EXPECT_FLOAT_EQ(alphaAt(ring, 32, 2), 1);
    const auto triangle = eng::SpriteFactory::Triangle(64, 64);
    EXPECT_FLOAT_EQ(alphaAt(triangle, 32, 4), 1);   // wide base at the bottom
    EXPECT_FLOAT_EQ(alphaAt(triangle, 4, 60), 0);   // narrow tip at the top
    const auto arrow = eng::SpriteFactory::Arrow(64, 64);
    EXPECT_FLOAT_EQ(alphaAt(arrow, 60, 32), 1);     // tip on the right
    EXPECT_FLOAT_EQ(alphaAt(arrow, 4, 60), 0);
    const auto cross = eng::SpriteFactory::Crosshair(64, 3, 10);
    EXPECT_FLOAT_EQ(alphaAt(cross, 32, 32), 1);     // centre dot
    EXPECT_FLOAT_EQ(alphaAt(cross, 38, 32), 0);     // the gap
    EXPECT_FLOAT_EQ(alphaAt(cross, 50, 32), 1);     // a tick
    const auto coin = eng::SpriteFactory::Coin(64);
    EXPECT_GT(coin->texture->GetPixel(20, 32).r, 0.7f);  // gold, not white
    EXPECT_LT(coin->texture->GetPixel(20, 32).b, 0.5f);
    EXPECT_EQ(eng::SpriteFactory::Circle(64), circle);  // cached
}

}  // namespace
