// What the entries window and the handicapper read from the race history:
// each runner's last 25 races, newest first, and its average finishing
// frame at one distance and surface. One pass over the file, in blocks.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace verdano {

inline constexpr std::size_t kHistoryRecordLength = 94;
inline constexpr int kMaxPastPerformances = 25;
inline constexpr const char* kNoPastPerformances = "  < No Past Performances Available >";
inline constexpr const char* kHistoryOpenError = "Error.  Unable to open RACES.VD";
inline constexpr const char* kHistoryOpenErrorTitle = "File Open Error";

// The race code of the race history's columns 14-17: "6f  ", "1M  ", "1M-T".
std::string RaceCode(const GameState& state);

struct FieldHistory {
    bool Exists = false;  // RACES.VD is there
    bool ReadOk = true;   // and was read to the end
    // Per entry index, over the races at the code asked for.
    Table<std::int16_t, 0, 11> AverageFinishFrame{};
    Table<std::int16_t, 0, 11> PastRaceCount{};
    // "#" + columns 8-87 of the runner's records, newest first, at most 25.
    Table<std::vector<std::string>, 0, 11> PastLines{};
};

// Reads the history once for the whole field (runners 0 .. FieldSize - 1).
FieldHistory ReadFieldHistory(const GameState& state, std::string_view raceCode);

// A record every reader can use: its line end, "RACE" and five digits where
// the race number belongs. Any other record is passed over.
//
// The test on the 94 bytes at p, tested without a branch so a scan of the whole history
// stays fast. Columns 5-12 are read as one word with the bits they should
// have taken away: the letters must come to 0 and each digit to 0-9, so a
// byte over its limit shows in its top bit.
inline bool UsableHistoryFrame(const char* p) {
    static_assert(std::endian::native == std::endian::little, "the words below are read low byte first");
    constexpr std::uint64_t kText = 0x3030303030454341ULL;   // "ACE00000"
    constexpr std::uint64_t kLimit = 0x76767676767F7F7FULL;  // over 9 in a digit, over 0 in a letter
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    std::uint64_t word;
    std::memcpy(&word, p + 4, sizeof word);
    std::uint16_t lineEnd;
    std::memcpy(&lineEnd, p + 92, sizeof lineEnd);
    const std::uint64_t t = word ^ kText;
    // A carry out of a byte comes only from one already over its limit.
    const std::uint64_t over = ((t + kLimit) | t) & kHigh;
    return (over | (static_cast<unsigned char>(p[3]) ^ static_cast<unsigned>('R')) | (lineEnd ^ 0x0A0Du)) == 0;
}

inline bool UsableHistoryRecord(std::string_view record) {
    return record.size() == kHistoryRecordLength && UsableHistoryFrame(record.data());
}

// The newest lines of each horse asked for ("#" + columns 8-87), at most
// limit each, newest first. The history is read once for all of them,
// backwards from its end and only as far as it takes to fill every list.
struct HorsesHistory {
    bool Exists = false;  // RACES.VD is there
    bool ReadOk = true;   // and could be read as far as needed
    std::vector<std::vector<std::string>> Lines;  // one list per number asked for
};
HorsesHistory NewestPastPerformances(const std::filesystem::path& appDir,
                                     const std::vector<std::string>& horseNumbers, int limit);

// The race a past-performance line is of (its "#" and the race's five
// digits), or 0 for any other line.
std::int32_t PastLineRace(std::string_view line);

// One horse's lines, newest first (a fresh read, as a click on a runner
// does when the first reading failed). ok is false on a read error.
std::vector<std::string> PastPerformanceLines(const std::filesystem::path& appDir,
                                              std::string_view horseNumber, bool& ok);

}  // namespace verdano
