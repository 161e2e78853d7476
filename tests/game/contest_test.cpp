#include "game/contest.h"

#include <gtest/gtest.h>

namespace verdano {
namespace {

// Hand-worked races: the winner's $2 win and place prices and the second's
// place price, in dimes, and what a pick scores.
TEST(Contest, ScoresCappedPricesOfTheFirstTwo) {
    struct Case {
        const char* what;
        std::int32_t win, winnerPlace, secondPlace;
        int pick;
        std::int32_t score;
    } cases[] = {
        {"the winner, under both caps", 84, 42, 30, 0, 126},
        {"the winner at exactly the caps", 420, 220, 50, 0, 640},
        {"a long shot winner, both capped", 1036, 388, 50, 0, 640},
        {"a long shot winner, win capped only", 612, 180, 50, 0, 600},
        {"the second", 84, 42, 30, 1, 30},
        {"the second, place capped", 84, 42, 251, 1, 220},
        {"third: nothing", 84, 42, 30, 2, 0},
        {"no pick", 84, 42, 30, kNoPick, 0},
    };
    for (const Case& c : cases) {
        const ContestPrices prices{0, 1, c.win, c.winnerPlace, c.secondPlace};
        EXPECT_EQ(ContestScore(prices, c.pick), c.score) << c.what;
    }
}

TEST(Contest, TiesShareARankAndTheEndAnnouncesTheWinners) {
    MeetingState state;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = std::string("Seat ") + char('0' + seat);
    Contest contest = StartContest(2);
    contest.RacesRun = 2;
    contest.Score = {126, 640, 640, 0};  // seat 4 never picked
    const auto order = Leaderboard(contest);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
    const auto lines = LeaderboardLines(contest, state);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].substr(0, 9), "1. Seat 2");
    EXPECT_EQ(lines[2].substr(0, 9), "1. Seat 3");
    EXPECT_EQ(lines[3].substr(0, 9), "3. Seat 1");
    EXPECT_EQ(lines[5], "A tie for first: Seat 2 and Seat 3 with $64.00!");
    contest.Score[2] = 300;
    EXPECT_EQ(LeaderboardLines(contest, state).back(), "The winner is Seat 2 with $64.00!");
}

TEST(Contest, ARaceScoresEveryPickOnceAndClearsThem) {
    MeetingState state;
    state.FieldSize = 6;
    state.HumanPlayers = 1;
    state.RaceId = "RACE00015";
    state.FavouriteEntry = 2;
    for (int e = 0; e < 6; ++e) state.PoolAmounts(e, 1) = 100 * (e + 1);  // entry 5 the most money but not the favourite here
    Contest contest = StartContest(1);
    contest.Picks[0] = 4;
    MakeComputerPicks(contest, state);
    EXPECT_EQ(contest.Picks[0], 4);  // the human's own pick stays
    EXPECT_EQ(contest.Picks[1], 15 % 6);
    EXPECT_EQ(contest.Picks[2], 2);
    EXPECT_EQ(contest.Picks[3], 5);
    EXPECT_TRUE(contest.Active);
    EXPECT_FALSE(contest.Over());

    // The races scored are kept by number, first and last, for the check against the history.
    Contest two = StartContest(3);
    ScoreContestRace(two, state);
    state.RaceId = "RACE00016";
    ScoreContestRace(two, state);
    EXPECT_EQ(two.RacesRun, 2);
    EXPECT_EQ(two.FirstRace, 15);
    EXPECT_EQ(two.LastRace, 16);
}

}  // namespace
}  // namespace verdano
