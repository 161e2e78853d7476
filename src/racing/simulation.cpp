#include "racing/simulation.h"

#include "platform/numbers.h"

namespace verdano {

namespace {

// The player's entered horse, if any ("000" and empty match nobody).
bool IsEnteredHorse(const GameState& state, const HorseRecord& horse) {
    const double entered = ParseNumber(state.EnteredHorseNo);
    return entered > 0 && entered == ParseNumber(horse.Number);
}

// Stride picture shown after a step, by the phase the step ends in.
constexpr int kPictureAfterPhase[4] = {0, 1, 0, 2};
// The third stride of each cycle is the long one.
constexpr int kStepBase[4] = {10, 10, 16, 10};

}  // namespace

void ComputeFurlongRatings(GameState& state, Random& random) {
    const bool dirt = state.TrackSurface == Surface::Dirt;
    const bool sixFurlongs = state.RaceFurlongs == 6;
    for (int i = 0; i < state.FieldSize; ++i) {
        const HorseRecord& h = state.RaceField[i];
        // Form on the day: 0 to 10 - consistency, the extremes half as likely.
        const float spread = random.Next() * static_cast<float>(10 - h.Consistency);
        const int penalty = Int(static_cast<double>(spread) + 0.5);
        const int surface = dirt ? h.DirtFactor : h.TurfFactor;
        const int cut = penalty - surface + 10;

        const int furlongs = sixFurlongs ? 6 : 8;
        for (int j = 0; j < furlongs; ++j) {
            const int stored = sixFurlongs ? h.Furlong6f[j + 1] : h.Furlong8f[j + 1];
            state.FurlongRating(j, i) = static_cast<std::int16_t>(stored - cut);
        }
        if (!IsEnteredHorse(state, h)) continue;

        for (int j = 0; j < furlongs; ++j) {
            // Asked to go all out over six furlongs, the jockey keeps it up
            // only as long as his luck holds; once he eases off it is for good.
            if (sixFurlongs && state.JockeyOrders == 1) {
                const float draw = static_cast<float>(state.JockeyOrders) * random.Next();
                state.JockeyOrders = static_cast<std::int16_t>(Int(static_cast<double>(draw) + 0.5));
            }
            state.FurlongRating(j, i) =
                static_cast<std::int16_t>(state.FurlongRating(j, i) + state.JockeyOrders);
        }
    }
}

void SimulateRace(GameState& state, Random& random) {
    const int fieldSize = state.FieldSize;
    const int raceFurlongs = state.RaceFurlongs;
    state.FrameTotal = 0;
    state.HorseX.Fill(0);
    state.FurlongsRun.Fill(0);
    // The board names are filled during the playback; room for them now keeps
    // the ticks from allocating.
    for (std::string& name : state.View.BoardNames) name.reserve(32);

    bool finished = false;
    int furlongsDone = 0;
    const int furlongsToRun = raceFurlongs * fieldSize;
    while (furlongsDone < furlongsToRun) {
        const int f = state.FrameTotal + 1;
        state.FrameTotal = static_cast<std::int16_t>(f);
        state.RunX.EnsureFrame(f);
        state.RunSprite.EnsureFrame(f);
        for (int i = 0; i < fieldSize; ++i) {
            const int phase = state.GaitPhase[i] & 3;
            int step;
            if (finished) {
                step = kRunInStep;
            } else {
                const int rating = state.FurlongRating(state.FurlongsRun[i], i);
                const int draw = Int(random.Next() * static_cast<float>(rating));
                step = kStepBase[phase] + draw;
                if (step < kShortestStep) step = kShortestStep;
            }
            const int next = (phase + 1) & 3;
            state.GaitPhase[i] = static_cast<std::int16_t>(next);

            state.HorseX[i] = static_cast<std::int16_t>(state.HorseX[i] + step);
            state.RunX(f, i) = state.HorseX[i];
            state.RunSprite(f, i) = static_cast<std::int16_t>(i * 10 + kPictureAfterPhase[next]);

            if (state.HorseX[i] - state.FurlongsRun[i] * kFurlongPixels >= kFurlongPixels &&
                state.FurlongsRun[i] < raceFurlongs) {
                state.FurlongsRun[i] = static_cast<std::int16_t>(state.FurlongsRun[i] + 1);
                ++furlongsDone;
                if (state.FurlongsRun[i] == raceFurlongs) {
                    state.HorseFinishFrame[i] = static_cast<std::int16_t>(f);
                    finished = true;
                }
            }
        }
    }

    for (int i = 0; i < fieldSize; ++i) state.FurlongsRun[i] = 0;
    ShowStartingPictures(state);
    state.View.Timer1Enabled = true;
}

void ShowStartingPictures(GameState& state) {
    for (int i = 0; i < state.FieldSize; ++i) state.View.Image2[i].Picture = i * 10;
}

}  // namespace verdano
