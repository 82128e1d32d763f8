// Anchors, pivots and sizes against the screen rectangles they must give.
#include "engine/core/Transform.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using eng::RectTransform;
using eng::Vec2;
using vorn::test::UiTest;

namespace {

// Compares the rectangles that RectTransform computes with values worked out by hand, over a table
// of anchor setups and then for scaling, resizing, nesting and edge insets. Anchors are fractions
// of the parent's rectangle, the position moves the pivot from the anchors, and sizeDelta is added
// to the span between them. Expected values in the table are reference pixels of a 1080 x 1920
// layout and are multiplied by the canvas scale, because screenRect gives screen pixels. After a
// change of screen size, scaler or parent, the tests read the rectangles without stepping the
// world, so these have to be up to date at once.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 refMin, refMax;  // expected rectangle in reference pixels
};

// In the bar across the top, the anchors lie at y 1920 and the pivot is the top edge, so the
// position of -100 puts the top at 1820 and the height of 150 the bottom at 1670. In the stretched
// case, a sizeDelta of -40 leaves a margin of 20 on each side.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30}, {1060, 1890}},
    {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 150}, {0, 1670}, {1080, 1820}},
    {"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860}, {640, 960}},
    {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 1920}},
};

// Compares edge by edge with a small tolerance for float scaling; the text names the failing case.
void ExpectRect(const eng::UiRect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-2) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-2) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-2) << what;
}

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotsAndSizesGiveTheseScreenRectanglesAtBothScreenSizes) {
    // Both screens have the same proportions, so only the scale differs and one table serves both.
    for (const auto& [w, h, scale] : {std::tuple(540, 960, 0.5f), std::tuple(1080, 1920, 1.0f)}) {
        eng::Screen::SetSize(w, h);
        eng::Canvas* canvas = MakeCanvas();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale);
        for (const LayoutCase& c : kCases) {
            auto& rt = RectTransform::Of(*eng::GameObject::Create(c.what, &canvas->transform()));
            rt.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
            const std::string what = std::string(c.what) + " at " + std::to_string(w);
            ExpectRect(rt.screenRect(), c.refMin * scale, c.refMax * scale, what);
            // The Transform's world position is the pivot, in screen pixels.
            const Vec2 pivotRef = c.refMin + (c.refMax - c.refMin) * c.pivot;
            // For the top-right corner case the pivot is (1070, 1900) in reference pixels, so
            // (535, 950) on the smaller screen.
            EXPECT_NEAR(rt.transform().position().x, pivotRef.x * scale, 1e-2) << what;
            EXPECT_NEAR(rt.transform().position().y, pivotRef.y * scale, 1e-2) << what;
        }
        // Removes this round's canvas and all that was created under it before the next screen
        // size gets its own.
        eng::Destroy(&canvas->gameObject());
        world.Step();
    }
}

TEST_F(RectLayout, ScalerFactorFollowsWidthHeightOrABlendOfBoth) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // Match 0 uses the width ratio and match 1 the height ratio, as in 2400 / 1920 = 1.25. In
    // between, the blend is geometric: ratios 0.5 and 1 at match 0.5 give the square root of 0.5,
    // about 0.707, not the average 0.75.
    const Case cases[] = {{540, 960, 0, 0.5f},  {1080, 1920, 0, 1},     {1080, 2400, 0, 1},
                          {1080, 2400, 1, 1.25f}, {540, 1920, 0.5f, std::sqrt(0.5f)}};
    eng::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<eng::CanvasScaler>();
    for (const Case& c : cases) {
        eng::Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5) << c.w << "x" << c.h << " match " << c.match;
        // The canvas rectangle is the screen in reference units.
        const eng::UiRect r = canvas->rectTransform().screenRect();
        // The size comes back in screen pixels, so it equals the screen whatever the factor is.
        EXPECT_NEAR(r.width(), c.w, 1e-2);
        EXPECT_NEAR(r.height(), c.h, 1e-2);
    }
}

TEST_F(RectLayout, AnElementAnchoredToACornerFollowsAScreenResize) {
    eng::Canvas* canvas = MakeCanvas();
    auto& rt = RectTransform::Of(*eng::GameObject::Create("TopRight", &canvas->transform()));
    rt.Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
    // The right edge is (1080 - 10) * 0.5 = 535 and the top is (1920 - 10) * 0.5 = 955.
    ExpectRect(rt.screenRect(), {485, 905}, {535, 955}, "540");
    eng::Screen::SetSize(1080, 2400);  // taller screen, same width
    // The scale follows the width and becomes 1, so the extra height just moves the top edge to
    // 2400 - 10 = 2390.
    ExpectRect(rt.screenRect(), {970, 2290}, {1070, 2390}, "1080x2400");
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-10, -10));
}

TEST_F(RectLayout, NestedRectanglesPlaceInsideTheirParent) {
    eng::Canvas* canvas = MakeCanvas();
    auto& panel = RectTransform::Of(*eng::GameObject::Create("Panel", &canvas->transform()));
    panel.Set({0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 600});
    auto& child = RectTransform::Of(*eng::GameObject::Create("Child", &panel.transform()));
    child.Set({1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {50, -100});  // right edge, 50 wide, 50 in from top and bottom
    // The panel spans 100 to 500 by 200 to 800, so the child's right edge is 500 - 20 = 480 and
    // its height runs from 250 to 750.
    ExpectRect(child.screenRect(), Vec2(430, 250) * 0.5f, Vec2(480, 750) * 0.5f, "child");
    // The panel's pivot is its bottom-left corner, so it grows to the right, to 700, and the child
    // shifts by 200.
    panel.SetSizeDelta({600, 600});  // the child follows its parent's right edge
    ExpectRect(child.screenRect(), Vec2(630, 250) * 0.5f, Vec2(680, 750) * 0.5f, "after resize");
}

TEST_F(RectLayout, MovingTheTransformBecomesTheAnchoredPosition) {
    eng::Canvas* canvas = MakeCanvas();
    auto& rt = RectTransform::Of(*eng::GameObject::Create("Icon", &canvas->transform()));
    rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    rt.transform().SetPosition({200, 300, 0});  // screen pixels, as a flying coin moves
    // With anchors at the bottom-left, the pivot's pixel position divided by the scale is the
    // anchored position: 200 / 0.5 = 400.
    EXPECT_NEAR(rt.anchoredPosition().x, 400, 1e-3);
    EXPECT_NEAR(rt.anchoredPosition().y, 600, 1e-3);
    eng::Screen::SetSize(1080, 1920);
    // The move was stored in reference units, so at scale 1 the centre lies at pixel 400 instead
    // of 200.
    EXPECT_NEAR(rt.screenRect().center().x, 400, 1e-2);
}

TEST_F(RectLayout, InsetFromAParentEdge) {
    eng::Canvas* canvas = MakeCanvas();
    auto& rt = RectTransform::Of(*eng::GameObject::Create("Bar", &canvas->transform()));
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 40, 120);
    // Each call sets one axis and must leave the other alone: the first gives y from 1920 - 40 -
    // 120 = 1760 to 1880, this one x from 1080 - 10 - 300 = 770 to 1070.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 300);
    ExpectRect(rt.screenRect(), Vec2(770, 1760) * 0.5f, Vec2(1070, 1880) * 0.5f, "top right bar");
}

}  // namespace
