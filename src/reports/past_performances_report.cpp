/*
 * Turns one horse's stored races into lines for a window and then for paper. The loader's Lines
 * feed the report builder, which sorts them into sections by a code inside each line, so the fixed
 * columns of a line are the contract between the two. The state is only read, and printing
 * rebuilds the report from the list it is handed.
 */
#include "reports/past_performances_report.h"

#include "platform/text_format.h"
#include "wagering/past_performances.h"

namespace verdano {


PastResView LoadPastPerformances(const GameState& state, Dialogs& dialogs) {
    PastResView view;
    view.Caption = "Past Performances:  " + state.PastPerfHorseName;
    const HorsesHistory history =
        NewestPastPerformances(state.AppDir, {state.PastPerfHorseNo}, kPastResLineLimit);
    // One horse number was asked for, so its lines are the first and only list wanted.
    view.Lines = history.Lines.front();
    // Returns before the placeholder is added, since a failed read does not prove that the horse
    // has no races.
    if (!history.ReadOk) {
        dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
        return view;
    }
    if (view.Lines.empty()) view.Lines.push_back(kNoPastPerformances);
    return view;
}

bool ConfirmPastPerformancesReport(Dialogs& dialogs) {
    return dialogs.Message("Print the Past Performance report now?", "Past Perfomances",
                           Icon::Question, Buttons::YesNo) == Answer::Yes;
}

std::vector<std::string> PastPerformancesReportLines(const GameState& state,
                                                     const std::vector<std::string>& listLines) {
    std::vector<std::string> out;
    out.push_back("");
    out.push_back("     Past Performances:  " + Trim(state.PastPerfHorseName) + "  " +
                  state.PastPerfSummary);
    out.push_back("");
    out.push_back("");
    struct Section { const char* heading; const char* underline; const char* code; };
    const Section sections[] = {
        {"Distance: 6 Furlongs", "--------------------", "6f  "},
        {"Distance: 1 Mile", "----------------", "1M  "},
        {"Distance: 1 Mile (on turf)", "--------------------------", "1M-T"},
    };
    bool first = true;
    for (const Section& section : sections) {
        if (!first) out.insert(out.end(), 3, "");
        first = false;
        out.push_back(section.heading);
        out.push_back(section.underline);
        for (const std::string& line : listLines) {
            // Characters 7 to 10 hold the code, padded to four so that "1M  " never takes a "1M-T"
            // line. The size test comes first because compare throws when its start is past the
            // end.
            if (line.size() < 11 || line.compare(7, 4, section.code) != 0) continue;
            // Drops characters 6 to 10, as the section heading already tells the distance.
            out.push_back(line.substr(0, 6) + line.substr(11, 70));
        }
    }
    return out;
}

bool PrintPastPerformances(const GameState& state, const std::vector<std::string>& listLines,
                           Printer& printer) {
    for (const std::string& line : PastPerformancesReportLines(state, listLines))
        printer.PrintLine(line);
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
