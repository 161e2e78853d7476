// The race journal, HORSES.VD.race: the starters' columns of a race kept
// beside the horse file while the race is written, what a journal must prove
// before it is used, and the horses brought in step from the history alone
// when a journal cannot prove itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace verdano {

// One column write of the horses' side of a race.
struct HorseWrite {
    int Horse = 0;
    int Column = 0;
    std::string Text;
};

// A race's record in a side file (platform/side_file.h): the file's name
// in the game directory, its heading, and the record's line.
struct SideWrite {
    std::string File;
    std::string Heading;
    std::string Line;
    bool operator==(const SideWrite&) const = default;
};

// The horses' side of a race: its number and starters, and the columns to
// write, each starter's in a run that ends with its start count and last
// race; then the race's records in the side files, put in place once the
// history holds the race.
struct RaceJournal {
    std::string RaceDigits;
    int Starters = 0;
    std::vector<HorseWrite> Writes;
    std::vector<SideWrite> Sides;
};

// The columns a race writes.
inline constexpr int kRestColumn = 40;
inline constexpr int kEarningsColumn = 42;
inline constexpr int kPlaceColumns[4] = {49, 52, 55, 58};
inline constexpr int kStartsColumn = 99;  // the start count, then the last race
inline constexpr int kLastRaceColumn = 103;
inline constexpr int kFinishColumn6f = 108;
inline constexpr int kFinishColumn8f = 113;

// The journal's text: a heading that names the format, the race and its
// starters, a line per write, a line per side file's record ("SIDE", the
// file, its heading and the record, parted by tabs), and a last line with
// the checksum of every byte before it. A journal without side records is
// written in the format before them, as the game wrote it then.
std::string JournalText(const RaceJournal& journal);

// A journal read from its text (of either checksummed format, with or
// without side records), and whether it is of the older format without a
// checksum; nothing when the text is not a whole journal of either
// format whose every line has the form the race writes.
struct ReadJournalResult {
    std::optional<RaceJournal> Journal;
    bool OldFormat = false;
    std::string Fault;  // in plain words, when there is no journal
};
ReadJournalResult ReadJournal(std::string_view text);

// The last race in the history: its whole records at the end, winner first.
struct LastRaceOfHistory {
    std::string RaceDigits;     // empty when the history holds no whole record
    std::vector<int> Horses;    // the starters by the history, winner first
    int Field = 0;              // the field its records name; 0 when they disagree
    int Furlongs = 0;           // 6 or 8; 0 when its records disagree
    std::int64_t WholeLength = 0;  // the history's whole records, in bytes
    bool Whole() const { return Field > 0 && static_cast<int>(Horses.size()) == Field; }
    bool Torn() const { return Field > 0 && static_cast<int>(Horses.size()) < Field; }
};
std::optional<LastRaceOfHistory> ReadLastRaceOfHistory(const std::filesystem::path& history);

// Why the journal cannot be used with these horses and this history, or ""
// when it proves itself: horses in the file, only the race's own columns,
// one start and one finish for each starter, the places taken once each,
// the history's last race or the next one, and, when the history holds its
// race, the history's starters in the history's order at its distance.
std::string JournalFault(const RaceJournal& journal, int horseCount, const LastRaceOfHistory& last);

// The journal's writes, then the horse file flushed. Each writes the same
// bytes however often it is made, so a run cut short is simply made again;
// with onlyMissing the columns that already hold their bytes are left alone.
bool ApplyJournal(const std::filesystem::path& dir, const RaceJournal& journal, bool onlyMissing,
                  const ByteWriter& writer);

// The starters of the history's last (whole) race that do not count it yet
// get what the history tells: a start, the place for the first four, the
// last race and the last finish at its distance, each starter in one write.
// Earnings and the rest of the entered horse are not in the history.
struct HorsesInStep {
    bool Written = false;      // false when a write failed
    int Restored = 0;          // starters brought in step
    int NotInFile = 0;         // starters whose record is not usable
};
HorsesInStep BringHorsesInStep(const std::filesystem::path& dir, const LastRaceOfHistory& last,
                               const ByteWriter& writer);

// The journal's side records put in their files (PutSideRecord: each
// once, so a run cut short is simply made again). False when a write failed.
bool ApplySideWrites(const std::filesystem::path& dir, const RaceJournal& journal,
                     const ByteWriter& writer);

// The journal moved out of the way under a name of its own beside it
// ("HORSES.VD.race.damaged-1", then -2, ...). The name it now has, or
// nothing when it could not be moved.
std::optional<std::filesystem::path> SetJournalAside(const std::filesystem::path& journal);

}  // namespace verdano
