// The exotic pools' book of one game: the trifecta and superfecta money by
// combination, the tickets of the race, the carry-overs and the ledger.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace verdano {

enum class ExoticPool { Trifecta = 0, Superfecta = 1 };
inline constexpr int kExoticPoolCount = 2;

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

struct ExoticBook {
    // Dollars on each combination, indexed by ExoticCombinationIndex.
    std::array<std::vector<std::int32_t>, kExoticPoolCount> Money{};
    std::vector<ExoticTicket> Tickets;
    std::array<std::int64_t, kExoticPoolCount> CarryCents{};
    std::vector<ExoticPoolLine> LastRace;
    std::vector<ExoticPoolLine> Ledger;  // every pool of every race since the game began
    // The Sharp Public's runs of this race: how often each order of the
    // first three came home (144 x winner + 12 x second + third).
    int SharpRuns = 0;
    std::vector<std::int32_t> SharpTrifectas;

    bool operator==(const ExoticBook&) const = default;
};

}  // namespace verdano
