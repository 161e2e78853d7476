// Scanning a horse file of 360 horses (the stock's size) and of 999 (the
// most there can be), written by the horse file's own writer, in pairs with
// the reference read of the same file, warm and cold. Goal: the scans
// (the field draw's, Top Horses' search) within 1.5x the reference at 999
// horses; the pick list and a parse of every record are there for scale.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "game/horse_editor.h"
#include "horses/horse_record.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using bench::Cache;

struct HorseFile {
    explicit HorseFile(int count) {
        std::vector<HorseRecord> horses;
        for (int k = 1; k <= count; ++k) {
            HorseRecord h = testing::MakeHorse(k, "Horse " + std::to_string(k));
            h.Starts = static_cast<std::int16_t>((k * 37) % 120);
            h.Firsts = static_cast<std::int16_t>(h.Starts / 5);
            h.Earnings = (k * 7919) % 2000000;
            h.LastRaceNo = (k * 131) % 99999;
            horses.push_back(h);
        }
        testing::WriteHorseFile(dir, horses);
        bench::SyncToDisk(Path());
    }
    std::filesystem::path Path() const { return HorseFilePath(dir.path()); }
    testing::TempDir dir;
};

HorseFile& FileOf(int count) {
    static std::map<int, std::unique_ptr<HorseFile>> made;
    auto& f = made[count];
    if (!f) f = std::make_unique<HorseFile>(count);
    return *f;
}

Cache CacheOf(const benchmark::State& s) { return s.range(1) == 1 ? Cache::Cold : Cache::Warm; }

// What the field draw does: every usable record, a few columns each.
void BM_ScanRecords(benchmark::State& s) {
    HorseFile& file = FileOf(static_cast<int>(s.range(0)));
    long sum = 0;
    bench::Paired(s, file.Path(), {file.Path()}, CacheOf(s), [&] {
        ForEachHorse(file.dir.path(), [&](int, std::string_view r) {
            sum += r[2] + r[102];
            return true;
        });
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_ScanRecords)
    ->Args({360, 0})->Args({999, 0})->Args({360, 1})->Args({999, 1})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// Top Horses' search for the horse clicked in a list: the last one, so
// every record is read.
void BM_FindHorseByName(benchmark::State& s) {
    HorseFile& file = FileOf(static_cast<int>(s.range(0)));
    MeetingState state;
    state.AppDir = file.dir.path();
    testing::FakeDialogs dialogs;
    const std::string line = "999. Horse " + std::to_string(s.range(0));
    bool found = false;
    bench::Paired(s, file.Path(), {file.Path()}, CacheOf(s), [&] {
        found = OpenHorseFromList(state, dialogs, line);
        benchmark::DoNotOptimize(found);
    });
    if (!found) s.SkipWithError("the horse was not found");
}
BENCHMARK(BM_FindHorseByName)
    ->Args({360, 0})->Args({999, 0})->Args({360, 1})->Args({999, 1})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// For scale, not a scan: the editor's pick list, every name copied and sorted.
void BM_PickList(benchmark::State& s) {
    HorseFile& file = FileOf(static_cast<int>(s.range(0)));
    std::vector<std::string> lines;
    bench::Paired(s, file.Path(), {file.Path()}, CacheOf(s), [&] {
        ReadPickList(file.dir.path(), lines);
        benchmark::DoNotOptimize(lines.data());
    });
    if (lines.size() != static_cast<std::size_t>(s.range(0))) s.SkipWithError("horses missed");
}
BENCHMARK(BM_PickList)->Args({360, 0})->Args({999, 0})->UseManualTime()->Unit(benchmark::kMicrosecond);

// For scale, not a scan: every record parsed whole into a HorseRecord.
void BM_ScanAndParse(benchmark::State& s) {
    HorseFile& file = FileOf(static_cast<int>(s.range(0)));
    HorseRecord horse;
    long sum = 0;
    bench::Paired(s, file.Path(), {file.Path()}, CacheOf(s), [&] {
        ForEachHorse(file.dir.path(), [&](int, std::string_view r) {
            ParseHorseRecordInto(r, horse);
            sum += horse.Earnings;
            return true;
        });
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_ScanAndParse)->Args({360, 0})->Args({999, 0})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace verdano
