// The exotic pools' book of one game: the trifecta and superfecta money by
// combination, the tickets of the race, the carry-overs and the ledger.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace verdano {

// The trifecta and superfecta are of one race; the daily double and the
// pick 3 name the winners of this race and the next one or two.
enum class ExoticPool { Trifecta = 0, Superfecta = 1, DailyDouble = 2, PickThree = 3 };
inline constexpr int kExoticPoolCount = 2;      // the pools of one race
inline constexpr int kAllExoticPoolCount = 4;   // with the multi-race pools

// One ticket: a set of runners (entry indices 0 to 11) for each place it
// names, and the dollars on every combination it covers.
struct ExoticTicket {
    int Seat = 0;
    ExoticPool Pool = ExoticPool::Trifecta;
    std::array<std::vector<int>, 4> Legs{};
    int Unit = 0;
    int Combinations = 0;
    int Cost = 0;
    std::int32_t Payout = 0;  // whole dollars, after the race
    // A multi-race ticket's first race; its legs are the races from there on.
    std::int32_t FirstRace = 0;

    bool operator==(const ExoticTicket&) const = default;
};

// One pool of one race, in cents so that every line adds up exactly:
// Paid + Take + Breakage + CarryOut = Gross + CarryIn + Added.
struct ExoticPoolLine {
    std::int32_t Race = 0;
    int Runners = 0;
    ExoticPool Pool = ExoticPool::Trifecta;
    std::int64_t Gross = 0, CarryIn = 0, Take = 0, Breakage = 0, CarryOut = 0, Added = 0, Paid = 0;
    std::array<int, 4> Winners{};      // program numbers, 0 past the pool's places
    std::int64_t WinningMoney = 0;     // dollars on the winning combination
    std::int64_t SeatsGross = 0, SeatsWinning = 0;  // the seats' part of both, in dollars
    int Backed = 0;                    // combinations holding any money
    std::int32_t PriceDimes = 0;       // the $2 price in dimes; 0 when nobody hit

    bool operator==(const ExoticPoolLine&) const = default;
};

// A race of the card drawn ahead for the multi-race pools: its settings and
// its field by horse number in post order, and the single owner's entry.
struct RaceAhead {
    std::int32_t Race = 0;
    std::int16_t FieldSize = 0;
    std::int16_t RaceFurlongs = 8;
    int SurfaceCode = 0;    // Surface as a number
    int RaceClassCode = 0;  // RaceClass as a number
    std::int32_t Purse = 0;
    std::vector<std::int32_t> Horses;
    std::int32_t EnteredHorse = 0;
    std::int16_t EntryFee = 0;
    // What the board showed of its settings when they were accepted.
    std::string DistanceText, ConditionsText, TrackRecordText;

    bool operator==(const RaceAhead&) const = default;
};

// One open daily double or pick 3: its legs' races and fields, the dollars
// on every combination (12 x first leg + second ...), the crowd's chances of
// each leg's runners as each leg's entries are seen, and the winners so far.
struct MultiRacePool {
    ExoticPool Pool = ExoticPool::DailyDouble;
    std::array<std::int32_t, 3> Races{};
    std::array<int, 3> Fields{};
    std::vector<std::int32_t> Money;
    std::int64_t CrowdDollars = 0;  // what the crowd puts in once every leg is seen
    std::array<std::array<double, 12>, 3> Chances{};
    int LegsSeen = 0;
    bool CrowdIn = false;
    std::array<int, 3> Winners{-1, -1, -1};
    int LegsRun = 0;

    bool operator==(const MultiRacePool&) const = default;
};

struct ExoticBook {
    // Dollars on each combination, indexed by ExoticCombinationIndex.
    std::array<std::vector<std::int32_t>, kExoticPoolCount> Money{};
    std::vector<ExoticTicket> Tickets;
    std::array<std::int64_t, kAllExoticPoolCount> CarryCents{};
    std::vector<ExoticPoolLine> LastRace;
    std::vector<ExoticPoolLine> Ledger;  // every pool of every race since the game began
    // The Sharp Public's runs of this race: how often each order of the
    // first three came home (144 x winner + 12 x second + third).
    int SharpRuns = 0;
    std::vector<std::int32_t> SharpTrifectas;
    // Its runs' win frequency of each runner, for the multi-race pools.
    std::vector<double> SharpWins;

    // The multi-race pools: the card drawn ahead (this race first), the open
    // pools, their open tickets, and the tickets settled by the last race.
    std::vector<RaceAhead> Ahead;
    std::vector<MultiRacePool> Multi;
    std::vector<ExoticTicket> MultiTickets;
    std::vector<ExoticTicket> MultiSettled;
    // Set by a load that brought the saved game's book back, until the load ends.
    bool Restored = false;

    bool operator==(const ExoticBook&) const = default;
};

}  // namespace verdano
