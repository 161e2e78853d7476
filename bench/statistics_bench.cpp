// Building the odds-against-results view from a 99,999-race RACES.VD
// written by the race writer (twelve starters a race, about 113 MB), in
// pairs with the reference read of the same file, warm and cold. Goals:
// 1.1x the reference warm, 1.5x a cold reference read cold.
#include <benchmark/benchmark.h>

#include <vector>

#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

constexpr int kRaces = 99999;

struct LongHistory {
    LongHistory() { length = bench::WriteLongHistory(dir.path(), testing::PlainHorses(bench::kHorses), kRaces); }
    testing::TempDir dir;
    std::int64_t length = 0;
};

LongHistory& History() {
    static LongHistory h;
    return h;
}

// range(0) 1 for cold.
void BM_OddsAgainstResults(benchmark::State& s) {
    const auto dir = History().dir.path();
    const auto path = RaceHistoryPath(dir);
    std::int64_t starters = 0;
    bench::Paired(s, path, {path}, s.range(0) == 1 ? bench::Cache::Cold : bench::Cache::Warm, [&] {
        const OddsAgainstResults odds = ReadOddsAgainstResults(dir);
        starters = odds.Starters() + odds.Skipped;
        benchmark::DoNotOptimize(starters);
    });
    if (starters != static_cast<std::int64_t>(kRaces) * bench::kStarters)
        s.SkipWithError("not every record was read");
    s.counters["history_MB"] = static_cast<double>(History().length) / 1e6;
}
BENCHMARK(BM_OddsAgainstResults)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
