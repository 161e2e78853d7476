/*
 * Turns the race's betting state into four sections of fixed-width rows, building the spoken
 * wording beside each printed row. BuildToteBoard runs one builder per section, and the builders
 * take the state as const and return their section by value. A builder appends to Lines and Spoken
 * in the same pass, so an index means the same row in both. The recorded odds stages decide
 * whether betting is over, while the caller says whether the race is settled. Runners are counted
 * from 0 inside and printed from 1.
 */
#include "reports/tote_board.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/bets_report.h"
#include "wagering/odds.h"
#include "wagering/tote.h"

namespace verdano {
namespace {

// Headings and rows are padded with these same widths, so a change here moves both together and
// the columns stay aligned.
constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kOddsWidth = 7;
constexpr std::size_t kPriceWidth = 9;

std::string RaceNumberText(const std::string& raceId) {
    // Skips the first four characters of the id; an id of four or fewer gives an empty number.
    // Going through an integer drops leading zeros, so "0012" after the prefix prints as 12.
    const std::string digits = raceId.size() > 4 ? raceId.substr(4) : std::string();
    return digits.empty() ? "" : IntText(ParseInt(digits));
}

std::string RunnerName(const GameState& state, int entry) { return Trim(state.RaceField[entry].Name); }

std::string Join(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    // The separator goes in only once something has been written, so "a" and "b" joined with "; "
    // give "a; b" with none at either end.
    for (const auto& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

// Looks at the last stage alone, so the Off stage has to be the final one recorded.
bool BettingOver(const GameState& state) {
    return !state.Tote.Stages.empty() && state.Tote.Stages.back().What == OddsStage::Kind::Off;
}

ToteSection OddsSection(const GameState& state) {
    const auto& line = state.Tote.MorningLine;
    ToteSection s;
    s.Title = "Odds";
    const bool over = BettingOver(state);
    std::string heading = "  #  " + FixedLeft("Horse", kNameWidth) + FixedRight("M/L", kOddsWidth);
    // Stage columns follow the morning line in recorded order, and the rows below must add theirs
    // in that same order. Once betting is over the Off stage is already the last column, so "Now"
    // is left out.
    for (const OddsStage& stage : state.Tote.Stages) heading += FixedRight(StageHeading(state, stage), kOddsWidth);
    if (!over) heading += FixedRight("Now", kOddsWidth);
    s.Heading = heading;
    for (int i = 0; i < state.FieldSize; ++i) {
        // The morning line may hold fewer entries than the field has runners; those without one
        // show "-".
        const std::string ml = static_cast<std::size_t>(i) < line.size() ? line[static_cast<std::size_t>(i)] : "-";
        std::string shown = FixedRight(IntText(i + 1), 3) + "  " + FixedLeft(RunnerName(state, i), kNameWidth) +
                            FixedRight(ml, kOddsWidth);
        std::vector<std::string> words{"morning line " + ml};
        for (const OddsStage& stage : state.Tote.Stages) {
            const std::string odds = OddsText(stage.Ratio[i]);
            shown += FixedRight(odds, kOddsWidth);
            words.push_back(StageWords(state, stage) + " " + odds);
        }
        if (!over) {
            const std::string now = OddsText(BoardRatio(state, i));
            shown += FixedRight(now, kOddsWidth);
            words.push_back("now " + now);
        }
        // The mark is appended after the last column and has no heading of its own, so it does not
        // disturb the alignment of the odds.
        if (HadLateMoney(state.Tote, i)) {
            shown += std::string("  ") + kLateMoneyMark;
            words.push_back("late money");
        }
        s.Lines.push_back(shown);
        s.Spoken.push_back("Runner " + IntText(i + 1) + ", " + RunnerName(state, i) + ": " + Join(words, "; "));
    }
    return s;
}

ToteSection ExactaSection(const GameState& state) {
    ToteSection s;
    s.Title = "$2 Exacta Will-Pays";
    const int f = state.FieldSize;
    std::string heading = "1st \\ 2nd";
    for (int j = 0; j < f; ++j) heading += FixedRight(IntText(j + 1), kPriceWidth);
    s.Heading = heading;
    for (int w = 0; w < f; ++w) {
        std::string shown = FixedRight(IntText(w + 1), 3) + std::string(6, ' ');
        std::vector<std::string> words;
        for (int j = 0; j < f; ++j) {
            const std::int32_t dimes = ExactaWillPayDimes(state, w, j);
            shown += FixedRight(WillPayText(dimes), kPriceWidth);
            // A runner cannot finish both first and second, so the diagonal pair is left out of
            // the spoken words. Its cell is still printed, because skipping it would shift the
            // later prices one column left.
            if (j != w) words.push_back(IntText(j + 1) + " second " + (dimes > 0 ? "pays $" + WillPayText(dimes) : "no money"));
        }
        s.Lines.push_back(TrimRight(shown));
        s.Spoken.push_back("Exacta with " + IntText(w + 1) + ", " + RunnerName(state, w) + ", first: " +
                           Join(words, "; "));
    }
    return s;
}

ToteSection DoubleSection(const GameState& state) {
    ToteSection s;
    s.Title = "Daily Double Will-Pays";
    s.Heading = "  #  " + FixedLeft("Horse", kNameWidth) + FixedRight("$2 pays", kPriceWidth + 2);
    s.Empty = "No daily double closes on this race.";
    for (const DoubleWillPay& pay : DoubleWillPays(state)) {
        // RunnerName indexes the field with this entry, so one outside 0 to FieldSize - 1 is
        // passed over first. If no row remains, Lines stays empty and the Empty text applies.
        if (pay.Entry < 0 || pay.Entry >= state.FieldSize) continue;
        const std::string price = WillPayText(pay.Dimes);
        s.Lines.push_back(FixedRight(IntText(pay.Entry + 1), 3) + "  " +
                          FixedLeft(RunnerName(state, pay.Entry), kNameWidth) + FixedRight(price, kPriceWidth + 2));
        s.Spoken.push_back("Daily double ending with " + IntText(pay.Entry + 1) + ", " + RunnerName(state, pay.Entry) +
                           ": " + (pay.Dimes > 0 ? "pays $" + price : "no money"));
    }
    return s;
}

// Decodes a ticket's Row and Column into words. Columns 1 to 3 are win, place and show, the next
// fieldSize columns are quinellas, and those above are exactas. With 8 runners and Row 2 (number
// 3), column 9 gives "quinella 3 and 6", smaller number first, and column 13 gives "exacta 2 then
// 3": the column is the winner and the row is second.
std::string PoolWords(const Ticket& t, int fieldSize) {
    const int n = t.Row + 1;
    if (t.Column == 1) return "on " + IntText(n) + " to win";
    if (t.Column == 2) return "on " + IntText(n) + " to place";
    if (t.Column == 3) return "on " + IntText(n) + " to show";
    if (t.Column <= fieldSize + 3) {
        const int other = t.Column - 3;
        return "quinella " + IntText(std::min(other, n)) + " and " + IntText(std::max(other, n));
    }
    return "exacta " + IntText(t.Column - fieldSize - 3) + " then " + IntText(n);
}

ToteSection TicketsSection(const GameState& state, bool settled) {
    ToteSection s;
    s.Title = "Tickets";
    const bool over = BettingOver(state);
    s.Heading = FixedLeft("Seat", 12) + FixedLeft("Ticket", 22) + FixedRight("Bought", 10) +
                FixedRight(over ? "Off" : "Now", 10) + (settled ? "   Paid" : "");
    s.Empty = "No tickets yet.";
    const auto& odds = state.Tote.BetOdds;
    // k indexes the slips, the recorded odds and the payouts alike, so a slip skipped for a seat
    // outside 1 to 4 does not shift the others.
    for (int k = 0; k < state.BetCount; ++k) {
        const Ticket t = ParseTicket(state.BetSlips[k]);
        if (t.Seat < 1 || t.Seat > 4) continue;
        const BetLineParts parts = DescribeBet(t, state.FieldSize);
        const std::string bought =
            static_cast<std::size_t>(k) < odds.size() ? odds[static_cast<std::size_t>(k)].Bought : "";
        // The recorded final odds win when there are any; a ticket with none, or beyond the end of
        // the list, takes its figure from TicketOddsNow.
        const std::string closing = static_cast<std::size_t>(k) < odds.size() && !odds[static_cast<std::size_t>(k)].Final.empty()
                                      ? odds[static_cast<std::size_t>(k)].Final
                                      : TicketOddsNow(state, t);
        const std::string seat = Trim(state.PlayerNames[t.Seat]);
        std::string shown = FixedLeft(seat, 12) +
                            FixedLeft(Trim(parts.Amount) + " " + Trim(parts.Runners) + " " + Trim(parts.WindowLabel), 22) +
                            FixedRight(bought.empty() ? "-" : bought, 10) + FixedRight(closing, 10);
        std::string spoken = seat + ": $" + IntText(t.Amount) + " " + PoolWords(t, state.FieldSize) + ", bought at " +
                             (bought.empty() ? "odds not seen" : bought) + ", " + (over ? "at the off " : "now ") + closing;
        if (settled) {
            // Payouts are read only when settled is true, and an amount of zero or less is
            // reported as lost.
            const std::int32_t paid = state.BetPayouts[k];
            shown += paid > 0 ? "   " + FormatNumber(paid, "$#,###,##0") : "   Lost";
            spoken += paid > 0 ? ", paid " + FormatNumber(paid, "$#,###,##0") : ", lost";
        }
        s.Lines.push_back(shown);
        s.Spoken.push_back(spoken);
    }
    return s;
}

}  // namespace

std::string StageHeading(const GameState& state, const OddsStage& stage) {
    switch (stage.What) {
        case OddsStage::Kind::Opened: return "Open";
        case OddsStage::Kind::Off: return "Off";
        case OddsStage::Kind::Seat: break;
    }
    const int seat = std::clamp(stage.Seat, 1, 4);
    // Cutting the name one short of the column width leaves at least one blank before it, so
    // neighbouring headings do not run together. The clamp keeps the index within seats 1 to 4.
    return Trim(state.PlayerNames[seat]).substr(0, kOddsWidth - 1);
}

std::string StageWords(const GameState& state, const OddsStage& stage) {
    switch (stage.What) {
        case OddsStage::Kind::Opened: return "opened";
        case OddsStage::Kind::Off: return "at the off";
        case OddsStage::Kind::Seat: break;
    }
    // The spoken form has no column to fit, so the seat's name is used uncut.
    return "after " + Trim(state.PlayerNames[std::clamp(stage.Seat, 1, 4)]);
}

ToteBoardView BuildToteBoard(const GameState& state, bool settled) {
    ToteBoardView v;
    v.Caption = "Tote Board: Race #" + RaceNumberText(state.RaceId);
    v.Odds = OddsSection(state);
    v.OddsNote = std::string(kLateMoneyMark) +
                 " marks late money: odds that fell by half or more after the last person had bet.";
    v.Exacta = ExactaSection(state);
    v.Double = DoubleSection(state);
    v.Tickets = TicketsSection(state, settled);
    return v;
}

}  // namespace verdano
