// Toggles, layout groups and scroll views.
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using eng::Vec2;

namespace {

// Builds small UI trees on a canvas and drives them with injected taps and drags, or with a direct
// layout pass, then compares states and rectangles. Sizes and positions given to Make, and those
// read back through RefMin and RefSize, are in reference units, while Tap, Press, Move and Release
// take screen pixels; at the canvas scale of 0.5, reference 200 is pixel 100. The pointer tests
// step the world once after building the tree, before the first input. The layout tests call
// UpdateLayout after changes and before they read rectangles. ScrollView extends the same canvas
// setup with a scrolling area.
class Controls : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // screenRect is in pixels, so the fixed factor 2 undoes the canvas scale of 0.5. It holds
    // while a test keeps the screen at 540 x 960.
    static Vec2 RefMin(eng::Component& c) { return eng::RectTransform::Of(c.gameObject()).screenRect().min * 2.0f; }
    static Vec2 RefSize(eng::Component& c) { return eng::RectTransform::Of(c.gameObject()).screenRect().size() * 2.0f; }
    eng::Canvas* canvas = nullptr;
};

TEST_F(Controls, ATapFlipsAToggleItsCheckMarkAndReportsTheChange) {
    auto* toggle = Make("Toggle", *canvas, {0, 0}, {200, 200})->gameObject().AddComponent<eng::Toggle>();
    // The check mark covers reference 50 to 150, so the tap at pixel 50 (reference 100) falls on
    // it as well as on the toggle.
    eng::Image* check = Make("Check", *toggle, {50, 50}, {100, 100});
    // Takes the check mark out of hit testing, so the tap hits the toggle's own image beneath it.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    world.Step();
    Tap({50, 50});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap({50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // Changes the value without calling the listeners, so the list below still holds just the two
    // taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Controls, InAToggleGroupOneIsOn) {
    auto* group = canvas->gameObject().AddComponent<eng::ToggleGroup>();
    std::vector<eng::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = Make("T" + std::to_string(i), *canvas, {i * 300.0f, 0}, {200, 200})->gameObject().AddComponent<eng::Toggle>();
        // A new toggle starts on, so the states are set before joining: the group then receives
        // one toggle that is on and two that are off.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    world.Step();
    // Pixel 175 is reference 350, inside the second toggle, which spans 300 to 500.
    Tap({350 / 2.0f, 50});  // the second
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Tap({350 / 2.0f, 50});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
}

TEST_F(Controls, AVerticalGroupStacksChildrenWithPaddingSpacingAndFit) {
    auto* list = Make("List", *canvas, {100, 1000}, {400, 100})->gameObject().AddComponent<eng::VerticalLayoutGroup>();
    // With the pivot on the top edge, the anchored y of 1100 is the top, and fitting the height
    // moves the bottom edge alone.
    eng::RectTransform::Of(list->gameObject()).SetPivot({0, 1});  // grows downwards from its top
    eng::RectTransform::Of(list->gameObject()).SetAnchoredPosition({100, 1100});
    list->padding = {10, 10, 20, 20};
    list->spacing = 5;
    list->childControlWidth = true;
    list->childControlHeight = true;  // heights from the preferred sizes
    list->childForceExpandWidth = true;
    list->fitToContent = true;
    std::vector<eng::Image*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Make("Item" + std::to_string(i), *list, {0, 0}, {50, 100}));
    // The layout element overrides the 100 the image would otherwise ask for, which shows that
    // heights come from preferred sizes.
    items[1]->gameObject().AddComponent<eng::LayoutElement>()->preferredHeight = 60;
    eng::UiSystem::UpdateLayout();
    // Padding, three heights and two gaps add up to 310, replacing the initial height of 100.
    EXPECT_EQ(RefSize(*list), Vec2(400, 20 + 100 + 5 + 60 + 5 + 100 + 20));
    EXPECT_EQ(RefMin(*items[0]), Vec2(110, 1100 - 20 - 100));
    EXPECT_EQ(RefSize(*items[0]), Vec2(380, 100));  // width controlled: the full inner width
    EXPECT_EQ(RefMin(*items[1]), Vec2(110, 1100 - 20 - 100 - 5 - 60));
    EXPECT_EQ(RefSize(*items[1]), Vec2(380, 60));
    items[0]->gameObject().SetActive(false);  // inactive children take no room
    eng::UiSystem::UpdateLayout();
    // Both the height and the spacing of the inactive item are gone, so the second item starts
    // right below the top padding, at 1020.
    EXPECT_EQ(RefMin(*items[1]), Vec2(110, 1100 - 20 - 60));
}

TEST_F(Controls, AHorizontalGroupAlignsItsRowAndAGridFillsRowsFromTheTopLeft) {
    auto* row = Make("Row", *canvas, {0, 0}, {1000, 200})->gameObject().AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = eng::TextAnchor::MiddleCenter;
    eng::Image* a = Make("A", *row, {0, 0}, {100, 50});
    eng::Image* b = Make("B", *row, {0, 0}, {200, 100});
    eng::UiSystem::UpdateLayout();
    // The row needs 100 + 10 + 200 = 310 of 1000, so it starts at 345; each child is centred on
    // its own in the height of 200, giving (200 - 50) / 2 = 75 here.
    EXPECT_EQ(RefMin(*a), Vec2((1000 - 310) / 2.0f, 75));
    EXPECT_EQ(RefMin(*b), Vec2((1000 - 310) / 2.0f + 110, 50));

    auto* grid = Make("Grid", *canvas, {0, 1000}, {350, 400})->gameObject().AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {20, 10};
    std::vector<eng::Image*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Make("C" + std::to_string(i), *grid, {0, 0}, {10, 10}));
    eng::UiSystem::UpdateLayout();
    // Three columns take 3 * 100 + 2 * 20 = 340; a fourth would need 460.
    EXPECT_EQ(grid->GridShape(5), Vec2(3, 2));  // 3 columns of 100 with 20 between fit in 350
    EXPECT_EQ(RefMin(*cells[0]), Vec2(0, 1300));
    EXPECT_EQ(RefMin(*cells[2]), Vec2(240, 1300));
    // The grid's top is at 1400, so the first row starts at 1300 and the second at 1300 - 10 - 100
    // = 1190.
    EXPECT_EQ(RefMin(*cells[3]), Vec2(0, 1190));
    EXPECT_EQ(RefSize(*cells[4]), Vec2(100, 100));
}

class ScrollView : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        eng::Image* view = Make("View", *canvas, {0, 0}, {400, 400});
        scroll = view->gameObject().AddComponent<eng::ScrollRect>();
        scroll->horizontal = false;
        content = Make("Content", *view, {0, 0}, {400, 1200});
        // Presses then land on the view, whose object carries the scroll component.
        content->raycastTarget = false;
        // With anchor and pivot at the top-left, the anchored y is the distance scrolled from the
        // top: 0 at the top, 1200 - 400 = 800 at the bottom.
        content->rectTransform().Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 1200});  // top at the view's top
        scroll->content = &content->rectTransform();
        world.Step();
    }
    float ContentY() const { return content->rectTransform().anchoredPosition().y; }
    // Moves in equal parts and ends exactly at the target, since the last fraction is 1; the
    // release there adds no distance. It needs at least one step.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    eng::ScrollRect* scroll = nullptr;
    eng::Image* content = nullptr;
};

TEST_F(ScrollView, AFlickKeepsMovingThenSlowsToAStop) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // the top shows
    Drag({100, 20}, {100, 120}, 5);  // 200 reference units up in 5 frames
    const float released = ContentY();
    // 100 pixels at scale 0.5 are 200 reference units.
    EXPECT_GE(released, 200);
    EXPECT_GT(scroll->velocity().y, 0);
    world.RunFor(3);
    EXPECT_GT(ContentY(), released + 50);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(ContentY(), 800 + 1e-3);  // never past the bottom end once settled
}

TEST_F(ScrollView, PulledPastTheEndItSpringsBackOrClamps) {
    Drag({100, 150}, {100, 50}, 4);  // pull the top down: over the limit
    // The content already rests at its top limit of 0, so a pull of 200 units downwards can only
    // stretch it below zero.
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -200);  // the rubber band gives less than the finger moved
    world.RunFor(1.5);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    Drag({100, 150}, {100, 50}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    // Normalized y runs from 1 at the top to 0 at the bottom, so 0 gives the full travel of 800.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ContentY(), 800, 1e-3);
}

}  // namespace
