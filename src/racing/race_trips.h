// The trips side file TRIPS.VD: for each race run with Racing Luck, the
// starters whose trip the race showed as troubled (a slow break, wide or
// boxed in on the turn, a hot pace chased, given way), keyed by race number
// and written with the race in its crash-safe write. The form book marks
// those starts from it; a race run without Racing Luck has no record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace verdano {

inline constexpr const char* kTripsFileName = "TRIPS.VD";
inline constexpr const char* kTripsHeading = "VERDANO TRIPS 1";

std::filesystem::path RaceTripsPath(const std::filesystem::path& appDir);

// One race's troubled trips: (horse number, the trip's bits), in post order.
struct RaceTripRecord {
    std::int32_t Race = 0;
    std::vector<std::pair<int, std::uint8_t>> Trips;
    bool operator==(const RaceTripRecord&) const = default;
};

// The record's text: "-" for none, else each starter as its three digits, a
// colon and the bits in two digits ("012:05 104:16"); and its line.
std::string RaceTripText(const RaceTripRecord& record);
std::string RaceTripLine(const RaceTripRecord& record);
std::optional<RaceTripRecord> ReadRaceTripText(std::int32_t race, std::string_view text);

// Every record that proves itself, by race number (a later record of a race
// stands over an earlier one). Newer: the file is of a later game's format.
struct RaceTrips {
    std::unordered_map<std::int32_t, RaceTripRecord> ByRace;
    bool Newer = false;
    // A horse's trip in a race, 0 when the race had none for it or no record.
    std::uint8_t TripOf(std::int32_t race, int horse) const;
};
RaceTrips ReadRaceTripsIn(std::string_view bytes);
RaceTrips ReadRaceTrips(const std::filesystem::path& appDir);

// "s" slow break, "w" wide, "b" boxed in, "h" chased a hot pace, "g" gave
// way: the letters a past line shows of a trip, empty for none.
std::string TripMarks(std::uint8_t trip);

}  // namespace verdano
