// The race decided before the horses move: effective furlong ratings, and
// the race model, which turns a race's inputs and draws into the run.
#pragma once

#include <array>
#include <cstdint>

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

// Runs the whole race frame by frame from its inputs and the draws alone:
// RunX, RunSprite, HorseFinishFrame and FrameTotal. The second form reuses
// run's tables.
[[nodiscard]] RaceRun SimulateRace(const RaceInputs& race, Random& random);
void SimulateRace(const RaceInputs& race, Random& random, RaceRun& run);

// The official order of a run: earlier finishers first; of two home in the
// same frame the one further past the wire. Entries past the field read 0.
Table<std::int16_t, 0, 11> OfficialOrder(const RaceInputs& race, const RaceRun& run);

// The first three of the official order (entries past a smaller field read
// 0), from the same draws as SimulateRace but keeping no frames and stopping
// at the end of the frame the third horse comes home in: for the crowd that
// runs the race thousands of times. The generator is left where
// SimulateRace leaves it.
std::array<std::int16_t, 3> RunToFirstThree(const RaceInputs& race, Random& random);

// The classic sequence once the race is run: the run goes to the main
// window, the starting pictures go up and Timer1 starts.
void PutRaceOnTrack(GameState& state, RaceRun run);

// Every track image shows its entry's first stride picture.
void ShowStartingPictures(GameState& state);

}  // namespace verdano
