// The mixer's cost per device block, and what the sound bank costs at start-up.
#include "engine/audio/Mixer.h"
#include "engine/audio/SongRecipes.h"
#include "engine/audio/SoundRecipes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBlock = 512;  // the device's block: ~10.7 ms at 48 kHz

void MixBlock(benchmark::State& state) {
    eng::Mixer mixer;
    // All voices share this one clip of 192,000 samples, so the voice count changes the mixing
    // work and not the sample memory.
    const auto clip = std::make_shared<eng::AudioClip>("noise", 1, 48000, std::vector<float>(48000 * 4, 0.01f));
    for (int i = 0; i < state.range(0); ++i) {
        eng::Mixer::Command start;
        start.kind = eng::Mixer::Command::Kind::Start;
        // Ids start at 1 and differ for each voice, so every Start command names its own.
        start.voice = static_cast<uint32_t>(i + 1);
        start.clip = clip;
        // The second value runs from 0.90 to 1.09 in steps of 0.01 and repeats after 20 voices; i
        // = 10 gives 1.00.
        start.settings = {0.5f, 0.9f + 0.01f * static_cast<float>(i % 20), 0, true};  // resampled, like pitched shots
        mixer.Apply(start);
    }
    // Two floats per frame, 1024 in all, allocated once outside the timed loop.
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, not blocks: 4,800,000 items per second would be 100 times real time at 48
    // kHz.
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(MixBlock)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// The recipe is a template argument, so each registration below gets its own function, and Name
// gives it a readable label.
template <eng::AudioClipPtr (*Recipe)()>
void Synthesise(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Recipe());
}
BENCHMARK(Synthesise<&eng::SoundRecipes::SniperShot>)->Name("Synthesise/sniper_shot")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesise<&eng::SoundRecipes::GlassBreak>)->Name("Synthesise/glass_break")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesise<&eng::SongRecipes::DollSong>)->Name("Synthesise/doll_song")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesise<&eng::SongRecipes::MusicLoop>)->Name("Synthesise/music_loop")->Unit(benchmark::kMillisecond);

}  // namespace
