/*
 * Prepares a race, runs it and hands it over for display. Ratings are fixed in the meeting's state
 * first; the race model then steps every horse frame by frame from its inputs and random draws,
 * filling the run's tables. The official order is read back from those tables, so it needs a
 * finished run. Last, the run is moved into the state and the timer is started. The number and
 * order of draws are part of the result: RunToFirstThree repeats them, and a replay feeds kept
 * draws through the same model.
 */
#include "racing/simulation.h"

#include <utility>

#include "platform/numbers.h"

namespace verdano {

namespace {

// The player's entered horse, if any ("000" and empty match nobody).
bool IsEnteredHorse(const MeetingState& state, const HorseRecord& horse) {
    // Compared as numbers, not text, so "007" matches "7".
    const double entered = ParseNumber(state.EnteredHorseNo);
    return entered > 0 && entered == ParseNumber(horse.Number);
}

// Stride picture shown after a step, by the phase the step ends in.
constexpr int kPictureAfterPhase[4] = {0, 1, 0, 2};

}  // namespace

namespace lean_run {

// The exchange sort is not stable, and its outcome for level horses is part of the result. With
// entries 0 and 1 level in frame 300 and entry 2 home in frame 299, the first pass swaps 0 with 2
// and gives 2, 1, 0. A stable sort would give 2, 0, 1.
Table<std::int16_t, 0, 11> OrderByFinish(int n, const Table<int, 0, 11>& frame, const Table<int, 0, 11>& pastWire) {
    Table<std::int16_t, 0, 11> order{};
    for (int i = 0; i < n; ++i) order[i] = static_cast<std::int16_t>(i);
    for (int p = 0; p < n - 1; ++p) {
        for (int q = p + 1; q < n; ++q) {
            const int a = order[p];
            const int b = order[q];
            if (frame[b] < frame[a] || (frame[b] == frame[a] && pastWire[a] < pastWire[b]))
                std::swap(order[p], order[q]);
        }
    }
    return order;
}

}  // namespace lean_run

// Each entry takes one draw for its form, and the entered horse may take more for its orders.
// JockeyOrders is itself changed here, so a second call would start from the eased orders.
void ComputeFurlongRatings(MeetingState& state, Random& random) {
    const bool dirt = state.TrackSurface == Surface::Dirt;
    const bool sixFurlongs = state.RaceFurlongs == 6;
    state.RiddenEntry = -1;
    state.RiddenOrders = 0;
    for (int i = 0; i < state.FieldSize; ++i) {
        const HorseRecord& h = state.RaceField[i];
        // Form on the day: 0 to 10 - consistency, the extremes half as likely.
        const float spread = random.Next() * static_cast<float>(10 - h.Consistency);
        const int penalty = Int(static_cast<double>(spread) + 0.5);
        const int surface = dirt ? h.DirtFactor : h.TurfFactor;
        // With a penalty of 2 and a surface factor of 7 the cut is 5, so a stored 12 becomes 7.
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
                // A draw of 0.5 or more leaves the orders at 1; a lower one makes them 0, which
                // also ends the drawing for the furlongs left.
                state.JockeyOrders = static_cast<std::int16_t>(Int(static_cast<double>(draw) + 0.5));
            }
            state.FurlongRating(j, i) =
                static_cast<std::int16_t>(state.FurlongRating(j, i) + state.JockeyOrders);
        }
        state.RiddenEntry = static_cast<std::int16_t>(i);
        // Holds the orders as they stand after the last furlong, 0 if the jockey eased off on the
        // way.
        state.RiddenOrders = state.JockeyOrders;
    }
}

void SimulateRace(const RaceInputs& race, Random& random, RaceRun& run) {
    const int fieldSize = race.FieldSize;
    const int raceFurlongs = race.RaceFurlongs;
    Table<std::int16_t, 0, 11> gaitPhase = race.GaitPhase;
    Table<std::int16_t, 0, 11> furlongsRun{};
    Table<std::int16_t, 0, 11> horseX{};
    run.FrameTotal = 0;
    run.Trip.Fill(0);

    // With Racing Luck the day's chances are drawn before the first stride.
    const bool luckOn = race.RacingLuck;
    RaceLuck luck;
    if (luckOn) luck = DrawRaceLuck(race, random);
    bool paceTold = !luckOn;
    int leadFurlongs = 0;
    // The rating of the furlong each horse is running.
    std::array<float, 12> rating{};
    for (int i = 0; i < fieldSize; ++i)
        rating[static_cast<std::size_t>(i)] =
            luckOn ? luck.Rating[0][static_cast<std::size_t>(i)] : static_cast<float>(race.FurlongRating(0, i));

    bool finished = false;
    int furlongsDone = 0;
    const int furlongsToRun = raceFurlongs * fieldSize;
    while (furlongsDone < furlongsToRun) {
        const int f = run.FrameTotal + 1;
        run.FrameTotal = static_cast<std::int16_t>(f);
        run.RunX.EnsureFrame(f);
        run.RunSprite.EnsureFrame(f);
        for (int i = 0; i < fieldSize; ++i) {
            // The mask keeps the index into the four-entry tables within 0 to 3 whatever phase the
            // inputs hold.
            const int phase = gaitPhase[i] & 3;
            int step;
            // The flag can be set partway through a frame: entries after the first finisher then
            // take the fixed step in that same frame and draw nothing.
            if (finished) {
                step = kRunInStep;
            } else {
                // Rounds down: a rating of 5 and a draw of 0.9 give 4, so a long stride covers 20.
                const int draw = Int(random.Next() * rating[static_cast<std::size_t>(i)]);
                step = kStepBase[phase] + draw;
                if (step < kShortestStep) step = kShortestStep;
            }
            const int next = (phase + 1) & 3;
            gaitPhase[i] = static_cast<std::int16_t>(next);

            horseX[i] = static_cast<std::int16_t>(horseX[i] + step);
            run.RunX(f, i) = horseX[i];
            run.RunSprite(f, i) = static_cast<std::int16_t>(i * 10 + kPictureAfterPhase[next]);

            // From 460 a step of 10 reaches 470, past the pole at 464, and the next pole is 928.
            // The second test stops the count once a horse is home, so furlongsDone meets its
            // target just when the last one finishes.
            if (horseX[i] - furlongsRun[i] * kFurlongPixels >= kFurlongPixels &&
                furlongsRun[i] < raceFurlongs) {
                furlongsRun[i] = static_cast<std::int16_t>(furlongsRun[i] + 1);
                ++furlongsDone;
                const auto e = static_cast<std::size_t>(i);
                rating[e] = luckOn ? luck.Rating[static_cast<std::size_t>(furlongsRun[i])][e]
                                   : static_cast<float>(race.FurlongRating(furlongsRun[i], i));
                if (furlongsRun[i] > leadFurlongs) leadFurlongs = furlongsRun[i];
                if (furlongsRun[i] == raceFurlongs) {
                    run.HorseFinishFrame[i] = static_cast<std::int16_t>(f);
                    finished = true;
                }
            }
        }
        // Done once, after the whole frame has moved, so ApplyPace sees all positions at the same
        // moment. Horses short of the pole keep their present rating and read a new one at their
        // next pole.
        if (!paceTold && leadFurlongs >= luck.PacePole) {
            paceTold = true;
            std::array<int, 12> at{};
            for (int i = 0; i < fieldSize; ++i) at[static_cast<std::size_t>(i)] = horseX[i];
            ApplyPace(luck, fieldSize, at);
            for (int i = 0; i < fieldSize; ++i)
                if (furlongsRun[i] >= luck.PacePole)
                    rating[static_cast<std::size_t>(i)] =
                        luck.Rating[static_cast<std::size_t>(furlongsRun[i])][static_cast<std::size_t>(i)];
        }
    }
    if (luckOn)
        for (int i = 0; i < fieldSize; ++i) run.Trip[i] = luck.Trip[static_cast<std::size_t>(i)];
}

Table<std::int16_t, 0, 11> OfficialOrder(const RaceInputs& race, const RaceRun& run) {
    Table<int, 0, 11> frame{}, pastWire{};
    for (int e = 0; e < race.FieldSize; ++e) {
        frame[e] = run.HorseFinishFrame[e];
        // Raw positions will do for the distance past the wire, since the wire is at the same
        // place for all: over eight furlongs it is 3712, and 3720 beats 3715.
        pastWire[e] = run.RunX(run.HorseFinishFrame[e], e);
    }
    return lean_run::OrderByFinish(race.FieldSize, frame, pastWire);
}

RaceRun SimulateRace(const RaceInputs& race, Random& random) {
    RaceRun run;
    SimulateRace(race, random, run);
    return run;
}

void PutRaceOnTrack(MeetingState& state, RaceRun run) {
    state.Run() = std::move(run);
    // The board names are filled during the playback; room for them now keeps
    // the ticks from allocating.
    for (std::string& name : state.View.BoardNames) name.reserve(32);
    for (int i = 0; i < state.FieldSize; ++i) state.FurlongsRun[i] = 0;
    ShowStartingPictures(state);
    state.View.Timer1Enabled = true;
}

void ShowStartingPictures(MeetingState& state) {
    // Uses the numbering of RunSprite, ten to an entry: entry 3 starts on 30 and strides through
    // 30, 31 and 32.
    for (int i = 0; i < state.FieldSize; ++i) state.View.Image2[i].Picture = i * 10;
}

}  // namespace verdano
