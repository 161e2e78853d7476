// Paying the tickets of the race just run at the $2 mutual prices.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/game_state.h"
#include "wagering/bets.h"

namespace verdano {

// A ticket of BetSlips read back into its parts; nothing when it is not a
// ticket of a seat 1 to 4 on a cell of the pool table, so a damaged slip is
// never paid nor read outside the table.
std::optional<Ticket> ReadTicket(std::string_view slip);

// The program numbers of the first three finishers as the board shows them.
// A board place that names no runner of the field (never after a finished
// race) is taken from the official order instead, so nothing is read out of
// the pool table's bounds.
std::array<int, 3> FirstThreeFinishers(const MeetingState& state);

// Pays every ticket in BetSlips into BetPayouts and the seats' cash.
void SettleBets(MeetingState& state);

}  // namespace verdano
