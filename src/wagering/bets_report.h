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

// Prints the report, then ends the page and the document. BetsViewMode
// becomes 2 once it has been printed; a document that could not be printed
// (the printer has told the player) leaves the game as it was. Returns
// whether it was printed.
bool PrintResultsReport(GameState& state, Printer& printer, const ResultsView& results);

}  // namespace verdano
