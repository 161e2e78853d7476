#include "horses/random_speed_ratings.h"

#include "platform/numbers.h"

namespace verdano {

namespace {

enum PaceShape { kEven = 0, kFrontRunner = 1, kCloser = 2 };

// Added furlong by furlong; each shape sums to zero, so totals are kept.
constexpr int kShape6f[3][6] = {
    {0, 0, 0, 0, 0, 0}, {2, 3, 1, -1, -2, -3}, {-3, -2, -1, 1, 2, 3}};
constexpr int kShape8f[3][8] = {{0, 0, 0, 0, 0, 0, 0, 0},
                                {2, 3, 1, 0, 0, -1, -2, -3},
                                {-3, -2, -1, 0, 0, 1, 2, 3}};

// Int(Rnd * n) + low: uniform over low .. low + n - 1. Adding low before
// taking Int in single precision could round a draw just below 1 up to
// low + n (0.99999994 * 3 + 8 is 11.0 as a float), so it is added after.
int Draw(Random& random, int n, int low) {
    return Int(static_cast<double>(random.Next()) * n) + low;
}

}  // namespace

void RandomSpeedRatings(HorseRecord& horse, Random& random) {
    horse.Consistency = static_cast<std::int16_t>(Draw(random, 3, 8));
    horse.DirtFactor = static_cast<std::int16_t>(Draw(random, 4, 7));
    horse.TurfFactor = static_cast<std::int16_t>(Draw(random, 4, 7));
    int rating6f = Draw(random, 15, 65);
    int rating8f = Draw(random, 15, 85);
    if (rating8f < rating6f + 15) rating8f = rating6f + 15;
    if (rating6f < rating8f - 25) rating6f = rating8f - 25;
    horse.Rating6f = static_cast<std::int16_t>(rating6f);
    horse.Rating8f = static_cast<std::int16_t>(rating8f);

    int shape = Draw(random, 3, 0);
    if (shape < 0 || shape > 2) shape = kEven;  // only a broken source could get here

    // Both totals are at least 60 / 80, so the spread is never negative.
    int q6 = (rating6f - 60) / 6;
    int r6 = (rating6f - 60) % 6;
    for (int k = 1; k <= 6; ++k) {
        int v = 10 + q6 + (k <= r6 ? 1 : 0) + kShape6f[shape][k - 1];
        horse.Furlong6f[k] = static_cast<std::int16_t>(v);
    }
    int q8 = (rating8f - 80) / 8;
    int r8 = (rating8f - 80) % 8;
    for (int k = 1; k <= 8; ++k) {
        int v = 10 + q8 + (k <= r8 ? 1 : 0) + kShape8f[shape][k - 1];
        horse.Furlong8f[k] = static_cast<std::int16_t>(v);
    }
}

}  // namespace verdano
