// Placing a bet: reading the amount typed, the refusals, the 10-character
// ticket and the money going into the pool. Human and computer bets alike.
#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// The race's bet list holds 31 tickets, computer bets included.
inline constexpr int kMaxBets = 31;

inline constexpr const char* kIllegalBetTitle = "Illegal Bet Amount";
inline constexpr const char* kFundsMessage = "Your bet exceeded your funds!  No bet was placed.";
inline constexpr const char* kMinimumMessage = "The minimum bet is $2.  No bet was placed.";
inline constexpr const char* kMaximumMessage = "The maximum bet is $99,999.  No bet was placed.";
inline constexpr const char* kBetListFullMessage =
    "No more bets can be taken on this race: the windows hold 31 tickets a race, and the "
    "computer players still to bet need their places.  No bet was placed.";

// A ticket: seat digit, amount "00000", pool column "00", row "00".
struct Ticket {
    int Seat = 0;
    int Amount = 0;
    int Column = 0;
    int Row = 0;
};
std::string FormatTicket(const Ticket& ticket);
Ticket ParseTicket(std::string_view slip);

// Where a bet made in pool view `view` on the runner pressed stands on the
// ticket: a quinella always on the higher runner's row and the lower
// runner's column, an exacta on the order shown.
Ticket TicketFor(int seat, int amount, int view, int pressedEntry, int fieldSize);

// A runner's button opens the amount box only over a cell holding money.
bool CanBetOn(const GameState& state, int view, int entry);

// Computer bets still to come when the race is started (seats 2 and 3).
int ComputerBetsAtStart(const GameState& state);

// Room for one more bet by a player, keeping the places of the computer
// bets still to come.
bool RoomForPlayerBet(const GameState& state);

// Takes the amount from the seat, writes the ticket and adds the money to
// its cell (and the mirrored quinella cell); then the totals follow.
void RecordBet(GameState& state, int seat, int amount, int view, int entry);

// Enter in the amount box: the bet of CurrentPlayer on pressedEntry in view,
// or the refusals. True when the bet was placed.
bool PlaceBet(GameState& state, Dialogs& dialogs, int view, int pressedEntry,
              std::string_view typed);

// The player button: "Ann: $1,000" (after a bet the game shows two spaces).
std::string PlayerButtonCaption(const GameState& state, bool afterBet);

}  // namespace verdano
