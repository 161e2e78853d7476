#include "wagering/sharp_public.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/numbers.h"
#include "racing/simulation.h"
#include "wagering/pools.h"

namespace verdano {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A state for the classic crowd's seeding run: the race's inputs, which are
// all it reads, and nothing else of the game.
std::unique_ptr<GameState> RaceCopy(const RaceInputs& race) {
    auto copy = std::make_unique<GameState>();
    copy->Race() = race;
    return copy;
}

void Count(SharpChances& out, const std::array<std::int16_t, 3>& order) {
    ++out.Firsts[static_cast<std::size_t>(order[0])];
    ++out.Seconds[static_cast<std::size_t>(order[1])];
    ++out.Thirds[static_cast<std::size_t>(order[2])];
    ++out.Orders[static_cast<std::size_t>(order[0])][static_cast<std::size_t>(order[1])];
    ++out.Trifectas[static_cast<std::size_t>(144 * order[0] + 12 * order[1] + order[2])];
}

void RunRaces(const RaceInputs& race, std::uint32_t seed, std::uint32_t stream, int races, SharpModel model,
              SharpChances& out) {
    // Every run starts from the race card's stride phases, which the model
    // reads and never changes.
    SharpRandom random(seed, stream);
    if (model == SharpModel::Lean) {
        for (int k = 0; k < races; ++k) Count(out, RunToFirstThree(race, random));
    } else {
        RaceRun run;
        for (int k = 0; k < races; ++k) {
            SimulateRace(race, random, run);
            const Table<std::int16_t, 0, 11> order = OfficialOrder(race, run);
            Count(out, {order[0], order[1], order[2]});
        }
    }
    out.Races = races;
}

// The least cell for a figure k x (pool money) / cell that must stay within
// limit, when the pool may hold `extra` more than money and its n cells may
// each be raised to that least amount (plus a dollar of rounding).
std::int32_t LeastCell(double k, double money, double extra, int n, double limit) {
    const double least = std::ceil(k * (money + extra + n) / (limit - k * n));
    return static_cast<std::int32_t>(std::max(1.0, least));
}

}  // namespace

SharpRandom::SharpRandom(std::uint32_t seed, std::uint32_t stream) {
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) | stream;
    for (int k = 0; k < 4; k += 2) {
        const std::uint64_t z = SplitMix(x);
        s_[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(z);
        s_[static_cast<std::size_t>(k + 1)] = static_cast<std::uint32_t>(z >> 32);
    }
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

SharpChances EstimateSharpChances(const RaceInputs& race, std::uint32_t seed, int races, int workerCount) {
    SharpRunOptions options;
    options.Races = races;
    options.Workers = workerCount;
    return EstimateSharpChances(race, seed, options);
}

SharpChances EstimateSharpChances(const RaceInputs& race, std::uint32_t seed, const SharpRunOptions& options) {
    const int n = std::clamp(options.Workers, 1, kSharpWorkers);
    const int races = options.Races;
    const SharpModel model = options.Model;
    std::array<SharpChances, kSharpWorkers> parts{};
    // Room for every worker before the first starts: a list that grew while
    // threads ran could fail, and a running thread left unjoined ends the game.
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(n));
    // Whatever leaves this function, no worker is left running.
    struct JoinAll {
        std::vector<std::thread>& threads;
        ~JoinAll() {
            for (std::thread& t : threads)
                if (t.joinable()) t.join();
        }
    } joinAll{workers};
    for (int w = 0; w < n; ++w) {
        const int share = races / n + (w < races % n ? 1 : 0);
        const auto stream = static_cast<std::uint32_t>(w + 1);
        auto& part = parts[static_cast<std::size_t>(w)];
        auto work = [&race, seed, stream, share, model, &part] { RunRaces(race, seed, stream, share, model, part); };
        try {
            if (options.StartThread) workers.push_back(options.StartThread(work));
            else workers.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had: the same runs here, with the same result.
            work();
        }
    }
    for (std::thread& t : workers) t.join();

    SharpChances all;
    for (const SharpChances& part : parts) {
        all.Races += part.Races;
        for (std::size_t i = 0; i < 12; ++i) {
            all.Firsts[i] += part.Firsts[i];
            all.Seconds[i] += part.Seconds[i];
            all.Thirds[i] += part.Thirds[i];
            for (std::size_t j = 0; j < 12; ++j) all.Orders[i][j] += part.Orders[i][j];
        }
        for (std::size_t k = 0; k < all.Trifectas.size(); ++k) all.Trifectas[k] += part.Trifectas[k];
    }
    return all;
}

PoolMoney ClassicCrowdMoney(const GameState& state, Random& random) {
    auto race = RaceCopy(state);
    SeedCrowdMoney(*race, random);
    const int f = state.FieldSize;
    PoolMoney money{};
    for (int r = 0; r < f; ++r) {
        money[0] += race->PoolAmounts(r, 1);
        money[1] += race->PoolAmounts(r, 2);
        money[2] += race->PoolAmounts(r, 3);
        // Each pair stands in two cells.
        for (int c = 4; c <= f + 3; ++c) money[3] += race->PoolAmounts(r, c) / 2.0;
        for (int c = f + 4; c <= 2 * f + 3; ++c) money[4] += race->PoolAmounts(r, c);
    }
    return money;
}

SharpMinimums SharpMinimumsFor(const GameState& state, const PoolMoney& money) {
    const int f = state.FieldSize;
    const int pairs = f * (f - 1) / 2;
    // The computer seats' win bets come after the crowd: at most $5,000 from
    // the handicapper and $500 each from the other two.
    double computerBets = 0;
    if (state.HumanPlayers < 4) computerBets += 5000;
    if (state.HumanPlayers < 3) computerBets += 500;
    if (state.HumanPlayers < 2) computerBets += 500;
    SharpMinimums m;
    // Odds (0.8 W - w) / w up to 999.99: 0.8 W / w up to 1,000.99.
    m.Cell[0] = LeastCell(0.8, money[0], computerBets, f, 1000.99);
    // $2 place and show prices, stake back plus 2 x share / cell, up to 9,999.99.
    m.Cell[1] = LeastCell(0.8, money[1], 0, f, 9997.99);
    m.Cell[2] = LeastCell(0.8 * 2.0 / 3.0, money[2], 0, f, 9997.99);
    // $2 quinella price: the net pool over the cell; exacta: twice 4/9 of the money.
    m.Cell[3] = LeastCell(0.8, money[3], 0, pairs, 9999.99);
    m.Cell[4] = LeastCell(2.0 * 0.8 / 1.8, money[4], 0, 2 * pairs, 9999.99);
    return m;
}

void SeedPoolsFromChances(GameState& state, const SharpChances& chances, const PoolMoney& money) {
    const int f = state.FieldSize;
    const SharpMinimums least = SharpMinimumsFor(state, money);
    auto cell = [&](int pool, double chance) {
        return std::max(least.Cell[static_cast<std::size_t>(pool)], Nearest32(money[static_cast<std::size_t>(pool)] * chance));
    };
    auto& pool = state.PoolAmounts;
    pool.Fill(0);  // nothing of an earlier, larger field lingers
    for (int i = 0; i < f; ++i) {
        pool(i, 1) = cell(0, chances.Win(i));
        pool(i, 2) = cell(1, chances.InFirstTwo(i) / 2.0);
        pool(i, 3) = cell(2, chances.InFirstThree(i) / 3.0);
    }
    for (int a = 0; a < f; ++a)
        for (int b = a + 1; b < f; ++b) {
            const std::int32_t q = cell(3, chances.Quinella(a, b));
            pool(a, b + 4) = q;
            pool(b, a + 4) = q;
        }
    // An exacta cell's row is the runner second, its column names the winner.
    for (int w = 0; w < f; ++w)
        for (int s = 0; s < f; ++s)
            if (s != w) pool(s, f + w + 4) = cell(4, chances.Exacta(w, s));
}

void SeedSharpMoney(GameState& state, Random& gameRandom, const SharpRunOptions& options) {
    // The one draw of the game's generator: 24 bits, all it holds.
    const auto seed = static_cast<std::uint32_t>(gameRandom.Next() * 16777216.0f);
    SharpRandom crowd(seed, 0);
    const PoolMoney money = ClassicCrowdMoney(state, crowd);
    const SharpChances chances = EstimateSharpChances(state.Race(), seed, options);
    SeedPoolsFromChances(state, chances, money);
    // The same runs give the exotic pools their orders of the first three.
    if (state.ExoticWagers) {
        state.Exotics.SharpRuns = chances.Races;
        state.Exotics.SharpTrifectas.assign(chances.Trifectas.begin(), chances.Trifectas.end());
        // And the daily double and pick 3 each leg's win frequencies.
        state.Exotics.SharpWins.clear();
        for (int i = 0; i < state.FieldSize; ++i) state.Exotics.SharpWins.push_back(chances.Win(i));
    }
}

}  // namespace verdano
