/*
 * Builds the sheet as a list of lines, asks whether to print it, and prints it. The building step
 * also fixes the page break, the second page's title and the conditions, and the other two steps
 * rely on these without working them out again. The break counts entries of Lines, not lines of
 * paper, and both later steps must judge it alike or the page count told to the player would
 * differ from the pages printed.
 */
#include "reports/race_sheet.h"

#include "horses/horse_record.h"
#include "platform/text_format.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

// Skips the first four characters and the leading zeros: "RACE00120" gives "120". All zeros give
// "0", and an id with nothing after the fourth character gives an empty text.
std::string RaceNumberText(const std::string& raceId) {
    std::string digits = raceId.size() > 4 ? raceId.substr(4) : std::string();
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? (digits.empty() ? "" : "0") : digits.substr(first);
}

std::string RunnerLine(const HorseRecord& horse, int entry, const std::string& odds) {
    const std::string nameAndOdds = Capitals(Trim(horse.Name)) + "  (" + Trim(odds) + ")";
    return "   " + IntText(entry + 1) + " - " + FixedLeft(nameAndOdds, 35) + "     " +
           RecordLineText(horse, RecordWording::Labelled);
}

// The conditions are the board's lines joined by CR LF; each is a line of paper.
void PrintConditions(const std::string& conditions, Printer& printer) {
    std::size_t at = 0;
    for (;;) {
        const auto end = conditions.find("\r\n", at);
        // With no further CR LF the length is npos, which takes the rest of the text. Empty
        // conditions therefore still print one empty line.
        printer.PrintLine(conditions.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return;
        at = end + 2;
    }
}

}  // namespace

RaceSheet BuildRaceSheet(const GameState& state, const std::vector<std::string>& oddsTexts,
                         Dialogs& dialogs) {
    RaceSheet sheet;
    sheet.SheetConditions = Trim(state.View.ConditionsText);
    const std::string surface = state.TrackSurface == Surface::Dirt ? "On Dirt" : "On Turf";
    // The bracket stays open here so that page one can add the surface before closing it, while
    // page two closes it at once.
    const std::string title = "RACE SHEET:  Race #" + RaceNumberText(state.RaceId) + "  (" +
                              Trim(state.View.DistanceText);
    sheet.SecondPageTitle = title + ")";

    const int field = state.FieldSize;
    std::vector<std::string> numbers;
    // Numbers go in by entry index, so history.Lines[i] below belongs to RaceField[i].
    for (int i = 0; i < field; ++i) numbers.push_back(state.RaceField[i].Number);
    const HorsesHistory history = NewestPastPerformances(state.AppDir, numbers, kRaceSheetPastRaces);
    if (!history.Exists) {
        dialogs.Message("No past performance history file exists.  At least one race has to be "
                        "run first.",
                        "Cannot Print Report", Icon::Exclamation);
        // Lines is still empty here, though the conditions and the second title are already set.
        return sheet;
    }

    sheet.Lines.push_back(title + " - " + surface + ")");
    sheet.Lines.push_back(sheet.SheetConditions);
    sheet.Lines.push_back(" ");
    for (int i = 0; i < field; ++i) {
        sheet.Lines.push_back(" ");
        // An entry without an odds text prints empty brackets after its name.
        const std::string odds =
            static_cast<std::size_t>(i) < oddsTexts.size() ? oddsTexts[static_cast<std::size_t>(i)] : "";
        sheet.Lines.push_back(RunnerLine(state.RaceField[i], i, odds));
        const auto& lines = history.Lines[static_cast<std::size_t>(i)];
        // The sheet shows the race number's last three digits ("#" + columns 10-87).
        for (const std::string& line : lines) sheet.Lines.push_back("#" + line.substr(3));
        if (lines.empty() && history.ReadOk) sheet.Lines.push_back(kNoPastPerformances);
        // Tested after a runner's whole block, so no runner is split between pages. The test
        // against 100 holds only until the first break replaces the 200. With three heading lines
        // and nine per runner with seven races, five runners make 48 lines and the sixth makes 57,
        // so the break is 57.
        if (sheet.Lines.size() > 50 && sheet.SheetBreak > 100)
            sheet.SheetBreak = static_cast<int>(sheet.Lines.size());
    }
    if (!history.ReadOk) dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    return sheet;
}

bool ConfirmRaceSheet(const RaceSheet& sheet, Dialogs& dialogs) {
    // A break equal to the line count means that the last runner crossed the limit and nothing
    // follows, so it is one page.
    const bool twoPages = sheet.SheetBreak < static_cast<int>(sheet.Lines.size());
    return dialogs.Message(std::string("The Race Sheet is ") + (twoPages ? "two pages" : "one page") +
                               " long.  Print the Race Sheet now?",
                           "Print Race Sheet", Icon::Question, Buttons::YesNo) == Answer::Yes;
}

bool PrintRaceSheet(const RaceSheet& sheet, Printer& printer) {
    const int count = static_cast<int>(sheet.Lines.size());
    for (int n = 1; n <= count; ++n) {
        const std::string& line = sheet.Lines[static_cast<std::size_t>(n - 1)];
        // The second entry is the conditions, which may hold several lines of paper in one string.
        if (n == 2) PrintConditions(line, printer);
        else printer.PrintLine(line);
        if (n == sheet.SheetBreak && n < count) {
            printer.NewPage();
            printer.PrintLine(sheet.SecondPageTitle);
            PrintConditions(sheet.SheetConditions, printer);
            printer.PrintLine("");
        }
    }
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
