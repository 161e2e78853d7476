#include "racing/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "racing/race_fixture.h"
#include "support/fakes.h"

namespace verdano {
namespace {

using testing::MakeHorse;
using testing::MixedHorses;
using testing::ScriptedRandom;
using testing::SetUpField;

// Furlong j gets rating + j at both distances, so a table read one place off shows up as a
// difference of one. A rating of 10 stores 11 to 18 over eight furlongs.
HorseRecord RatedHorse(int number, int rating, int consistency, int dirt, int turf) {
    HorseRecord h = MakeHorse(number, "Horse " + std::to_string(number));
    h.Consistency = static_cast<std::int16_t>(consistency);
    h.DirtFactor = static_cast<std::int16_t>(dirt);
    h.TurfFactor = static_cast<std::int16_t>(turf);
    for (int j = 1; j <= 6; ++j) h.Furlong6f[j] = static_cast<std::int16_t>(rating + j);
    for (int j = 1; j <= 8; ++j) h.Furlong8f[j] = static_cast<std::int16_t>(rating + j);
    return h;
}

std::vector<int> Ratings(const MeetingState& state, int entry) {
    std::vector<int> out;
    for (int j = 0; j < state.RaceFurlongs; ++j) out.push_back(state.FurlongRating(j, entry));
    return out;
}

TEST(ComputeFurlongRatings, FormPenaltyAndSurface) {
    MeetingState state;
    // Entry 0: consistency 10, surface 10: the stored ratings.
    // Entry 1: consistency 8, dirt 7: penalty 0, 1 or 2 on top of 3.
    SetUpField(state, {RatedHorse(1, 10, 10, 10, 10), RatedHorse(2, 10, 8, 7, 10),
                       RatedHorse(3, 10, 8, 7, 10), RatedHorse(4, 10, 8, 7, 10),
                       RatedHorse(5, 10, 9, 10, 4)},
               8);
    ScriptedRandom random({0.99f, 0.0f, 0.3f, 0.8f, 0.74f});
    random.strict = true;
    ComputeFurlongRatings(state, random);
    EXPECT_EQ(random.draws, 5);  // one form draw per horse, consistent or not
    EXPECT_EQ(Ratings(state, 0), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(Ratings(state, 1), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));   // -3
    EXPECT_EQ(Ratings(state, 2), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}));    // -4
    EXPECT_EQ(Ratings(state, 3), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13}));     // -5
    EXPECT_EQ(Ratings(state, 4), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17})); // 0.74+0.5 -> 1

    // On turf the turf factor counts; six furlongs use the six-furlong ratings.
    state.TrackSurface = Surface::Turf;
    state.RaceFurlongs = 6;
    ScriptedRandom again({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    ComputeFurlongRatings(state, again);
    EXPECT_EQ(Ratings(state, 4), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Ratings(state, 1), (std::vector<int>{11, 12, 13, 14, 15, 16}));
}

TEST(ComputeFurlongRatings, JockeyOrdersActOnTheEnteredHorseOnly) {
    struct Case {
        int furlongs, orders;
        std::vector<float> jockeyDraws;
        std::vector<int> change;
        int ordersAfter;
    };
    const Case cases[] = {
        {8, -1, {}, {-1, -1, -1, -1, -1, -1, -1, -1}, -1},
        {8, 0, {}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {8, 1, {}, {1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {6, -1, {}, {-1, -1, -1, -1, -1, -1}, -1},
        // All out over six: each furlong gains only while the draws come up 1.
        {6, 1, {0.7f, 0.5f, 0.49f}, {1, 1, 0, 0, 0, 0}, 0},
        {6, 1, {0.2f}, {0, 0, 0, 0, 0, 0}, 0},
        {6, 1, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, {1, 1, 1, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, {RatedHorse(7, 10, 10, 10, 10), RatedHorse(12, 10, 10, 10, 10),
                           RatedHorse(3, 10, 10, 10, 10), RatedHorse(4, 10, 10, 10, 10),
                           RatedHorse(5, 10, 10, 10, 10)},
                   c.furlongs);
        state.EnteredHorseNo = "012";
        state.JockeyOrders = static_cast<std::int16_t>(c.orders);
        std::vector<float> script = {0.5f, 0.5f};  // entries 0 and 1 form draws
        script.insert(script.end(), c.jockeyDraws.begin(), c.jockeyDraws.end());
        script.insert(script.end(), {0.5f, 0.5f, 0.5f});
        ScriptedRandom random(script);
        random.strict = true;
        ComputeFurlongRatings(state, random);
        EXPECT_TRUE(random.values.empty()) << "draws in order for " << c.furlongs << "/" << c.orders;
        std::vector<int> plain = Ratings(state, 0);
        std::vector<int> entered = Ratings(state, 1);
        for (std::size_t j = 0; j < plain.size(); ++j)
            EXPECT_EQ(entered[j] - plain[j], c.change[j]) << c.furlongs << "/" << c.orders << " furlong " << j;
        EXPECT_EQ(state.JockeyOrders, c.ordersAfter);
    }

    // "000" or no entry: nobody gets the orders.
    for (const char* none : {"000", ""}) {
        MeetingState state;
        SetUpField(state, MixedHorses(5), 8);
        state.RaceField[2].Number = "000";
        state.RaceField[2].Consistency = 10;
        state.EnteredHorseNo = none;
        state.JockeyOrders = -1;
        ScriptedRandom random;
        ComputeFurlongRatings(state, random);
        EXPECT_EQ(state.FurlongRating(0, 2), state.RaceField[2].Furlong8f[1]);
    }
}

// Every rating of the field set to r for the whole race.
void SetAllRatings(MeetingState& state, int r) {
    for (int i = 0; i < state.FieldSize; ++i)
        for (int j = 0; j <= 12; ++j) state.FurlongRating(j, i) = static_cast<std::int16_t>(r);
}

TEST(SimulateRace, RatingZeroStridesTenTenSixteenTen) {
    MeetingState state;
    SetUpField(state, MixedHorses(5), 6);
    SetAllRatings(state, 0);
    for (int i = 0; i < 5; ++i) state.GaitPhase[i] = 0;
    ScriptedRandom random;
    random.fallback = 0.99f;
    PutRaceOnTrack(state, SimulateRace(state, random));
    const int expected[] = {10, 20, 36, 46, 56, 66, 82, 92};
    const int pictures[] = {1, 0, 2, 0, 1, 0, 2, 0};
    for (int f = 1; f <= 8; ++f) {
        EXPECT_EQ(state.RunX(f, 3), expected[f - 1]) << f;
        EXPECT_EQ(state.RunSprite(f, 3), 30 + pictures[f - 1]) << f;
    }
    // Five horses dead level: all home in the same frame, the race stops there.
    EXPECT_EQ(state.HorseFinishFrame[0], state.FrameTotal);
    EXPECT_EQ(state.HorseFinishFrame[4], state.FrameTotal);
    EXPECT_TRUE(state.View.Timer1Enabled);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(state.FurlongsRun[i], 0);
        EXPECT_EQ(state.View.Image2[i].Picture, i * 10);
    }
}

TEST(SimulateRace, StepDrawIsRoundedDown) {
    struct Case { int rating; float draw; int step; };
    // From phase 0 the step is 10 + Int(draw x rating); below 0 Int goes down, not toward 0.
    const Case cases[] = {
        {0, 0.99f, 10}, {5, 0.99f, 14}, {5, 0.2f, 11}, {12, 0.0f, 10},
        {-3, 0.5f, 8},  {-3, 0.01f, 9}, {-3, 0.99f, 7}, {-1, 0.3f, 9},
    };
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, MixedHorses(5), 6);
        SetAllRatings(state, c.rating);
        for (int i = 0; i < 5; ++i) state.GaitPhase[i] = 0;
        ScriptedRandom random;
        random.fallback = c.draw;
        PutRaceOnTrack(state, SimulateRace(state, random));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(state.RunX(1, i), c.step) << c.rating << " x " << c.draw;
    }
}

TEST(SimulateRace, DrawsOnePerHorsePerFrameUntilTheFirstIsHome) {
    MeetingState state;
    SetUpField(state, MixedHorses(5), 6);
    SetAllRatings(state, 10);
    state.FurlongRating(0, 2) = 90;  // entry 2 flies
    state.FurlongRating(1, 2) = 90;
    ScriptedRandom random;
    random.fallback = 0.5f;
    PutRaceOnTrack(state, SimulateRace(state, random));
    // Entry 2 wins; the horses after it in its finishing frame (3 and 4)
    // already take the 14-pixel step and draw nothing.
    const int winFrame = state.HorseFinishFrame[2];
    EXPECT_EQ(*std::min_element(state.HorseFinishFrame.begin(), state.HorseFinishFrame.begin() + 5), winFrame);
    EXPECT_EQ(random.draws, (winFrame - 1) * 5 + 3);
    EXPECT_EQ(state.RunX(winFrame, 3) - state.RunX(winFrame - 1, 3), 14);
    EXPECT_NE(state.RunX(winFrame, 1) - state.RunX(winFrame - 1, 1), 14);
}

TEST(SimulateRace, InvariantsOverManyRaces) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (int furlongs : {6, 8}) {
            MeetingState state;
            const int n = 5 + static_cast<int>(seed % 8);
            SetUpField(state, MixedHorses(n), furlongs);
            ClockRandom random(seed);
            ComputeFurlongRatings(state, random);
            PutRaceOnTrack(state, SimulateRace(state, random));
            const int distance = furlongs * kFurlongPixels;
            int winFrame = state.FrameTotal;
            int lastFrame = 0;
            for (int i = 0; i < n; ++i) {
                const int home = state.HorseFinishFrame[i];
                ASSERT_GE(home, 1);
                EXPECT_GE(state.RunX(home, i), distance);
                if (home > 1) {
                    EXPECT_LT(state.RunX(home - 1, i), distance);
                }
                winFrame = std::min(winFrame, home);
                lastFrame = std::max(lastFrame, home);
            }
            // The race stops when the last horse is home (5 horses over six: 30 furlongs).
            ASSERT_EQ(state.FrameTotal, lastFrame) << seed;
            EXPECT_LE(state.FrameTotal, FrameTable::kStandardFrames);
            // From the winner's frame on, every horse moves 14 pixels a frame.
            for (int f = winFrame + 1; f <= state.FrameTotal; ++f)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(state.RunX(f, i) - state.RunX(f - 1, i), kRunInStep) << seed << " " << f;
        }
    }
}

TEST(SimulateRace, GoldenRace) {
    MeetingState state;
    SetUpField(state, MixedHorses(12), 8);
    ClockRandom random(12345);
    ComputeFurlongRatings(state, random);
    PutRaceOnTrack(state, SimulateRace(state, random));
    std::vector<int> finish;
    for (int i = 0; i < 12; ++i) finish.push_back(state.HorseFinishFrame[i]);
    // Computed once with this seed; entry 8 (program 9), the most consistent
    // horse with the best late furlongs, wins in 1:33.75.
    const std::vector<int> expectedFinish = {246, 232, 223, 219, 237, 223, 233, 230, 210, 239, 226, 242};
    EXPECT_EQ(finish, expectedFinish);
    EXPECT_EQ(state.FrameTotal, 246);
    std::vector<int> atFrame100;
    for (int i = 0; i < 12; ++i) atFrame100.push_back(state.RunX(100, i));
    const std::vector<int> expectedAt100 = {1645, 1593, 1705, 1716, 1608, 1798, 1498, 1789, 1634, 1679, 1584, 1572};
    EXPECT_EQ(atFrame100, expectedAt100);
}

// The race model reads its inputs and the draws, nothing else, and changes
// neither: the same race comes from a bare copy of the inputs as from the
// game's state with another race's run, a player's horse and the window's
// timers in it, and a reused run gives what a fresh one does.
TEST(SimulateRace, IsAFunctionOfItsInputsAndDraws) {
    MeetingState state;
    SetUpField(state, MixedHorses(10), 8);
    ClockRandom ratings(31);
    ComputeFurlongRatings(state, ratings);
    const RaceInputs inputs = state.Race();

    ClockRandom earlier(5);
    PutRaceOnTrack(state, SimulateRace(state, earlier));
    state.EnteredHorseNo = "004";
    state.JockeyOrders = 1;
    state.View.Timer1Enabled = false;
    state.View.Timer2Enabled = true;
    state.HorseX.Fill(999);

    ClockRandom a(77), b(77), c(77);
    const RaceRun fromState = SimulateRace(state, a);
    const RaceRun fromInputs = SimulateRace(inputs, b);
    RaceRun reused = SimulateRace(inputs, earlier);  // a longer run's tables, say
    SimulateRace(inputs, c, reused);
    EXPECT_TRUE(state.Race() == inputs);
    EXPECT_TRUE(fromState == fromInputs);
    EXPECT_EQ(reused.FrameTotal, fromInputs.FrameTotal);
    EXPECT_TRUE(reused.HorseFinishFrame == fromInputs.HorseFinishFrame);
    for (int f = 1; f <= fromInputs.FrameTotal; ++f)
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(reused.RunX(f, i), fromInputs.RunX(f, i)) << f << " " << i;
            ASSERT_EQ(reused.RunSprite(f, i), fromInputs.RunSprite(f, i)) << f << " " << i;
        }
    // Each used the same draws.
    const float next = a.Next();
    EXPECT_EQ(b.Next(), next);
    EXPECT_EQ(c.Next(), next);
}

// The lean run the crowd uses gives the official first three and leaves the
// generator where the whole model does, race after race on one generator:
// mixed fields, fields that come home in a heap (ties at the wire, where the
// order's exchange sort decides), and a hand-edited field that runs past 400
// frames.
TEST(RunToFirstThree, GivesTheOfficialFirstThreeWithTheSameDraws) {
    HorseRecord slow = MakeHorse(1, "Slow");
    slow.Consistency = 0;
    for (int j = 1; j <= 8; ++j) slow.Furlong8f[j] = 0;
    for (int j = 1; j <= 6; ++j) slow.Furlong6f[j] = 0;
    struct Case {
        const char* name;
        std::vector<HorseRecord> horses;
        int furlongs;
        int rating;  // every furlong of every horse, or 0 for the horses' own
    };
    const std::vector<Case> cases = {
        {"mixed 5 over six", MixedHorses(5), 6, 0},   {"mixed 9 over a mile", MixedHorses(9), 8, 0},
        {"mixed 12 over six", MixedHorses(12), 6, 0}, {"mixed 12 over a mile", MixedHorses(12), 8, 0},
        {"a heap at the wire", MixedHorses(12), 8, 2}, {"dead level", MixedHorses(7), 6, 1},
        {"hand-edited zeros", std::vector<HorseRecord>(6, slow), 8, 0},
    };
    // With Racing Luck too: the luck's draws and ratings alike in both.
    for (const bool luck : {false, true})
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, c.horses, c.furlongs);
        ClockRandom setup(11);
        ComputeFurlongRatings(state, setup);
        if (c.rating != 0) SetAllRatings(state, c.rating);
        // A rating of 1 never adds to a stride: from level strides, a dead heat.
        if (c.rating == 1) state.GaitPhase.Fill(0);
        state.RacingLuck = luck;
        // and a horse ridden all out, whom the pace only helps
        if (luck) {
            state.RiddenEntry = 2;
            state.RiddenOrders = 1;
        }
        ClockRandom full(2027), lean(2027);
        RaceRun run;
        int ties = 0;
        for (int k = 0; k < 150; ++k) {
            SimulateRace(state, full, run);
            const auto order = OfficialOrder(state, run);
            const auto three = RunToFirstThree(state, lean);
            ASSERT_EQ(three[0], order[0]) << c.name << " race " << k;
            ASSERT_EQ(three[1], order[1]) << c.name << " race " << k;
            ASSERT_EQ(three[2], order[2]) << c.name << " race " << k;
            ASSERT_EQ(lean.Next(), full.Next()) << c.name << " race " << k;
            ties += run.HorseFinishFrame[order[1]] == run.HorseFinishFrame[order[2]] &&
                    run.RunX(run.HorseFinishFrame[order[1]], order[1]) ==
                        run.RunX(run.HorseFinishFrame[order[2]], order[2]);
        }
        if (c.rating != 0 && !luck) {
            EXPECT_GT(ties, 10) << c.name << ": the case is there for its ties";
        }
    }
}

// A horse file edited by hand can hold ratings, consistency and surface
// factors of 00: every step stays at least a pixel and the race still ends.
TEST(SimulateRace, HandEditedHorseOfZerosStillFinishes) {
    HorseRecord zero = MakeHorse(9, "Zero Hero");
    zero.Consistency = 0;
    zero.DirtFactor = 0;
    zero.TurfFactor = 0;
    for (int j = 1; j <= 8; ++j) zero.Furlong8f[j] = 0;
    for (int j = 1; j <= 6; ++j) zero.Furlong6f[j] = 0;

    // One such horse among ordinary ones, then a whole field of them.
    for (bool wholeField : {false, true}) {
        MeetingState state;
        std::vector<HorseRecord> horses = MixedHorses(6);
        if (wholeField) std::fill(horses.begin(), horses.end(), zero);
        else horses[3] = zero;
        SetUpField(state, horses, 8);
        ClockRandom random(99);
        ComputeFurlongRatings(state, random);
        EXPECT_LT(state.FurlongRating(0, 3), -9);
        PutRaceOnTrack(state, SimulateRace(state, random));
        EXPECT_GT(state.FrameTotal, FrameTable::kStandardFrames);
        ASSERT_GE(state.RunX.Frames(), state.FrameTotal);
        for (int i = 0; i < 6; ++i) {
            ASSERT_GE(state.HorseFinishFrame[i], 1);
            EXPECT_GE(state.RunX(state.HorseFinishFrame[i], i), 8 * kFurlongPixels);
            EXPECT_GE(state.RunX(1, i), 1);
            for (int f = 2; f <= state.FrameTotal; ++f) ASSERT_GE(state.RunX(f, i) - state.RunX(f - 1, i), 1);
        }
    }
}

}  // namespace
}  // namespace verdano
