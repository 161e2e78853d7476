// Fresh random consistency, surface factors and speed ratings for one horse:
// the reset's "new ratings" and the stock horses of a fresh install.
#pragma once

#include "horses/horse_record.h"
#include "platform/random.h"

namespace verdano {

// Draws six values in this order: consistency, dirt, turf, six-furlong total,
// one-mile total, pace shape; then spreads each total over its furlongs.
// Totals stay equal to the sums of their furlongs; every furlong ends 7..16.
void RandomSpeedRatings(HorseRecord& horse, Random& random);

}  // namespace verdano
