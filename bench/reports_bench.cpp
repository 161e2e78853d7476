// The reports against the reference read of the same files, in pairs:
// Top Horses' six views over a 999-horse file against the reference read
// plus std::stable_sort of each view's keys (goal 1.3x); the race sheet and
// the past-performances window over histories of 10,000 and 99,999 races,
// written in blocks and grown race by race, against the reference read of
// RACES.VD, warm and cold (goals: 1.1x warm, 1.5x a cold reference read
// cold). The history reports read backwards and stop once
// every runner has its lines, so a field with a long history reads little;
// the "never ran" cases name a horse that never ran, which takes the whole
// file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/text_format.h"
#include "racing/race_history.h"
#include "reports/past_performances_report.h"
#include "reports/race_sheet.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;
using Clock = std::chrono::steady_clock;

using bench::Cache;
using bench::HistoryOf;
using bench::kHorses;
using bench::kStarters;
using bench::Median;
using bench::Paired;
using bench::SyncToDisk;
using bench::TemplateRace;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- top horses

struct HorseFile {
    HorseFile() {
        std::vector<HorseRecord> horses;
        for (int k = 1; k <= kMaxHorses; ++k) {
            HorseRecord h = testing::MakeHorse(k, "Horse " + std::to_string(k));
            h.Starts = static_cast<std::int16_t>((k * 37) % 120);
            h.Firsts = static_cast<std::int16_t>(h.Starts / 5 + k % 4);
            h.Seconds = static_cast<std::int16_t>(h.Starts / 6);
            h.Thirds = static_cast<std::int16_t>(h.Starts / 7);
            h.Fourths = static_cast<std::int16_t>(h.Starts / 8);
            h.Earnings = (k * 7919) % 2000000;
            horses.push_back(h);
            for (int v = 0; v < 5; ++v)
                keys[static_cast<std::size_t>(v)].emplace_back(k - 1, RankKey(static_cast<TopHorsesView>(v), h));
        }
        testing::WriteHorseFile(dir, horses);
        SyncToDisk(HorseFilePath(dir.path()));
    }
    TempDir dir;
    std::array<std::vector<std::pair<std::int32_t, std::int32_t>>, 5> keys;
};

// Six views against five reference reads, each with a stable sort of its
// view's keys, best first (the track records are a file of three records).
void BM_TopHorsesSixViews(benchmark::State& s) {
    static HorseFile file;
    MeetingState state;
    state.AppDir = file.dir.path();
    state.HumanPlayers = 1;
    state.StableHorses[1] = 12;
    testing::FakeDialogs dialogs;
    TopHorsesPresenter presenter(state, dialogs);
    const auto path = HorseFilePath(file.dir.path());
    std::vector<double> views, references, ratios;
    std::size_t lines = 0;
    for (auto _ : s) {
        auto start = Clock::now();
        for (int v = 0; v < 6; ++v) {
            presenter.ChooseView(static_cast<TopHorsesView>(v));
            lines += presenter.Lines().size();
        }
        const double view = Seconds(start);
        double reference = 0;
        for (int v = 0; v < 5; ++v) {
            auto pairs = file.keys[static_cast<std::size_t>(v)];
            start = Clock::now();
            benchmark::DoNotOptimize(bench::ReferenceRead(path));
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            reference += Seconds(start);
            benchmark::DoNotOptimize(pairs.data());
        }
        s.SetIterationTime(view);
        views.push_back(view);
        references.push_back(reference);
        ratios.push_back(view / reference);
    }
    benchmark::DoNotOptimize(lines);
    if (!dialogs.shown.empty()) s.SkipWithError("the horse file could not be read");
    s.counters["six_views_ms"] = Median(views) * 1e3;
    s.counters["reference_and_sort_ms"] = Median(references) * 1e3;
    s.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    s.counters["ratio_median"] = Median(ratios);
}
BENCHMARK(BM_TopHorsesSixViews)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- history

using bench::HistoryFile;
using bench::WritingOf;

// range(0) races, range(1) the writing, range(2) 1 for cold; range(3) 0 a
// field with a long history, 1 the same with one horse that never ran.
void BM_RaceSheet(benchmark::State& s) {
    HistoryFile& history = HistoryOf<HistoryFile>(static_cast<int>(s.range(0)), WritingOf(s));
    MeetingState state = TemplateRace(history.dir.path(), history.horses, 1);
    state.RaceId = RaceIdText(static_cast<std::int32_t>(s.range(0)) + 1);
    if (s.range(3) == 1) state.RaceField[11] = testing::MakeHorse(998, "Debutante");
    const std::vector<std::string> odds(kStarters, "5-2");
    testing::FakeDialogs dialogs;
    std::size_t lines = 0;
    Paired(s, history.Races(), {history.Races()}, bench::CacheOf(s),
           [&] { lines = BuildRaceSheet(state, odds, dialogs).Lines.size(); });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(0) >= 1000 && lines < 3u + kStarters * 8) s.SkipWithError("runners lack their lines");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}

// The same cases for one horse's past performances: range(3) 0 a horse that
// ran lately, 1 one that never ran.
void BM_PastPerformances(benchmark::State& s) {
    HistoryFile& history = HistoryOf<HistoryFile>(static_cast<int>(s.range(0)), WritingOf(s));
    MeetingState state;
    state.AppDir = history.dir.path();
    state.PastPerfHorseNo = s.range(3) == 1 ? "998" : history.horses[7].Number;
    state.PastPerfHorseName = "HORSE 8";
    testing::FakeDialogs dialogs;
    std::size_t lines = 0;
    Paired(s, history.Races(), {history.Races()}, bench::CacheOf(s),
           [&] { lines = LoadPastPerformances(state, dialogs).Lines.size(); });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(3) == 0 && lines != static_cast<std::size_t>(kPastResLineLimit))
        s.SkipWithError("the horse lacks its 40 lines");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}

BENCHMARK(BM_RaceSheet)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, false, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastPerformances)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, false, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceSheet)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, true, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastPerformances)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, true, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
