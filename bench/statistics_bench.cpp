// Building the odds-against-results view from RACES.VD of 10,000 and 99,999
// races (twelve starters a race, about 11 and 113 MB), written in blocks and
// grown race by race, in pairs with the reference read of the same file,
// warm and cold. Goals:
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

using bench::HistoryFile;

// range(0) races, range(1) the writing, range(2) 1 for cold.
void BM_OddsAgainstResults(benchmark::State& s) {
    const int races = static_cast<int>(s.range(0));
    HistoryFile& history = bench::HistoryOf<HistoryFile>(races, bench::WritingOf(s));
    const auto dir = history.dir.path();
    const auto path = history.Races();
    std::int64_t starters = 0;
    bench::Paired(s, path, {path}, bench::CacheOf(s), [&] {
        const OddsAgainstResults odds = ReadOddsAgainstResults(dir);
        starters = odds.Starters() + odds.Skipped;
        benchmark::DoNotOptimize(starters);
    });
    if (starters != static_cast<std::int64_t>(races) * bench::kStarters) s.SkipWithError("not every record was read");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_OddsAgainstResults)->Apply(bench::WarmHistories)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddsAgainstResults)->Apply(bench::ColdHistories)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
