// The standings and the contest's scores as CSV: every column in its place,
// names quoted where a spreadsheet needs it, and a point for the decimals
// even when the machine's numbers are German.
#include "game/season_csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace verdano {
namespace {

// The CSV written while LC_NUMERIC is de_DE (a decimal comma), then put back.
template <typename Make>
std::string UnderGermanNumbers(Make make) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The test command generates de_DE.UTF-8, so the decimal comma is always tried.
    EXPECT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "no de_DE.UTF-8 locale: run scripts/deps.sh test";
    const std::string csv = make();
    std::setlocale(LC_NUMERIC, saved.c_str());
    return csv;
}

TEST(SeasonCsv, StandingsRowsBySectionWithPointDecimals) {
    SeasonStandings s;
    HorseSeason a;
    a.Horse = 4;
    a.Name = "Comma, Quote \"Q\"         ";
    a.Earnings = 18000;
    a.Starts = 3;
    a.Places = {2, 1, 0};
    HorseSeason b;
    b.Horse = 9;  // no name read: its number
    b.Earnings = 1200;
    b.Starts = 2;
    b.Places = {0, 0, 1};
    s.Horses = {a, b};
    StableHorseSeason ran{b, 2};
    HorseSeason idle;
    idle.Horse = 12;
    idle.Name = "Idle";
    s.Stable = {ran, {idle, 0}};
    BettorSeason up{1, "Ann", 300, 451};
    BettorSeason down{3, "Bo", 40, 0};
    BettorSeason none{2, "Cy", 0, 0};
    s.ByProfit = {up, none, down};

    const std::string csv = UnderGermanNumbers([&] { return StandingsCsv(s, true); });
    EXPECT_EQ(csv,
              "Section,Rank,Name,Earnings,Starts,Wins,Seconds,Thirds,Bet,Returned,Profit,Return per $1\r\n"
              "Horse,1,\"Comma, Quote \"\"Q\"\"\",18000,3,2,1,0,,,,\r\n"
              "Horse,2,Horse 9,1200,2,0,0,1,,,,\r\n"
              "Stable,2,Horse 9,1200,2,0,0,1,,,,\r\n"
              "Stable,,Idle,0,0,0,0,0,,,,\r\n"
              "Bettor,1,Ann,,,,,,300,451,151,1.50\r\n"
              "Bettor,2,Cy,,,,,,0,0,0,0.00\r\n"
              "Bettor,3,Bo,,,,,,40,0,-40,0.00\r\n");
    // Several players: no stable rows.
    EXPECT_EQ(StandingsCsv(s, false).find("Stable,"), std::string::npos);
}

TEST(SeasonCsv, ContestScoresInDollarsWithTiesSharingARank) {
    MeetingState state;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    Contest c = StartContest(10);
    c.RacesRun = 4;
    c.Score = {640, 1234, 640, 0};  // dimes
    c.Hits = {2, 3, 1, 0};
    const std::string csv = UnderGermanNumbers([&] { return ContestCsv(c, state); });
    EXPECT_EQ(csv,
              "Rank,Seat,Name,Score,Picks paid,Races scored,Races\r\n"
              "1,2,Seat 2,123.40,3,4,10\r\n"
              "2,1,Seat 1,64.00,2,4,10\r\n"
              "2,3,Seat 3,64.00,1,4,10\r\n"
              "4,4,Seat 4,0.00,0,4,10\r\n");
}

}  // namespace
}  // namespace verdano
