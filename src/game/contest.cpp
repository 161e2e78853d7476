/*
 * Runs a handicapping contest among four seats, scoring each seat's pick on the prices the race
 * paid. The Contest carries picks, scores and hits between races: picks go in first, with
 * MakeComputerPicks filling the seats beyond the human players, then ScoreContestRace adds up the
 * prices and clears the picks. Scores stay in whole dimes, so they add and compare exactly, and
 * become dollars only when LeaderboardLines writes the standings.
 */
#include "game/contest.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "reports/meeting_statistics.h"
#include "wagering/results.h"

namespace verdano {
namespace {

// A price cell's text ("  12.40") in dimes; 0 for no price.
std::int32_t Dimes(const std::string& text) {
    const double value = ParseNumber(text);
    // Rounds to the nearest dime, because ten times a decimal price may land just under a whole
    // number and a plain cast would lose a dime. 12.40 becomes 124.
    return value > 0 ? static_cast<std::int32_t>(std::nearbyint(value * 10.0)) : 0;
}

std::string PriceText(std::int64_t dimes) { return "$" + FormatNumber(dimes / 10.0, "#,##0.00"); }

}  // namespace

ContestPrices PricesOfRace(const MeetingState& state) {
    ContestPrices p;
    if (state.FieldSize < 2) return p;
    const ResultsView view = ResultsPrices(state);
    p.Winner = state.RunningOrder[0];
    p.Second = state.RunningOrder[1];
    p.WinPrice = Dimes(view.Prices[0]);
    p.WinnerPlace = Dimes(view.Prices[1]);
    p.SecondPlace = Dimes(view.Prices[4]);
    return p;
}

std::int32_t ContestScore(const ContestPrices& prices, int pick) {
    // An empty seat scores 0 before any comparison. A winner paying 12.40 and 5.20 scores 124 + 52
    // = 176 if neither cap cuts in.
    if (pick == kNoPick) return 0;
    if (pick == prices.Winner) return std::min(prices.WinPrice, kWinCap) + std::min(prices.WinnerPlace, kPlaceCap);
    if (pick == prices.Second) return std::min(prices.SecondPlace, kPlaceCap);
    return 0;
}

Contest StartContest(int races) {
    Contest c;
    c.Active = true;
    c.Races = std::max(1, races);
    return c;
}

void MakeComputerPicks(Contest& contest, const MeetingState& state) {
    const int field = state.FieldSize;
    if (field < 1) return;
    // The number follows the id's first four characters: RACE00123 gives 123, which in a field of
    // 8 makes the first pick entry 3.
    const std::int32_t race = state.RaceId.size() > 4 ? ParseInt(std::string_view(state.RaceId).substr(4)) : 0;
    int second = kNoPick;
    // The strict comparison keeps the lower entry when amounts tie.
    for (int e = 0; e < field; ++e)
        if (e != state.FavouriteEntry && (second == kNoPick || state.PoolAmounts(e, 1) > state.PoolAmounts(second, 1)))
            second = e;
    const std::array<int, 3> picks = {race % field, state.FavouriteEntry, second};
    // Each pick belongs to a fixed seat: with two human players, seat 3 takes the favourite, seat
    // 4 takes the second choice and the first pick goes unused.
    for (int seat = std::max<int>(state.HumanPlayers, 1) + 1; seat <= 4; ++seat)
        contest.Picks[static_cast<std::size_t>(seat - 1)] = picks[static_cast<std::size_t>(seat - 2)];
}

// Call this once for each race, after its results are in: a second call would find the picks
// cleared but still count another race.
void ScoreContestRace(Contest& contest, const MeetingState& state) {
    if (!contest.Active || contest.Over()) return;
    const ContestPrices prices = PricesOfRace(state);
    for (std::size_t s = 0; s < 4; ++s) {
        const std::int32_t score = ContestScore(prices, contest.Picks[s]);
        contest.Score[s] += score;
        if (score > 0) ++contest.Hits[s];
        contest.Picks[s] = kNoPick;
    }
    const std::int32_t race = state.RaceId.size() > 4 ? ParseInt(std::string_view(state.RaceId).substr(4)) : 0;
    if (contest.RacesRun == 0) contest.FirstRace = race;
    contest.LastRace = race;
    ++contest.RacesRun;
}

std::vector<int> Leaderboard(const Contest& contest) {
    std::vector<int> seats = {1, 2, 3, 4};
    for (std::size_t i = 0; i + 1 < seats.size(); ++i)
        for (std::size_t j = i + 1; j < seats.size(); ++j)
            if (contest.Score[static_cast<std::size_t>(seats[j] - 1)] > contest.Score[static_cast<std::size_t>(seats[i] - 1)])
                std::swap(seats[i], seats[j]);
    return seats;
}

std::vector<std::string> LeaderboardLines(const Contest& contest, const MeetingState& state) {
    std::vector<std::string> lines;
    lines.push_back("Handicapping contest: " + std::to_string(contest.RacesRun) + " of " +
                    std::to_string(contest.Races) + " races scored");
    const std::vector<int> order = Leaderboard(contest);
    int rank = 0;
    std::int64_t previous = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto s = static_cast<std::size_t>(order[k] - 1);
        // Scores of 176, 176, 50 and 0 rank 1, 1, 3 and 4.
        if (contest.Score[s] != previous) rank = static_cast<int>(k) + 1;  // a tie shares its rank
        previous = contest.Score[s];
        lines.push_back(std::to_string(rank) + ". " + SeatName(state, order[k]) + "  " + PriceText(contest.Score[s]) +
                        "  (" + std::to_string(contest.Hits[s]) + (contest.Hits[s] == 1 ? " pick paid)" : " picks paid)"));
    }
    if (contest.Over()) {
        // The order puts the top score first, and every seat equal to it wins; if no pick ever
        // paid, all four tie.
        const std::int64_t best = contest.Score[static_cast<std::size_t>(order[0] - 1)];
        std::vector<std::string> winners;
        for (int seat : order)
            if (contest.Score[static_cast<std::size_t>(seat - 1)] == best) winners.push_back(SeatName(state, seat));
        if (winners.size() == 1) lines.push_back("The winner is " + winners[0] + " with " + PriceText(best) + "!");
        else {
            std::string names = winners[0];
            for (std::size_t k = 1; k < winners.size(); ++k) names += (k + 1 == winners.size() ? " and " : ", ") + winners[k];
            lines.push_back("A tie for first: " + names + " with " + PriceText(best) + "!");
        }
    }
    return lines;
}

}  // namespace verdano
