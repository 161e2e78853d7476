/*
 * Stores what befell the horses of a race as "horse:trip" pairs, where the trip is a sum of flag
 * bits, and reads them back into a map by race number. A record is taken whole or not at all.
 * Lookups and the letter marks then work from those same bits.
 */
#include "racing/race_trips.h"

#include "platform/record_file.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/racing_luck.h"

namespace verdano {

std::filesystem::path RaceTripsPath(const std::filesystem::path& appDir) { return appDir / kTripsFileName; }

// An empty list is written as "-", which the reader takes back as a valid record with no trips.
std::string RaceTripText(const RaceTripRecord& record) {
    if (record.Trips.empty()) return "-";
    std::string text;
    for (const auto& [horse, trip] : record.Trips) {
        if (!text.empty()) text += ' ';
        text += ZeroPad(horse, 3) + ":" + ZeroPad(trip, 2);
    }
    return text;
}

std::string RaceTripLine(const RaceTripRecord& record) { return SideRecordLine(record.Race, RaceTripText(record)); }

std::optional<RaceTripRecord> ReadRaceTripText(std::int32_t race, std::string_view text) {
    RaceTripRecord record;
    record.Race = race;
    if (text == "-") return record;
    constexpr std::uint8_t kAll = kTripSlowBreak | kTripWide | kTripBoxedIn | kTripGaveWay | kTripChasedHotPace;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Each entry is six characters plus a blank, hence the step of 7: in "012:05 003:01" the
    // second starts at 7 and ends the text at 13. A trailing blank fails, since another entry must
    // follow it.
    for (std::size_t at = 0;; at += 7) {
        // "012:05", then a blank or the end.
        if (text.size() < at + 6 || !digit(text[at]) || !digit(text[at + 1]) || !digit(text[at + 2]) ||
            text[at + 3] != ':' || !digit(text[at + 4]) || !digit(text[at + 5]))
            return std::nullopt;
        const int horse = (text[at] - '0') * 100 + (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
        const int trip = (text[at + 4] - '0') * 10 + (text[at + 5] - '0');
        // Horse 000, a trip of 0, an unknown flag bit or a thirteenth entry discards the whole
        // record, including the entries already read.
        if (horse < 1 || trip < 1 || (trip & ~kAll) != 0 || record.Trips.size() >= 12) return std::nullopt;
        record.Trips.emplace_back(horse, static_cast<std::uint8_t>(trip));
        if (text.size() == at + 6) return record;
        if (text[at + 6] != ' ') return std::nullopt;
    }
}

// 0 answers both for a race without a record and for a horse not listed in it; stored trips read
// from text are at least 1.
std::uint8_t RaceTrips::TripOf(std::int32_t race, int horse) const {
    const auto found = ByRace.find(race);
    if (found == ByRace.end()) return 0;
    for (const auto& [h, trip] : found->second.Trips)
        if (h == horse) return trip;
    return 0;
}

RaceTrips ReadRaceTripsIn(std::string_view bytes) {
    RaceTrips trips;
    const SideFileRead read = ForEachSideRecordIn(bytes, kTripsHeading, [&](const SideRecord& side) {
        // A later record of the same race replaces the earlier one, but one that fails to parse
        // leaves it standing.
        if (auto record = ReadRaceTripText(side.Race, side.Text)) trips.ByRace[side.Race] = std::move(*record);
    });
    trips.Newer = read == SideFileRead::Newer;
    return trips;
}

RaceTrips ReadRaceTrips(const std::filesystem::path& appDir) {
    const auto path = RaceTripsPath(appDir);
    if (!FileExists(path)) return {};
    const auto bytes = ReadWholeFile(path);
    return bytes ? ReadRaceTripsIn(*bytes) : RaceTrips{};
}

// The letters come in a fixed order whatever the bit values: a slow break and giving way together
// read "sg", and 0 gives an empty string.
std::string TripMarks(std::uint8_t trip) {
    std::string marks;
    if (trip & kTripSlowBreak) marks += 's';
    if (trip & kTripWide) marks += 'w';
    if (trip & kTripBoxedIn) marks += 'b';
    if (trip & kTripChasedHotPace) marks += 'h';
    if (trip & kTripGaveWay) marks += 'g';
    return marks;
}

}  // namespace verdano
