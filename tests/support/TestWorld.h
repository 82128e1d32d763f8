#pragma once
// The headless world tests run in: a fixed 1/60 s frame, a fresh world (and so
// clean class-level state) per test, an in-memory preference store, and
// helpers to step frames or run until something happens.
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

#include <functional>
#include <memory>

namespace vorn::test {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(uint32_t seed = 1);
    ~TestWorld();

    eng::World& world() { return *world_; }
    eng::PrefStore& prefs() { return *prefs_; }

    void Step(int frames = 1);
    // Runs whole frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Steps until `done` holds; false when `timeoutSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);

private:
    std::unique_ptr<eng::PrefStore> prefs_;
    std::unique_ptr<eng::World> world_;
};

}  // namespace vorn::test
