// The reports against plain reads of the same files, in the same run:
// Top Horses' six views over a 999-horse file against a plain read plus
// the exchange sort of each view; the race sheet and the past-performances
// window over a 99,999-race history against a plain read of RACES.VD. The
// ratio_to_plain counters are the figures to quote (goals: 2, 1.5 and 1.5).
// The history reports read backwards and stop once every runner has its
// lines, so a field with a long history reads little; the "no history"
// cases name a horse that never ran, which takes the whole file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "reports/past_performances_report.h"
#include "reports/race_sheet.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/long_history.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;
using Clock = std::chrono::steady_clock;

using bench::HistoryOf;
using bench::kHorses;
using bench::kStarters;
using bench::Median;
using bench::SyncToDisk;
using bench::TemplateRace;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The whole file in 1 MB blocks, nothing else.
double PlainReadSeconds(const std::filesystem::path& path, std::string* into = nullptr) {
    std::vector<char> buffer(1 << 20);
    const auto start = Clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::size_t got = 0;
    long sum = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
        sum += buffer[got - 1];
        if (into) into->append(buffer.data(), got);
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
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
        }
        testing::WriteHorseFile(dir, horses);
        SyncToDisk(HorseFilePath(dir.path()));
    }
    TempDir dir;
};

// A plain read of the file, the keys cut from it and the view's exchange sort.
double PlainReadAndSortSeconds(const std::filesystem::path& path, TopHorsesView view) {
    const auto start = Clock::now();
    std::string bytes;
    PlainReadSeconds(path, &bytes);
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    HorseRecord h;
    for (std::size_t at = 0; at + kHorseRecordLength <= bytes.size(); at += kHorseRecordLength) {
        const std::string_view r(bytes.data() + at, kHorseRecordLength);
        h.Earnings = std::atoi(std::string(r.substr(41, 7)).c_str());
        h.Firsts = static_cast<std::int16_t>(std::atoi(std::string(r.substr(48, 3)).c_str()));
        h.Starts = static_cast<std::int16_t>(std::atoi(std::string(r.substr(98, 4)).c_str()));
        pairs.emplace_back(static_cast<std::int32_t>(pairs.size()), RankKey(view, h));
    }
    ExchangeSortByKey(pairs);
    benchmark::DoNotOptimize(pairs.data());
    return Seconds(start);
}

void BM_TopHorsesSixViews(benchmark::State& s) {
    static HorseFile file;
    GameState state;
    state.AppDir = file.dir.path();
    state.HumanPlayers = 1;
    state.StableHorses[1] = 12;
    testing::FakeDialogs dialogs;
    TopHorsesPresenter presenter(state, dialogs);
    std::vector<double> views, plains;
    std::size_t lines = 0;
    for (auto _ : s) {
        const auto start = Clock::now();
        for (int v = 0; v < 6; ++v) {
            presenter.ChooseView(static_cast<TopHorsesView>(v));
            lines += presenter.Lines().size();
        }
        views.push_back(Seconds(start));
        s.PauseTiming();
        double plain = 0;
        for (int v = 0; v < 5; ++v)
            plain += PlainReadAndSortSeconds(HorseFilePath(file.dir.path()), static_cast<TopHorsesView>(v));
        plains.push_back(plain);
        s.ResumeTiming();
    }
    benchmark::DoNotOptimize(lines);
    if (!dialogs.shown.empty()) s.SkipWithError("the horse file could not be read");
    const double view = Median(views), plain = Median(plains);
    s.counters["six_views_ms"] = view * 1e3;
    s.counters["plain_read_and_sort_ms"] = plain * 1e3;
    s.counters["ratio_to_plain"] = plain > 0 ? view / plain : 0;
}
BENCHMARK(BM_TopHorsesSixViews)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- history

// RACES.VD of `races` races of twelve, laid out by the race writer itself.
struct History {
    explicit History(int races) {
        horses = testing::PlainHorses(kHorses);
        length = bench::WriteLongHistory(dir.path(), horses, races);
    }
    TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

// Times `report` beside a plain read of the history, run by run.
template <typename Report>
void AgainstPlainRead(benchmark::State& s, const History& history, Report&& report) {
    const auto path = RaceHistoryPath(history.dir.path());
    std::vector<double> reports, plains;
    PlainReadSeconds(path);
    for (auto _ : s) {
        const auto start = Clock::now();
        report();
        reports.push_back(Seconds(start));
        s.PauseTiming();
        plains.push_back(PlainReadSeconds(path));
        s.ResumeTiming();
    }
    const double took = Median(reports), plain = Median(plains);
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
    s.counters["report_ms"] = took * 1e3;
    s.counters["plain_read_ms"] = plain * 1e3;
    s.counters["ratio_to_plain"] = plain > 0 ? took / plain : 0;
}

// range(1): 0 a field with a long history, 1 the same with one horse that never ran.
void BM_RaceSheet(benchmark::State& s) {
    History& history = HistoryOf<History>(static_cast<int>(s.range(0)));
    GameState state = TemplateRace(history.dir.path(), history.horses, 1);
    state.RaceId = RaceIdText(static_cast<std::int32_t>(s.range(0)) + 1);
    if (s.range(1) == 1) state.RaceField[11] = testing::MakeHorse(998, "Debutante");
    const std::vector<std::string> odds(kStarters, "5-2");
    testing::FakeDialogs dialogs;
    std::size_t lines = 0;
    AgainstPlainRead(s, history, [&] { lines = BuildRaceSheet(state, odds, dialogs).Lines.size(); });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(0) >= 1000 && lines < 3u + kStarters * 8) s.SkipWithError("runners lack their lines");
}
BENCHMARK(BM_RaceSheet)->Args({99999, 0})->Args({99999, 1})->Unit(benchmark::kMillisecond);

void BM_PastPerformances(benchmark::State& s) {
    History& history = HistoryOf<History>(static_cast<int>(s.range(0)));
    GameState state;
    state.AppDir = history.dir.path();
    state.PastPerfHorseNo = s.range(1) == 1 ? "998" : history.horses[7].Number;
    state.PastPerfHorseName = "HORSE 8";
    testing::FakeDialogs dialogs;
    std::size_t lines = 0;
    AgainstPlainRead(s, history, [&] { lines = LoadPastPerformances(state, dialogs).Lines.size(); });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(1) == 0 && lines != static_cast<std::size_t>(kPastResLineLimit))
        s.SkipWithError("the horse lacks its 40 lines");
}
BENCHMARK(BM_PastPerformances)->Args({99999, 0})->Args({99999, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
