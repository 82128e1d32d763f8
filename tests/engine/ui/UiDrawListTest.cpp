// What the UI pass hands to GL: graphics that cannot change a pixel are left out, everything else keeps its
// vertices and batches, and a touch surface left out of the drawing still takes the pointer.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::test {
namespace {

// Builds the draw list on the CPU, so these tests can check what would be drawn without a GL
// context.
class UiDrawList : public UiTest {
protected:
    static eng::UiDrawList Build() {
        eng::UiDrawList list;
        eng::UiRenderer::BuildDrawList(list);
        return list;
    }
};

TEST_F(UiDrawList, GraphicsThatReachTheScreenWithAlphaZeroAreNotDrawn) {
    // Image and group alpha multiply, and the product decides. 0.01 * 255 = 2.55 steps of an
    // eight-bit channel still shows, while 0.0015 * 255 = 0.38 and 1 * 0.001 * 255 = 0.26 fall
    // below one step and are dropped.
    struct Case {
        const char* name;
        float imageAlpha;
        float groupAlpha;  // negative: no group
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"opaque", 1.0f, -1, true},
        {"faint but visible", 0.01f, -1, true},
        {"clear image", 0.0f, -1, false},
        {"below one step of eight bits", 0.0015f, -1, false},
        {"visible image in a faded group", 1.0f, 0.001f, false},
        {"visible image in a half group", 1.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Canvas* canvas = MakeCanvas();
        eng::Component* parent = canvas;
        if (c.groupAlpha >= 0) {
            eng::GameObject* groupObject = eng::GameObject::Create("Group", &canvas->transform());
            // The group fills the canvas, so the image covers the same area with or without it.
            eng::RectTransform::Of(*groupObject).Stretch();
            auto* group = groupObject->AddComponent<eng::CanvasGroup>();
            group->alpha = c.groupAlpha;
            parent = group;
        }
        eng::Image* image = Make("Surface", *parent, {0, 0}, {1080, 1920});
        image->color = eng::Color(1, 1, 1, c.imageAlpha);
        world.Step();
        const eng::UiDrawList list = Build();
        EXPECT_EQ(!list.commands.empty(), c.drawn);
        // Vertices are checked as well as commands: a dropped graphic must not leave its geometry
        // behind.
        EXPECT_EQ(!list.vertices.empty(), c.drawn);
        // A visible image left over from this case would fill the list of the next one, so the
        // canvas goes before the loop continues.
        eng::Destroy(&canvas->gameObject());
        world.Step();
    }
}

TEST_F(UiDrawList, AClearImageBetweenTwoVisibleOnesLeavesTheirBatchWhole) {
    eng::Canvas* canvas = MakeCanvas();
    Make("Below", *canvas, {0, 0}, {100, 100});
    // Lies between the other two in sibling order, where it could split their batch or add a third
    // quad to it.
    Make("Touch", *canvas, {0, 0}, {1080, 1920})->color = eng::Color(1, 1, 1, 0);
    Make("Above", *canvas, {200, 0}, {100, 100});
    world.Step();
    const eng::UiDrawList list = Build();
    // Each quad takes 6 indices and 4 vertices, so two quads in one command make 12 and 8. A drawn
    // touch surface would raise these to 18 and 12.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);  // two quads
    EXPECT_EQ(list.vertices.size(), 8u);
}

TEST_F(UiDrawList, AnUndrawnTouchSurfaceStillTakesThePointer) {
    eng::Canvas* canvas = MakeCanvas();
    eng::Image* surface = Make("Touch", *canvas, {0, 0}, {1080, 1920});
    surface->color = eng::Color(1, 1, 1, 0);
    // Taking the pointer depends on this flag, not on the alpha.
    surface->raycastTarget = true;
    world.Step();
    EXPECT_TRUE(Build().commands.empty());
    // The point is in screen pixels: the centre of the 540 x 960 screen, which the full-size
    // surface covers.
    EXPECT_EQ(eng::EventSystem::RaycastTop(eng::Vec2(270, 480)), &surface->gameObject());
}

}  // namespace
}  // namespace vorn::test
