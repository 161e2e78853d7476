// A long race history for the benchmarks that read RACES.VD: races of twelve
// drawn from a small set of race shapes, written by the race writer's own
// formatting, each length made once per program.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "game/race_result.h"
#include "racing/race_history.h"
#include "paired.h"
#include "support/temp_dir.h"

namespace verdano::bench {

inline constexpr int kStarters = 12;
inline constexpr int kHorses = 150;
inline constexpr int kTemplates = 97;

// Race shape t: twelve of the 150 horses, a distance and surface, an order.
inline MeetingState TemplateRace(const std::filesystem::path& dir, const std::vector<HorseRecord>& horses,
                              int t) {
    MeetingState state;
    state.AppDir = dir;
    state.FieldSize = kStarters;
    state.RaceFurlongs = t % 3 == 0 ? 6 : 8;
    state.TrackSurface = t % 3 == 2 ? Surface::Turf : Surface::Dirt;
    for (int e = 0; e < kStarters; ++e) {
        state.RaceField[e] = horses[static_cast<std::size_t>((t * 7 + e * 13) % kHorses)];
        state.RunningOrder[e] = static_cast<std::int16_t>((e * 5 + t) % kStarters);
        state.HorseFinishFrame[e] = static_cast<std::int16_t>(200 + (e * 7 + t) % 40);
        state.PoolAmounts(e, 1) = 700 + 37 * e;
        for (int k = 1; k <= 8; ++k) {
            state.CallPositions(e + 1, k) = static_cast<std::int16_t>(e + 1);
            state.CallLengths(e, k) = " 1.25";
        }
    }
    for (int k = 1; k <= 8; ++k) state.CallFrame[k] = static_cast<std::int16_t>(27 * k);
    state.WinPool = 9000;
    return state;
}

// How a history came to be: written in blocks of about 8 MB, or grown race
// by race, one append of a race's twelve records at a time, as the game
// writes it (the page cache then holds it as those small writes left it).
enum class Writing { Blocks, RaceByRace };

inline const char* WritingName(Writing w) { return w == Writing::Blocks ? "blocks" : "race_by_race"; }

// RACES.VD in dir with `races` races of twelve of the horses, numbered
// 1 on, synced to disk; its length.
inline std::int64_t WriteLongHistory(const std::filesystem::path& dir, const std::vector<HorseRecord>& horses,
                                     int races, Writing writing = Writing::Blocks) {
    std::vector<std::string> blocks;
    for (int t = 0; t < kTemplates; ++t) {
        MeetingState race = TemplateRace(dir, horses, t);
        race.RaceId = RaceIdText(1);
        blocks.push_back(FormatRaceBlock(race));
    }
    const auto path = RaceHistoryPath(dir);
    std::string chunk;
    for (int race = 1; race <= races; ++race) {
        std::string b = blocks[static_cast<std::size_t>(race % kTemplates)];
        const std::string digits = ZeroPad(race, 5);
        for (int s = 0; s < kStarters; ++s)
            b.replace(static_cast<std::size_t>(s) * kRaceRecordLength + 7, 5, digits);
        if (writing == Writing::RaceByRace) {
            AppendRecords(path, kRaceRecordLength, b);
            continue;
        }
        chunk += b;
        if (chunk.size() > (8u << 20) || race == races) {
            AppendBytes(path, chunk);
            chunk.clear();
        }
    }
    const std::int64_t length = FileLength(path).value_or(0);
    SyncToDisk(path);
    return length;
}

// The history of each length and writing, made at its first use and kept
// for the run.
template <typename History>
History& HistoryOf(int races, Writing writing = Writing::Blocks) {
    static std::map<std::pair<int, Writing>, std::unique_ptr<History>> made;
    auto& h = made[{races, writing}];
    if (!h) h = std::make_unique<History>(races, writing);
    return *h;
}

// The same history of 150 horses, kept in a folder of its own.
struct HistoryFile {
    HistoryFile(int races, Writing writing) : horses(testing::PlainHorses(kHorses)) {
        length = WriteLongHistory(dir.path(), horses, races, writing);
    }
    std::filesystem::path Races() const { return RaceHistoryPath(dir.path()); }
    testing::TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

// The histories' cases: range(0) races, range(1) the writing (0 blocks, 1
// race by race), range(2) 1 for cold, range(3) each of `extra`. Register
// every warm case before any cold one, so a history grown race by race is
// read warm before a cold read has put it back in the cache the kernel's
// own way.
inline constexpr int kHistoryLengths[] = {10000, 99999};
inline void HistoryCases(benchmark::internal::Benchmark* b, bool cold, std::initializer_list<int> extra = {0}) {
    for (int races : kHistoryLengths)
        for (int w : {0, 1})
            for (int e : extra) b->Args({races, w, cold ? 1 : 0, e});
}
inline void WarmHistories(benchmark::internal::Benchmark* b) { HistoryCases(b, false); }
inline void ColdHistories(benchmark::internal::Benchmark* b) { HistoryCases(b, true); }
inline Writing WritingOf(const benchmark::State& s, int arg = 1) {
    return s.range(arg) == 1 ? Writing::RaceByRace : Writing::Blocks;
}
inline Cache CacheOf(const benchmark::State& s, int arg = 2) { return s.range(arg) == 1 ? Cache::Cold : Cache::Warm; }

}  // namespace verdano::bench
