// Scanning the stock horse file through the horse-file operations, against a
// plain read of the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "horses/horse_record.h"

namespace {

const std::filesystem::path kDir = VERDANO_ASSETS;

void PlainRead(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::FILE* f = std::fopen((kDir / "HORSES.VD").c_str(), "rb");
        std::size_t total = 0, got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += got;
        std::fclose(f);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(PlainRead);

// What the field draw does: every record, a few columns each.
void ScanRecords(benchmark::State& state) {
    for (auto _ : state) {
        long sum = 0;
        verdano::ForEachHorse(kDir, [&](int, std::string_view r) {
            sum += r[2] + r[102];
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ScanRecords);

// What the rankings do: every record parsed into a HorseRecord.
void ScanAndParse(benchmark::State& state) {
    verdano::HorseRecord horse;
    for (auto _ : state) {
        long sum = 0;
        verdano::ForEachHorse(kDir, [&](int, std::string_view r) {
            verdano::ParseHorseRecordInto(r, horse);
            sum += horse.Earnings;
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ScanAndParse);

}  // namespace
