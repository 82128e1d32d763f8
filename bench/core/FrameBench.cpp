// One frame of a busy scene: many components, each with an Update and one
// suspended routine (the shape of a crowd of contestants).
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

class Busy : public eng::Component {
public:
    float value = 0;

protected:
    void Start() override { StartRoutine(Wait()); }
    void Update() override { value += 1.0f; }

private:
    eng::Routine Wait() { co_await eng::Seconds(1e9); }
};

void BM_FrameOfComponentsWithRoutines(benchmark::State& state) {
    vorn::test::TestWorld world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) eng::GameObject::Create("busy")->AddComponent<Busy>();
    world.Step(2);  // past Start
    for (auto _ : state) world.world().Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfComponentsWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
