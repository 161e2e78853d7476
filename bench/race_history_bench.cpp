// Writing a race to the history, and finding the next race number, cost the
// same at the end of a 99,999-race RACES.VD (about 113 MB) as on a new one.
// The platform's record scans, forward and backward, over histories of
// 10,000 and 99,999 races, written in blocks and grown race by race, are
// paired with the reference read, warm and cold.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/record_file.h"
#include "platform/text_format.h"
#include "game/race_result.h"
#include "racing/race_history.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::PlainHorses;
using testing::TempDir;
using testing::WriteHorseFile;

// The long history holds 99999 * 12 = 1,199,988 records, since each race adds one record per
// starter.
constexpr int kStarters = 12;
constexpr int kLongHistoryRaces = 99999;

// A race of twelve just run, as the end of the playback leaves it.
MeetingState RaceJustRun(const std::filesystem::path& dir) {
    MeetingState state;
    state.AppDir = dir;
    state.FieldSize = kStarters;
    state.RaceFurlongs = 8;
    state.Purse = 20000;
    const auto horses = PlainHorses(kStarters);
    for (int e = 0; e < kStarters; ++e) {
        state.RaceField[e] = horses[static_cast<std::size_t>(e)];
        state.RunningOrder[e] = static_cast<std::int16_t>((e * 5) % kStarters);
        state.HorseFinishFrame[e] = static_cast<std::int16_t>(210 + e);
        state.PoolAmounts(e, 1) = 700 + 37 * e;
        for (int k = 1; k <= 8; ++k) {
            state.CallPositions(e + 1, k) = static_cast<std::int16_t>(e + 1);
            state.CallLengths(e, k) = "1.25";
        }
    }
    for (int k = 1; k <= 8; ++k) state.CallFrame[k] = static_cast<std::int16_t>(27 * k);
    state.WinPool = 9000;
    state.FavouriteEntry = 0;
    return state;
}

// A game directory with twelve horses and a history of `races` races.
struct History {
    explicit History(int races) {
        WriteHorseFile(dir, PlainHorses(kStarters));
        MeetingState state = RaceJustRun(dir.path());
        state.RaceId = RaceIdText(1);
        const std::string block = FormatRaceBlock(state);
        std::string chunk;
        const int perChunk = 2000;
        for (int race = 1; race <= races; ++race) {
            std::string b = block;
            const std::string digits = ZeroPad(race, 5);
            for (int s = 0; s < kStarters; ++s) b.replace(static_cast<std::size_t>(s) * 94 + 7, 5, digits);
            chunk += b;
            if (race % perChunk == 0 || race == races) {
                AppendBytes(RaceHistoryPath(dir.path()), chunk);
                chunk.clear();
            }
        }
        if (races == 0) dir.WriteFile("RACES.VD", "");
        length = FileLength(RaceHistoryPath(dir.path())).value_or(0);
        bench::SyncToDisk(RaceHistoryPath(dir.path()));
    }
    TempDir dir;
    std::int64_t length = 0;
};

// Each history is built on first use and then shared by the later benchmarks in the process, so a
// benchmark that changes one must restore it.
History& NewHistory() {
    static History h(0);
    return h;
}
History& LongHistory() {
    static History h(kLongHistoryRaces);
    return h;
}
History& OneRaceHistory() {
    static History h(1);
    return h;
}
// Any argument other than 0 or 1 selects the long history.
History& ByArg(const benchmark::State& s) {
    if (s.range(0) == 0) return NewHistory();
    return s.range(0) == 1 ? OneRaceHistory() : LongHistory();
}

// Answers Ok to each box and counts it, so that a benchmark can tell after its loop whether one
// was shown.
class SilentDialogs : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string&, const std::string&, Icon, Buttons, Answer) override {
        ++shown;
        return Answer::Ok;
    }
    int shown = 0;
};

void BM_RecordRaceResult(benchmark::State& s) {
    History& history = ByArg(s);
    const MeetingState race = RaceJustRun(history.dir.path());
    auto state = std::make_unique<MeetingState>(race);
    SilentDialogs dialogs;
    const auto path = RaceHistoryPath(history.dir.path());
    for (auto _ : s) {
        benchmark::DoNotOptimize(RecordRaceResult(*state, dialogs));
        s.PauseTiming();
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(history.length));
        state->RaceField = race.RaceField;
        s.ResumeTiming();
    }
    if (dialogs.shown > 0) s.SkipWithError("the race could not be written");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_RecordRaceResult)->Arg(0)->Arg(1)->Arg(kLongHistoryRaces)->Unit(benchmark::kMicrosecond);

void BM_ReadLastRaceNumber(benchmark::State& s) {
    History& history = ByArg(s);
    std::int32_t last = 0;
    for (auto _ : s) {
        // An empty history must give 0, so a failed read becomes -1, which matches none of the
        // arguments.
        last = ReadLastRaceNumber(history.dir.path()).value_or(-1);
        benchmark::DoNotOptimize(last);
    }
    // Races are numbered from 1 without gaps, so the argument is also the expected last number.
    if (last != s.range(0)) s.SkipWithError("wrong last race number");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_ReadLastRaceNumber)->Arg(0)->Arg(1)->Arg(kLongHistoryRaces)->Unit(benchmark::kMicrosecond);

// Every record of a history visited once, through the platform's forward
// and backward scans; range(0) races, range(1) the writing, range(2) 1 for
// cold, range(3) 1 for backward.
void BM_ForEachRecordOfLongHistory(benchmark::State& s) {
    const int races = static_cast<int>(s.range(0));
    bench::HistoryFile& history = bench::HistoryOf<bench::HistoryFile>(races, bench::WritingOf(s));
    const auto path = history.Races();
    const bool backward = s.range(3) == 1;
    std::int64_t records = 0;
    bench::Paired(s, path, {path}, bench::CacheOf(s), [&] {
        records = 0;
        auto count = [&](std::int64_t, std::string_view block) {
            for (std::size_t at = 0; at < block.size(); at += kRaceRecordLength) records += block[at + 7] >= '0';
            return true;
        };
        if (backward) ForEachRecordBlockBackward(path, kRaceRecordLength, count);
        else ForEachRecordBlock(path, kRaceRecordLength, count);
        benchmark::DoNotOptimize(records);
    });
    if (records != static_cast<std::int64_t>(races) * kStarters) s.SkipWithError("records missed");
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_ForEachRecordOfLongHistory)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, false, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// A reader on a second thread, as a scan could have one: the next 256 KB
// read into one of two buffers while the visitor reads the other, the
// thread kept for the run and woken by futex. The game does not use it:
// this shows what it would give against the one-thread scan above.
class SecondThreadReader {
public:
    SecondThreadReader() {
        for (auto& b : buffers_) b = static_cast<char*>(std::aligned_alloc(4096, kChunk + 4096));
        worker_ = std::thread([this] { Run(); });
    }
    ~SecondThreadReader() {
        quit_ = true;
        job_.fetch_add(1);
        job_.notify_one();
        worker_.join();
        for (char* b : buffers_) std::free(b);
    }
    template <typename VisitBlock>
    void Scan(const std::filesystem::path& path, VisitBlock&& visit) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        for (auto& g : got_) g = kEmpty;
        job_.fetch_add(1);
        job_.notify_one();
        for (int i = 0;; i ^= 1) {
            std::int64_t g;
            while ((g = got_[i].load(std::memory_order_acquire)) == kEmpty) got_[i].wait(kEmpty);
            if (g > 0) visit(std::string_view(buffers_[i], static_cast<std::size_t>(g)));
            got_[i].store(kEmpty, std::memory_order_release);
            got_[i].notify_one();
            if (g <= 0) break;
        }
        while (!idle_.load(std::memory_order_acquire)) idle_.wait(false);
        ::close(fd_);
    }

private:
    static constexpr std::size_t kChunk = kRaceRecordLength * 2789;  // about 256 KB of whole records
    static constexpr std::int64_t kEmpty = -2;
    void Run() {
        unsigned seen = 0;
        for (;;) {
            job_.wait(seen);
            seen = job_.load();
            if (quit_) return;
            idle_ = false;
            off_t at = 0;
            for (int i = 0;; i ^= 1) {
                for (std::int64_t g; (g = got_[i].load(std::memory_order_acquire)) != kEmpty;) got_[i].wait(g);
                const ssize_t n = ::pread(fd_, buffers_[i], kChunk, at);
                got_[i].store(n, std::memory_order_release);
                got_[i].notify_one();
                if (n <= 0) break;
                at += n;
            }
            idle_ = true;
            idle_.notify_one();
        }
    }
    char* buffers_[2] = {};
    std::atomic<std::int64_t> got_[2];
    std::atomic<unsigned> job_{0};
    std::atomic<bool> idle_{true}, quit_{false};
    int fd_ = -1;
    std::thread worker_;
};

// The forward cases of the scan above, warm, read on a second thread.
void BM_SecondThreadReadOfLongHistory(benchmark::State& s) {
    const int races = static_cast<int>(s.range(0));
    bench::HistoryFile& history = bench::HistoryOf<bench::HistoryFile>(races, bench::WritingOf(s));
    const auto path = history.Races();
    static SecondThreadReader reader;
    std::int64_t records = 0;
    bench::Paired(s, path, {path}, bench::Cache::Warm, [&] {
        records = 0;
        reader.Scan(path, [&](std::string_view block) {
            for (std::size_t at = 0; at < block.size(); at += kRaceRecordLength) records += block[at + 7] >= '0';
        });
        benchmark::DoNotOptimize(records);
    });
    if (records != static_cast<std::int64_t>(races) * kStarters) s.SkipWithError("records missed");
}
BENCHMARK(BM_SecondThreadReadOfLongHistory)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, false); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The cold cases after every warm one.
BENCHMARK(BM_ForEachRecordOfLongHistory)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::HistoryCases(b, true, {0, 1}); })
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
