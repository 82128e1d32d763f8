// Cost of one fire of a public event with ten member-function handlers on live components: the bus's
// per-fire price for a busy event such as the level timer's tick or a shot.
#include "game/core/EventManager.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

class Listener : public eng::Component {
public:
    void OnTimerTick(int timer) { total += timer; }
    void OnAttack(vorn::AttackDef attackDef) { total += attackDef.isBulletTime ? 1 : 0; }
    int64_t total = 0;
};

constexpr int kHandlers = 10;

std::vector<Listener*> MakeListeners() {
    std::vector<Listener*> listeners;
    for (int i = 0; i < kHandlers; ++i) {
        listeners.push_back(eng::GameObject::Create("listener")->AddComponent<Listener>());
    }
    return listeners;
}

void BM_FireTimerTick_10MemberHandlers(benchmark::State& state) {
    vorn::test::TestWorld world;
    const auto listeners = MakeListeners();
    for (Listener* l : listeners) vorn::EventManager::onTimerTick.Add(l, &Listener::OnTimerTick);
    int timer = 0;
    for (auto _ : state) vorn::EventManager::Fire_onTimerTick(++timer);
    benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_FireTimerTick_10MemberHandlers);

void BM_FireAttack_10MemberHandlers(benchmark::State& state) {
    vorn::test::TestWorld world;
    const auto listeners = MakeListeners();
    for (Listener* l : listeners) vorn::EventManager::onAttack.Add(l, &Listener::OnAttack);
    vorn::AttackDef attack;
    attack.aimInfo.damagePos = {1.0f, 2.0f, 3.0f};
    attack.isBulletTime = true;
    for (auto _ : state) vorn::EventManager::Fire_onAttack(attack);
    benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_FireAttack_10MemberHandlers);

}  // namespace
