// Paying the tickets of the race just run at the $2 mutual prices.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/game_state.h"

namespace verdano {

// A ticket of BetSlips read back into its parts: seat digit, amount
// "00000", pool column "00" and row (entry index) "00".
struct TicketParts {
    int Seat = 0;
    int Amount = 0;
    int Column = 0;
    int Row = 0;
};

// Nothing when the ticket is not a 10-character ticket of a seat 1 to 4.
std::optional<TicketParts> ReadTicket(std::string_view ticket);

// The program numbers of the first three finishers as the board shows them.
// A board place that names no runner of the field (never after a finished
// race) is taken from the official order instead, so nothing is read out of
// the pool table's bounds.
std::array<int, 3> FirstThreeFinishers(const GameState& state);

// Pays every ticket in BetSlips into BetPayouts and the seats' cash.
void SettleBets(GameState& state);

}  // namespace verdano
