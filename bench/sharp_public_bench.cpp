// The Sharp Public's line for twelve horses over a mile: 2,000 runs of the
// race model split over the crowd's four workers (what the entries window
// waits for), the same runs on one thread (the work in all), and the whole
// seeding of the pools against the classic crowd's, whose difference is what
// the Sharp Public adds to opening the entries window.
#include <benchmark/benchmark.h>

#include <memory>

#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "wagering/pools.h"
#include "wagering/sharp_public.h"

namespace {

using namespace verdano;

std::unique_ptr<GameState> TwelveOverAMile() {
    auto state = std::make_unique<GameState>();
    testing::SetUpField(*state, testing::MixedHorses(12), 8);
    state->HumanPlayers = 1;
    ClockRandom random(2026);
    ComputeFurlongRatings(*state, random);
    return state;
}

void BM_SharpChances(benchmark::State& bench) {
    const auto state = TwelveOverAMile();
    const int workers = static_cast<int>(bench.range(0));
    std::uint32_t seed = 1;
    for (auto _ : bench) {
        const SharpChances chances = EstimateSharpChances(*state, seed++, kSharpRaces, workers);
        benchmark::DoNotOptimize(chances.Firsts[0]);
    }
    bench.counters["races"] = kSharpRaces;
}
BENCHMARK(BM_SharpChances)->Arg(kSharpWorkers)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SeedClassicCrowd(benchmark::State& bench) {
    auto state = TwelveOverAMile();
    ClockRandom random(7);
    for (auto _ : bench) {
        SeedCrowdMoney(*state, random);
        benchmark::DoNotOptimize(state->PoolAmounts(0, 1));
    }
}
BENCHMARK(BM_SeedClassicCrowd)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SeedSharpPublic(benchmark::State& bench) {
    auto state = TwelveOverAMile();
    ClockRandom random(7);
    for (auto _ : bench) {
        SeedSharpMoney(*state, random);
        benchmark::DoNotOptimize(state->PoolAmounts(0, 1));
    }
}
BENCHMARK(BM_SeedSharpPublic)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
