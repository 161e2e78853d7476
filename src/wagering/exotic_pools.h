// The trifecta and the superfecta: the combinations a ticket covers and its
// cost, the refusals, the crowd's and the computer seats' money, and the
// settlement with its take, breakage, least price and carry-over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// The places a pool names, the least field it runs in, and its take.
int ExoticPlaces(ExoticPool pool);
int ExoticLeastField(ExoticPool pool);
bool ExoticPoolOpen(ExoticPool pool, int fieldSize);
const char* ExoticPoolName(ExoticPool pool);
inline constexpr int kExoticTakePercent = 25;
inline constexpr int kExoticMinimumUnit = 1;  // dollars a combination
inline constexpr int kExoticMaximumCost = 99999;
inline constexpr int kMaxExoticTickets = 31;
// The least $2 price, as the classic pools pay 1.05 times the stake.
inline constexpr int kLeastPriceDimes = 21;

// The ways to bet: each makes the runners of every place.
enum class ExoticWay { Straight, Box, Key, PartWheel };
// Straight: one runner a place. Box: every order of the runners. Key: the
// keys on top, the others in every place under. Part wheel: the legs given.
std::array<std::vector<int>, 4> StraightLegs(ExoticPool pool, const std::vector<int>& order);
std::array<std::vector<int>, 4> BoxLegs(ExoticPool pool, const std::vector<int>& runners);
std::array<std::vector<int>, 4> KeyLegs(ExoticPool pool, const std::vector<int>& keys,
                                        const std::vector<int>& others);

// Index of a combination (entries 0 to 11 by place) in the book's money.
int ExoticCombinationIndex(ExoticPool pool, const std::array<int, 4>& entries);
int ExoticCombinationSlots(ExoticPool pool);

// Every combination of distinct runners the legs cover, in order.
std::vector<std::array<int, 4>> ExoticCombinations(ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                                                   int fieldSize);

// What the ticket window shows before Place: "12 combinations, $24".
struct ExoticQuote {
    int Combinations = 0;
    long long Cost = 0;
};
ExoticQuote QuoteExotic(ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit, int fieldSize);
std::string QuoteText(const ExoticQuote& quote);

inline constexpr const char* kExoticRefusedTitle = "Illegal Bet";
// Empty when the ticket can be placed, else the reason, as the box says it.
std::string ExoticRefusal(const GameState& state, int seat, ExoticPool pool,
                          const std::array<std::vector<int>, 4>& legs, double unit);

// Places the ticket of `seat` or says why not in a box. True when placed.
bool PlaceExotic(GameState& state, Dialogs& dialogs, int seat, ExoticPool pool,
                 const std::array<std::vector<int>, 4>& legs, std::string_view unitTyped);

// Takes the cost from the seat and adds the unit to each combination.
void RecordExotic(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                  int unit);

// The crowd's money on every combination, from its win money on each runner
// (a runner's share of the win cells is its chance, place by place); the
// Sharp Public takes every order's chance from its runs of the race, smoothed
// by a model of each place (order_chances.h), the fourth from the same model
// (with no runs, the first two from its exacta money and the rest from its
// win money). No draw of the generator. The pool holds as much as the crowd's
// win cells times the pool's share; a combination the crowd gives under half
// a dollar holds nothing, so a long shot's order can go unbacked and the pool
// carry over.
void SeedExoticPools(GameState& state);
double ExoticCrowdShare(ExoticPool pool);

// The computer seats' tickets, each after its win bet and in its style:
// seat 2 a straight drawn at random (one draw a runner), seat 3 a box of the
// runners with the most win money, seat 4 its two choices on top of the
// rest. Each spends what its win bet cost, split between the open pools.
void ComputerExoticsRandom(GameState& state, Random& random, int winAmount);
void ComputerExoticsFavourites(GameState& state, int winAmount);
void ComputerExoticsHandicap(GameState& state, int best, int second, int winAmount);

// After the race: every open pool is settled (or carried over), the
// tickets are paid into the seats' cash, and the lines go to the ledger.
// `finish` is the official order by entry index, first to fourth.
void SettleExotics(GameState& state, const std::array<int, 4>& finish, std::int32_t raceNumber);

// One pool settled on its own, for the tables of cases.
ExoticPoolLine SettlePool(ExoticPool pool, std::int64_t grossDollars, std::int64_t carryInCents,
                          std::int64_t winningDollars);

// The per-$2 and per-$1 prices: "45.30", "22.65".
std::string PriceText(std::int32_t dimes);
std::string DollarPriceText(std::int32_t dimes);

// A new game or a load: no tickets, no money, no carry-over.
void ClearExoticBook(GameState& state);

}  // namespace verdano

namespace verdano {

// The runners typed for one place ("1 4,7"): program numbers of the field,
// as entry indices; anything else is left out.
std::vector<int> RunnersFromText(std::string_view text, int fieldSize);

// "$2 1-2/3/4,5" for the Bets window: the unit, then each place's runners;
// after the race the payout follows.
std::string ExoticTicketLine(const ExoticTicket& ticket, bool withPayout);
std::vector<std::string> ExoticTicketLines(const GameState& state, int seat, bool withPayouts);

inline constexpr const char* kExoticResultsTitle = "Exotics";
// The results' Exotics box: each pool's winning order, its prices and what
// it paid or carried over, each seat's winnings, then the carry-overs.
std::string ExoticResultsText(const GameState& state);

}  // namespace verdano

namespace verdano {

// The ticket window's lines made into the places' runners: straight and
// part wheel read a line a place, a box its first line, a key the keys on
// the first line and the runners under them on the second.
std::array<std::vector<int>, 4> LegsForWay(ExoticWay way, ExoticPool pool, const std::array<std::string, 4>& lines,
                                           int fieldSize);

}  // namespace verdano
