// Computing a race before the start: furlong ratings and the frame-by-frame
// run for twelve horses over one mile (and six furlongs for comparison).
#include <benchmark/benchmark.h>

#include "racing/race_fixture.h"
#include "racing/simulation.h"

namespace {

using namespace verdano;

void ComputeRace(benchmark::State& bench, int furlongs) {
    GameState state;
    const auto horses = testing::MixedHorses(12);
    ClockRandom random(12345);
    long frames = 0;
    for (auto _ : bench) {
        testing::SetUpField(state, horses, furlongs);
        ComputeFurlongRatings(state, random);
        SimulateRace(state, random, state.Run());
        frames += state.FrameTotal;
        benchmark::DoNotOptimize(state.RunX(state.FrameTotal, 0));
    }
    bench.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(bench.iterations()));
}

void BM_RaceTwelveHorsesOneMile(benchmark::State& bench) { ComputeRace(bench, 8); }
void BM_RaceTwelveHorsesSixFurlongs(benchmark::State& bench) { ComputeRace(bench, 6); }

// The field set-up alone, to take it out of the figures above.
void BM_FieldSetUpOnly(benchmark::State& bench) {
    GameState state;
    const auto horses = testing::MixedHorses(12);
    for (auto _ : bench) {
        testing::SetUpField(state, horses, 8);
        benchmark::DoNotOptimize(state.RaceField[11]);
    }
}

BENCHMARK(BM_RaceTwelveHorsesOneMile);
BENCHMARK(BM_RaceTwelveHorsesSixFurlongs);
BENCHMARK(BM_FieldSetUpOnly);

}  // namespace
