// TRIPS.VD as a bad disk or a hand edit may leave it: reading it never
// fails, every record it gives reads back to the same text, and the next
// race's record put in it is read back beside the ones it held.
#include <cstdint>
#include <string>

#include "platform/side_file.h"
#include "racing/race_trips.h"
#include "racing/racing_luck.h"
#include "support/fuzz_support.h"
#include "support/temp_dir.h"

using namespace verdano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const RaceTrips read = ReadRaceTripsIn(bytes);
    for (const auto& [race, record] : read.ByRace) {
        const auto again = ReadRaceTripText(race, RaceTripText(record));
        FUZZ_CHECK(again && *again == record);
    }
    const SideFileRead how = ForEachSideRecordIn(bytes, kTripsHeading, [](const SideRecord&) {});
    testing::TempDir dir;
    dir.WriteFile(kTripsFileName, bytes);
    const RaceTripRecord next{54321, {{7, kTripWide}, {12, kTripBoxedIn | kTripGaveWay}}};
    FUZZ_CHECK(PutSideRecord(RaceTripsPath(dir.path()), kTripsHeading, RaceTripLine(next)));
    if (how != SideFileRead::Read) {
        FUZZ_CHECK(dir.ReadFile(kTripsFileName) == bytes);
        return 0;
    }
    const RaceTrips after = ReadRaceTrips(dir.path());
    FUZZ_CHECK(after.TripOf(next.Race, 12) == (kTripBoxedIn | kTripGaveWay));
    for (const auto& [race, record] : read.ByRace)
        FUZZ_CHECK(race == next.Race || (after.ByRace.count(race) && after.ByRace.at(race) == record));
    return 0;
}
