// Writes k<i> = i to the store named on the command line and prints each i once its write has committed,
// until it is killed. The kill test reads the last number printed and checks the store holds everything
// up to it.
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <cstdio>
#include <string>

namespace {
// Bounded so a writer nobody kills still ends by itself.
constexpr int kMaxWrites = 2'000'000;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
        return 2;
    }
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    std::string error;
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < kMaxWrites; ++i) {
        std::string key = "k" + std::to_string(i);
        store->SetInt(key, i);
        if (store->GetInt(key, -1) != i) return 1;  // the failed write was logged
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
