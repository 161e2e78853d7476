// Building the odds-against-results view from a 99,999-race RACES.VD (twelve
// starters a race, about 113 MB) against a plain sequential read of the same
// file in the same run: the figure to quote is the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/record_file.h"
#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

constexpr int kStarters = 12;
constexpr int kRaces = 99999;

// A history whose odds run through every band, one favourite a race.
struct LongHistory {
    LongHistory() {
        std::string chunk;
        chunk.reserve(2000 * kStarters * kRaceRecordLength);
        for (int race = 1; race <= kRaces; ++race) {
            for (int s = 0; s < kStarters; ++s) {
                std::string r(92, ' ');
                char head[16];
                std::snprintf(head, sizeof head, "%03dRACE%05d", 1 + (race * 7 + s) % 360, race);
                r.replace(0, 12, head);
                r.replace(12, 6, " 1M   ");
                const int place = 1 + (s + race) % kStarters;
                r.replace(74, 2, (place < 10 ? " " : "") + std::to_string(place));
                // Odds are always cut to the twentieth: 0.40 to 30.35.
                const int hundredths = (race * 37 + s * 211) % 600 * 5 + 40;
                char odds[16];
                std::snprintf(odds, sizeof odds, s == 0 ? "*%.2f" : "%.2f", hundredths / 100.0);
                const std::string text = odds;
                r.replace(80, 7, std::string(7 - text.size(), ' ') + text);
                r.replace(88, 4, " 215");
                chunk += r;
                chunk += "\r\n";
            }
            if (race % 2000 == 0 || race == kRaces) {
                AppendBytes(RaceHistoryPath(dir.path()), chunk);
                chunk.clear();
            }
        }
        length = FileLength(RaceHistoryPath(dir.path())).value_or(0);
    }
    testing::TempDir dir;
    std::int64_t length = 0;
};

LongHistory& History() {
    static LongHistory h;
    return h;
}

// The whole file in the same blocks the odds view reads, each byte looked at once.
std::uint64_t PlainRead(const std::filesystem::path& path) {
    std::uint64_t sum = 0;
    ForEachRecord(path, 1024 * kRaceRecordLength, [&](std::int64_t, std::string_view block) {
        for (std::size_t k = 0; k < block.size(); k += 64) sum += static_cast<unsigned char>(block[k]);
        return true;
    });
    return sum;
}

void BM_PlainReadOfTheHistory(benchmark::State& s) {
    const auto path = RaceHistoryPath(History().dir.path());
    for (auto _ : s) benchmark::DoNotOptimize(PlainRead(path));
    s.counters["history_MB"] = static_cast<double>(History().length) / 1e6;
}
BENCHMARK(BM_PlainReadOfTheHistory)->Unit(benchmark::kMillisecond);

void BM_OddsAgainstResults(benchmark::State& s) {
    const auto dir = History().dir.path();
    std::int64_t starters = 0;
    for (auto _ : s) {
        const OddsAgainstResults odds = ReadOddsAgainstResults(dir);
        starters = odds.Starters();
        benchmark::DoNotOptimize(starters);
    }
    if (starters != static_cast<std::int64_t>(kRaces) * kStarters) s.SkipWithError("not every starter was read");
}
BENCHMARK(BM_OddsAgainstResults)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration, so a noisy machine slows both alike: the
// counter "ratio" is the odds view's time over the plain read's.
void BM_OddsAgainstResultsOverPlainRead(benchmark::State& s) {
    const auto dir = History().dir.path();
    const auto path = RaceHistoryPath(dir);
    using Clock = std::chrono::steady_clock;
    double plain = 0, odds = 0;
    for (auto _ : s) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(PlainRead(path));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ReadOddsAgainstResults(dir).Starters());
        const auto t2 = Clock::now();
        plain += std::chrono::duration<double, std::milli>(t1 - t0).count();
        odds += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(s.iterations());
    s.counters["plain_ms"] = plain / n;
    s.counters["odds_ms"] = odds / n;
    s.counters["ratio"] = odds / plain;
}
BENCHMARK(BM_OddsAgainstResultsOverPlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace verdano
