/*
 * Builds two CSV texts in memory, one from the season's standings and one from the contest's
 * scores, and hands them back as strings. Rows come out in the order the standings or Leaderboard
 * give; the horse, bettor and contest ranks are counted off here. Names pass through CsvField, and
 * every row is padded with commas to the width of its heading line.
 */
#include "game/season_csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/text_format.h"
#include "reports/meeting_statistics.h"

namespace verdano {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Hundredths as dollars with a point: whole numbers only, so no locale's
// decimal comma can reach the file.
std::string Hundredths(std::int64_t cents) {
    const bool negative = cents < 0;
    // The sign is taken off before dividing, since -50 / 100 is 0 and would lose it: -50 gives
    // "-0.50", 1234 gives "12.34".
    const std::int64_t v = negative ? -cents : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "", static_cast<long long>(v / 100),
                  static_cast<long long>(v % 100));
    return text;
}

std::string HorseName(const HorseSeason& h) {
    const std::string name = Trimmed(h.Name);
    // A horse whose name was not read, or is all blanks, shows by its number, as "Horse 17".
    return CsvField(name.empty() ? "Horse " + std::to_string(h.Horse) : name);
}

std::string HorseColumns(const HorseSeason& h) {
    return std::to_string(h.Earnings) + "," + std::to_string(h.Starts) + "," + std::to_string(h.Places[0]) + "," +
           std::to_string(h.Places[1]) + "," + std::to_string(h.Places[2]);
}

}  // namespace

std::string StandingsCsv(const SeasonStandings& s, bool ownerShown) {
    std::string csv = "Section,Rank,Name,Earnings,Starts,Wins,Seconds,Thirds,Bet,Returned,Profit,Return per $1\r\n";
    // A horse row fills eight columns; the four closing commas stand for Bet, Returned, Profit and
    // Return, making twelve.
    for (std::size_t k = 0; k < s.Horses.size(); ++k)
        csv += "Horse," + std::to_string(k + 1) + "," + HorseName(s.Horses[k]) + "," + HorseColumns(s.Horses[k]) +
               ",,,,\r\n";
    if (ownerShown)
        for (const StableHorseSeason& h : s.Stable)
            csv += "Stable," + (h.Rank > 0 ? std::to_string(h.Rank) : std::string()) + "," + HorseName(h.Figures) + "," +
                   HorseColumns(h.Figures) + ",,,,\r\n";
    int rank = 0;
    for (const BettorSeason& b : s.ByProfit) {
        // Cents returned per dollar bet, rounded: 150 back on 200 bet gives 75, printed "0.75". A
        // seat with no bets gets 0 and is never divided by.
        const auto back = b.Bet > 0 ? static_cast<std::int64_t>(std::nearbyint(100.0 * static_cast<double>(b.Returned) /
                                                                                static_cast<double>(b.Bet)))
                                    : 0;
        csv += "Bettor," + std::to_string(++rank) + "," + CsvField(b.Name) + ",,,,,," + std::to_string(b.Bet) + "," +
               std::to_string(b.Returned) + "," + std::to_string(b.Profit()) + "," + Hundredths(back) + "\r\n";
    }
    return csv;
}

std::string ContestCsv(const Contest& contest, const MeetingState& state) {
    std::string csv = "Rank,Seat,Name,Score,Picks paid,Races scored,Races\r\n";
    const std::vector<int> order = Leaderboard(contest);
    int rank = 0;
    std::int64_t previous = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto s = static_cast<std::size_t>(order[k] - 1);
        // The rank moves to the row's position when the score changes, so 50, 50, 30 rank 1, 1, 3.
        // Starting previous at -1 lets a leading score of 0 still take rank 1.
        if (contest.Score[s] != previous) rank = static_cast<int>(k) + 1;
        previous = contest.Score[s];
        // Scores are in dimes, so ten times a score is cents: 124 prints as "12.40".
        csv += std::to_string(rank) + "," + std::to_string(order[k]) + "," + CsvField(SeatName(state, order[k])) + "," +
               Hundredths(contest.Score[s] * 10) + "," + std::to_string(contest.Hits[s]) + "," +
               std::to_string(contest.RacesRun) + "," + std::to_string(contest.Races) + "\r\n";
    }
    return csv;
}

}  // namespace verdano
