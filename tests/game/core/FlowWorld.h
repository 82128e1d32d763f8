#pragma once
// A headless world over a preference file in a temp folder, which can be "restarted" like the process: the
// world and the store are closed and opened again on the same file. The remote configuration, the data assets
// and the user folder point into the temp folder too, so nothing outside the test changes what it sees.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/UserPaths.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::test {

class FlowWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FlowWorld(std::vector<sdk::RemoteConfigService::Override> remote = {}) : remote_(std::move(remote)) {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path() / "content");
        eng::UserPaths::Configure(dir_.path() / "user");
        Open();
    }
    ~FlowWorld() {
        Close();
        eng::Resources::SetRoot(previousRoot_);
        eng::UserPaths::Configure(std::nullopt);
    }
    FlowWorld(const FlowWorld&) = delete;
    FlowWorld& operator=(const FlowWorld&) = delete;

    // Ends the "process" and starts it again on the same save.
    void Restart() {
        Close();
        Open();
    }

    eng::World& world() { return *world_; }
    eng::PrefStore& prefs() { return *store_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
    }
    void RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
        for (int i = 0, n = static_cast<int>(std::ceil(timeoutSeconds / kFrame)); i < n; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

private:
    void Open() {
        std::string error;
        store_ = eng::PrefStore::Open(dir_.path() / "prefs.db", &error);
        if (!store_) throw std::runtime_error(error);
        eng::Prefs::Use(store_.get());
        world_ = std::make_unique<eng::World>();
        sdk::RemoteConfigService::SetOverrides(remote_);
    }
    void Close() {
        world_.reset();
        eng::Prefs::Use(nullptr);
        store_.reset();
    }

    eng::test::TempDir dir_;
    std::filesystem::path previousRoot_;
    std::vector<sdk::RemoteConfigService::Override> remote_;
    std::unique_ptr<eng::PrefStore> store_;
    std::unique_ptr<eng::World> world_;
};

}  // namespace vorn::test
