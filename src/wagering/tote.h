// The tote board's rules: the odds taken at each stage of the betting, each
// ticket's odds when bought, the late-money mark and the $2 exacta will-pays.
// All of it only with the exotic wagers open; the classic race never calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "wagering/bets.h"

namespace verdano {

// A runner's odds-to-one as the board posts them (WinOddsRatio); a runner
// with no win money stands at the longest odds, 99.
float BoardRatio(const GameState& state, int entry);

// The window opens: the tote forgets the race before and takes the crowd's line.
void StartTote(GameState& state);

// Called for every bet made, by a person or a computer seat: the ticket's
// odds as sold (with its own money in) and the seat's stage of the board.
void NoteBet(GameState& state, int betIndex);

// Start Race pressed: the board as the last person left the windows.
void NotePeopleClosed(GameState& state);

// The betting is over: the board at the off, and every ticket's final odds.
void NoteOff(GameState& state);

// A ticket's odds as the board shows them now: the runner's win odds for
// win, place and show, the $2 probable payoff for a quinella or exacta.
std::string TicketOddsNow(const GameState& state, const Ticket& ticket);

// "bought at 4-1, off 5-2" (after the off), "bought at $24.60, now $18.20"
// (before it); empty for a ticket the tote did not see sold.
std::string TicketOddsWords(const GameState& state, int betIndex);

// Late money: odds that fell by half or more (from 4-1 to 2-1 or shorter).
inline constexpr float kLateMoneyFall = 0.5f;
bool IsLateMoney(float before, float after);
// Whether the runner took late money after the last person had bet; false
// until the off has been noted.
bool HadLateMoney(const ToteHistory& tote, int entry);

// A $2 exacta with `winner` first and `second` next, as the results would
// price it if the betting closed now: in dimes, cut to the dime, never under
// 2.10; 0 where the order cannot be bet (no money, or one runner twice).
std::int32_t ExactaWillPayDimes(const GameState& state, int winner, int second);
// "12.40", "1,204.60"; " --- " for 0.
std::string WillPayText(std::int32_t dimes);

// The daily double's will-pays on each runner of this race, the double's
// first leg having been run: the one place the double's rules feed the
// board. Empty while no double closes on this race.
struct DoubleWillPay {
    int Entry = 0;             // entry index of the runner in this race
    std::int32_t Dimes = 0;    // the $2 will-pay, 0 where nothing would be paid
};
std::vector<DoubleWillPay> DoubleWillPays(const GameState& state);

}  // namespace verdano
