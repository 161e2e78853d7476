/*
 * Feeds RandomSpeedRatings scripted draws and checks the horse it fills in. Six draws in a fixed
 * order settle the factors, two distance totals and a running shape. The totals are brought to a
 * gap of 15 to 25, and each is split over its furlongs and bent by the shape, with the furlongs
 * still adding up to it. The last test holds the same rules over 20,000 seeded horses.
 */
#include "horses/random_speed_ratings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

#include "support/fakes.h"

namespace verdano {
namespace {

using testing::ScriptedRandom;

std::vector<int> Furlongs6(const HorseRecord& h) {
    std::vector<int> v;
    for (int k = 1; k <= 6; ++k) v.push_back(h.Furlong6f[k]);
    return v;
}
std::vector<int> Furlongs8(const HorseRecord& h) {
    std::vector<int> v;
    for (int k = 1; k <= 8; ++k) v.push_back(h.Furlong8f[k]);
    return v;
}

TEST(RandomSpeedRatings, TopRatedFrontRunnerSpreadsAsInTheWorkedExample) {
    // consistency, dirt, turf, 6f total, mile total, shape (1 = front-runner)
    ScriptedRandom random({0.0f, 0.5f, 0.99f, 0.99f, 0.99f, 0.5f});
    random.strict = true;  // a seventh draw would throw
    HorseRecord h;
    RandomSpeedRatings(h, random);
    EXPECT_EQ(random.draws, 6);
    EXPECT_EQ(h.Consistency, 8);
    EXPECT_EQ(h.DirtFactor, 9);
    EXPECT_EQ(h.TurfFactor, 10);
    EXPECT_EQ(h.Rating6f, 79);
    EXPECT_EQ(h.Rating8f, 99);
    // 79 is 60 plus 19, and 19 over six furlongs is 3 each with 1 left for the first: 14 13 13 13
    // 13 13. The shape adds +2 +3 +1 -1 -2 -3, which sums to zero and so keeps the total.
    EXPECT_EQ(Furlongs6(h), (std::vector<int>{16, 16, 14, 12, 11, 10}));
    EXPECT_EQ(Furlongs8(h), (std::vector<int>{15, 16, 14, 12, 12, 11, 10, 9}));
}

TEST(RandomSpeedRatings, TotalsArePulledWithinFifteenToTwentyFiveApart) {
    struct Case {
        float draw6f, draw8f;
        int rating6f, rating8f;
    };
    // Row one draws 79 and 85, only 6 apart, so the mile rises to 94; row two draws 65 and 99, 34
    // apart, so the 6f rises to 74.
    const Case cases[] = {
        {0.99f, 0.0f, 79, 94},  // mile raised to 6f + 15
        {0.0f, 0.99f, 74, 99},  // 6f raised to mile - 25
        {0.0f, 0.0f, 65, 85},   // lowest of both: a gap of 20 needs no change
        {0.5f, 0.5f, 72, 92},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({0.5f, 0.5f, 0.5f, c.draw6f, c.draw8f, 0.0f});
        HorseRecord h;
        RandomSpeedRatings(h, random);
        EXPECT_EQ(h.Rating6f, c.rating6f) << c.draw6f << " " << c.draw8f;
        EXPECT_EQ(h.Rating8f, c.rating8f) << c.draw6f << " " << c.draw8f;
    }
}

TEST(RandomSpeedRatings, CloserAndEvenShapes) {
    // 6f 65: q 0, r 5 -> 11 11 11 11 11 10; closer -3 -2 -1 +1 +2 +3.
    // mile 85: q 0, r 5 -> 11 11 11 11 11 10 10 10; closer -3 -2 -1 0 0 +1 +2 +3.
    ScriptedRandom closer({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.7f});
    HorseRecord h;
    RandomSpeedRatings(h, closer);
    EXPECT_EQ(Furlongs6(h), (std::vector<int>{8, 9, 10, 12, 13, 13}));
    EXPECT_EQ(Furlongs8(h), (std::vector<int>{8, 9, 10, 11, 11, 11, 12, 13}));

    ScriptedRandom even({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f});
    // The same horse is rated again: the new furlongs must replace the closer's, not build on
    // them.
    RandomSpeedRatings(h, even);
    EXPECT_EQ(Furlongs6(h), (std::vector<int>{11, 11, 11, 11, 11, 10}));
    EXPECT_EQ(Furlongs8(h), (std::vector<int>{11, 11, 11, 11, 11, 10, 10, 10}));
}

TEST(RandomSpeedRatings, DrawsJustBelowOneStayInRange) {
    // The largest value below 1 must not spill into 11 / 80 / 100 / shape 3.
    const float top = std::nextafter(1.0f, 0.0f);
    // In float, 15 times this value stays just under 15, but 65 plus that rounds to 80, so the
    // fraction has to go before the base is added.
    ScriptedRandom random(std::vector<float>(6, top));
    HorseRecord h;
    RandomSpeedRatings(h, random);
    EXPECT_EQ(h.Consistency, 10);
    EXPECT_EQ(h.DirtFactor, 10);
    EXPECT_EQ(h.TurfFactor, 10);
    EXPECT_EQ(h.Rating6f, 79);
    EXPECT_EQ(h.Rating8f, 99);
    EXPECT_EQ(Furlongs8(h), (std::vector<int>{10, 11, 12, 12, 12, 13, 14, 15}));  // closer
}

TEST(RandomSpeedRatings, ManySeededDrawsKeepEveryInvariant) {
    ClockRandom random(20240611u);
    int shapesSeen[3] = {0, 0, 0};
    for (int n = 0; n < 20000; ++n) {
        HorseRecord h;
        RandomSpeedRatings(h, random);
        ASSERT_GE(h.Consistency, 8);
        ASSERT_LE(h.Consistency, 10);
        ASSERT_GE(h.DirtFactor, 7);
        ASSERT_LE(h.DirtFactor, 10);
        ASSERT_GE(h.TurfFactor, 7);
        ASSERT_LE(h.TurfFactor, 10);
        auto f6 = Furlongs6(h);
        auto f8 = Furlongs8(h);
        ASSERT_EQ(std::accumulate(f6.begin(), f6.end(), 0), h.Rating6f);
        ASSERT_EQ(std::accumulate(f8.begin(), f8.end(), 0), h.Rating8f);
        ASSERT_GE(h.Rating6f, 65);
        ASSERT_LE(h.Rating6f, 79);
        ASSERT_GE(h.Rating8f, 85);
        ASSERT_LE(h.Rating8f, 99);
        ASSERT_LE(h.Rating6f + 15, h.Rating8f);
        ASSERT_LE(h.Rating8f, h.Rating6f + 25);
        for (int v : f6) {
            // The low end is a 6f total of 65, whose last furlong of 10 loses 3 for a
            // front-runner; the high end is 13 plus 3.
            ASSERT_GE(v, 7);
            ASSERT_LE(v, 16);
        }
        for (int v : f8) {
            ASSERT_GE(v, 7);
            ASSERT_LE(v, 16);
        }
        // First and last furlong differ by at most 1 in an even spread and by at least 5 in a
        // shaped one, so 4 separates them.
        if (f6[0] >= f6[5] + 4) ++shapesSeen[1];
        else if (f6[5] >= f6[0] + 4) ++shapesSeen[2];
        else ++shapesSeen[0];
    }
    for (int s : shapesSeen) EXPECT_GT(s, 5000);  // all three shapes, roughly a third each
}

}  // namespace
}  // namespace verdano
