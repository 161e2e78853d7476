// The race decided before the horses move: effective furlong ratings and the
// frame-by-frame run into RunX, RunSprite and HorseFinishFrame.
#pragma once

#include "state/game_state.h"
#include "platform/random.h"

namespace verdano {

inline constexpr int kFurlongPixels = 464;
// After the first horse is home every horse moves this far per frame.
inline constexpr int kRunInStep = 14;
// No step is shorter than this, so every race ends, even with a hand-edited
// horse whose ratings would make it stand still or run backwards.
inline constexpr int kShortestStep = 1;

// Fixes each entry's rating for every furlong of this race: form penalty,
// surface, and the jockey's orders for the player's entered horse.
void ComputeFurlongRatings(GameState& state, Random& random);

// Runs the whole race frame by frame into RunX, RunSprite, HorseFinishFrame
// and FrameTotal, puts the starting pictures up and starts Timer1.
void SimulateRace(GameState& state, Random& random);

// Every track image shows its entry's first stride picture.
void ShowStartingPictures(GameState& state);

}  // namespace verdano
