// The trips side file: a record's text read back and every damaged text
// refused; a seeded meeting with Racing Luck keeps the trips each race
// showed, and one without it keeps none; the form book marks those starts.
#include "racing/race_trips.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/numbers.h"

#include "platform/side_file.h"
#include "racing/racing_luck.h"
#include "reports/form_book.h"
#include "reports/form_view.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/seeded_meeting.h"

namespace verdano {
namespace {

TEST(RaceTrips, TextReadsBackAndDamageIsRefused) {
    const RaceTripRecord record{42, {{12, kTripSlowBreak | kTripWide}, {104, kTripChasedHotPace}}};
    EXPECT_EQ(RaceTripText(record), "012:03 104:16");
    EXPECT_EQ(ReadRaceTripText(42, RaceTripText(record)), record);
    const RaceTripRecord none{43, {}};
    EXPECT_EQ(ReadRaceTripText(43, RaceTripText(none)), none);
    for (const char* bad : {"", "012:03 ", "012:03  104:16", "12:03", "012:00", "000:03", "012:32", "012-03",
                            "012:3x", "--"})
        EXPECT_FALSE(ReadRaceTripText(1, bad)) << bad;
    const RaceTrips trips = ReadRaceTripsIn(std::string(kTripsHeading) + "\r\n" + RaceTripLine(record) + "\r\n" +
                                            "00044 999:01 00000000\r\n");
    EXPECT_EQ(trips.TripOf(42, 104), kTripChasedHotPace);
    EXPECT_EQ(trips.TripOf(42, 7), 0);
    EXPECT_EQ(trips.TripOf(44, 999), 0);  // its checksum does not prove it
    EXPECT_TRUE(ReadRaceTripsIn("VERDANO TRIPS 2\r\n").Newer);
    EXPECT_EQ(TripMarks(kTripSlowBreak | kTripBoxedIn | kTripGaveWay), "sbg");
}

TEST(RaceTrips, KeptWithEachRaceOfRacingLuckAndMarkedInTheForm) {
    testing::TempDir classic;
    testing::SeededMeeting plain(classic, 5, false);
    plain.Run(4);
    EXPECT_FALSE(std::filesystem::exists(RaceTripsPath(classic.path())));

    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 5, false);
    meeting.state.RacingLuck = true;
    std::map<std::int32_t, std::map<int, std::uint8_t>> shown;  // race -> horse -> trip
    for (int r = 0; r < 30; ++r) {
        meeting.Run(1);
        const std::int32_t race = ParseInt(meeting.state.RaceId.substr(4));
        for (int e = 0; e < meeting.state.FieldSize; ++e)
            if (meeting.state.Trip[e]) shown[race][ParseInt(meeting.state.RaceField[e].Number)] = meeting.state.Trip[e];
    }
    ASSERT_FALSE(shown.empty());
    const RaceTrips trips = ReadRaceTrips(dir.path());
    for (const auto& [race, horses] : shown)
        for (const auto& [horse, trip] : horses) EXPECT_EQ(trips.TripOf(race, horse), trip) << race << " " << horse;

    // The form of a horse with a troubled trip shows its letters after the finish, with Racing Luck on only.
    const auto& [race, horses] = *shown.begin();
    const auto& [horse, trip] = *horses.begin();
    MeetingState state = meeting.state;
    testing::FakeDialogs dialogs;
    for (bool luck : {true, false}) {
        state.RacingLuck = luck;
        FormPresenter form(state, horse, "HORSE", dialogs);
        form.Load();
        const FormViewState& view = form.View();
        bool found = false;
        for (std::size_t row = 0; row < view.RowRaces.size(); ++row) {
            if (view.RowRaces[row] != race) continue;
            found = true;
            const std::string fin = view.Races.Rows[row][6];
            EXPECT_EQ(fin.find(' ') != std::string::npos, luck) << fin;
            if (luck) {
                EXPECT_EQ(fin.substr(fin.find(' ') + 1), TripMarks(trip));
            }
        }
        EXPECT_TRUE(found);
        form.PressLegend();
        EXPECT_EQ(dialogs.shown.back().text.find("Trip (Racing Luck)") != std::string::npos, luck);
    }
}

}  // namespace
}  // namespace verdano
