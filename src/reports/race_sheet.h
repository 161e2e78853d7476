// The race sheet (the RaceForm window): the printed program of the next
// race with every runner's odds, record and seven latest races.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr int kRaceSheetPastRaces = 7;
inline constexpr int kNoSecondPage = 200;

struct RaceSheet {
    std::vector<std::string> Lines;      // List1
    int SheetBreak = kNoSecondPage;      // the line after which page two starts
    std::string SheetConditions;         // the conditions, kept for page two
    std::string SecondPageTitle;         // the title without the surface
    // What the printed sheet adds to each line of the list: after a past
    // race its speed figure and class, "" elsewhere; and the field's
    // projected early order, printed after the last runner. With the tote
    // board a runner's own line adds its morning line ("   M/L 5-2").
    std::vector<std::string> PrintedExtras;
    std::string EarlyOrder;
};

// Builds the sheet from the field, the odds texts shown in the entries
// window (one per entry index) and the race history, read once for every
// runner. A missing or unreadable history is told to the player.
RaceSheet BuildRaceSheet(const MeetingState& state, const std::vector<std::string>& oddsTexts,
                         Dialogs& dialogs);

// The entry index of the runner whose block holds the list's row (its own
// line or one of its races), or -1 above the first runner.
int RaceSheetEntryAt(const RaceSheet& sheet, int row);

// "The Race Sheet is one page long.  Print the Race Sheet now?"; true on Yes.
bool ConfirmRaceSheet(const RaceSheet& sheet, Dialogs& dialogs);

// Prints the sheet (each line with its printed extra, then the early order),
// page two with its own heading, and ends the document;
// false when it could not be printed (the printer has told the player).
bool PrintRaceSheet(const RaceSheet& sheet, Printer& printer);

}  // namespace verdano
