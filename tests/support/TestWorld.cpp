/*
 * Installs the preference store before the world is built and withdraws it after the world is
 * gone, so preferences stay available for the world's whole life.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <cmath>

namespace vorn::test {

TestWorld::TestWorld(uint32_t seed) : prefs_(eng::PrefStore::OpenInMemory()) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    eng::Screen::SetSize(540, 960);  // the default portrait window, whatever a previous test set
    eng::Prefs::Use(prefs_.get());
    world_ = std::make_unique<eng::World>(eng::World::Options{seed});
}

TestWorld::~TestWorld() {
    world_.reset();
    eng::Prefs::Use(nullptr);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
}

// Rounds up to whole frames: 0.26 s is about 15.6 frames and runs 16. The 1e-6 stops a rounding
// error just above a whole number from adding a frame.
void TestWorld::RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

bool TestWorld::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const int frames = static_cast<int>(std::ceil(timeoutSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    // Catches a condition that the last frame made true.
    return done();
}

}  // namespace vorn::test
