// The race history RACES.VD: one 94-byte record per starter, appended after
// each race; its path, its columns and the race numbers it keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr std::size_t kRaceRecordLength = 94;
inline constexpr std::int32_t kMaxRaceNumber = 99999;
inline constexpr const char* kRaceHistoryWriteError = "There has been an error writing to RACES.VD";

// AppDir / "RACES.VD".
std::filesystem::path RaceHistoryPath(const std::filesystem::path& appDir);

// One record of the history as stored, with the columns every reader uses.
struct RaceHistoryRecord {
    std::string Text;  // 94 bytes, CR LF included

    std::string HorseNumber() const;   // columns 1-3
    std::int32_t RaceNumber() const;   // columns 8-12
    std::string DistanceCode() const;  // columns 14-17: "6f  ", "1M  " or "1M-T"
    std::int32_t FinishFrame() const;  // columns 89-92
};

// The number of the last race in the history: 0 when there is none (file
// missing, empty or shorter than one record), nothing when it cannot be
// read. Only the last complete record is read; a torn tail is skipped.
std::optional<std::int32_t> ReadLastRaceNumber(const std::filesystem::path& appDir);

// The race after race n. The five-digit column runs 1 to 99,999 and then
// starts again at 1.
std::int32_t NextRaceNumber(std::int32_t lastRace);

// How many races a horse has rested, counted on the race cycle: the races
// from lastRace (the race it last ran) to nextRace (the race about to be
// run), so a horse that ran the race just before has 1. Numbering starts
// again at 1 after 99,999, and the count goes on across it: from race 99,998
// to race 3 is 4. A result of 1 to 99,999 for a horse that ran; a lastRace of
// nextRace itself means it ran a whole cycle ago (99,999).
// A horse that never ran (lastRace 0, or any number outside 1 to 99,999)
// gets kNeverRan, more than any horse that ran: it counts as rested longest
// and as rested enough for any rest interval.
// The rest rule "rested enough after an interval of R races" is
// RacesSinceLastRan(next, last) > R + 1, right across the wrap.
inline constexpr std::int32_t kNeverRan = kMaxRaceNumber + 1;
std::int32_t RacesSinceLastRan(std::int32_t nextRace, std::int32_t lastRace);

// "RACE" and the number in five digits.
std::string RaceIdText(std::int32_t raceNumber);

// The time at the first fraction pole in the record's five columns: ss.hh
// under a minute as the clock shows it, the seconds counted on past the
// minute up to 99.99 (a slow half mile of 1:02.50 is 62.50), and whole
// seconds with tenths from 100 seconds on (104.3).
std::string FirstFractionText(int frames);

// A finisher's share of the purse: 60, 22, 12 or 6 per cent for places 0
// to 3, to the nearest dollar (halves to even); 0 from fifth on.
std::int32_t PurseShare(std::int32_t purse, int place);

// A finisher's earnings with its share added, the total to the nearest dollar
// (halves to even), so $1 and a share of $5.50 make $6.
std::int64_t EarningsAfterPlace(std::int32_t earnings, std::int32_t purse, int place);


}  // namespace verdano
