// Opening the entries window on a long race history: the crowd's money,
// the handicapper's averages over the whole history and the runners' past
// performances, against a plain sequential read of the same RACES.VD.
// The ratio_to_plain_read counter is the figure to quote (goal: 2 or less
// at 99,999 races).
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
#include "support/fakes.h"
#include "support/long_history.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"

namespace verdano {
namespace {

using testing::PlainHorses;
using testing::TempDir;

using bench::kHorses;
using bench::TemplateRace;

// A game directory whose horse file holds the 150 horses and whose RACES.VD
// holds `races` races of twelve of them.
struct History {
    explicit History(int races) {
        horses = PlainHorses(kHorses);
        for (int k = 0; k < kHorses; ++k) {
            horses[static_cast<std::size_t>(k)].Rating8f = static_cast<std::int16_t>(80 + k % 20);
            horses[static_cast<std::size_t>(k)].Earnings = 1000 * (k % 37);
            horses[static_cast<std::size_t>(k)].Starts = static_cast<std::int16_t>(1 + k % 9);
        }
        testing::WriteHorseFile(dir, horses);
        length = bench::WriteLongHistory(dir.path(), horses, races);
    }
    TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

History& HistoryOf(int races) { return bench::HistoryOf<History>(races); }

double PlainReadSeconds(const std::filesystem::path& path) {
    std::vector<char> buffer(1 << 20);
    const auto start = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::size_t total = 0, got = 0;
    long sum = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
        total += got;
        sum += buffer[got - 1];
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The entries window's load: the crowd's money and imagined races, the one
// pass over the history (seat 4's averages, every runner's past
// performances), seat 4's bet, the totals, the odds and the first runner.
void BM_LoadEntries(benchmark::State& s) {
    History& history = HistoryOf(static_cast<int>(s.range(0)));
    GameState race = TemplateRace(history.dir.path(), history.horses, 1);  // a mile on dirt
    race.RaceId = RaceIdText(static_cast<std::int32_t>(s.range(0)) + 1);
    race.HumanPlayers = 1;
    for (int seat = 1; seat <= 4; ++seat) race.PlayerCash[seat] = 10000;
    auto state = std::make_unique<GameState>(race);
    testing::FakeDialogs dialogs;
    testing::FakeSound sound;
    testing::FakePrinter printer;
    testing::FakeHelp help;
    ClockRandom random(12345);
    Ports ports{dialogs, sound, printer, help, random};
    const auto path = RaceHistoryPath(history.dir.path());
    // The plain read runs beside every load, so a busy machine slows both
    // alike and the ratio of the medians holds.
    std::vector<double> loads, plains;
    std::size_t lines = 0;
    PlainReadSeconds(path);
    for (auto _ : s) {
        const auto start = std::chrono::steady_clock::now();
        EntriesPresenter presenter(*state, ports);
        presenter.Load();
        lines = presenter.View().PastPerformances.size();
        benchmark::DoNotOptimize(state->BetCount);
        loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        s.PauseTiming();
        state->PlayerCash[4] = 10000;
        plains.push_back(PlainReadSeconds(path));
        s.ResumeTiming();
    }
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (s.range(0) >= 1000 && lines != 25u) s.SkipWithError("the first runner lacks its 25 lines");
    const double load = bench::Median(loads), plain = bench::Median(plains);
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
    s.counters["load_ms"] = load * 1e3;
    s.counters["plain_read_ms"] = plain * 1e3;
    s.counters["ratio_to_plain_read"] = plain > 0 ? load / plain : 0;
}
BENCHMARK(BM_LoadEntries)->Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);

// For scale: the whole file read in 1 MB blocks, nothing else.
void BM_PlainRead(benchmark::State& s) {
    History& history = HistoryOf(static_cast<int>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(PlainReadSeconds(RaceHistoryPath(history.dir.path())));
    s.SetBytesProcessed(s.iterations() * history.length);
}
BENCHMARK(BM_PlainRead)->Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
