// Cost of the per-frame UI work on a menu-sized canvas, headless: layout,
// building the draw list, and a raycast under the pointer.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

// A shop-like grid: `tiles` tiles of a background, an icon and a label.
void BuildMenu(int tiles) {
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::CanvasScaler>();
    root->AddComponent<eng::Canvas>();
    eng::GameObject* gridObject = eng::GameObject::Create("Grid", &root->transform());
    eng::RectTransform::Of(*gridObject).Stretch(eng::Vec4(40));
    auto* grid = gridObject->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {240, 280};
    grid->spacing = {20, 20};
    // Each tile adds three objects, the tile itself with its icon and label as children, so 24
    // tiles make 72 and 96 make 288, besides the canvas and the grid.
    for (int i = 0; i < tiles; ++i) {
        eng::GameObject* tile = eng::GameObject::Create("Tile", &gridObject->transform());
        auto* bg = tile->AddComponent<eng::Image>();
        bg->sprite = eng::SpriteFactory::RoundedRect(64, 64, 16);
        // Slicing keeps the rounded corners in shape when the 64-pixel sprite is stretched over a
        // 240 x 280 cell.
        bg->type = eng::Image::Type::Sliced;
        tile->AddComponent<eng::Button>();
        eng::GameObject* icon = eng::GameObject::Create("Icon", &tile->transform());
        icon->AddComponent<eng::Image>()->sprite = eng::SpriteFactory::Star(128);
        eng::GameObject* label = eng::GameObject::Create("Label", &tile->transform());
        auto* text = label->AddComponent<eng::Text>();
        // The index makes every label different, and the colour tag puts marked-up text into the
        // measured work.
        text->text = "<color=yellow>Item</color> " + std::to_string(i);
        text->fontSize = 36;
        eng::RectTransform::Of(*label).Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60});
    }
}

void BM_UiBuildDrawList(benchmark::State& state) {
    // The world has to exist before BuildMenu, which creates its objects without being handed one.
    vorn::test::TestWorld world;
    BuildMenu(static_cast<int>(state.range(0)));
    // One list serves all the iterations and outlives the loop, so the counters below can describe
    // the last build without adding to the timed work.
    eng::UiDrawList list;
    for (auto _ : state) {
        eng::UiRenderer::BuildDrawList(list);
        // Marks the result as used, so the compiler cannot treat the build as dead work.
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiBuildDrawList)->Arg(24)->Arg(96);

void BM_UiLayoutAndRaycast(benchmark::State& state) {
    vorn::test::TestWorld world;
    BuildMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Layout runs before the raycast in every iteration, so the hit test works on current
        // rectangles. The reported time is the sum of both.
        eng::UiSystem::UpdateLayout();
        // This point is the middle of a 540 x 960 screen.
        benchmark::DoNotOptimize(eng::EventSystem::RaycastAll({270, 480}));
    }
}
// Four times the tiles in the second case shows whether the cost grows in step with the menu.
BENCHMARK(BM_UiLayoutAndRaycast)->Arg(24)->Arg(96);

}  // namespace
