#include "horses/horse_record.h"

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"

namespace verdano {

namespace {
std::string_view Columns(std::string_view record, int first, int width) {
    std::size_t start = static_cast<std::size_t>(first - 1);
    if (start >= record.size()) return {};
    return record.substr(start, static_cast<std::size_t>(width));
}

std::int16_t Small(std::string_view record, int first, int width) {
    return static_cast<std::int16_t>(ParseInt(Columns(record, first, width)));
}

std::string Text(std::string_view record, int first, int width) {
    return FixedLeft(Columns(record, first, width), static_cast<std::size_t>(width));
}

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
    return static_cast<std::int16_t>(*len / static_cast<std::int64_t>(kHorseRecordLength));
}

std::string ReadHorseText(const std::filesystem::path& appDir, int n) {
    if (n < 1) return "ZZZ";
    auto bytes = ReadBytes(HorseFilePath(appDir), HorseRecordPosition(n), kHorseRecordLength);
    return bytes ? *bytes : std::string("ZZZ");
}

HorseRecord ParseHorseRecord(std::string_view r) {
    HorseRecord h;
    h.Number = Text(r, 1, 3);
    h.Name = Text(r, 4, 25);
    h.Abbrev = Text(r, 29, 11);
    h.Colour = Text(r, 41, 1);
    h.Earnings = ParseInt(Columns(r, 42, 7));
    h.Firsts = Small(r, 49, 3);
    h.Seconds = Small(r, 52, 3);
    h.Thirds = Small(r, 55, 3);
    h.Fourths = Small(r, 58, 3);
    h.Consistency = Small(r, 61, 2);
    h.DirtFactor = Small(r, 63, 2);
    h.TurfFactor = Small(r, 65, 2);
    h.Rating6f = Small(r, 67, 2);
    for (int k = 1; k <= 6; ++k) h.Furlong6f[k] = Small(r, 69 + 2 * (k - 1), 2);
    h.Rating8f = Small(r, 81, 2);
    for (int k = 1; k <= 8; ++k) h.Furlong8f[k] = Small(r, 83 + 2 * (k - 1), 2);
    h.Starts = Small(r, 99, 4);
    h.LastRaceNo = ParseInt(Columns(r, 103, 5));
    h.LastFinish6f = Text(r, 108, 5);
    h.LastFinish8f = Text(r, 113, 5);
    return h;
}

bool LoadHorseRecord(const std::filesystem::path& appDir, int n, HorseRecord& target) {
    if (n < 1) return false;
    auto bytes = ReadBytes(HorseFilePath(appDir), HorseRecordPosition(n), kHorseRecordLength);
    if (!bytes) return false;
    std::int16_t claim = target.ClaimFlag;
    target = ParseHorseRecord(*bytes);
    target.ClaimFlag = claim;
    return true;
}

std::string FormatHorseRecord(const HorseRecord& h) {
    std::string out;
    out.reserve(kHorseRecordLength);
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
    out += "\r\n";
    return out;
}

bool WriteHorseRecord(const std::filesystem::path& appDir, int n, const HorseRecord& horse) {
    if (n < 1) return false;
    return WriteBytes(HorseFilePath(appDir), HorseRecordPosition(n), FormatHorseRecord(horse),
                      CreateMode::MustExist);
}

bool WriteHorseColumns(const std::filesystem::path& appDir, int n, int column,
                       std::string_view text) {
    if (n < 1 || column < 1) return false;
    return WriteBytes(HorseFilePath(appDir), HorseRecordPosition(n) + column - 1, text,
                      CreateMode::MustExist);
}

bool ForEachHorse(const std::filesystem::path& appDir,
                  const std::function<bool(int, std::string_view)>& visit) {
    return ForEachRecord(HorseFilePath(appDir), kHorseRecordLength,
                         [&](std::int64_t n, std::string_view record) {
                             return visit(static_cast<int>(n), record);
                         });
}

}  // namespace verdano
