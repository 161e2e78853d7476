/*
 * Turns a table of counted finishing orders into a chance for each order. The counts are first
 * added up by runner and place, and strengths are fitted to those totals one place after another,
 * since each place's fit rests on the places before it. The fitted model then gives each order a
 * chance, which is pulled towards the order's own count and rescaled with the others.
 */
#include "wagering/order_chances.h"

#include <algorithm>
#include <cmath>

namespace verdano {
namespace {

// The strength of the runners a place has left once a, b and c are placed:
// summed, never one minus the placed, which a runner holding nearly all of a
// place would round away.
double Rest(const std::array<double, 12>& strength, int fieldSize, int a, int b = -1, int c = -1) {
    double rest = 0;
    for (int k = 0; k < fieldSize; ++k)
        if (k != a && k != b && k != c) rest += strength[static_cast<std::size_t>(k)];
    return rest;
}

// With no strength left to share the answer is 0, which keeps a division by zero out of the
// products.
double Share(double strength, double rest) { return rest > 0 ? strength / rest : 0.0; }

void Normalise(std::array<double, 12>& strength, int fieldSize) {
    double sum = 0;
    for (int i = 0; i < fieldSize; ++i) sum += strength[static_cast<std::size_t>(i)];
    for (int i = 0; i < fieldSize; ++i) strength[static_cast<std::size_t>(i)] /= sum;
}

}  // namespace

// The three entries must differ and lie in the field. With three equal runners this is 1/3 x 1/2 x
// 1 = 1/6, one of six like orders.
double PlaceStrengths::Trifecta(int a, int b, int c) const {
    const auto& w = Place[0];
    const auto& s = Place[1];
    const auto& t = Place[2];
    const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), C = static_cast<std::size_t>(c);
    return w[A] * Share(s[B], Rest(s, FieldSize, a)) * Share(t[C], Rest(t, FieldSize, a, b));
}

double PlaceStrengths::FourthUnder(int a, int b, int c, int d) const {
    return Share(Fourth[static_cast<std::size_t>(d)], Rest(Fourth, FieldSize, a, b, c));
}

PlaceStrengths FitPlaceStrengths(const std::vector<std::int32_t>& trifectas, int fieldSize) {
    PlaceStrengths m;
    const int f = std::clamp(fieldSize, 0, 12);
    m.FieldSize = f;
    // The strengths stay zero here, and EstimateOrderChances stops on the same test.
    if (f < 3) return m;
    // Each runner's count of each place, from the orders.
    std::array<std::array<double, 12>, 3> seen{};
    // A table of another size counts as no runs at all: the prior alone then makes every target 1
    // / f.
    if (trifectas.size() == 1728)
        for (int a = 0; a < f; ++a)
            for (int b = 0; b < f; ++b)
                for (int c = 0; c < f; ++c) {
                    if (a == b || a == c || b == c) continue;
                    const double n = std::max(0, trifectas[static_cast<std::size_t>(144 * a + 12 * b + c)]);
                    seen[0][static_cast<std::size_t>(a)] += n;
                    seen[1][static_cast<std::size_t>(b)] += n;
                    seen[2][static_cast<std::size_t>(c)] += n;
                }
    std::array<std::array<double, 12>, 3> target{};
    for (std::size_t p = 0; p < 3; ++p) {
        // The fit only multiplies strengths, so one that began at zero could never rise; the prior
        // keeps each target above it.
        for (int i = 0; i < f; ++i)
            target[p][static_cast<std::size_t>(i)] = seen[p][static_cast<std::size_t>(i)] + kPlacePriorRuns;
        Normalise(target[p], f);
    }
    // First place needs no fitting, because the model's chance of winning is the strength itself.
    // The other two places only start from their targets.
    m.Place = target;
    const auto& w = m.Place[0];
    auto& s = m.Place[1];
    auto& t = m.Place[2];
    // Second place: each round scales a runner's strength by what it should
    // finish second over what the model now gives it.
    for (int round = 0; round < kPlaceFitRounds; ++round) {
        // The whole field's chances are summed before any strength changes. A runner given 0.20
        // with a target of 0.25 is then scaled by 1.25, which shifts the others' chances too,
        // hence the repeated rounds.
        std::array<double, 12> second{};
        for (int a = 0; a < f; ++a) {
            const double rest = Rest(s, f, a);
            for (int b = 0; b < f; ++b)
                if (b != a) second[static_cast<std::size_t>(b)] += w[static_cast<std::size_t>(a)] * Share(s[static_cast<std::size_t>(b)], rest);
        }
        for (int b = 0; b < f; ++b)
            if (second[static_cast<std::size_t>(b)] > 0)
                s[static_cast<std::size_t>(b)] *= target[1][static_cast<std::size_t>(b)] / second[static_cast<std::size_t>(b)];
        Normalise(s, f);
    }
    // Third place likewise, under the model's first two.
    std::array<double, 144> firstTwo{};
    // Worked out once, after the second place's strengths have settled, as the third place's
    // rounds leave them alone.
    for (int a = 0; a < f; ++a)
        for (int b = 0; b < f; ++b)
            if (a != b)
                firstTwo[static_cast<std::size_t>(12 * a + b)] =
                    w[static_cast<std::size_t>(a)] * Share(s[static_cast<std::size_t>(b)], Rest(s, f, a));
    for (int round = 0; round < kPlaceFitRounds; ++round) {
        std::array<double, 12> third{};
        for (int a = 0; a < f; ++a)
            for (int b = 0; b < f; ++b) {
                if (a == b) continue;
                const double pair = firstTwo[static_cast<std::size_t>(12 * a + b)];
                const double rest = Rest(t, f, a, b);
                for (int c = 0; c < f; ++c)
                    if (c != a && c != b) third[static_cast<std::size_t>(c)] += pair * Share(t[static_cast<std::size_t>(c)], rest);
            }
        for (int c = 0; c < f; ++c)
            if (third[static_cast<std::size_t>(c)] > 0)
                t[static_cast<std::size_t>(c)] *= target[2][static_cast<std::size_t>(c)] / third[static_cast<std::size_t>(c)];
        Normalise(t, f);
    }
    for (int i = 0; i < f; ++i) {
        // The square root times the fourth root is the power 3/4: a runner 16 times as strong as
        // another for third is 8 times as strong for fourth.
        const double root = std::sqrt(t[static_cast<std::size_t>(i)]);
        m.Fourth[static_cast<std::size_t>(i)] = root * std::sqrt(root);
    }
    Normalise(m.Fourth, f);
    return m;
}

OrderChances EstimateOrderChances(const std::vector<std::int32_t>& trifectas, int runs, int fieldSize) {
    OrderChances out;
    out.Model = FitPlaceStrengths(trifectas, fieldSize);
    const int f = out.Model.FieldSize;
    if (f < 3) return out;
    const bool counted = trifectas.size() == 1728 && runs > 0;
    double sum = 0;
    for (int a = 0; a < f; ++a)
        for (int b = 0; b < f; ++b)
            for (int c = 0; c < f; ++c) {
                if (a == b || a == c || b == c) continue;
                const auto k = static_cast<std::size_t>(144 * a + 12 * b + c);
                double chance = out.Model.Trifecta(a, b, c);
                if (counted) {
                    const double n = std::max(0, trifectas[k]);
                    // With 1000 runs and a model chance of 0.01, 10 sightings are expected; 30
                    // seen give (30 + 10) / (10 + 10) = 2, so 0.02, and none seen gives 0.005.
                    chance *= (n + kOrderPriorCounts) / (runs * chance + kOrderPriorCounts);
                }
                out.Trifecta[k] = chance;
                sum += chance;
            }
    // Each order was corrected by its own factor, so the total has drifted from 1.
    if (sum > 0)
        for (double& chance : out.Trifecta) chance /= sum;
    return out;
}

}  // namespace verdano
