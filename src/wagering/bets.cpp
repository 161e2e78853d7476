/*
 * Takes a bet from typed text into the race's books. PlaceBet checks the amount and the room left,
 * then RecordBet moves the cash, writes the slip, raises the pool and has the totals computed
 * again. Slips are strings with fixed positions, written by FormatTicket and read back by
 * ParseTicket.
 */
#include "wagering/bets.h"

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/pools.h"
#include "wagering/tote.h"

namespace verdano {

// Seat 1, $50, column 2, row 4 gives "1000500204". The positions hold only while the seat is one
// digit and the amount at most 99999.
std::string FormatTicket(const Ticket& t) {
    return IntText(t.Seat) + ZeroPad(t.Amount, 5) + ZeroPad(t.Column, 2) + ZeroPad(t.Row, 2);
}

Ticket ParseTicket(std::string_view slip) {
    Ticket t;
    // A slip that is too short yields the default ticket, whose seat is 0.
    if (slip.size() < 10) return t;
    t.Seat = ParseInt(slip.substr(0, 1));
    t.Amount = ParseInt(slip.substr(1, 5));
    t.Column = ParseInt(slip.substr(6, 2));
    t.Row = ParseInt(slip.substr(8, 2));
    return t;
}

// In a field of 8, entry 1 pressed in view 7 becomes column 5, row 3. Entry 3 pressed in view 5
// gives the same ticket, so a pair has one form.
Ticket TicketFor(int seat, int amount, int view, int pressedEntry, int fieldSize) {
    Ticket t{seat, amount, view, pressedEntry};
    const bool quinella = view >= 4 && view <= fieldSize + 3;
    if (quinella && pressedEntry < view - 4) {
        t.Column = pressedEntry + 4;
        t.Row = view - 4;
    }
    return t;
}

bool CanBetOn(const GameState& state, int view, int entry) {
    return entry >= 0 && entry < state.FieldSize && state.PoolAmounts(entry, view) > 0;
}

int ComputerBetsAtStart(const GameState& state) {
    return (state.HumanPlayers < 2 ? 1 : 0) + (state.HumanPlayers < 3 ? 1 : 0);
}

// With one human player two places are kept back: the 29th bet still fits (28 + 1 + 2 = 31), the
// 30th is refused.
bool RoomForPlayerBet(const GameState& state) {
    return state.BetCount + 1 + ComputerBetsAtStart(state) <= kMaxBets;
}

void RecordBet(GameState& state, int seat, int amount, int view, int entry) {
    if (state.BetCount >= kMaxBets) return;  // the list is full: never past 31
    state.PlayerCash[seat] -= amount;
    state.BetCount = static_cast<std::int16_t>(state.BetCount + 1);
    state.BetSlips[state.BetCount - 1] =
        FormatTicket(TicketFor(seat, amount, view, entry, state.FieldSize));
    state.PoolAmounts(entry, view) += amount;
    // The same pair seen from the other runner: entry 1 in view 7 is also entry 3 in view 5.
    // Copying the sum keeps both cells equal before the totals are taken.
    if (PoolOfColumn(view, state.FieldSize) == PoolKind::Quinella)
        state.PoolAmounts(view - 4, entry + 4) = state.PoolAmounts(entry, view);
    ComputePoolTotals(state);
    if (state.ExoticWagers) NoteBet(state, state.BetCount - 1);
}

// The limit below 100000 keeps the amount within the ticket's five digits. The refusals are tested
// separately, so 150000 typed with $1,000 in hand brings both the funds and the maximum message.
bool PlaceBet(GameState& state, Dialogs& dialogs, int view, int pressedEntry,
              std::string_view typed) {
    const int seat = state.CurrentPlayer;
    const double a = ParseNumber(typed);
    const double cash = state.PlayerCash[seat];
    if (a >= 2 && a <= cash && a < 100000) {
        if (!RoomForPlayerBet(state)) {
            dialogs.Message(kBetListFullMessage, "Verdano", Icon::Exclamation);
            return false;
        }
        RecordBet(state, seat, Int(a), view, pressedEntry);
        return true;
    }
    if (a > cash) dialogs.Message(kFundsMessage, kIllegalBetTitle, Icon::Exclamation);
    if (a > 0 && a < 2)
        dialogs.Message(kMinimumMessage, kIllegalBetTitle, Icon::Exclamation);
    else if (a > 99999)
        dialogs.Message(kMaximumMessage, kIllegalBetTitle, Icon::Exclamation);
    return false;
}

std::string PlayerButtonCaption(const GameState& state, bool afterBet) {
    const int seat = state.CurrentPlayer;
    return state.PlayerNames[seat] + (afterBet ? ":  $" : ": $") +
           FormatNumber(state.PlayerCash[seat], "#,###,##0");
}

}  // namespace verdano
