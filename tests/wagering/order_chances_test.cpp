// The chances of the orders of the first three and four, smoothed from the
// Sharp Public's runs: the model of each place matches the runs' counts,
// every order of the field has a chance, and the chances add up to one.
#include "wagering/order_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace verdano {
namespace {

// The runs' counts of a field whose order follows the strengths place by
// place, each count the nearest whole number of runs to its share.
std::vector<std::int32_t> CountsOf(const std::vector<double>& strength, int runs) {
    const int f = static_cast<int>(strength.size());
    std::vector<std::int32_t> counts(1728, 0);
    for (int a = 0; a < f; ++a)
        for (int b = 0; b < f; ++b)
            for (int c = 0; c < f; ++c) {
                if (a == b || a == c || b == c) continue;
                const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b),
                           C = static_cast<std::size_t>(c);
                const double p = strength[A] * strength[B] / (1 - strength[A]) * strength[C] /
                                 (1 - strength[A] - strength[B]);
                counts[static_cast<std::size_t>(144 * a + 12 * b + c)] =
                    static_cast<std::int32_t>(std::nearbyint(runs * p));
            }
    return counts;
}

TEST(OrderChances, ModelMatchesTheRunsAndEveryOrderHasAChance) {
    struct Case {
        std::vector<double> strength;
        int runs;
    };
    const Case cases[] = {
        {{0.5, 0.3, 0.2}, 2000},
        {{0.4, 0.25, 0.15, 0.1, 0.06, 0.04}, 2000},
        // A lopsided twelve: six runners the runs never bring home at all.
        {{0.62, 0.2, 0.1, 0.05, 0.02, 0.01, 1e-7, 1e-7, 1e-7, 1e-7, 1e-7, 1e-7}, 2000},
        {{0.3, 0.2, 0.1, 0.1, 0.1, 0.05, 0.05, 0.04, 0.03, 0.02, 0.005, 0.005}, 40},
    };
    for (const Case& k : cases) {
        const int f = static_cast<int>(k.strength.size());
        const std::vector<std::int32_t> counts = CountsOf(k.strength, k.runs);
        const OrderChances o = EstimateOrderChances(counts, k.runs, f);
        SCOPED_TRACE(::testing::Message() << f << " runners, " << k.runs << " runs");

        // Each place's marginal from the model is the runs' count with a
        // twentieth of a run more for each runner.
        std::array<std::array<double, 12>, 3> seen{}, model{};
        double runs = 0, sum = 0;
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
                for (int c = 0; c < 12; ++c) {
                    const double q = o.TrifectaChance(a, b, c);
                    const bool valid = a != b && a != c && b != c && a < f && b < f && c < f;
                    if (!valid) {
                        EXPECT_EQ(q, 0.0) << a << b << c;
                        continue;
                    }
                    EXPECT_GT(q, 0.0) << a << b << c;
                    sum += q;
                    const double n = counts[static_cast<std::size_t>(144 * a + 12 * b + c)];
                    runs += n;
                    const double h = o.Model.Trifecta(a, b, c);
                    for (std::size_t p = 0; p < 3; ++p) {
                        const auto who = static_cast<std::size_t>(p == 0 ? a : p == 1 ? b : c);
                        seen[p][who] += n;
                        model[p][who] += h;
                    }
                    if (f >= 4) {
                        double fourths = 0;
                        for (int d = 0; d < f; ++d)
                            if (d != a && d != b && d != c) fourths += o.SuperfectaChance(a, b, c, d);
                        EXPECT_NEAR(fourths, q, 1e-12 * q + 1e-300);
                    }
                }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        for (std::size_t p = 0; p < 3; ++p)
            for (std::size_t i = 0; i < static_cast<std::size_t>(f); ++i)
                EXPECT_NEAR(model[p][i], (seen[p][i] + kPlacePriorRuns) / (runs + f * kPlacePriorRuns), 1e-6)
                    << "place " << p + 1 << ", runner " << i + 1;
    }
}

TEST(OrderChances, EdgesOfTheRuns) {
    // No runs at all: every order alike.
    const OrderChances none = EstimateOrderChances(std::vector<std::int32_t>(1728, 0), 0, 8);
    EXPECT_NEAR(none.TrifectaChance(0, 1, 2), 1.0 / 336, 1e-15);
    EXPECT_NEAR(none.TrifectaChance(7, 6, 5), 1.0 / 336, 1e-15);
    EXPECT_NEAR(none.SuperfectaChance(7, 6, 5, 0), 1.0 / 1680, 1e-15);
    // A list of the wrong size counts as no runs.
    const OrderChances torn = EstimateOrderChances(std::vector<std::int32_t>(12, 5), 2000, 8);
    EXPECT_EQ(torn.Trifecta, none.Trifecta);

    // One order every time: it holds almost everything, nothing divides by
    // nothing, and the same counts give the same chances to the last bit.
    std::vector<std::int32_t> one(1728, 0);
    one[144 * 4 + 12 * 1 + 0] = 2000;
    const OrderChances o = EstimateOrderChances(one, 2000, 12);
    EXPECT_GT(o.TrifectaChance(4, 1, 0), 0.99);
    double sum = 0;
    for (double q : o.Trifecta) {
        EXPECT_TRUE(std::isfinite(q));
        sum += q;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_EQ(EstimateOrderChances(one, 2000, 12).Trifecta, o.Trifecta);

    // Too small a field for a trifecta: no chances, no fault.
    const OrderChances two = EstimateOrderChances(one, 2000, 2);
    for (double q : two.Trifecta) EXPECT_EQ(q, 0.0);
}

}  // namespace
}  // namespace verdano
