#include "racing/simulation.h"

namespace verdano {

void ComputeFurlongRatings(GameState& state, Random& random) {
    (void)state;
    (void)random;
}

void SimulateRace(GameState& state, Random& random) {
    (void)state;
    (void)random;
}

}  // namespace verdano
