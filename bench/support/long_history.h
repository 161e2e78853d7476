// A long race history for the benchmarks that read RACES.VD: races of twelve
// drawn from a small set of race shapes, written by the race writer's own
// formatting, each length made once per program.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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

namespace verdano::bench {

inline constexpr int kStarters = 12;
inline constexpr int kHorses = 150;
inline constexpr int kTemplates = 97;

// Race shape t: twelve of the 150 horses, a distance and surface, an order.
inline GameState TemplateRace(const std::filesystem::path& dir, const std::vector<HorseRecord>& horses,
                              int t) {
    GameState state;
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

// RACES.VD in dir with `races` races of twelve of the horses, numbered
// 1 on, synced to disk; its length.
inline std::int64_t WriteLongHistory(const std::filesystem::path& dir, const std::vector<HorseRecord>& horses,
                                     int races) {
    std::vector<std::string> blocks;
    for (int t = 0; t < kTemplates; ++t) {
        GameState race = TemplateRace(dir, horses, t);
        race.RaceId = RaceIdText(1);
        blocks.push_back(FormatRaceBlock(race));
    }
    std::string chunk;
    for (int race = 1; race <= races; ++race) {
        std::string b = blocks[static_cast<std::size_t>(race % kTemplates)];
        const std::string digits = ZeroPad(race, 5);
        for (int s = 0; s < kStarters; ++s)
            b.replace(static_cast<std::size_t>(s) * kRaceRecordLength + 7, 5, digits);
        chunk += b;
        if (chunk.size() > (8u << 20) || race == races) {
            AppendBytes(RaceHistoryPath(dir), chunk);
            chunk.clear();
        }
    }
    const std::int64_t length = FileLength(RaceHistoryPath(dir)).value_or(0);
    SyncToDisk(RaceHistoryPath(dir));
    return length;
}

// The history of each length, made at its first use and kept for the run.
template <typename History>
History& HistoryOf(int races) {
    static std::map<int, std::unique_ptr<History>> made;
    auto& h = made[races];
    if (!h) h = std::make_unique<History>(races);
    return *h;
}

}  // namespace verdano::bench
