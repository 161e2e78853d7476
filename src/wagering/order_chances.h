// The chance of every order of the first three and four, smoothed from the
// Sharp Public's runs of the race: a model of each place fitted to how often
// the runs brought each runner home first, second and third, put right by
// the runs' own count of the order where they are enough to say.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace verdano {

// Each runner's strength for first, second and third place, each set summing
// to 1 over the field. The model's chance of the order a, b, c is
//   W[a] x S[b] / (1 - S[a]) x T[c] / (1 - T[a] - T[b]),
// and of a fourth d under them U[d] / (U summed over the runners left).
struct PlaceStrengths {
    int FieldSize = 0;
    std::array<std::array<double, 12>, 3> Place{};  // [place][entry]
    // The runs stop once the third is home, so the fourth's strengths are the
    // third's flattened, U = T to the power 3/4: over 20,000 whole runs of
    // each of hundreds of races, that power foretold the fourth best of those
    // tried from 1/2 to 1, and priced the backed superfecta orders at the
    // take's 0.75. Made of square roots, which round alike on every machine.
    std::array<double, 12> Fourth{};

    double Trifecta(int a, int b, int c) const;
    double FourthUnder(int a, int b, int c, int d) const;
};

// A runner the runs never brought home in a place still has a chance: each
// runner's count of every place is taken as half a run more.
inline constexpr double kPlacePriorRuns = 0.05;
// The model weighs as this many sightings of an order: an order seen a few
// times in the runs keeps close to the model, one seen hundreds of times
// follows its count.
inline constexpr double kOrderPriorCounts = 10;
// Rounds of fitting the second and third places' strengths. A fixed number,
// so the chances are the same on any machine.
inline constexpr int kPlaceFitRounds = 100;

// Fitted so the model's chance of each runner finishing first, second and
// third is what the runs counted (with the half run more). `trifectas` holds
// the runs' count of each order at 144 x winner + 12 x second + third.
PlaceStrengths FitPlaceStrengths(const std::vector<std::int32_t>& trifectas, int fieldSize);

struct OrderChances {
    PlaceStrengths Model;
    // Every order of the first three at 144 a + 12 b + c: 0 where two
    // places name one runner or a runner outside the field; the rest sum to 1.
    std::array<double, 1728> Trifecta{};

    double TrifectaChance(int a, int b, int c) const {
        return Trifecta[static_cast<std::size_t>(144 * a + 12 * b + c)];
    }
    // The first three's chance times the model's chance of d fourth under them.
    double SuperfectaChance(int a, int b, int c, int d) const {
        return TrifectaChance(a, b, c) * Model.FourthUnder(a, b, c, d);
    }
};

// The model fitted to the runs and each order's chance put right by its
// count: chance x (seen + k) / (runs x chance + k) for k = kOrderPriorCounts,
// then scaled to sum to 1. No draw from any generator.
OrderChances EstimateOrderChances(const std::vector<std::int32_t>& trifectas, int runs, int fieldSize);

}  // namespace verdano
