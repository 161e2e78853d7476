// What the read-out keys say: a player who cannot see the board asks for the
// cash, the tickets, a runner, the pools, the running order or the winnings,
// and hears one short sentence, through the screen reader or the caller.
#pragma once

#include <string>

#include "state/game_state.h"

namespace verdano {

// The keys, the same in every window where they make sense. None is an
// access key or a shortcut of any window.
enum class Readout { Cash, Tickets, Runner, Pools, Order, Winnings };
inline constexpr const char* kReadoutKeys[] = {"F2", "F3", "F4", "F5", "F6", "F7"};

// "Human One has $99,980."
std::string CashReadout(const MeetingState& state, int seat);

// "Human One holds 2 tickets: $10 to win on 3; $20 exacta 3 and 5." or
// "Human One holds no tickets on this race."
std::string TicketsReadout(const MeetingState& state, int seat);

// "3, Hickory Compass, 9-2; $1,200 to win. Record: 12 starts, 3 wins, 2 seconds,
// 1 third, $41,500." The money is that of the pool on view (1 win, 2 place,
// 3 show); a quinella or exacta view gives its $2 price.
std::string RunnerReadout(const MeetingState& state, int entry, int view);

// "Pools: win $61,240, place $38,030, show $36,630, quinella $18,010, exacta $15,420."
std::string PoolsReadout(const MeetingState& state);

// During a race the order at the last call, after it the official order;
// before the break, that the race has not started.
std::string OrderReadout(const MeetingState& state);

// "Human One won $84 on this race and has $100,064." Before the race is run,
// that nothing is settled yet.
std::string WinningsReadout(const MeetingState& state, int seat);

}  // namespace verdano
