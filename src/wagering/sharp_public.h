// The Sharp Public: a crowd that runs the coming race many times with the
// game's own race model and puts its money on every outcome in proportion
// to the chance the runs give it, so that the odds tell the truth.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <thread>

#include "state/game_state.h"
#include "platform/random.h"

namespace verdano {

// The crowd's own generator (xoshiro128**), so the game's generator gives
// the crowd one draw and no more. Its draws follow its seed alone.
class SharpRandom final : public Random {
public:
    // Stream k of a seed: the workers of one race each run their own.
    explicit SharpRandom(std::uint32_t seed, std::uint32_t stream = 0);
    float Next() override {
        return static_cast<float>(NextBits() >> 8) * 0x1p-24f;
    }
    // Never from the clock: the crowd's line must repeat for a seed.
    void Reseed() override {}

private:
    // Inline, so that a run the crowd makes keeps the generator in registers.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t NextBits() {
        const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }
    std::array<std::uint32_t, 4> s_{};
};

// Races the crowd runs for each race: split over a fixed number of workers,
// so the line is the same on any machine.
inline constexpr int kSharpRaces = 2000;
inline constexpr int kSharpWorkers = 4;

// How often each runner came home first, second and third, and each
// winner-second order, over Races runs of the field.
struct SharpChances {
    int Races = 0;
    std::array<std::int32_t, 12> Firsts{}, Seconds{}, Thirds{};
    std::array<std::array<std::int32_t, 12>, 12> Orders{};  // [winner][second]
    // Each order of the first three, at 144 x winner + 12 x second + third.
    std::array<std::int32_t, 1728> Trifectas{};

    double Win(int i) const { return Share(Firsts[i]); }
    double InFirstTwo(int i) const { return Share(Firsts[i] + Seconds[i]); }
    double InFirstThree(int i) const { return Share(Firsts[i] + Seconds[i] + Thirds[i]); }
    double Exacta(int winner, int second) const { return Share(Orders[winner][second]); }
    double Quinella(int a, int b) const { return Share(Orders[a][b] + Orders[b][a]); }

private:
    double Share(std::int32_t n) const { return Races > 0 ? static_cast<double>(n) / Races : 0.0; }
};

// How the crowd runs its races. The lean model is the game's: it keeps no
// frames and stops once the first three are home. The full one is the whole
// race model and the official order, kept to show the lean one counts alike.
enum class SharpModel { Lean, Full };

// Starts one worker's thread. A test stands in one that throws, as the
// system does when no thread is to be had.
using SharpThreadStart = std::function<std::thread(std::function<void()>)>;

struct SharpRunOptions {
    int Races = kSharpRaces;
    int Workers = kSharpWorkers;  // at most kSharpWorkers
    SharpModel Model = SharpModel::Lean;
    SharpThreadStart StartThread;  // none: a plain std::thread
};

// Runs the race as it stands (field, distance, furlong ratings, starting
// phases) races times through the race model and the official order, on
// `workers` threads (at most kSharpWorkers), stream w + 1 of seed on worker
// w. A worker whose thread cannot start runs on the caller, with the same
// counts. The game's line always uses kSharpWorkers.
SharpChances EstimateSharpChances(const RaceInputs& race, std::uint32_t seed, int races = kSharpRaces,
                                  int workers = kSharpWorkers);
SharpChances EstimateSharpChances(const RaceInputs& race, std::uint32_t seed, const SharpRunOptions& options);

// Gross money the crowd puts in each pool: win, place, show, quinella (each
// pair once), exacta.
using PoolMoney = std::array<double, 5>;

// What the classic crowd would put in each pool for this field, from its own
// seeding run on a copy of the race with the given generator.
PoolMoney ClassicCrowdMoney(const GameState& state, Random& random);

// The least money a cell of each pool holds so that no figure leaves its
// field: closing odds up to 999.99 (with the computer players' win bets
// still to come), $2 prices up to 9,999.99; never below $1.
struct SharpMinimums {
    std::array<std::int32_t, 5> Cell{};
};
SharpMinimums SharpMinimumsFor(const GameState& state, const PoolMoney& money);

// Fills PoolAmounts: each cell the pool's money times the chance of its
// outcome, to the nearest dollar, never below the pool's minimum. The
// quinella's two mirrored cells hold the same amount; a runner paired with
// itself holds 0.
void SeedPoolsFromChances(GameState& state, const SharpChances& chances, const PoolMoney& money);

// The Sharp Public's seeding of every pool, in place of SeedCrowdMoney: one
// draw of the game's generator seeds the crowd's own. The game always runs
// it with the options' defaults.
void SeedSharpMoney(GameState& state, Random& gameRandom, const SharpRunOptions& options = {});

}  // namespace verdano
