// One horse in memory and the operations on the horse file HORSES.VD:
// 119-byte records, horse n in record n. The game never creates this file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "platform/record_scan.h"
#include "platform/table.h"

namespace verdano {

inline constexpr std::size_t kHorseRecordLength = 119;
inline constexpr int kMaxHorses = 999;

struct HorseRecord {
    std::string Number = "   ";                      // 3 characters
    std::string Name = std::string(25, ' ');         // 25 characters
    std::string Abbrev = std::string(11, ' ');       // 11 characters
    std::string Colour = " ";                        // "B", "G" or "R"
    std::int32_t Earnings = 0;
    std::int16_t Firsts = 0, Seconds = 0, Thirds = 0, Fourths = 0;
    std::int16_t Consistency = 0, DirtFactor = 0, TurfFactor = 0;
    std::int16_t Rating6f = 0;
    Table<std::int16_t, 1, 6> Furlong6f{};
    std::int16_t Rating8f = 0;
    Table<std::int16_t, 1, 8> Furlong8f{};
    std::int16_t Starts = 0;
    std::int32_t LastRaceNo = 0;
    std::string LastFinish6f = "00/00";
    std::string LastFinish8f = "00/00";
    std::int16_t ClaimFlag = 0;  // memory only: 0 none, 1 ours, 2 ours lost, 3 rival's

    bool operator==(const HorseRecord&) const = default;
};

// AppDir / "HORSES.VD".
std::filesystem::path HorseFilePath(const std::filesystem::path& appDir);

// Whole part of (file length / 119). The caller checks first that the file
// exists; a missing file counts 0.
std::int16_t CountHorses(const std::filesystem::path& appDir);

// The 119 bytes of record n, or "ZZZ" when the file is missing or the record
// cannot be read.
std::string ReadHorseText(const std::filesystem::path& appDir, int n);

// Cuts every field from its columns; numeric columns read leniently.
HorseRecord ParseHorseRecord(std::string_view record);

// The same into an existing record, reusing its storage; ClaimFlag untouched.
void ParseHorseRecordInto(std::string_view record, HorseRecord& target);

// Reads and parses record n into target (ClaimFlag kept). False on failure.
bool LoadHorseRecord(const std::filesystem::path& appDir, int n, HorseRecord& target);

// The 119-byte record: column 40 a space, ending in CR LF.
std::string FormatHorseRecord(const HorseRecord& horse);

// Writes the formatted record at record n (n = CountHorses + 1 appends).
bool WriteHorseRecord(const std::filesystem::path& appDir, int n, const HorseRecord& horse);

// Overwrites the bytes of record n from column c on with text.
bool WriteHorseColumns(const std::filesystem::path& appDir, int n, int column,
                       std::string_view text);

// Whether record n can be used as horse n: a whole record whose number
// column reads as n. The field is read, and its statistics written back, by
// number, so a record numbered 0, blank, in letters, past the last record or
// with another horse's number would fail to load or race in another's place.
// Every scan and every read by number shares this test.
inline bool IsUsableHorseRecord(int n, std::string_view record) {
    if (n < 1 || n > kMaxHorses || record.size() != kHorseRecordLength) return false;
    // Three digits, as the file's own writer leaves them, read here; any
    // other number column by the general reading rule.
    const unsigned a = static_cast<unsigned char>(record[0]) - static_cast<unsigned>('0');
    const unsigned b = static_cast<unsigned char>(record[1]) - static_cast<unsigned>('0');
    const unsigned c = static_cast<unsigned char>(record[2]) - static_cast<unsigned>('0');
    if (a <= 9 && b <= 9 && c <= 9) return static_cast<int>(a * 100 + b * 10 + c) == n;
    return ParseInt(record.substr(0, 3)) == n;
}

// Scans the usable records in file order, read in large blocks; visit gets
// the horse's record number and its 119 bytes and returns false to stop. A
// record that is not usable is skipped, and the scan goes on past it.
// False when the file is missing or cannot be read.
template <typename Visit>
bool ForEachHorse(const std::filesystem::path& appDir, Visit&& visit) {
    return ForEachRecord(HorseFilePath(appDir), kHorseRecordLength,
                         [&](std::int64_t position, std::string_view record) {
                             if (position > kMaxHorses) return false;  // numbers have three digits
                             const int n = static_cast<int>(position);
                             return !IsUsableHorseRecord(n, record) || visit(n, record);
                         });
}

// 1-based byte position of record n, in 64-bit arithmetic.
inline std::int64_t HorseRecordPosition(int n) {
    return static_cast<std::int64_t>(n - 1) * static_cast<std::int64_t>(kHorseRecordLength) + 1;
}

// The horse's record line: starts, wins, seconds, thirds and fourth places
// as whole numbers joined by "-", then its earnings in dollars, worded
// "Record: 12-3-2-1-0  $45,600" on the race sheet and in the stable, and
// "(12-3-2-1-0) $45,600" in a past performances heading; "$0" for a horse
// that has won nothing.
enum class RecordWording { Labelled, Parenthesised };
std::string RecordLineText(const HorseRecord& horse, RecordWording wording);

// The record summary of a report heading: "(12-3-2-1-0) $45,600".
inline std::string PastPerfSummaryText(const HorseRecord& horse) {
    return RecordLineText(horse, RecordWording::Parenthesised);
}

}  // namespace verdano
