// One horse's past performances (the PastRes window): its latest 40 races
// from the race history, newest first, and the printed report grouped by
// distance and surface.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr int kPastResLineLimit = 40;


struct PastResView {
    std::string Caption;             // "Past Performances:  " + the name as given
    std::vector<std::string> Lines;  // List1
};

// Loading the window for PastPerfHorseNo: the history read once, its error
// told to the player (the lines read before it stay).
PastResView LoadPastPerformances(const GameState& state, Dialogs& dialogs);

// "Print the Past Performance report now?"; true on Yes.
bool ConfirmPastPerformancesReport(Dialogs& dialogs);

// The printed lines: the heading, then the six-furlong, mile and turf-mile
// sections with the list's lines of each.
std::vector<std::string> PastPerformancesReportLines(const GameState& state,
                                                     const std::vector<std::string>& listLines);

// Prints the report and ends the document; false when it could not be
// printed (the printer has told the player).
bool PrintPastPerformances(const GameState& state, const std::vector<std::string>& listLines,
                           Printer& printer);

}  // namespace verdano
