// RECORDS.VD as the player may leave it: the record shown on the board at
// each distance and surface, then a winner checked against it. A new record
// is written over its own holder and time only; the other records and the
// bytes after them keep theirs.
#include <cstdint>
#include <string>

#include "racing/track_records.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/fuzz_support.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

struct Place {
    int furlongs;
    Surface surface;
};
constexpr Place kPlaces[] = {{6, Surface::Dirt}, {6, Surface::Turf}, {8, Surface::Dirt}, {8, Surface::Turf}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const bool present = size > 0;  // no bytes: no records file yet
    if (present) scratch.Write("RECORDS.VD", file);
    const std::uint32_t seed = SeedOf(file);

    MeetingState state;
    state.AppDir = scratch.path();
    for (const Place& place : kPlaces) {
        state.RaceFurlongs = static_cast<std::int16_t>(place.furlongs);
        state.TrackSurface = place.surface;
        ShowTrackRecord(state);
        testing::FakeDialogs dialogs;
        ShowTrackRecord(state, dialogs);
        FUZZ_CHECK(dialogs.shown.size() <= 1);
    }
    // The Top Horses window's list of the records.
    {
        testing::FakeDialogs dialogs;
        const auto lines = BuildTopHorsesList(state, dialogs, TopHorsesView::TrackRecords);
        FUZZ_CHECK(lines.size() >= TopHorsesHeading(TopHorsesView::TrackRecords).size());
    }
    // Only a missing file is written, with the default records.
    FUZZ_CHECK(scratch.Read("RECORDS.VD") == (present ? file : DefaultTrackRecords()));

    // A winner home in some frame, from a fast one to one the record cannot hold.
    const Place place = kPlaces[seed % 4];
    state.RaceFurlongs = static_cast<std::int16_t>(place.furlongs);
    state.TrackSurface = place.surface;
    state.FieldSize = 5;
    state.RunningOrder[0] = 2;
    state.RaceField[2].Name = "Fuzzy Logic              ";
    state.HorseFinishFrame[2] = static_cast<std::int16_t>(100 + (seed >> 8) % 1100);
    testing::FakePorts fakes;
    CheckTrackRecord(state, fakes.ports);
    FUZZ_CHECK(!scratch.Exists("HORSES.VD"));

    const auto after = scratch.Read("RECORDS.VD");
    FUZZ_CHECK(after.has_value());
    const std::string before = present ? file : DefaultTrackRecords();
    FUZZ_CHECK(after->size() >= before.size());
    const std::size_t own = static_cast<std::size_t>(TrackRecordPosition(state) - 1);
    for (std::size_t i = 0; i < after->size(); ++i) {
        if (i < before.size() && (*after)[i] == before[i]) continue;
        // Only the 28 bytes of this record's holder and time may change.
        FUZZ_CHECK(i >= own && i < own + 28);
    }
    return 0;
}
