// A handicapping contest: a set number of races in which each seat makes
// one mythical $2 win and place bet on one runner before the race, at no
// cost, scored at that runner's $2 prices capped at $42 to win and $22 to
// place. The normal pools stay open beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace verdano {

inline constexpr int kDefaultContestRaces = 10;
inline constexpr std::int32_t kWinCap = 420;    // dimes: $42.00
inline constexpr std::int32_t kPlaceCap = 220;  // dimes: $22.00
inline constexpr int kNoPick = -1;
inline constexpr const char* kContestOverText =
    "The contest is over. Choose New Game from the File menu to start another.";

// What a race paid, as the contest reads it: the first two and their $2
// prices in dimes.
struct ContestPrices {
    int Winner = kNoPick;  // entry indices
    int Second = kNoPick;
    std::int32_t WinPrice = 0;
    std::int32_t WinnerPlace = 0;
    std::int32_t SecondPlace = 0;
};

// From the results of the race just run.
ContestPrices PricesOfRace(const MeetingState& state);

// A pick's score in dimes: the capped win and place prices of a winner, the
// capped place price of the second, nothing else (and nothing for no pick).
std::int32_t ContestScore(const ContestPrices& prices, int pick);

struct Contest {
    bool Active = false;
    int Races = kDefaultContestRaces;
    int RacesRun = 0;
    std::array<int, 4> Picks{kNoPick, kNoPick, kNoPick, kNoPick};  // for the race to come
    std::array<std::int64_t, 4> Score{};                         // dimes
    std::array<int, 4> Hits{};                                   // picks that scored
    // The first and the last race scored (0 before any), so a saved contest
    // can be checked against the history: every race run between them is one
    // the contest scored.
    std::int32_t FirstRace = 0;
    std::int32_t LastRace = 0;

    bool Over() const { return Active && RacesRun >= Races; }
    bool operator==(const Contest&) const = default;
};

Contest StartContest(int races);

// The computer seats' picks for the race on the card: seat 2 a runner by
// the race's number (no draw of the game's generator), seat 3 the
// favourite, seat 4 the runner with the second most money to win. Human
// seats keep what they picked.
void MakeComputerPicks(Contest& contest, const MeetingState& state);

// Once the race is run: every pick scored, the picks cleared for the next.
void ScoreContestRace(Contest& contest, const MeetingState& state);

// Seats (1..4) best first; equal scores keep the seats' order.
std::vector<int> Leaderboard(const Contest& contest);

// The leaderboard's rows; at the end the winner (or the winners of a tie) announced.
std::vector<std::string> LeaderboardLines(const Contest& contest, const MeetingState& state);

}  // namespace verdano
