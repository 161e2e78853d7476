// The season's standings and the contest's scores as CSV, for anyone who
// wants to check them in a spreadsheet. Figures are whole dollars, or
// dollars with a point and two decimals whatever the machine's locale; rows
// end in CR LF, and a field with a comma, a quote or a line break is quoted.
#pragma once

#include <string>

#include "game/contest.h"
#include "game/season.h"

namespace verdano {

// Section,Rank,Name,Earnings,Starts,Wins,Seconds,Thirds,Bet,Returned,Profit,Return per $1
// One "Horse" row for every horse that ran in the season, first by
// earnings; one "Stable" row for each horse of a single player's stable
// (Rank among all horses, empty when it has not run); one "Bettor" row for
// each seat, by profit. A row leaves empty the columns that are not its own.
std::string StandingsCsv(const SeasonStandings& standings, bool ownerShown);

// Rank,Seat,Name,Score,Picks paid,Races scored,Races
// One row a seat, best first; a tie shares its rank. Score in dollars ($2
// win and place prices summed, capped as the contest caps them).
std::string ContestCsv(const Contest& contest, const MeetingState& state);

}  // namespace verdano
