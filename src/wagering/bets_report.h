// The bets of a race per seat: the Bets window's list (bets only before the
// race, with winnings after it) and the printed results report with its
// betting summary.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"
#include "wagering/payoffs.h"
#include "wagering/results.h"

namespace verdano {

// The three parts that name a bet: "  $100", "   3" or "  2-5", and the label
// ("   Win" in the window, "   Win   " in the report).
struct BetLineParts {
    std::string Amount;
    std::string Runners;
    std::string WindowLabel;
    std::string ReportLabel;
};
BetLineParts DescribeBet(const Ticket& ticket, int fieldSize);

// The Bets window's list for seat 1 to 4, in the mode BetsViewMode.
std::vector<std::string> BetsListLines(const GameState& state, int seat);

// "Print the Results report now?"; true on Yes.
bool ConfirmResultsReport(Dialogs& dialogs);

// The report's lines: the results window repeated, then the betting summary
// of all four seats.
std::vector<std::string> ResultsReportLines(const GameState& state, const ResultsView& results);

// With Exotic Wagers on, the report's exotic pages: each pool's winning
// order and prices or carry-over, what each seat bet and won, then each
// seat's tickets, a ticket too long for a line going on under its first.
// No line is wider than 80 columns; the lines go kExoticLinesPerPage to a
// page, each later page headed again by the first three.
inline constexpr std::size_t kExoticLinesPerPage = 66;
std::vector<std::string> ExoticReportLines(const GameState& state, const ResultsView& results);

// Prints the report, then ends the page and the document; with Exotic
// Wagers on the exotic pages follow the classic one. BetsViewMode
// becomes 2 once it has been printed; a document that could not be printed
// (the printer has told the player) leaves the game as it was. Returns
// whether it was printed.
bool PrintResultsReport(GameState& state, Printer& printer, const ResultsView& results);

}  // namespace verdano
