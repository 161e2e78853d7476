/*
 * Turns a horse's past races and career totals into text cells for display, and words the legend
 * that explains their marks. Load does the main work: it reads the form book once for the horse
 * and the current field, builds two tables through FormRow and CareerCells, then adds the summary
 * and the early order. View returns what the last Load stored, so it is empty until Load has run.
 * The meeting state is read here but not changed.
 */
#include "reports/form_view.h"

#include <cstdio>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "racing/replays.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

// Lengths are cut down to the quarter, not rounded: 2.6 gives 2 and a half, 3.2 gives plain 3.
// From 0.25 up the text cannot be empty, as either the whole part or the fraction adds to it. Zero
// or less, as for a winner, leaves the cell blank.
std::string LengthsCell(float lengths) {
    if (lengths <= 0) return "";
    if (lengths < 0.07f) return "ns";
    if (lengths < 0.15f) return "hd";
    if (lengths < 0.25f) return "nk";
    const int whole = Int(lengths);
    const float fraction = lengths - static_cast<float>(whole);
    std::string text = whole > 0 ? IntText(whole) : "";
    // The fractions are single-byte Latin-1 characters, not UTF-8.
    if (fraction >= 0.75f) text += "\xBE";
    else if (fraction >= 0.5f) text += "\xBD";
    else if (fraction >= 0.25f) text += "\xBC";
    return text;
}

std::string TimeCell(int hundredths) {
    if (hundredths <= 0) return "-";
    char text[16];
    // 7015 hundredths gives 1 minute, 70 % 60 = 10 seconds and 15 hundredths: "1:10.15".
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::int32_t NextRace(const MeetingState& state) {
    // In an id of nine characters the race number is the last five. The length test also keeps
    // substr from throwing on a short or empty id.
    if (state.RaceId.size() >= 9) return ParseInt(state.RaceId.substr(4));
    return NextRaceNumber(ReadLastRaceNumber(state.AppDir).value_or(0));
}

}  // namespace

// The marks are produced elsewhere: ns, hd and nk in LengthsCell, R in FormRow, "+?" in
// CareerCells. A change there needs the same change here; the length of a long rest follows
// kLongRest by itself.
std::string FormLegendText(bool racingLuck) {
    return "Fig: the speed figure. The winner's final time against the par of its distance, surface and class "
           "(the median winning time in the race history, or a fixed table while the history is short), "
           "corrected by the variant of the ten races it came from, less about 2.5 points a length beaten at "
           "6 furlongs and 2 at a mile. An allowance winner at par earns 80; the best horses about 110.\n"
           "Class: Alw allowance, Md Alw maiden allowance, Clm claiming at its price, Md Clm maiden claiming, "
           "Stk stakes, with the purse; \"-\" for a race run before classes were kept.\n"
           "Dist: 6f six furlongs, 1M a mile, T on turf.\n"
           "Calls: the runner's place at each call; Fin its finishing place; Btn the lengths it was beaten "
           "(ns nose, hd head, nk neck).\n"
           "Since: races since the start before; R after a rest of " +
           IntText(kLongRest) +
           " races or more.\n"
           "Style: Front, Stalker or Closer from its places at the first two calls of its last five starts; "
           "Early: the field's projected order at the first calls, front runners first.\n"
           "Career: starts, wins, seconds, thirds and earnings; \"+?\" when some starts ran before purses "
           "were kept." +
           std::string(racingLuck ? "\nTrip (Racing Luck), after Fin: s broke slowly, w wide on the turn, b boxed in "
                                    "on the turn, h chased a hot pace, g gave way."
                                  : "");
}

// The ten cells must keep the order of the Races headings set in Load. Without a winner's time
// both the figure and the time show "-", and any distance but 6 furlongs shows as "1M".
std::vector<std::string> FormRow(const FormLine& line) {
    std::string calls;
    for (int c = 0; c < 4; ++c) calls += (c ? " " : "") + IntText(line.CallPlaces[static_cast<std::size_t>(c)]);
    return {IntText(line.Race),
            std::string(line.Furlongs == 6 ? "6f" : "1M") + (line.TrackSurface == Surface::Turf ? " T" : ""),
            line.ClassText(),
            line.WinnerHundredths > 0 ? IntText(line.Figure) : "-",
            IntText(line.Post) + "/" + IntText(line.Field),
            calls,
            IntText(line.Finish) + (line.Trip ? " " + TripMarks(line.Trip) : ""),
            LengthsCell(line.BeatenLengths),
            TimeCell(line.WinnerHundredths),
            line.RacesSince > 0 ? IntText(line.RacesSince) + (line.Rested ? " R" : "") : "-"};
}

std::vector<std::string> CareerCells(const CareerRow& row) {
    // Six cells in the order of the Career headings, whose first is blank above the label.
    return {row.Label,
            IntText(row.Starts),
            IntText(row.Wins),
            IntText(row.Seconds),
            IntText(row.Thirds),
            FormatNumber(static_cast<double>(row.Earnings), "$#,###,##0") + (row.StartsWithoutPurse > 0 ? " +?" : "")};
}

// The state and the dialogs are kept as references, so both must outlive the presenter.
FormPresenter::FormPresenter(const MeetingState& state, int horse, std::string name, Dialogs& dialogs)
    : state_(state), horse_(horse), name_(std::move(name)), dialogs_(dialogs) {}

void FormPresenter::Load() {
    // Cleared first, so that a second Load does not append to the rows of the one before.
    view_ = {};
    view_.Caption = "Form: " + Trim(name_);
    // The horse itself goes in first, so its history is read even when it is not in the field.
    std::vector<int> horses{horse_};
    bool entered = false;
    for (int e = 0; e < state_.FieldSize; ++e) {
        const int n = ParseInt(state_.RaceField[e].Number);
        horses.push_back(n);
        entered = entered || n == horse_;
    }
    bool ok = true;
    const FormBook book = FormBook::Read(state_.AppDir, horses, ok);
    // After a failed read the view is still filled from what the book holds.
    if (!ok) dialogs_.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    const std::int32_t next = NextRace(state_);
    const HorseForm form = book.FormOf(horse_, next);

    view_.Races.Headings = {"Race", "Dist", "Class", "Fig", "Post", "Calls", "Fin", "Btn", "Time", "Since"};
    const std::int32_t firstReplay = FirstReplayRace(state_.AppDir);
    // A copy, because the trip may be cleared for display without touching the form.
    for (FormLine line : form.Lines) {
        // A trip is marked only while Racing Luck is on.
        if (!state_.RacingLuck) line.Trip = 0;
        view_.Races.Rows.push_back(FormRow(line));
        // RowRaces and RowReplays grow in step with Rows, so one index serves all three.
        view_.RowRaces.push_back(line.Race);
        // With a first replay of 100, race 120 is marked and race 99 is not; zero or less means no
        // replays.
        view_.RowReplays.push_back(firstReplay > 0 && line.Race >= firstReplay);
    }
    view_.Career.Headings = {"", "Starts", "Wins", "Seconds", "Thirds", "Earnings"};
    for (const CareerRow& row : form.Career) view_.Career.Rows.push_back(CareerCells(row));

    if (form.Lines.empty()) {
        view_.Summary = "No starts in the race history.";
    } else {
        view_.Summary = std::string("Style: ") + RunningStyleText(form.Style) + ".  Last start " +
                        IntText(form.RacesSinceLast) + (form.RacesSinceLast == 1 ? " race" : " races") + " ago" +
                        (form.Rested ? " (R)." : ".");
    }
    if (entered) {
        std::vector<HorseForm> forms;
        forms.reserve(static_cast<std::size_t>(state_.FieldSize));
        // Only their styles are wanted: no lines.
        for (int e = 0; e < state_.FieldSize; ++e) forms.push_back(book.FormOf(ParseInt(state_.RaceField[e].Number), next, 0));
        std::vector<const HorseForm*> field;
        // The pointers are taken once forms is full, as growth of the vector could leave them
        // dangling.
        for (const HorseForm& f : forms) field.push_back(&f);
        view_.EarlyOrder = EarlyOrderText(ProjectEarlyOrder(field));
    }
}

// Uses the Racing Luck setting at the time of the press, while the rows keep the trip marks of the
// last Load.
void FormPresenter::PressLegend() { dialogs_.Message(FormLegendText(state_.RacingLuck), kFormLegendTitle, Icon::Information); }

}  // namespace verdano
