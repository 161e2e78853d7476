/*
 * Moves horses between the fixed-column records of the horse file and HorseRecord. Reading cuts a
 * record's bytes into fields by 1-based column and width; writing rebuilds the whole line from the
 * same layout, so the parser and the formatter must change together. Nothing is cached: each call
 * finds its record by number in the file, and both writers measure the file first to refuse a
 * record number that doesn't fit.
 */
#include "horses/horse_record.h"

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"

namespace verdano {

namespace {
// Columns count from 1. A record that ends early gives a shorter or empty view instead of an
// exception from substr.
std::string_view Columns(std::string_view record, int first, int width) {
    std::size_t start = static_cast<std::size_t>(first - 1);
    if (start >= record.size()) return {};
    return record.substr(start, static_cast<std::size_t>(width));
}

// A numeric column: plain digits are read directly; anything unusual (a
// sign, a decimal point, letters) goes through the general reading rule.
std::int32_t Whole(std::string_view record, int first, int width) {
    // Blank or missing columns read as 0. The widest column read here has 7 digits, so the sum
    // stays within 32 bits.
    std::string_view cols = Columns(record, first, width);
    std::size_t i = 0;
    while (i < cols.size() && cols[i] == ' ') ++i;
    std::int32_t value = 0;
    std::size_t digits = 0;
    for (; i < cols.size() && cols[i] >= '0' && cols[i] <= '9'; ++i, ++digits)
        value = value * 10 + (cols[i] - '0');
    // Digits followed by a blank or a letter end the number, so "12 " gives 12 and "1A" gives 1.
    // With "1.5" or "-3" the whole column goes to ParseInt.
    if (i == cols.size() || (digits > 0 && cols[i] != '.' && cols[i] != '-' && cols[i] != '+'))
        return value;
    return ParseInt(cols);
}

std::int16_t Small(std::string_view record, int first, int width) {
    // The columns read through here are at most 4 wide, so plain digits reach 9999 and fit 16
    // bits.
    return static_cast<std::int16_t>(Whole(record, first, width));
}

// Fixed-width text into an existing string, reusing its storage.
void AssignText(std::string& out, std::string_view record, int first, int width) {
    out.assign(Columns(record, first, width));
    // Pads a short cut with blanks, so text fields keep their full width even from a truncated
    // record.
    out.resize(static_cast<std::size_t>(width), ' ');
}

// The sign is dropped, not stored: -5 in width 3 becomes "005" and reads back as 5.
std::string Digits(long long value, std::size_t width) {
    return ZeroPad(value < 0 ? -value : value, width);
}
}  // namespace

std::filesystem::path HorseFilePath(const std::filesystem::path& appDir) {
    return appDir / "HORSES.VD";
}

std::int16_t CountHorses(const std::filesystem::path& appDir) {
    auto len = FileLength(HorseFilePath(appDir));
    if (!len) return 0;
    // Integer division leaves out an incomplete last record: 250 bytes count as 2 horses.
    return static_cast<std::int16_t>(*len / static_cast<std::int64_t>(kHorseRecordLength));
}

std::string ReadHorseText(const std::filesystem::path& appDir, int n) {
    if (n < 1) return "ZZZ";
    auto bytes = ReadBytes(HorseFilePath(appDir), HorseRecordPosition(n), kHorseRecordLength);
    return bytes ? *bytes : std::string("ZZZ");
}

HorseRecord ParseHorseRecord(std::string_view r) {
    HorseRecord h;
    ParseHorseRecordInto(r, h);
    h.ClaimFlag = 0;
    return h;
}

void ParseHorseRecordInto(std::string_view r, HorseRecord& h) {
    AssignText(h.Number, r, 1, 3);
    AssignText(h.Name, r, 4, 25);
    AssignText(h.Abbrev, r, 29, 11);
    // Column 40 is a filler blank between Abbrev and Colour, hence the jump from 29 + 11 to 41.
    AssignText(h.Colour, r, 41, 1);
    h.Earnings = Whole(r, 42, 7);
    h.Firsts = Small(r, 49, 3);
    h.Seconds = Small(r, 52, 3);
    h.Thirds = Small(r, 55, 3);
    h.Fourths = Small(r, 58, 3);
    h.Consistency = Small(r, 61, 2);
    h.DirtFactor = Small(r, 63, 2);
    h.TurfFactor = Small(r, 65, 2);
    h.Rating6f = Small(r, 67, 2);
    // Two columns per furlong: k = 6 starts at 79, just before Rating8f at 81.
    for (int k = 1; k <= 6; ++k) h.Furlong6f[k] = Small(r, 69 + 2 * (k - 1), 2);
    h.Rating8f = Small(r, 81, 2);
    for (int k = 1; k <= 8; ++k) h.Furlong8f[k] = Small(r, 83 + 2 * (k - 1), 2);
    h.Starts = Small(r, 99, 4);
    h.LastRaceNo = Whole(r, 103, 5);
    AssignText(h.LastFinish6f, r, 108, 5);
    AssignText(h.LastFinish8f, r, 113, 5);
}

bool LoadHorseRecord(const std::filesystem::path& appDir, int n, HorseRecord& target) {
    if (n < 1) return false;
    auto bytes = ReadBytes(HorseFilePath(appDir), HorseRecordPosition(n), kHorseRecordLength);
    // Returning before the parse leaves target as it was when the read fails.
    if (!bytes) return false;
    ParseHorseRecordInto(*bytes, target);
    return true;
}

std::string FormatHorseRecord(const HorseRecord& h) {
    std::string out;
    out.reserve(kHorseRecordLength);
    // The number is rebuilt from its value, so "7  " is written as "007".
    out += Digits(ParseInt(h.Number), 3).substr(0, 3);
    out += FixedLeft(h.Name, 25);
    out += FixedLeft(h.Abbrev, 11) + " ";
    out += FixedLeft(h.Colour, 1);
    out += FixedRight(Digits(h.Earnings, 7), 7);
    for (int v : {h.Firsts, h.Seconds, h.Thirds, h.Fourths}) out += FixedRight(Digits(v, 3), 3);
    for (int v : {h.Consistency, h.DirtFactor, h.TurfFactor, h.Rating6f})
        out += FixedRight(Digits(v, 2), 2);
    for (int k = 1; k <= 6; ++k) out += FixedRight(Digits(h.Furlong6f[k], 2), 2);
    out += FixedRight(Digits(h.Rating8f, 2), 2);
    for (int k = 1; k <= 8; ++k) out += FixedRight(Digits(h.Furlong8f[k], 2), 2);
    out += FixedRight(Digits(h.Starts, 4), 4);
    out += FixedRight(Digits(h.LastRaceNo, 5), 5);
    out += FixedLeft(h.LastFinish6f, 5);
    out += FixedLeft(h.LastFinish8f, 5);
    // The fields fill 117 columns; these two bytes complete the 119 on which every record position
    // depends.
    out += "\r\n";
    return out;
}

bool WriteHorseRecord(const std::filesystem::path& appDir, int n, const HorseRecord& horse) {
    // A record lands on its own place or right after the last one, never
    // beyond, where the gap would fill with empty horses.
    if (n < 1 || n > CountHorses(appDir) + 1) return false;
    // With no file the count is 0 and n = 1 passes the check above, so MustExist is what stops a
    // new file from being started here.
    return WriteBytes(HorseFilePath(appDir), HorseRecordPosition(n), FormatHorseRecord(horse),
                      CreateMode::MustExist);
}

bool WriteHorseColumns(const std::filesystem::path& appDir, int n, int column,
                       std::string_view text) {
    // Columns are changed only inside a whole record that is there.
    if (n < 1 || column < 1 || n > CountHorses(appDir) ||
        column - 1 + text.size() > kHorseRecordLength)
        return false;
    // Both positions count from 1, hence the - 1: record 2 starts at byte 120, so its column 42 is
    // byte 161.
    return WriteBytes(HorseFilePath(appDir), HorseRecordPosition(n) + column - 1, text,
                      CreateMode::MustExist);
}


std::string RecordLineText(const HorseRecord& horse, RecordWording wording) {
    const bool labelled = wording == RecordWording::Labelled;
    return (labelled ? "Record: " : "(") + IntText(horse.Starts) + "-" + IntText(horse.Firsts) + "-" +
           IntText(horse.Seconds) + "-" + IntText(horse.Thirds) + "-" + IntText(horse.Fourths) +
           (labelled ? "  $" : ") $") + FormatNumber(horse.Earnings, "#,###,##0");
}

}  // namespace verdano
