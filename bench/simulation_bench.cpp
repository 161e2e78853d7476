// Computing a race before the start: furlong ratings and the frame-by-frame
// run for twelve horses over one mile (and six furlongs for comparison).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "racing/race_fixture.h"
#include "racing/simulation.h"

namespace {

using namespace verdano;

void ComputeRace(benchmark::State& bench, int furlongs) {
    MeetingState state;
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
    MeetingState state;
    const auto horses = testing::MixedHorses(12);
    for (auto _ : bench) {
        testing::SetUpField(state, horses, 8);
        benchmark::DoNotOptimize(state.RaceField[11]);
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Racing Luck's cost: the same field run with the luck off and on, in pairs
// of 200 races from the same seed whose order alternates; the time is the
// lucky 200's. Counters: classic_us and luck_us a race (medians), and
// ratio_min and ratio_median (luck over classic).
void LuckAgainstClassic(benchmark::State& bench, int furlongs) {
    using Clock = std::chrono::steady_clock;
    MeetingState state;
    testing::SetUpField(state, testing::MixedHorses(12), furlongs);
    ClockRandom setup(12345);
    ComputeFurlongRatings(state, setup);
    RaceRun run;
    constexpr int kRaces = 200;
    std::uint32_t seed = 1;
    std::vector<double> classic, lucky, ratios;
    bool luckFirst = true;
    for (auto _ : bench) {
        auto time = [&](bool luck) {
            state.RacingLuck = luck;
            ClockRandom random(seed);
            const auto start = Clock::now();
            for (int k = 0; k < kRaces; ++k) SimulateRace(state, random, run);
            benchmark::DoNotOptimize(run.HorseFinishFrame[0]);
            return std::chrono::duration<double>(Clock::now() - start).count() / kRaces;
        };
        double tClassic, tLuck;
        if (luckFirst) {
            tLuck = time(true);
            tClassic = time(false);
        } else {
            tClassic = time(false);
            tLuck = time(true);
        }
        luckFirst = !luckFirst;
        ++seed;
        bench.SetIterationTime(tLuck * kRaces);
        classic.push_back(tClassic);
        lucky.push_back(tLuck);
        ratios.push_back(tLuck / tClassic);
    }
    bench.counters["classic_us"] = Median(classic) * 1e6;
    bench.counters["luck_us"] = Median(lucky) * 1e6;
    bench.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    bench.counters["ratio_median"] = Median(ratios);
}
void BM_RaceLuckAgainstClassicOneMile(benchmark::State& bench) { LuckAgainstClassic(bench, 8); }
void BM_RaceLuckAgainstClassicSixFurlongs(benchmark::State& bench) { LuckAgainstClassic(bench, 6); }
BENCHMARK(BM_RaceLuckAgainstClassicOneMile)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceLuckAgainstClassicSixFurlongs)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RaceTwelveHorsesOneMile);
BENCHMARK(BM_RaceTwelveHorsesSixFurlongs);
BENCHMARK(BM_FieldSetUpOnly);

}  // namespace
