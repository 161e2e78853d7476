// The "Form" window's presenter: a runner's form book as the window shows
// it, a table of its past races row by row, its career box, its running
// style and the early order of the field it is entered in; and the legend
// of every mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "reports/form_book.h"
#include "state/game_state.h"

namespace verdano {

inline constexpr const char* kFormLegendTitle = "Form Legend";

// Every mark of the Form window and the race sheet, in plain words; with
// Racing Luck on, also the marks of a troubled trip.
std::string FormLegendText(bool racingLuck = false);

struct FormTable {
    std::vector<std::string> Headings;
    std::vector<std::vector<std::string>> Rows;
};

struct FormViewState {
    std::string Caption;     // "Form: NAME"
    std::string Summary;     // the style and the rest since the last start
    FormTable Races;         // newest first
    FormTable Career;
    std::string EarlyOrder;  // of the field, when the horse is entered in it
    std::vector<std::int32_t> RowRaces;  // the race of each row
    std::vector<bool> RowReplays;        // whether the row's race has a replay
};

// The row of one past race: race, distance and surface, class, figure,
// post, the calls, the finish, the beaten lengths, the winner's time and
// the races since the start before (with "R" after a long rest). A start
// Racing Luck gave a troubled trip has the trip's letters after its finish.
std::vector<std::string> FormRow(const FormLine& line);
// A career row: starts, wins, seconds, thirds and earnings ("+?" after the
// earnings when some starts ran before the class file).
std::vector<std::string> CareerCells(const CareerRow& row);

class FormPresenter {
public:
    // The horse by its number and name; the field of the race about to be
    // run is read from the state for the early order.
    FormPresenter(const MeetingState& state, int horse, std::string name, Dialogs& dialogs);

    // Reads the history; its error is told to the player.
    void Load();
    void PressLegend();
    const FormViewState& View() const { return view_; }
    int Horse() const { return horse_; }

private:
    const MeetingState& state_;
    int horse_;
    std::string name_;
    Dialogs& dialogs_;
    FormViewState view_;
};

}  // namespace verdano
