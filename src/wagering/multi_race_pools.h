// The daily double and the pick 3: the winners of this race and the next one
// or two. The tickets' combinations and cost, the refusals, the crowd's and
// the computer seats' money, the settlement leg by leg with the take,
// breakage, least price and carry-over of the other exotic pools, the
// refunds, and the double's will-pays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"
#include "state/game_state.h"
#include "wagering/exotic_pools.h"

namespace verdano {

bool IsMultiRace(ExoticPool pool);
// The races a pool names: 2 for the double, 3 for the pick 3.
int MultiLegs(ExoticPool pool);
inline constexpr int kMultiMinimumUnit = 2;  // dollars a combination
// The card holds this race and the two after it once the pools are open.
inline constexpr int kRacesAhead = 3;

// The fields of the pool's legs from the card drawn ahead, this race first;
// 0 for a leg not drawn.
std::array<int, 3> MultiLegFields(const GameState& state, ExoticPool pool);
// Whether the pool takes tickets on this race: the option is on and the
// card holds every leg.
bool MultiPoolOpen(const GameState& state, ExoticPool pool);

// Every combination the legs cover, a runner of each leg's field a leg
// (the same program number may win each race).
std::vector<std::array<int, 4>> MultiCombinations(ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                                                  const std::array<int, 3>& fields);
int MultiCombinationIndex(ExoticPool pool, const std::array<int, 4>& entries);
int MultiCombinationSlots(ExoticPool pool);
ExoticQuote QuoteMulti(ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit,
                       const std::array<int, 3>& fields);

// The ticket window's lines made into each leg's runners, as for the other
// pools: a box names the same runners in every race, a key its keys in this
// race over the others in the later ones.
std::array<std::vector<int>, 4> MultiLegsForWay(ExoticWay way, ExoticPool pool, const std::array<std::string, 4>& lines);

// Empty when the ticket can be placed, else the reason, as the box says it.
std::string MultiRefusal(const GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                         double unit);
bool PlaceMulti(GameState& state, Dialogs& dialogs, int seat, ExoticPool pool,
                const std::array<std::vector<int>, 4>& legs, std::string_view unitTyped);
void RecordMulti(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit);

// The crowd's share of its win money the pool takes.
double MultiCrowdShare(ExoticPool pool);

// At each race's entries, after the crowd's win money: a new double and pick
// 3 open on this race when the card holds their legs, and every open pool
// with a leg in this race sees the crowd's chances of its runners (the
// classic crowd's from its win money, the Sharp Public's from its runs' win
// frequencies). Once a pool has seen every leg the crowd's money goes in,
// by the product of the legs' chances. No draw of the generator.
void SeeMultiRaceLeg(GameState& state, std::int32_t raceNumber);

// The number of multi-race pools the seats can bet on this race.
int OpenMultiPoolCount(const GameState& state);
// The computer seats' tickets: seat 2 a straight drawn at random (one draw a
// leg), seat 3 the two most backed runners of this race over every runner of
// the later races, seat 4 its two choices over every runner of the later
// races. Each spends the budget a pool.
void ComputerMultiRandom(GameState& state, Random& random, int budgetPerPool);
void ComputerMultiFavourites(GameState& state, int budgetPerPool);
void ComputerMultiHandicap(GameState& state, int best, int second, int budgetPerPool);

// After race raceNumber, won by entry winner: each open pool with a leg in it
// takes the winner, a pool whose last leg this was is settled (or carried
// over to the next pool of its kind), its tickets paid, its line put in the
// ledger and the last race's lines; the card moves on. A pool that named
// another race here (the card was drawn again) is refunded.
void SettleMultiRace(GameState& state, int winner, std::int32_t raceNumber);

// Every open ticket's cost back to its seat, the open pools and the card
// dropped, the entry fees of the card's races given back to the owner.
// Returns the tickets refunded and their dollars. The carry-overs stay.
struct MultiRefund {
    int Tickets = 0;
    std::int64_t Dollars = 0;
};
MultiRefund RefundMultiRaceTickets(GameState& state);
inline constexpr const char* kMultiRefundTitle = "Exotic Wagers";
std::string MultiRefundText(const MultiRefund& refund);
// Refunds and, when a ticket was open, says so in a box.
void RefundMultiRaceTickets(GameState& state, Dialogs& dialogs);

// The double's will-pays: for each runner of the pool's second race, the $2
// price in dimes if it wins after the first race's winner, 0 where no money
// is on that combination (the pool would carry over).
std::vector<std::int32_t> DailyDoubleWillPays(const MultiRacePool& pool, std::int64_t carryInCents);
// The same for the double whose second leg is this race, its first leg run;
// empty when there is none.
std::vector<std::int32_t> DailyDoubleWillPays(const GameState& state);

// "$2 DD 1,2/3" or "$2 P3 1/2/3-5" for the Bets window, "won $..." or "lost"
// once settled, "open" while a race is still to run.
std::string MultiTicketLine(const ExoticTicket& ticket, bool settled);
std::vector<std::string> MultiTicketLines(const GameState& state, int seat);
// The results' Exotics rows of the multi-race pools settled by the last race.
std::string MultiResultsText(const GameState& state);

}  // namespace verdano
