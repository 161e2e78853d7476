// The race decided before the horses move: effective furlong ratings, and
// the race model, which turns a race's inputs and draws into the run.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"
#include "platform/random.h"
#include "racing/racing_luck.h"

namespace verdano {

inline constexpr int kFurlongPixels = 464;
// After the first horse is home every horse moves this far per frame.
inline constexpr int kRunInStep = 14;
// No step is shorter than this, so every race ends, even with a hand-edited
// horse whose ratings would make it stand still or run backwards.
inline constexpr int kShortestStep = 1;

// Fixes each entry's rating for every furlong of this race: form penalty,
// surface, and the jockey's orders for the player's entered horse.
void ComputeFurlongRatings(MeetingState& state, Random& random);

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
// SimulateRace leaves it. A template on a concrete generator, so that the
// crowd's own generator's draws are inlined; its one product of floats is
// floored, never added to, so no build of it can fuse a multiply-add.
template <typename Generator>
std::array<std::int16_t, 3> RunToFirstThree(const RaceInputs& race, Generator& random);

// The classic sequence once the race is run: the run goes to the main
// window, the starting pictures go up and Timer1 starts.
void PutRaceOnTrack(MeetingState& state, RaceRun run);

// Every track image shows its entry's first stride picture.
void ShowStartingPictures(MeetingState& state);

// ---- the lean run's workings ----

// The third stride of each cycle is the long one.
inline constexpr int kStepBase[4] = {10, 10, 16, 10};

namespace lean_run {

// A horse not yet home when the lean run stops: behind every horse that is.
inline constexpr int kNotHome = 1 << 30;

// The official order's exchange sort, with its strict comparisons: they
// decide the order of two horses dead level at the wire.
Table<std::int16_t, 0, 11> OrderByFinish(int n, const Table<int, 0, 11>& frame, const Table<int, 0, 11>& pastWire);

// Int(x) of a step's draw without a library call: the same whole number for
// every value a rating times a draw can take.
inline int Floor(float x) {
    const int t = static_cast<int>(x);
    return static_cast<float>(t) > x ? t - 1 : t;
}

}  // namespace lean_run

template <typename Generator>
std::array<std::int16_t, 3> RunToFirstThree(const RaceInputs& race, Generator& generator) {
    // The frames of SimulateRace, step for step and draw for draw, with each
    // horse's frame home and place past the wire kept instead of the tables.
    // The draws come from a copy, which the compiler can keep in registers,
    // handed back at the end.
    Generator random = generator;
    const int fieldSize = race.FieldSize;
    const int raceFurlongs = race.RaceFurlongs;
    // Each horse's stride phase, furlongs run, place, the next pole it
    // passes and the rating of the furlong it is running.
    std::array<int, 12> phase{}, furlongsRun{}, horseX{}, nextPole{};
    std::array<float, 12> rating{};
    Table<int, 0, 11> frameHome{}, pastWire{};
    frameHome.Fill(lean_run::kNotHome);
    // The luck's draws come first, as in SimulateRace.
    const bool luckOn = race.RacingLuck;
    RaceLuck luck;
    if (luckOn) luck = DrawRaceLuck(race, random);
    bool paceTold = !luckOn;
    int leadFurlongs = 0;
    for (int i = 0; i < fieldSize; ++i) {
        const auto e = static_cast<std::size_t>(i);
        phase[e] = race.GaitPhase[i] & 3;
        nextPole[e] = kFurlongPixels;
        rating[e] = luckOn ? luck.Rating[0][e] : static_cast<float>(race.FurlongRating(0, i));
    }
    // Once three are home every later horse comes after them, so the first
    // three of the order are known; the draws stopped with the first.
    const int wanted = fieldSize < 3 ? fieldSize : 3;
    int home = 0;
    bool finished = false;
    int furlongsDone = 0;
    const int furlongsToRun = raceFurlongs * fieldSize;
    for (int f = 1; home < wanted && furlongsDone < furlongsToRun; ++f) {
        for (std::size_t e = 0; e < static_cast<std::size_t>(fieldSize); ++e) {
            int step;
            if (finished) {
                step = kRunInStep;
            } else {
                step = kStepBase[phase[e]] + lean_run::Floor(random.Next() * rating[e]);
                if (step < kShortestStep) step = kShortestStep;
            }
            phase[e] = (phase[e] + 1) & 3;
            // The run's positions are 16-bit, as RunX keeps them.
            horseX[e] = static_cast<std::int16_t>(horseX[e] + step);
            // A pole at most a frame, as the whole model counts them.
            if (horseX[e] >= nextPole[e] && furlongsRun[e] < raceFurlongs) {
                const int i = static_cast<int>(e);
                ++furlongsRun[e];
                ++furlongsDone;
                nextPole[e] += kFurlongPixels;
                rating[e] = luckOn ? luck.Rating[static_cast<std::size_t>(furlongsRun[e])][e]
                                   : static_cast<float>(race.FurlongRating(furlongsRun[e], i));
                if (furlongsRun[e] > leadFurlongs) leadFurlongs = furlongsRun[e];
                if (furlongsRun[e] == raceFurlongs) {
                    frameHome[i] = f;
                    pastWire[i] = horseX[e];
                    ++home;
                    finished = true;
                }
            }
        }
        if (!paceTold && leadFurlongs >= luck.PacePole) {
            paceTold = true;
            ApplyPace(luck, fieldSize, horseX);
            for (std::size_t e = 0; e < static_cast<std::size_t>(fieldSize); ++e)
                if (furlongsRun[e] >= luck.PacePole) rating[e] = luck.Rating[static_cast<std::size_t>(furlongsRun[e])][e];
        }
    }
    generator = random;
    const Table<std::int16_t, 0, 11> order = lean_run::OrderByFinish(fieldSize, frameHome, pastWire);
    return {order[0], order[1], order[2]};
}

}  // namespace verdano
