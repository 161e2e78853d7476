/*
 * Builds the race sheet as a list of text lines, finds which runner a row of that list belongs to,
 * and prints it. BuildRaceSheet writes three heading lines, then a block for each runner.
 * PrintedExtras runs parallel to Lines and holds text that only PrintRaceSheet appends, so the two
 * must keep the same indexes. SheetBreak carries the page split from building to confirming and
 * printing.
 */
#include "reports/race_sheet.h"

#include <algorithm>

#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/text_format.h"
#include "reports/form_book.h"
#include "reports/morning_line.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

// Drops the first four characters, then the leading zeros: "RACE00012" gives "12", all zeros give
// "0", and an id of four characters or fewer gives an empty text.
std::string RaceNumberText(const std::string& raceId) {
    std::string digits = raceId.size() > 4 ? raceId.substr(4) : std::string();
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? (digits.empty() ? "" : "0") : digits.substr(first);
}

// RaceSheetEntryAt parses this layout of three blanks, program number and " - ", so the two must
// change together.
std::string RunnerLine(const HorseRecord& horse, int entry, const std::string& odds) {
    const std::string nameAndOdds = Capitals(Trim(horse.Name)) + "  (" + Trim(odds) + ")";
    return "   " + IntText(entry + 1) + " - " + FixedLeft(nameAndOdds, 35) + "     " +
           RecordLineText(horse, RecordWording::Labelled);
}

// The conditions are the board's lines joined by CR LF; each is a line of paper.
void PrintConditions(const std::string& conditions, Printer& printer) {
    std::size_t at = 0;
    for (;;) {
        // With no further CR LF the rest is printed, so empty conditions still take one empty
        // line.
        const auto end = conditions.find("\r\n", at);
        printer.PrintLine(conditions.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return;
        at = end + 2;
    }
}

}  // namespace

RaceSheet BuildRaceSheet(const MeetingState& state, const std::vector<std::string>& oddsTexts,
                         Dialogs& dialogs) {
    RaceSheet sheet;
    sheet.SheetConditions = Trim(state.View.ConditionsText);
    const std::string surface = state.TrackSurface == Surface::Dirt ? "On Dirt" : "On Turf";
    // The bracket stays open: the second page closes it at once, the first line adds the surface
    // before closing it.
    const std::string title = "RACE SHEET:  Race #" + RaceNumberText(state.RaceId) + "  (" +
                              Trim(state.View.DistanceText);
    sheet.SecondPageTitle = title + ")";

    const int field = state.FieldSize;
    std::vector<std::string> numbers;
    for (int i = 0; i < field; ++i) numbers.push_back(state.RaceField[i].Number);
    const HorsesHistory history = NewestPastPerformances(state.AppDir, numbers, kRaceSheetPastRaces);
    if (!history.Exists) {
        dialogs.Message("No past performance history file exists.  At least one race has to be "
                        "run first.",
                        "Cannot Print Report", Icon::Exclamation);
        return sheet;
    }

    // The form book of the field, from the same history and the class file.
    std::vector<int> horses;
    for (const std::string& n : numbers) horses.push_back(ParseInt(n));
    bool formOk = true;
    const FormBook book = FormBook::Read(state.AppDir, horses, formOk);
    const std::int32_t next = state.RaceId.size() >= 9 ? ParseInt(state.RaceId.substr(4)) : 0;
    std::vector<HorseForm> forms;
    // One form for each entry, in entry order, since LineRunners and the loop below index them by
    // entry.
    for (int n : horses) forms.push_back(book.FormOf(n, next, kRaceSheetPastRaces));
    // Lines without a race of their own print nothing more.
    const auto noExtras = [&sheet] { sheet.PrintedExtras.resize(sheet.Lines.size()); };
    // With the tote board, the printed sheet gives each runner's morning line.
    std::vector<LineOdds> morningLine;
    if (state.ExoticWagers) morningLine = MakeMorningLine(LineRunners(state.Race(), forms));

    sheet.Lines.push_back(title + " - " + surface + ")");
    sheet.Lines.push_back(sheet.SheetConditions);
    sheet.Lines.push_back(" ");
    for (int i = 0; i < field; ++i) {
        sheet.Lines.push_back(" ");
        const std::string odds =
            static_cast<std::size_t>(i) < oddsTexts.size() ? oddsTexts[static_cast<std::size_t>(i)] : "";
        sheet.Lines.push_back(RunnerLine(state.RaceField[i], i, odds));
        const auto& lines = history.Lines[static_cast<std::size_t>(i)];
        // The sheet shows the race number's last three digits ("#" + columns 10-87).
        noExtras();
        // noExtras has just padded the extras up to the runner's own line, so back() belongs to
        // that line.
        if (static_cast<std::size_t>(i) < morningLine.size())
            sheet.PrintedExtras.back() = "   M/L " + morningLine[static_cast<std::size_t>(i)].Text;
        const std::vector<FormLine>& form = forms[static_cast<std::size_t>(i)].Lines;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // The race number fills indexes 1 to 5, so cutting three characters turns 00123 into
            // "#123".
            sheet.Lines.push_back("#" + lines[k].substr(3));
            // The figure and the class of the same race.
            std::string printed;
            // The two lists are paired by position, so the race numbers are compared as well; on a
            // mismatch the extra stays empty.
            if (k < form.size() && form[k].Race == ParseInt(lines[k].substr(1, 5)))
                printed = FixedRight(form[k].WinnerHundredths > 0 ? IntText(form[k].Figure) : "-", 5) + "  " +
                          form[k].ClassText();
            sheet.PrintedExtras.push_back(printed);
        }
        if (lines.empty() && history.ReadOk) sheet.Lines.push_back(kNoPastPerformances);
        // A break above 100 means none is set yet, so the first runner to pass 50 lines fixes it,
        // at the end of its block. With seven races a runner takes nine lines: five runners make 3
        // + 45 = 48, the sixth makes 57, and the break is 57.
        if (sheet.Lines.size() > 50 && sheet.SheetBreak > 100)
            sheet.SheetBreak = static_cast<int>(sheet.Lines.size());
    }
    noExtras();
    std::vector<const HorseForm*> runners;
    for (const HorseForm& f : forms) runners.push_back(&f);
    sheet.EarlyOrder = EarlyOrderText(ProjectEarlyOrder(runners));
    if (!history.ReadOk) dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    return sheet;
}

int RaceSheetEntryAt(const RaceSheet& sheet, int row) {
    // Walks up from the row, clamped to the last line, to the nearest runner's line. The blank
    // line above a runner thus counts to the runner before it.
    for (int r = std::min(row, static_cast<int>(sheet.Lines.size()) - 1); r >= 3; --r) {
        const std::string& line = sheet.Lines[static_cast<std::size_t>(r)];
        // "   7 - NAME  (odds) ..."
        const std::size_t dash = line.find(" - ");
        // The separator stands at index 4 after a one-digit program number and at 5 after two
        // digits.
        if (line.rfind("   ", 0) == 0 && dash != std::string::npos && dash > 3 && dash <= 5) {
            const int program = ParseInt(line.substr(3, dash - 3));
            if (program >= 1 && program <= 12) return program - 1;
        }
    }
    return -1;
}

bool ConfirmRaceSheet(const RaceSheet& sheet, Dialogs& dialogs) {
    // A break equal to the line count leaves nothing for page two; PrintRaceSheet tests the same
    // with n < count.
    const bool twoPages = sheet.SheetBreak < static_cast<int>(sheet.Lines.size());
    return dialogs.Message(std::string("The Race Sheet is ") + (twoPages ? "two pages" : "one page") +
                               " long.  Print the Race Sheet now?",
                           "Print Race Sheet", Icon::Question, Buttons::YesNo) == Answer::Yes;
}

bool PrintRaceSheet(const RaceSheet& sheet, Printer& printer) {
    const int count = static_cast<int>(sheet.Lines.size());
    // n counts from 1 to compare directly with SheetBreak, which is a number of lines.
    for (int n = 1; n <= count; ++n) {
        const std::string& line = sheet.Lines[static_cast<std::size_t>(n - 1)];
        const std::size_t at = static_cast<std::size_t>(n - 1);
        if (n == 2) PrintConditions(line, printer);
        else printer.PrintLine(at < sheet.PrintedExtras.size() ? line + sheet.PrintedExtras[at] : line);
        if (n == sheet.SheetBreak && n < count) {
            printer.NewPage();
            printer.PrintLine(sheet.SecondPageTitle);
            PrintConditions(sheet.SheetConditions, printer);
            printer.PrintLine("");
        }
    }
    if (!sheet.EarlyOrder.empty() && count > 0) {
        printer.PrintLine(" ");
        printer.PrintLine(sheet.EarlyOrder);
    }
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
