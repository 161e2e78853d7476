// What an owned horse is worth: the auction's random price, the appraisal
// (the auction's expected price) and the net worth of every seat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// A sale at auction: between one and two times the horse's base value,
// less for few starts, never under 2,500. Draws once when the horse has started.
std::int32_t AuctionPrice(std::string_view record, Random& random);

// The appraisal: one and a half times the base value, the same discounts and
// floor. A record that cannot be read ("ZZZ") is worth 2,500.
std::int32_t HorseAppraisal(std::string_view record);

// The stable's appraised value: the sum over the owned horses.
std::int64_t StableValue(const GameState& state);

// The net-worth text: each seat's cash, and for a single owner the stable
// and the total, in lines ending CR LF.
std::string NetWorthText(const GameState& state);

// The File menu's and the stable window's "Net Worth" box.
void ShowNetWorth(const GameState& state, Dialogs& dialogs);

}  // namespace verdano
