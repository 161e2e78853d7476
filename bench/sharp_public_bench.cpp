// The Sharp Public's line for twelve horses over a mile: 2,000 runs of the
// race model split over the crowd's four workers (what the entries window
// waits for), the same runs on one thread (the work in all), the lean runs
// paired with the whole model's, and the whole seeding of the pools against
// the classic crowd's, whose difference is what the Sharp Public adds to
// opening the entries window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "wagering/pools.h"
#include "wagering/exotic_pools.h"
#include "wagering/sharp_public.h"

namespace {

using namespace verdano;

std::unique_ptr<MeetingState> TwelveOverAMile() {
    auto state = std::make_unique<MeetingState>();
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The crowd's lean runs and the whole model's for the same seed, in pairs
// whose order alternates; the time is the lean one's. Counters: lean_ms and
// full_ms (medians), speedup_min and speedup_median (full over lean), and
// the pairs whose counts differed (there should be none).
void BM_SharpLeanAgainstFull(benchmark::State& bench) {
    using Clock = std::chrono::steady_clock;
    const auto state = TwelveOverAMile();
    SharpRunOptions lean, full;
    lean.Workers = full.Workers = static_cast<int>(bench.range(0));
    lean.Model = SharpModel::Lean;
    full.Model = SharpModel::Full;
    std::uint32_t seed = 1;
    std::vector<double> leans, fulls, speedups;
    int differ = 0;
    bool leanFirst = true;
    for (auto _ : bench) {
        SharpChances a, b;
        auto time = [&](const SharpRunOptions& options, SharpChances& out) {
            const auto start = Clock::now();
            out = EstimateSharpChances(*state, seed, options);
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        double tLean, tFull;
        if (leanFirst) {
            tLean = time(lean, a);
            tFull = time(full, b);
        } else {
            tFull = time(full, b);
            tLean = time(lean, a);
        }
        leanFirst = !leanFirst;
        ++seed;
        differ += a.Firsts != b.Firsts || a.Seconds != b.Seconds || a.Thirds != b.Thirds || a.Orders != b.Orders;
        bench.SetIterationTime(tLean);
        leans.push_back(tLean);
        fulls.push_back(tFull);
        speedups.push_back(tFull / tLean);
    }
    bench.counters["lean_ms"] = Median(leans) * 1e3;
    bench.counters["full_ms"] = Median(fulls) * 1e3;
    bench.counters["speedup_min"] = speedups.empty() ? 0 : *std::min_element(speedups.begin(), speedups.end());
    bench.counters["speedup_median"] = Median(speedups);
    bench.counters["pairs_differing"] = differ;
}
BENCHMARK(BM_SharpLeanAgainstFull)->Arg(kSharpWorkers)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Racing Luck's cost to the Sharp Public's line: its 2,000 lean runs with
// the luck off and on, from the same seed, in pairs whose order alternates;
// the time is the lucky one's. Counters: classic_ms and luck_ms (medians),
// ratio_min and ratio_median (luck over classic).
void BM_SharpLuckAgainstClassic(benchmark::State& bench) {
    using Clock = std::chrono::steady_clock;
    const auto state = TwelveOverAMile();
    auto lucky = std::make_unique<MeetingState>(*state);
    lucky->RacingLuck = true;
    SharpRunOptions options;
    options.Workers = static_cast<int>(bench.range(0));
    std::uint32_t seed = 1;
    std::vector<double> classics, lucks, ratios;
    bool luckFirst = true;
    for (auto _ : bench) {
        auto time = [&](const MeetingState& race) {
            const auto start = Clock::now();
            const SharpChances chances = EstimateSharpChances(race, seed, options);
            benchmark::DoNotOptimize(chances.Firsts[0]);
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        double tClassic, tLuck;
        if (luckFirst) {
            tLuck = time(*lucky);
            tClassic = time(*state);
        } else {
            tClassic = time(*state);
            tLuck = time(*lucky);
        }
        luckFirst = !luckFirst;
        ++seed;
        bench.SetIterationTime(tLuck);
        classics.push_back(tClassic);
        lucks.push_back(tLuck);
        ratios.push_back(tLuck / tClassic);
    }
    bench.counters["classic_ms"] = Median(classics) * 1e3;
    bench.counters["luck_ms"] = Median(lucks) * 1e3;
    bench.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    bench.counters["ratio_median"] = Median(ratios);
}
BENCHMARK(BM_SharpLuckAgainstClassic)->Arg(kSharpWorkers)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The trifecta and superfecta seeded on top of either crowd's money, twelve
// runners: 1,320 and 11,880 orders. Goal: with the crowd's own seeding, well
// under the 50 ms an entries window may take to open. The Sharp Public's runs
// are handed back before each seeding, which uses them up: every round fits
// its orders' model afresh.
void BM_SeedExoticPools(benchmark::State& bench) {
    auto state = TwelveOverAMile();
    ClockRandom random(7);
    state->SharpPublic = bench.range(0) == 1;
    state->ExoticWagers = true;
    if (state->SharpPublic)
        SeedSharpMoney(*state, random);
    else
        SeedCrowdMoney(*state, random);
    const int runs = state->Exotics.SharpRuns;
    const std::vector<std::int32_t> orders = state->Exotics.SharpTrifectas;
    for (auto _ : bench) {
        state->Exotics.SharpRuns = runs;
        state->Exotics.SharpTrifectas = orders;
        SeedExoticPools(*state);
        benchmark::DoNotOptimize(state->Exotics.Money[1].data());
    }
}
BENCHMARK(BM_SeedExoticPools)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
