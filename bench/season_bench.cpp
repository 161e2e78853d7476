// The season's standings window over a 99,999-race history, against the
// reference read of RACES.VD, warm and cold (goal: the window's figures in
// at most 50 ms). Each race of a season is read at its place in the
// history, wherever it lies; a season kept without places (an older save)
// is looked for by number, which for races at the start of the history
// reads it all.
#include <benchmark/benchmark.h>

#include <map>

#include "game/season.h"
#include "platform/checksum.h"
#include "platform/record_scan.h"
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

// Each race's place in the history as the season keeps it once it is run.
std::map<std::int32_t, HistoryPlace> PlacesOf(const std::filesystem::path& races) {
    std::map<std::int32_t, HistoryPlace> places;
    std::map<std::int32_t, std::string> bytes;
    ForEachRecord(races, kRaceRecordLength, [&](std::int64_t n, std::string_view r) {
        const std::int32_t race = std::stoi(std::string(r.substr(7, 5)));
        HistoryPlace& p = places[race];
        if (p.Starters++ == 0) p.HistoryAt = n - 1;
        bytes[race] += r;
        return true;
    });
    for (auto& [race, p] : places) p.Print = Crc32(bytes[race]);
    return places;
}

// range(0) 0 a season of the history's last 80 races, 1 of its first 80, 2
// of its first 80 kept without places; range(1) 1 for cold.
void BM_SeasonStandings(benchmark::State& s) {
    constexpr int kRaces = 99999;
    History& history = bench::HistoryOf<History>(kRaces);
    MeetingState state;
    state.AppDir = history.dir.path();
    state.HumanPlayers = 1;
    for (int k = 1; k <= 4; ++k) state.StableHorses[k] = static_cast<std::int16_t>(k * 9);
    Season season = StartSeason(10);
    const int first = s.range(0) == 0 ? kRaces - season.TotalRaces() + 1 : 1;
    static const std::map<std::int32_t, HistoryPlace> places = PlacesOf(history.Races());
    for (int k = 0; k < season.TotalRaces(); ++k) {
        SeasonRace r;
        r.RaceNumber = first + k;
        r.Purse = 20000;
        r.Leg = season.LegAt(k);
        r.Settled = true;
        r.Seats[k % 4] = {100, 80, 30, 0};
        if (s.range(0) != 2 && places.count(r.RaceNumber)) {
            const HistoryPlace& p = places.at(r.RaceNumber);
            r.HistoryAt = p.HistoryAt;
            r.Starters = p.Starters;
            r.Print = p.Print;
        }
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
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
