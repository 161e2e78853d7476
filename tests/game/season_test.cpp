#include "game/season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

#include "platform/checksum.h"
#include "game/hall_of_fame.h"
#include "stable/stable.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;

// One starter's 94-byte history record: what the season reads of it is the
// horse, the race number and the place at the last call.
std::string Starter(int horse, int race, int place) {
    char head[32];
    std::snprintf(head, sizeof head, "%03dRACE%05d 1M   ", horse, race);
    std::string r = head;
    r.resize(74, ' ');
    char pos[4];
    std::snprintf(pos, sizeof pos, "%2d", place);
    r += pos;
    r.resize(92, ' ');
    return r + "\r\n";
}

// A race of the history: the horses given, winner first.
std::string Race(int race, std::initializer_list<int> horses) {
    std::string bytes;
    int place = 0;
    for (int h : horses) bytes += Starter(h, race, ++place);
    return bytes;
}

SeasonRace Settled(int race, std::int32_t purse, int leg = -1) {
    SeasonRace r;
    r.RaceNumber = race;
    r.Purse = purse;
    r.Leg = leg;
    r.Settled = true;
    return r;
}

struct SeasonFixture : ::testing::Test {
    TempDir dir;
    MeetingState state;
    void SetUp() override {
        testing::WriteHorseFile(dir, testing::PlainHorses(8));
        state.AppDir = dir.path();
        for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    }
};

TEST(SeasonCalendar, DaysRacesAndSeriesLegs) {
    struct Case {
        int days, run, day, raceOfDay, left, nextLeg;
    } cases[] = {
        {10, 0, 1, 1, 80, -1},  {10, 7, 1, 8, 73, -1},  {10, 8, 2, 1, 72, -1},
        {10, 63, 8, 8, 17, 0},  {10, 71, 9, 8, 9, 1},   {10, 79, 10, 8, 1, 2},
        {5, 23, 3, 8, 17, 0},   {5, 39, 5, 8, 1, 2},    {10, 64, 9, 1, 16, -1},
    };
    for (const Case& c : cases) {
        Season s = StartSeason(c.days);
        for (int k = 0; k < c.run; ++k) s.Races.push_back(Settled(k + 1, 20000));
        EXPECT_EQ(s.Day(), c.day) << c.days << " days, " << c.run << " run";
        EXPECT_EQ(s.RaceOfDay(), c.raceOfDay) << c.run;
        EXPECT_EQ(s.RacesLeft(), c.left) << c.run;
        EXPECT_EQ(s.NextLeg(), c.nextLeg) << c.run;
        EXPECT_FALSE(s.Over());
    }
    Season s = StartSeason(5);
    for (int k = 0; k < 40; ++k) s.Races.push_back(Settled(k + 1, 20000));
    EXPECT_TRUE(s.Over());
    EXPECT_EQ(CalendarLines(s).front(), "The season is over: 40 races run.");
    // A race on the track but not yet settled is not run.
    s.Races.back().Settled = false;
    EXPECT_FALSE(s.Over());
    // The open meeting has no series and no calendar.
    EXPECT_EQ(Season{}.LegAt(0), -1);
    EXPECT_TRUE(CalendarLines(Season{}).empty());
}

TEST(SeasonCalendar, ShowsTheStakesAheadWithPurses) {
    Season s = StartSeason(10);
    for (int k = 0; k < 70; ++k) s.Races.push_back(Settled(k + 1, 20000));
    const auto lines = CalendarLines(s);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Day 9 of 10, race 7 of 8");
    EXPECT_EQ(lines[1], "10 races left");
    EXPECT_EQ(lines[2], "Stakes races ahead:");
    EXPECT_EQ(lines[3], "  Day 9, race 8: the Elmwood Mile, 1 mile on dirt, purse $80,000");
    EXPECT_EQ(lines[4], "  Day 10, race 8: the Elmwood Turf Cup, 1 mile on turf, purse $100,000");
}

TEST(SeasonCalendar, GameChoicesOpenMeetingFirst) {
    const auto captions = GameChoice::Captions();
    ASSERT_EQ(captions.size(), 2 + kSeasonDays.size());
    EXPECT_EQ(captions[GameChoice::kContest], "A handicapping contest of 10 races");
    EXPECT_FALSE(GameChoice::SeasonOf(GameChoice::kContest).Active);
    EXPECT_EQ(captions[GameChoice::kDefault], "An open meeting");
    EXPECT_FALSE(GameChoice::SeasonOf(GameChoice::kDefault).Active);
    EXPECT_EQ(GameChoice::SeasonOf(GameChoice::kDefaultSeason).Days, 10);
    EXPECT_EQ(captions[GameChoice::kDefaultSeason], "A season of 10 days of 8 races");
    EXPECT_FALSE(GameChoice::SeasonOf(99).Active);
}

// The history holds races of the season and races that are not its own (an
// earlier meeting, and an older race of a number the season reuses after the
// numbers started again): only the season's count, each once.
TEST_F(SeasonFixture, StandingsSumTheSeasonsRacesOfTheHistory) {
    dir.WriteFile("RACES.VD", Race(7, {1, 2, 3, 4, 5}) +  // the older race 7
                                  Race(41, {1, 2, 3, 4, 5}) + Race(7, {2, 1, 3, 6, 5}) + Race(8, {2, 6, 1, 3, 4}) +
                                  std::string(50, 'x'));  // a torn tail
    Season season = StartSeason(10);
    season.Races = {Settled(7, 20000), Settled(8, 10000)};
    season.Races[0].Seats[0] = {100, 250, 50, 0};
    season.Races[1].Seats[0] = {100, 0, 0, -1};
    season.Races[1].Seats[2] = {40, 60, 30, 1};
    state.HumanPlayers = 1;
    state.StableHorses[1] = 6;
    state.StableHorses[2] = 8;

    const SeasonStandings s = ReadStandings(season, state);
    ASSERT_TRUE(s.ReadOk);
    ASSERT_EQ(s.Horses.size(), 6u);
    // Horse 2: $12,000 + $6,000; horse 1: $4,400 + $1,200; horse 6: $1,200 + $2,200.
    EXPECT_EQ(s.Horses[0].Horse, 2);
    EXPECT_EQ(s.Horses[0].Earnings, 18000);
    EXPECT_EQ(s.Horses[0].Wins(), 2);
    EXPECT_EQ(s.Horses[0].Starts, 2);
    EXPECT_EQ(s.Horses[1].Horse, 1);
    EXPECT_EQ(s.Horses[1].Earnings, 5600);
    EXPECT_EQ(s.Horses[2].Horse, 6);
    EXPECT_EQ(s.Horses[2].Earnings, 3400);
    EXPECT_EQ(s.Horses[0].Name.substr(0, 7), "Horse 2");
    // The stable: horse 6 ranked third, horse 8 never ran.
    ASSERT_EQ(s.Stable.size(), 2u);
    EXPECT_EQ(s.Stable[0].Rank, 3);
    EXPECT_EQ(s.Stable[1].Rank, 0);
    EXPECT_EQ(s.StablePurses, 3400);
    EXPECT_EQ(s.StablePlaces, 1);
    // Bettors: seat 1 bet $200 for $250 back, seat 3 $40 for $60.
    EXPECT_EQ(s.ByProfit[0].Seat, 1);
    EXPECT_EQ(s.ByProfit[0].Profit(), 50);
    EXPECT_EQ(s.ByProfit[1].Seat, 3);
    EXPECT_EQ(s.ByReturn[0].Seat, 3);
    EXPECT_DOUBLE_EQ(s.ByReturn[0].ReturnPerDollar(), 1.5);
    EXPECT_EQ(s.ByReturn[1].Seat, 1);
    EXPECT_EQ(s.Best.Seat, 1);
    EXPECT_EQ(s.Best.Price, 50);
    EXPECT_EQ(s.Best.RaceNumber, 7);
}

// A season saved across the wrap (races 99,999, 1 and 2) meets a history
// that has run on and come round to its numbers again. Each race is read at
// the place it was written and counts only while its records are those.
TEST_F(SeasonFixture, APlacedRaceIsReadWhereItWasWrittenAndNowhereElse) {
    const std::string a = Race(99999, {1, 2, 3, 4, 5}), b = Race(1, {2, 3, 4, 5, 6}), c = Race(2, {3, 4, 5, 6, 7});
    const std::string before = Race(99998, {8, 7, 6, 5, 4});
    // Newer races of the same numbers, other winners.
    const std::string newer = Race(99999, {8, 1, 2, 3, 4}) + Race(1, {8, 2, 3, 4, 5}) + Race(2, {8, 3, 4, 5, 6});
    auto placed = [](const std::string& race, int number, std::int64_t at) {
        SeasonRace r = Settled(number, 10000);
        r.HistoryAt = at;
        r.Starters = static_cast<int>(race.size() / 94);
        r.Print = Crc32(race);
        return r;
    };
    Season season = StartSeason(3);
    season.Races = {placed(a, 99999, 5), placed(b, 1, 10), placed(c, 2, 15)};
    struct Case {
        const char* what;
        std::string history;
        std::vector<int> winners;  // the horses with a win, by earnings
    } cases[] = {
        {"the season's own races, with newer ones after", before + a + b + c + newer, {1, 2, 3}},
        {"a history cut back before race 2", before + a + b, {1, 2}},
        {"another race 1 where the season's was", before + a + newer.substr(470, 470) + c, {1, 3}},
        {"the history started afresh", newer + newer, {}},
    };
    // One place kept twice (a file edited by hand) counts once.
    Season twice = season;
    twice.Races.push_back(twice.Races[1]);
    dir.WriteFile("RACES.VD", before + a + b + c);
    EXPECT_EQ(ReadStandings(twice, state).Horses.size(), ReadStandings(season, state).Horses.size());
    for (const HorseSeason& h : ReadStandings(twice, state).Horses) EXPECT_LE(h.Wins(), 1) << h.Horse;
    for (const Case& k : cases) {
        dir.WriteFile("RACES.VD", k.history);
        const SeasonStandings s = ReadStandings(season, state);
        std::vector<int> winners;
        for (const HorseSeason& h : s.Horses)
            if (h.Wins() > 0) winners.push_back(h.Horse);
        std::sort(winners.begin(), winners.end());
        EXPECT_EQ(winners, k.winners) << k.what;
        for (const HorseSeason& h : s.Horses) EXPECT_NE(h.Horse, 8) << k.what;
    }

    // The place of the race just written, as the season keeps it.
    dir.WriteFile("RACES.VD", before + a + b);
    const HistoryPlace p = PlaceOfLastRace(dir.path(), 1);
    EXPECT_EQ(p.HistoryAt, 10);
    EXPECT_EQ(p.Starters, 5);
    EXPECT_EQ(p.Print, Crc32(b));
    EXPECT_EQ(PlaceOfLastRace(dir.path(), 2).HistoryAt, -1);  // not the last race
    dir.WriteFile("RACES.VD", before + a + b + std::string(50, 'x'));  // a torn tail after it
    EXPECT_EQ(PlaceOfLastRace(dir.path(), 1).HistoryAt, 10);
    // Written after a torn record, off the records' grid: no place, read by number.
    dir.WriteFile("RACES.VD", before + std::string(50, 'x') + a + b);
    EXPECT_EQ(PlaceOfLastRace(dir.path(), 1).HistoryAt, -1);
}

TEST_F(SeasonFixture, SeriesWithAndWithoutACrown) {
    struct Case {
        std::initializer_list<int> winners;
        int crown;
    } cases[] = {{{3, 3, 3}, 3}, {{3, 4, 3}, 0}};
    for (const Case& c : cases) {
        std::string history;
        Season season = StartSeason(3);
        int race = 100;
        int leg = 0;
        for (int w : c.winners) {
            history += Race(race, {w, w == 1 ? 2 : 1, 5, 6, 7});
            season.Races.push_back(Settled(race++, kSeries[static_cast<std::size_t>(leg)].Purse, leg));
            ++leg;
        }
        dir.WriteFile("RACES.VD", history);
        const SeasonStandings s = ReadStandings(season, state);
        EXPECT_EQ(s.CrownHorse, c.crown);
        EXPECT_EQ(s.Series[1].Winner, *(c.winners.begin() + 1));
        const auto lines = SeasonEndLines(s, false);
        const bool crowned = std::find(lines.begin(), lines.end(),
                                       "The Elmwood Crown goes to Horse 3, winner of all three.") != lines.end();
        EXPECT_EQ(crowned, c.crown != 0);
    }
}

TEST_F(SeasonFixture, SeriesRaceTakesItsSettingsAndOnlyTheQualifiers) {
    testing::FakePorts fakes;
    Season season = StartSeason(3);
    std::string history;
    // Two days of races in which horses 1 to 6 earn, 7 and 8 never do.
    for (int k = 0; k < 7; ++k) {
        history += Race(k + 1, {1 + k % 6, 1 + (k + 1) % 6, 1 + (k + 2) % 6, 1 + (k + 3) % 6, 7, 8});
        season.Races.push_back(Settled(k + 1, 20000));
    }
    dir.WriteFile("RACES.VD", history);
    ASSERT_EQ(season.NextLeg(), 0);
    SeasonRaceSetup setup(season, state);
    setup.AfterSettings(state, fakes.ports);
    EXPECT_EQ(state.RaceFurlongs, 6);
    EXPECT_EQ(state.TrackSurface, Surface::Dirt);
    EXPECT_EQ(state.RaceCondition, RaceClass::Stakes);
    EXPECT_EQ(state.Purse, 60000);
    ASSERT_TRUE(setup.Restricted());
    for (int h = 1; h <= 6; ++h) EXPECT_TRUE(setup.MayRun(h)) << h;
    EXPECT_FALSE(setup.MayRun(7));
    EXPECT_FALSE(setup.MayRun(8));

    // An ordinary race holds the draw to nobody.
    season.Races.push_back(Settled(8, 60000, 0));
    setup.AfterSettings(state, fakes.ports);
    EXPECT_FALSE(setup.Restricted());
}

// The player's own horse is held to the series' qualification like any
// other: one outside the leading earners is refused with a box saying why,
// one among them is entered though the classic stakes rule would refuse it.
TEST_F(SeasonFixture, TheStablesEntryInASeriesRaceNeedsToQualify) {
    struct NoScreens : StableScreens {
        explicit NoScreens(MeetingState& s) : state(s) {}
        void ShowJockey() override { state.JockeyOrders = 0; }
        void ShowTopHorses() override {}
        void ShowPastPerformances(int) override {}
        MeetingState& state;
    } screens{state};
    testing::FakePorts fakes;
    Season season = StartSeason(3);
    std::string history;
    for (int k = 0; k < 7; ++k) {
        history += Race(k + 1, {1 + k % 6, 1 + (k + 1) % 6, 1 + (k + 2) % 6, 1 + (k + 3) % 6, 7, 8});
        season.Races.push_back(Settled(k + 1, 20000));
    }
    dir.WriteFile("RACES.VD", history);
    state.HumanPlayers = 1;
    state.PlayerCash[1] = 100000;
    state.RaceId = "RACE00008";
    state.StableHorses[1] = 7;  // never earned in the season
    state.StableHorses[2] = 6;  // a qualifier without the classic stakes record
    SeasonRaceSetup setup(season, state);
    setup.AfterSettings(state, fakes.ports);
    ASSERT_TRUE(setup.Restricted());

    StablePresenter stable(state, fakes.ports, screens, &setup);
    stable.Load();
    ASSERT_TRUE(stable.View().Rows[0].EntryButton);
    EXPECT_FALSE(stable.PressEntry(0));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "Your horse, HORSE 7, cannot be entered in the Elmwood Sprint.  Only the season's 12 leading earners "
              "qualify for the Elmwood Crown Series races.");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(state.PlayerCash[1], 100000);
    EXPECT_TRUE(stable.PressEntry(1));
    EXPECT_EQ(state.EnteredHorseNo, "006");
    EXPECT_EQ(state.PlayerCash[1], 95000);  // a series purse's fee

    // Without the setup, the classic stakes rule keeps both out.
    StablePresenter classic(state, fakes.ports, screens);
    classic.Load();
    EXPECT_FALSE(classic.View().Rows[0].EntryButton);
    EXPECT_FALSE(classic.View().Rows[1].EntryButton);
}

TEST_F(SeasonFixture, FewerThanAFieldQualifyMeansNoneAreHeldTo) {
    dir.WriteFile("RACES.VD", Race(1, {1, 2, 3, 4, 5}));
    Season season = StartSeason(3);
    season.Races.push_back(Settled(1, 20000));
    EXPECT_EQ(SeriesQualifiers(ReadStandings(season, state)).size(), 0u);  // only four earned
}

// The return per dollar reads with a point on any machine: the window runs
// under the player's locale, whose decimal mark may be a comma.
TEST_F(SeasonFixture, ReturnPerDollarKeepsItsPointUnderAGermanLocale) {
    SeasonStandings s;
    BettorSeason b;
    b.Seat = 1;
    b.Name = "Ann";
    b.Bet = 40;
    b.Returned = 60;
    s.ByProfit = s.ByReturn = {b};
    HallOfFame hall;
    hall.Bettors.push_back({"Ann", 80, 20, 1500});
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "no de_DE.UTF-8 locale: run scripts/deps.sh test";
    const auto lines = StandingsLines(s, false);
    const auto hallLines = HallLines(hall, dir.path());
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  1. Ann                  $1.50 back on each $1"), lines.end());
    EXPECT_NE(std::find(hallLines.begin(), hallLines.end(), "  Ann, $20, $1.50 back on each $1 (season to RACE00080)"),
              hallLines.end());
}

TEST_F(SeasonFixture, SeatMoneyFromTheTickets) {
    state.FieldSize = 8;
    // Seat 2: $10 to win paid $56 ($11.20 for $2) and $4 to show paid $9
    // ($4.50); seat 4: $5 to place, lost.
    state.BetCount = 3;
    state.BetSlips[0] = FormatTicket({2, 10, 1, 2});
    state.BetPayouts[0] = 56;
    state.BetSlips[1] = FormatTicket({2, 4, 3, 5});
    state.BetPayouts[1] = 9;
    state.BetSlips[2] = FormatTicket({4, 5, 2, 0});
    state.BetPayouts[2] = 0;
    const auto seats = SeatMoneyOfRace(state);
    EXPECT_EQ(seats[1].Bet, 14);
    EXPECT_EQ(seats[1].Returned, 65);
    EXPECT_EQ(seats[1].BestPrice, 112);
    EXPECT_EQ(seats[1].BestPool, 0);
    EXPECT_EQ(seats[3].Bet, 5);
    EXPECT_EQ(seats[3].Returned, 0);
    EXPECT_EQ(seats[3].BestPrice, 0);
    EXPECT_EQ(seats[0].Bet, 0);
}

}  // namespace
}  // namespace verdano
