// The season's standings window over a 99,999-race history, against the
// reference read of RACES.VD, warm and cold (goal: the window's figures in
// at most 50 ms). A season at the end of the history reads back only its
// own races; one whose races lie at the start of the history reads it all.
#include <benchmark/benchmark.h>

#include "game/season.h"
#include "racing/race_history.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using bench::Cache;

struct History {
    explicit History(int races, bench::Writing writing = bench::Writing::Blocks) {
        horses = testing::PlainHorses(bench::kHorses);
        testing::WriteHorseFile(dir, horses);
        length = bench::WriteLongHistory(dir.path(), horses, races, writing);
    }
    std::filesystem::path Races() const { return RaceHistoryPath(dir.path()); }
    testing::TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

// range(0) 0 a season of the history's last 80 races, 1 of its first 80;
// range(1) 1 for cold.
void BM_SeasonStandings(benchmark::State& s) {
    constexpr int kRaces = 99999;
    History& history = bench::HistoryOf<History>(kRaces);
    MeetingState state;
    state.AppDir = history.dir.path();
    state.HumanPlayers = 1;
    for (int k = 1; k <= 4; ++k) state.StableHorses[k] = static_cast<std::int16_t>(k * 9);
    Season season = StartSeason(10);
    const int first = s.range(0) == 0 ? kRaces - season.TotalRaces() + 1 : 1;
    for (int k = 0; k < season.TotalRaces(); ++k) {
        SeasonRace r;
        r.RaceNumber = first + k;
        r.Purse = 20000;
        r.Leg = season.LegAt(k);
        r.Settled = true;
        r.Seats[k % 4] = {100, 80, 30, 0};
        season.Races.push_back(r);
    }
    std::size_t lines = 0;
    int horses = 0;
    bench::Paired(s, history.Races(), {history.Races()}, s.range(1) == 1 ? Cache::Cold : Cache::Warm, [&] {
        const SeasonStandings standings = ReadStandings(season, state);
        horses = static_cast<int>(standings.Horses.size());
        lines = StandingsLines(standings, true).size() + CalendarLines(season).size();
    });
    benchmark::DoNotOptimize(lines);
    if (horses == 0) s.SkipWithError("no horse found in the season's races");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_SeasonStandings)
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
