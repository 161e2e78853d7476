// Opening the entries window on a long race history, and the one pass over
// the history it makes (seat 4's averages, every runner's past
// performances), each against the reference read of the same RACES.VD in
// pairs, warm and cold. Goal at 99,999 races: the pass at or below 1.1x
// the reference warm, within 1.5x a cold reference read cold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/text_format.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/multi_race_pools.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

using testing::PlainHorses;
using testing::TempDir;

using bench::Cache;
using bench::kHorses;
using bench::Paired;
using bench::TemplateRace;

// A game directory whose horse file holds the 150 horses and whose RACES.VD
// holds `races` races of twelve of them.
struct History {
    explicit History(int races, bench::Writing writing = bench::Writing::Blocks) {
        horses = PlainHorses(kHorses);
        for (int k = 0; k < kHorses; ++k) {
            horses[static_cast<std::size_t>(k)].Rating8f = static_cast<std::int16_t>(80 + k % 20);
            horses[static_cast<std::size_t>(k)].Earnings = 1000 * (k % 37);
            horses[static_cast<std::size_t>(k)].Starts = static_cast<std::int16_t>(1 + k % 9);
        }
        testing::WriteHorseFile(dir, horses);
        bench::SyncToDisk(HorseFilePath(dir.path()));
        length = bench::WriteLongHistory(dir.path(), horses, races, writing);
    }
    std::filesystem::path Races() const { return RaceHistoryPath(dir.path()); }
    std::vector<std::filesystem::path> Files() const { return {Races(), HorseFilePath(dir.path())}; }
    TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

History& HistoryOf(int races) { return bench::HistoryOf<History>(races); }

Cache CacheOf(const benchmark::State& s) { return s.range(1) == 1 ? Cache::Cold : Cache::Warm; }

// The entries window's load: the crowd's money and imagined races, the one
// pass over the history, seat 4's bet, the totals, the odds and the first
// runner. range(0) races, range(1) 1 for cold.
void BM_LoadEntries(benchmark::State& s) {
    History& history = HistoryOf(static_cast<int>(s.range(0)));
    MeetingState race = TemplateRace(history.dir.path(), history.horses, 1);  // a mile on dirt
    race.RaceId = RaceIdText(static_cast<std::int32_t>(s.range(0)) + 1);
    race.HumanPlayers = 1;
    for (int seat = 1; seat <= 4; ++seat) race.PlayerCash[seat] = 10000;
    auto state = std::make_unique<MeetingState>(race);
    testing::FakeDialogs dialogs;
    testing::FakeSound sound;
    testing::FakePrinter printer;
    testing::FakeHelp help;
    ClockRandom random(12345);
    Ports ports{dialogs, sound, printer, help, random};
    std::size_t lines = 0;
    Paired(s, history.Races(), history.Files(), CacheOf(s), [&] {
        state->PlayerCash[4] = 10000;
        EntriesPresenter presenter(*state, ports);
        presenter.Load();
        lines = presenter.View().PastPerformances.size();
        benchmark::DoNotOptimize(state->BetCount);
    });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(0) >= 1000 && lines != 25u) s.SkipWithError("the first runner lacks its 25 lines");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_LoadEntries)
    ->Args({1000, 0})->Args({10000, 0})->Args({99999, 0})->Args({99999, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The entries window's load with the exotic wagers on, twelve runners and
// every pool seeded: the trifecta and superfecta, a double and a pick 3
// opening, the last race's double and the pick 3 of the race before taking
// the crowd's money on every combination (144 and 1,728). range(0) 1 for the
// Sharp Public, whose runs of the race are part of it. Goal: 50 ms.
void BM_LoadEntriesEveryPool(benchmark::State& s) {
    History& history = HistoryOf(1000);
    MeetingState race = TemplateRace(history.dir.path(), history.horses, 1);
    race.RaceId = RaceIdText(1001);
    race.HumanPlayers = 1;
    race.ExoticWagers = true;
    race.SharpPublic = s.range(0) == 1;
    for (int seat = 1; seat <= 4; ++seat) race.PlayerCash[seat] = 10000;
    for (int k = 0; k < 3; ++k) {
        RaceAhead r;
        r.Race = 1001 + k;
        r.FieldSize = 12;
        for (int i = 0; i < 12; ++i) r.Horses.push_back(1 + 12 * k + i);
        race.Exotics.Ahead.push_back(r);
    }
    // The pools of races 999 and 1000, each seen up to this race.
    for (auto [pool, first, seen] : {std::tuple{ExoticPool::DailyDouble, 1000, 1}, {ExoticPool::PickThree, 999, 2},
                                     {ExoticPool::PickThree, 1000, 1}}) {
        MultiRacePool p;
        p.Pool = pool;
        for (int k = 0; k < MultiLegs(pool); ++k) {
            p.Races[static_cast<std::size_t>(k)] = first + k;
            p.Fields[static_cast<std::size_t>(k)] = 12;
        }
        p.Money.assign(static_cast<std::size_t>(MultiCombinationSlots(pool)), 0);
        p.CrowdDollars = 20000;
        p.LegsSeen = p.LegsRun = seen;
        for (int k = 0; k < seen; ++k) {
            p.Winners[static_cast<std::size_t>(k)] = k;
            p.Chances[static_cast<std::size_t>(k)].fill(1.0 / 12);
        }
        race.Exotics.Multi.push_back(p);
    }
    testing::FakeDialogs dialogs;
    testing::FakeSound sound;
    testing::FakePrinter printer;
    testing::FakeHelp help;
    ClockRandom random(12345);
    Ports ports{dialogs, sound, printer, help, random};
    std::size_t pays = 0;
    for (auto _ : s) {
        s.PauseTiming();
        auto state = std::make_unique<MeetingState>(race);
        s.ResumeTiming();
        EntriesPresenter presenter(*state, ports);
        presenter.Load();
        pays = DailyDoubleWillPays(*state).size();
        benchmark::DoNotOptimize(state->Exotics.Multi.data());
    }
    if (pays != 12u) s.SkipWithError("the double's will-pays are not there");
}
BENCHMARK(BM_LoadEntriesEveryPool)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The pass over the history alone, as the load makes it.
void BM_ReadFieldHistory(benchmark::State& s) {
    History& history = HistoryOf(static_cast<int>(s.range(0)));
    MeetingState state = TemplateRace(history.dir.path(), history.horses, 1);
    int count = 0;
    Paired(s, history.Races(), history.Files(), CacheOf(s), [&] {
        const FieldHistory field = ReadFieldHistory(state, RaceCode(state));
        count = field.PastRaceCount[0];
        benchmark::DoNotOptimize(field.AverageFinishFrame[0]);
    });
    if (s.range(0) >= 1000 && count == 0) s.SkipWithError("the first runner has no races");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_ReadFieldHistory)->Args({99999, 0})->Args({99999, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

// A runner's lines read afresh, as a click does when the load's reading failed.
void BM_PastPerformanceLines(benchmark::State& s) {
    History& history = HistoryOf(static_cast<int>(s.range(0)));
    std::size_t lines = 0;
    Paired(s, history.Races(), history.Files(), CacheOf(s), [&] {
        bool ok = true;
        lines = PastPerformanceLines(history.dir.path(), history.horses[7].Number, ok).size();
    });
    if (lines != 25u) s.SkipWithError("the runner lacks its 25 lines");
}
BENCHMARK(BM_PastPerformanceLines)->Args({99999, 0})->Args({99999, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
