// Costs of the preference store: a read comes from the in-memory mirror, a write is a committed SQLite
// transaction on a file store (WAL, synchronous=NORMAL).
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A file store in a fresh temp folder holding `keys` ints, removed with the folder afterwards.
class BenchStore {
public:
    explicit BenchStore(int keys) {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        std::string pattern = (fs::temp_directory_path() / "vorn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        std::string error;
        store_ = eng::PrefStore::Open(folder_ / "prefs.db", &error);
        for (int i = 0; store_ && i < keys; ++i) store_->SetInt("key" + std::to_string(i), i);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    eng::PrefStore* get() const { return store_.get(); }

private:
    fs::path folder_;
    std::unique_ptr<eng::PrefStore> store_;
};

// A store of a game's size: a few hundred keys.
constexpr int kKeys = 300;

void BM_ReadInt(benchmark::State& state) {
    BenchStore store(kKeys);
    if (!store.get()) return state.SkipWithError("cannot open the store");
    for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetInt("key150", -1));
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    BenchStore store(kKeys);
    if (!store.get()) return state.SkipWithError("cannot open the store");
    store.get()->SetString("PlayerName", "Guard 456");
    for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetString("PlayerName"));
}
BENCHMARK(BM_ReadString);

void BM_ReadIntThroughPrefs(benchmark::State& state) {
    BenchStore store(kKeys);
    if (!store.get()) return state.SkipWithError("cannot open the store");
    eng::Prefs::Use(store.get());
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("key150", -1));
    eng::Prefs::Use(nullptr);
}
BENCHMARK(BM_ReadIntThroughPrefs);

void BM_WriteIntCommitted(benchmark::State& state) {
    BenchStore store(kKeys);
    if (!store.get()) return state.SkipWithError("cannot open the store");
    int i = 0;
    for (auto _ : state) store.get()->SetInt("key150", ++i);
}
BENCHMARK(BM_WriteIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_WriteStringCommitted(benchmark::State& state) {
    BenchStore store(kKeys);
    if (!store.get()) return state.SkipWithError("cannot open the store");
    int i = 0;
    for (auto _ : state) store.get()->SetString("LastLevel", "Level_" + std::to_string(++i % 40));
}
BENCHMARK(BM_WriteStringCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
