/*
 * Finds and decodes the race history, and does the race-number, clock and purse arithmetic around
 * it. ReadLastRaceNumber cuts the last whole record out of the file and reads its number column;
 * that number feeds NextRaceNumber and the rest count. Nothing here writes or keeps state between
 * calls.
 */
#include "racing/race_history.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/margins.h"
#include "racing/playback.h"

namespace verdano {
namespace {

constexpr std::int64_t kRecordLength = static_cast<std::int64_t>(kRaceRecordLength);

// Columns count from 1. A text ending before the first column gives an empty view where substr
// would throw; the view is valid only while the text lives.
std::string_view Columns(std::string_view text, int first, int width) {
    const std::size_t start = static_cast<std::size_t>(first - 1);
    if (start >= text.size()) return {};
    return text.substr(start, static_cast<std::size_t>(width));
}

}  // namespace

std::filesystem::path RaceHistoryPath(const std::filesystem::path& appDir) {
    return appDir / "RACES.VD";
}

std::string RaceHistoryRecord::HorseNumber() const { return std::string(Columns(Text, 1, 3)); }
std::int32_t RaceHistoryRecord::RaceNumber() const { return ParseInt(Columns(Text, 8, 5)); }
std::string RaceHistoryRecord::DistanceCode() const { return std::string(Columns(Text, 14, 4)); }
std::int32_t RaceHistoryRecord::FinishFrame() const { return ParseInt(Columns(Text, 89, 4)); }

std::optional<std::int32_t> ReadLastRaceNumber(const std::filesystem::path& appDir) {
    const auto path = RaceHistoryPath(appDir);
    if (!FileExists(path)) return 0;
    const auto length = FileLength(path);
    if (!length) return std::nullopt;
    // Whole division drops a torn tail: 200 bytes hold 2 records, and the last begins at byte 95.
    const std::int64_t records = *length / kRecordLength;
    if (records == 0) return 0;
    // The last whole record; bytes of a torn write after it are no record.
    const auto bytes = ReadBytes(path, (records - 1) * kRecordLength + 1, kRaceRecordLength);
    if (!bytes) return std::nullopt;
    return RaceHistoryRecord{*bytes}.RaceNumber();
}

std::int32_t NextRaceNumber(std::int32_t lastRace) {
    if (lastRace < 0 || lastRace >= kMaxRaceNumber) return 1;
    return lastRace + 1;
}

std::int32_t RacesSinceLastRan(std::int32_t nextRace, std::int32_t lastRace) {
    if (lastRace < 1 || lastRace > kMaxRaceNumber) return kNeverRan;
    const std::int64_t gap = (static_cast<std::int64_t>(nextRace) - lastRace) % kMaxRaceNumber;
    // The remainder keeps the sign of the difference, so one added cycle is enough: 3 - 99,998 =
    // -99,995, which becomes 4.
    if (gap <= 0) return static_cast<std::int32_t>(gap + kMaxRaceNumber);
    return static_cast<std::int32_t>(gap);
}

std::string RaceIdText(std::int32_t raceNumber) { return "RACE" + ColumnDigits(raceNumber, 5); }

std::string FirstFractionText(int frames) {
    const std::string clock = SplitTimeText(frames);
    const std::size_t colon = clock.find(':');
    if (colon == std::string::npos) return Trim(clock);
    // m:ss.hh does not fit five columns: count the seconds on past the minute.
    const int minutes = ParseInt(clock.substr(0, colon));
    const int seconds = minutes * 60 + ParseInt(clock.substr(colon + 1, 2));
    // Skips the colon, two second digits and the point.
    const std::string hundredths = clock.substr(colon + 4, 2);
    if (seconds < 100) return ZeroPad(seconds, 2) + "." + hundredths;
    // The tenths are cut, not rounded: 1:44.39 gives 104.3.
    return ColumnDigits(seconds, 3) + "." + hundredths.substr(0, 1);
}

namespace {
constexpr double kShares[4] = {0.60, 0.22, 0.12, 0.06};
}  // namespace

std::int32_t PurseShare(std::int32_t purse, int place) {
    if (place < 0 || place > 3) return 0;
    return Nearest32(purse * kShares[place]);
}

std::int64_t EarningsAfterPlace(std::int32_t earnings, std::int32_t purse, int place) {
    // Adding PurseShare to the earnings instead can differ by a dollar: second place in a $25
    // purse earns 5.50, so $1 becomes 6.50 and then 6, but 1 + 6 is 7.
    if (place < 0 || place > 3) return earnings;
    // The sum is rounded, not the share: a half goes to the even total.
    return Nearest(static_cast<double>(earnings) + purse * kShares[place]);
}


}  // namespace verdano
