/*
 * Builds and totals the table of betting money: one row per entry, with columns for win, place and
 * show, then a quinella block and an exacta block. SeedCrowdMoney sets opening amounts, then adds
 * money run by run from the order SortCrowdOrder leaves in state.RunningOrder, overwriting the
 * order held there. ComputePoolTotals and SetFavouriteEntry read the table as it stands, so they
 * must run again after cells change.
 */
#include "wagering/pools.h"

#include <cmath>
#include <string>

#include "platform/numbers.h"

namespace verdano {
namespace {

std::int32_t AddNearest(std::int32_t cell, double amount) {
    return Nearest32(static_cast<double>(cell) + amount);
}

}  // namespace

// In a field of 8, columns 4 to 11 are quinella and 12 to 19 exacta. The column is not
// range-checked, so it must lie within 1 to PoolColumnCount.
PoolKind PoolOfColumn(int column, int fieldSize) {
    if (column == 1) return PoolKind::Win;
    if (column == 2) return PoolKind::Place;
    if (column == 3) return PoolKind::Show;
    if (column <= fieldSize + 3) return PoolKind::Quinella;
    return PoolKind::Exacta;
}

void ComputePoolTotals(GameState& state) {
    const int f = state.FieldSize;
    std::int32_t totals[5] = {0, 0, 0, 0, 0};
    for (int c = 1; c <= PoolColumnCount(f); ++c) {
        std::int32_t& total = totals[static_cast<int>(PoolOfColumn(c, f))];
        for (int r = 0; r < f; ++r)
            total = Nearest32(static_cast<double>(total) + state.PoolAmounts(r, c) * 0.8);
    }
    state.WinPool = totals[0];
    state.PlacePool = totals[1];
    state.ShowPool = totals[2];
    // Each quinella pair stands in two mirrored cells.
    state.QuinellaPool = Int(totals[3] / 2.0);
    // With the 0.8 already applied, this leaves 4/9 of the money: 9,000 in the exacta cells gives
    // 7,200, then 4,000.
    state.ExactaPool = Int(totals[4] / 1.8);
}

std::int32_t CrowdRatingOf(const HorseRecord& horse, const GameState& state) {
    const bool six = state.RaceFurlongs == 6;
    const bool turf = state.TrackSurface == Surface::Turf;
    const int rating = six ? horse.Rating6f : horse.Rating8f;
    // Turf counts only away from 6 furlongs; a 6-furlong race uses the dirt factor on either
    // surface.
    const int surface = (!six && turf) ? horse.TurfFactor : horse.DirtFactor;
    const int k = six ? 60 : 80;
    std::int32_t strength = rating * surface * 4 + horse.Consistency * k;
    // Cubing stretches the gaps between runners: 1,400 becomes 8 and 2,100 becomes 27.
    strength = Nearest32(std::pow(strength / 700.0, 3));
    if (horse.Starts > 0) {
        const double m = six ? 0.01 : 0.014;
        strength = Nearest32(strength + std::floor(static_cast<double>(horse.Earnings) /
                                                   horse.Starts * m));
    }
    const std::string& last = six ? horse.LastFinish6f : horse.LastFinish8f;
    const double place = ParseNumber(last.substr(0, 2));
    // The size test keeps size() - 2 from wrapping on a shorter text, which would make substr
    // throw. At 6 furlongs "03/12" adds 60 - 15 = 45 below.
    const double of = ParseNumber(last.size() >= 2 ? last.substr(last.size() - 2) : last);
    // A malformed "nn/00" has no field to compare with and gains nothing.
    if (place > 0 && of > 0) strength += Nearest32(k - std::floor(place / of * k));
    return strength;
}

void SortCrowdOrder(GameState& state, const Table<float, 0, 11>& crowdDraw) {
    const int f = state.FieldSize;
    for (int i = 0; i < f; ++i) state.RunningOrder[i] = static_cast<std::int16_t>(i);
    for (int i = 0; i <= f - 2; ++i)
        for (int j = i + 1; j <= f - 1; ++j)
            if (crowdDraw[state.RunningOrder[j]] > crowdDraw[state.RunningOrder[i]]) {
                std::int16_t t = state.RunningOrder[i];
                state.RunningOrder[i] = state.RunningOrder[j];
                state.RunningOrder[j] = t;
            }
}

void SeedCrowdMoney(GameState& state, Random& random) {
    CrowdWork work;
    SeedCrowdMoney(state, random, work);
}

void SeedCrowdMoney(GameState& state, Random& random, CrowdWork& work) {
    const int f = state.FieldSize;
    auto& pool = state.PoolAmounts;
    pool.Fill(0);  // nothing of an earlier, larger field lingers
    for (int i = 0; i < f; ++i) {
        pool(i, 1) = 678;
        pool(i, 2) = Nearest32(222.0f + random.Next() * 800.0f);
        pool(i, 3) = Nearest32(199.0f + random.Next() * 800.0f);
        for (int j = 1; j <= 2 * f; ++j) {
            // A runner paired with itself gets no money and uses up no draw: for entry 2 in a
            // field of 8 these are columns 6 and 14.
            if (j == i + 1 || j - f == i + 1)
                pool(i, j + 3) = 0;
            else
                pool(i, j + 3) = Nearest32(50.0f + 200.0f * random.Next());
        }
        work.CrowdRating[i] = CrowdRatingOf(state.RaceField[i], state);
        work.CrowdDraw[i] = 0.0f;
    }

    // The 100 is added after Int: in single precision the highest draws of
    // Rnd x 50 + 100 round up to 150.
    const int races = Int(random.Next() * 50.0f) + 100;
    work.ImaginedRaces = races;
    for (int t = 0; t < races; ++t) {
        for (int j = 0; j < f; ++j)
            work.CrowdDraw[j] = random.Next() * static_cast<float>(work.CrowdRating[j]);
        SortCrowdOrder(state, work.CrowdDraw);
        const auto& order = state.RunningOrder;

        for (int j = 0; j <= 2; ++j) {
            // The weights are 121, 64 and 25 and the factor runs from 1.4 to 4.4, so the imagined
            // winner gains 169.4 to 532.4 before rounding.
            const double weight = (11 - 3 * j) * (11 - 3 * j);
            const double factor = Int(random.Next() * 4.0f) + 1.4;
            pool(order[j], 1) = AddNearest(pool(order[j], 1), weight * factor);
        }
        // Relies on a field of at least five. As b falls from 16 to 8, the first runner gains at
        // most 585 and the fifth at most 73.
        for (int j = 0; j <= 4; ++j) {
            const float b = static_cast<float>(16 - 2 * j);
            const double placeDraw = b * random.Next();
            pool(order[j], 2) = AddNearest(pool(order[j], 2),
                                           std::floor(std::pow(placeDraw, 3) / 7.0));
            const double showDraw = b * random.Next();
            pool(order[j], 3) = AddNearest(pool(order[j], 3),
                                           std::floor(std::pow(showDraw, 3) / 7.0));
        }
        const int winner = order[0];
        for (int j = 1; j <= f - 1; ++j) {
            // Falls from f - 1 for the runner-up to 1 for the last; at 2 the exacta gain is 4 - 4
            // = 0.
            const int d = f - j;
            const int other = order[j];
            const double d4 = std::pow(d, 4);
            pool(other, winner + 4) =
                AddNearest(pool(other, winner + 4), std::floor(d4 * random.Next() / 80.0) + d);
            // Copied, not added: the two cells opened with separate draws, and this makes them
            // equal once either runner of the pair has won a run.
            pool(winner, other + 4) = pool(other, winner + 4);
            // The runner imagined last loses a dollar of that order.
            pool(other, f + winner + 4) =
                AddNearest(pool(other, f + winner + 4), static_cast<double>(d) * d - 2.0 * d);
        }
    }
}

void SetFavouriteEntry(GameState& state) {
    int best = 0;
    for (int i = 1; i < state.FieldSize; ++i)
        if (state.PoolAmounts(i, 1) > state.PoolAmounts(best, 1)) best = i;
    state.FavouriteEntry = static_cast<std::int16_t>(best);
}

}  // namespace verdano
