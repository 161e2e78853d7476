// The race decided before the horses move: effective furlong ratings and the
// frame-by-frame run into RunX, RunSprite and HorseFinishFrame.
#pragma once

#include "core/game_state.h"
#include "platform/random.h"

namespace verdano {

void ComputeFurlongRatings(GameState& state, Random& random);
void SimulateRace(GameState& state, Random& random);

}  // namespace verdano
