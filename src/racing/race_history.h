// The race history RACES.VD: one 94-byte record per starter, appended after
// each race, and the starters' statistics written back to HORSES.VD.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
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

// The seven closing-odds columns of one runner from the win pool: the odds
// cut to 0.05 below, "*" before the favourite's.
std::string ClosingOddsText(const GameState& state, int entry);

// The record of the runner in finishing place p (0 = winner).
std::string FormatRaceHistoryRecord(const GameState& state, int place);

// The whole block of the race just run, winner first.
std::string FormatRaceBlock(const GameState& state);

// A finisher's share of the purse: 60, 22, 12 or 6 per cent for places 0
// to 3, to the nearest dollar (halves to even); 0 from fifth on.
std::int32_t PurseShare(std::int32_t purse, int place);

// A finisher's earnings with its share added, the total to the nearest dollar
// (halves to even), so $1 and a share of $5.50 make $6.
std::int64_t EarningsAfterPlace(std::int32_t earnings, std::int32_t purse, int place);

// Writes the race just run: sets RaceId afresh, appends the block to the
// history in one write and updates the starters' columns in the horse file.
// False (after telling the player) on failure; what was written stays.
bool RecordRaceResult(GameState& state, Dialogs& dialogs);

}  // namespace verdano
