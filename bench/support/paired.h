// The one reference every file benchmark is measured against, and the pairs
// it is run in: open, read(2) into a reused page-aligned buffer, close; each
// timed call beside a reference call in the same iteration, the order
// alternating, and the ratios quoted as minimum and median. Cold pairs drop
// the files' pages before each timed call, scan and reference alike.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace verdano::bench {

// On disk before anything is timed, so no write-back runs meanwhile.
inline void SyncToDisk(const std::filesystem::path& path) {
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Pages of the file out of the cache (clean pages go at once without root).
inline void DropFromCache(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The reference: the whole file read in 1 MB reads into one page-aligned
// buffer kept for the run, so where malloc happens to put a buffer never
// shows in the figure. The bytes read.
inline std::int64_t ReferenceRead(const std::filesystem::path& path) {
    constexpr std::size_t kBuffer = 1 << 20;
    static char* const buffer = static_cast<char*>(std::aligned_alloc(4096, kBuffer));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::int64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, kBuffer);
        if (got <= 0) break;
        total += got;
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer[0]);
    return total;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

enum class Cache { Warm, Cold };

// Runs scan() and the reference read of `reference` in pairs, alternating
// which goes first; the benchmark's time is the scan's (manual time). For a
// cold pair every file in `files` is dropped before each of the two calls.
// Counters: scan_ms and reference_ms (medians), ratio_min, ratio_median.
template <typename Scan>
void Paired(benchmark::State& s, const std::filesystem::path& reference,
            const std::vector<std::filesystem::path>& files, Cache cache, Scan&& scan) {
    using Clock = std::chrono::steady_clock;
    auto prepare = [&] {
        if (cache == Cache::Cold)
            for (const auto& f : files) DropFromCache(f);
    };
    auto timeScan = [&] {
        prepare();
        const auto start = Clock::now();
        scan();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto timeReference = [&] {
        prepare();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ReferenceRead(reference));
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    if (cache == Cache::Warm) {
        scan();
        ReferenceRead(reference);
    }
    std::vector<double> scans, references, ratios;
    bool scanFirst = true;
    for (auto _ : s) {
        double a, b;
        if (scanFirst) {
            a = timeScan();
            b = timeReference();
        } else {
            b = timeReference();
            a = timeScan();
        }
        scanFirst = !scanFirst;
        s.SetIterationTime(a);
        scans.push_back(a);
        references.push_back(b);
        ratios.push_back(b > 0 ? a / b : 0);
    }
    s.counters["scan_ms"] = Median(scans) * 1e3;
    s.counters["reference_ms"] = Median(references) * 1e3;
    s.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    s.counters["ratio_median"] = Median(ratios);
}

}  // namespace verdano::bench
