#include "racing/racing_luck.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/fakes.h"

namespace verdano {
namespace {

using testing::MakeHorse;
using testing::SetUpField;

// The luck's draws from a script, then the strides from a seeded generator:
// two races with the same seed and different luck stride alike, draw for draw.
class LuckThenSeeded final : public Random {
public:
    LuckThenSeeded(const std::array<float, kLuckDraws>& luck, std::uint32_t seed) : luck_(luck), strides_(seed) {}
    float Next() override { return next_ < luck_.size() ? luck_[next_++] : strides_.Next(); }
    void Reseed() override {}

private:
    std::array<float, kLuckDraws> luck_;
    std::size_t next_ = 0;
    ClockRandom strides_;
};

// Draws that leave every runner its own race: no trouble, an even pace.
std::array<float, kLuckDraws> EvenLuck() {
    std::array<float, kLuckDraws> draws{};
    draws.fill(0.5f);
    return draws;
}

// Where in the draws each runner's chances lie.
constexpr int kPaceDraw = 0;
int BreakDraw(int entry) { return 2 + 5 * entry + 2; }
int TurnDraw(int entry) { return 2 + 5 * entry + 3; }
int GaveWayDraw(int entry) { return 2 + 5 * entry + 4; }

// Horses alike in every furlong but the two given: entry 0 is quick early
// and tires, entry 1 comes from behind.
std::vector<HorseRecord> Field(int n, bool styles) {
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= n; ++k) {
        HorseRecord h = MakeHorse(k, "Runner " + std::to_string(k));
        h.Consistency = 10;
        for (int j = 1; j <= 8; ++j) {
            int r = 12;
            if (styles && k == 1) r = j <= 4 ? 16 : 8;
            if (styles && k == 2) r = j <= 4 ? 8 : 16;
            h.Furlong8f[j] = static_cast<std::int16_t>(r);
            if (j <= 6) h.Furlong6f[j] = static_cast<std::int16_t>(r);
        }
        horses.push_back(h);
    }
    return horses;
}

RaceRun RunWith(const MeetingState& state, const std::array<float, kLuckDraws>& luck, std::uint32_t seed) {
    LuckThenSeeded random(luck, seed);
    return SimulateRace(state, random);
}

int FirstHome(const RaceRun& run, int n) {
    int first = run.FrameTotal;
    for (int i = 0; i < n; ++i) first = std::min<int>(first, run.HorseFinishFrame[i]);
    return first;
}

// The frame at which the first horse of the race reaches pole k.
int LeaderAtPole(const RaceRun& run, int n, int pole) {
    for (int f = 1; f <= run.FrameTotal; ++f)
        for (int i = 0; i < n; ++i)
            if (run.RunX(f, i) >= pole * kFurlongPixels) return f;
    return run.FrameTotal;
}

// Each cause against the same race run with even luck and the same strides:
// what it costs (or, for the pace, who pays) where the race shows it, and the
// note the trip leaves.
TEST(RacingLuck, EachCauseShowsInTheRace) {
    struct Case {
        const char* name;
        int furlongs;
        bool styles;
        std::vector<std::pair<int, float>> draws;  // draw index, value
        int entry;                                 // the runner the case follows
        std::uint8_t note;
        // Pixels the runner loses against the even race: at the pole given
        // (0: just before the first horse is home). For the pace, the
        // pixels entry 0 loses against entry 1.
        int pole;
        int leastLoss;
    };
    const std::vector<Case> cases = {
        {"a slow break", 6, false, {{BreakDraw(3), 0.04f}}, 3, kTripSlowBreak, 1, 32},
        {"a slow break, a mile", 8, false, {{BreakDraw(0), 0.001f}}, 0, kTripSlowBreak, 1, 32},
        {"wide on the far turn", 6, false, {{TurnDraw(7), 0.01f}}, 7, kTripWide, 4, 32},
        {"wide over a mile", 8, false, {{TurnDraw(2), 0.01f}}, 2, kTripWide, 6, 32},
        {"boxed in", 8, false, {{TurnDraw(1), 0.06f}}, 1, kTripBoxedIn, 6, 32},
        {"gives way", 8, false, {{GaveWayDraw(5), 0.001f}}, 5, kTripGaveWay, 0, 96},
        {"a hot pace", 8, true, {{kPaceDraw, 0.99f}, {kPaceDraw + 1, 0.99f}}, 0, kTripChasedHotPace, 0, 48},
        {"a hot pace over six", 6, true, {{kPaceDraw, 0.99f}, {kPaceDraw + 1, 0.99f}}, 0, kTripChasedHotPace, 0, 48},
    };
    const int n = 8;
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, Field(n, c.styles), c.furlongs);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 13; ++j)
                state.FurlongRating(j, i) = j < c.furlongs ? (c.furlongs == 6 ? state.RaceField[i].Furlong6f[j + 1]
                                                                              : state.RaceField[i].Furlong8f[j + 1])
                                                           : 0;
        state.RacingLuck = true;
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            auto luck = EvenLuck();
            for (auto [k, v] : c.draws) luck[static_cast<std::size_t>(k)] = v;
            const RaceRun even = RunWith(state, EvenLuck(), seed);
            const RaceRun lucky = RunWith(state, luck, seed);
            const std::string what = std::string(c.name) + ", seed " + std::to_string(seed);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(even.Trip[i], 0) << what << ": even luck leaves no note, entry " << i;
                if (c.note != kTripChasedHotPace || i == c.entry) {
                    EXPECT_EQ(lucky.Trip[i], i == c.entry ? c.note : 0) << what << ", entry " << i;
                }
            }
            int loss;
            if (c.note == kTripChasedHotPace) {
                const int f = std::min(FirstHome(even, n), FirstHome(lucky, n)) - 1;
                loss = (even.RunX(f, 0) - even.RunX(f, 1)) - (lucky.RunX(f, 0) - lucky.RunX(f, 1));
            } else {
                const int f = c.pole == 0 ? std::min(FirstHome(even, n), FirstHome(lucky, n)) - 1
                                          : LeaderAtPole(even, n, c.pole);
                loss = even.RunX(f, c.entry) - lucky.RunX(f, c.entry);
            }
            EXPECT_GE(loss, c.leastLoss) << what;
        }
    }
}

// A slow pace is the closers' bad luck: the front runner keeps more of its lead.
TEST(RacingLuck, ASlowPaceLeavesTheClosersTooMuchToDo) {
    MeetingState state;
    const int n = 6;
    SetUpField(state, Field(n, true), 8);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 8; ++j) state.FurlongRating(j, i) = state.RaceField[i].Furlong8f[j + 1];
    state.RacingLuck = true;
    auto crawl = EvenLuck();
    crawl[kPaceDraw] = crawl[kPaceDraw + 1] = 0.01f;
    for (std::uint32_t seed : {4u, 5u}) {
        const RaceRun even = RunWith(state, EvenLuck(), seed);
        const RaceRun slow = RunWith(state, crawl, seed);
        const int f = std::min(FirstHome(even, n), FirstHome(slow, n)) - 1;
        EXPECT_GE((slow.RunX(f, 0) - slow.RunX(f, 1)) - (even.RunX(f, 0) - even.RunX(f, 1)), 48) << seed;
        for (int i = 0; i < n; ++i) EXPECT_EQ(slow.Trip[i], 0) << "a crawl leaves no note, entry " << i;
    }
}

// The player's horse: ridden all out it never gives way and the pace only
// helps it; sent out for a workout the pace only hurts it. Each against the
// same horse with no orders in the same race.
TEST(RacingLuck, TheJockeysOrdersRideThePace) {
    struct Case {
        const char* name;
        int entry, orders;
        std::vector<std::pair<int, float>> draws;
        int leastGain;  // pixels the ridden horse gains (a loss when negative)
    };
    const std::vector<Case> cases = {
        {"all out up front in a hot pace", 0, 1, {{kPaceDraw, 0.99f}, {kPaceDraw + 1, 0.99f}}, 48},
        {"all out, kept going", 5, 1, {{GaveWayDraw(5), 0.001f}}, 96},
        {"all out behind a crawl", 1, 1, {{kPaceDraw, 0.01f}, {kPaceDraw + 1, 0.01f}}, 48},
        {"a workout behind a hot pace", 1, -1, {{kPaceDraw, 0.99f}, {kPaceDraw + 1, 0.99f}}, -48},
        {"a workout up front in a crawl", 0, -1, {{kPaceDraw, 0.01f}, {kPaceDraw + 1, 0.01f}}, -48},
    };
    const int n = 8;
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, Field(n, true), 8);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 8; ++j) state.FurlongRating(j, i) = state.RaceField[i].Furlong8f[j + 1];
        state.RacingLuck = true;
        auto luck = EvenLuck();
        for (auto [k, v] : c.draws) luck[static_cast<std::size_t>(k)] = v;
        for (std::uint32_t seed : {6u, 7u}) {
            const RaceRun plain = RunWith(state, luck, seed);
            state.RiddenEntry = static_cast<std::int16_t>(c.entry);
            state.RiddenOrders = static_cast<std::int16_t>(c.orders);
            const RaceRun ridden = RunWith(state, luck, seed);
            state.RiddenEntry = -1;
            const int f = std::min(FirstHome(plain, n), FirstHome(ridden, n)) - 1;
            const int gain = ridden.RunX(f, c.entry) - plain.RunX(f, c.entry);
            if (c.leastGain > 0) EXPECT_GE(gain, c.leastGain) << c.name << ", seed " << seed;
            else EXPECT_LE(gain, c.leastGain) << c.name << ", seed " << seed;
            EXPECT_EQ(ridden.Trip[c.entry] & kTripGaveWay, 0) << c.name;
        }
    }
}

// The ratings fix who the player's horse is and its orders as they stand.
TEST(RacingLuck, TheRatingsKeepTheRiddenHorse) {
    MeetingState state;
    SetUpField(state, Field(6, false), 8);
    state.EnteredHorseNo = "004";
    state.JockeyOrders = -1;
    testing::ScriptedRandom random;
    ComputeFurlongRatings(state, random);
    EXPECT_EQ(state.RiddenEntry, 3);
    EXPECT_EQ(state.RiddenOrders, -1);
    state.EnteredHorseNo = "000";
    ComputeFurlongRatings(state, random);
    EXPECT_EQ(state.RiddenEntry, -1);
}

// Off, the model takes no draw for the luck; on, it takes its draws before
// the first stride, the same number whatever the field.
TEST(RacingLuck, DrawsOnlyWhenOnAndAlwaysAsMany) {
    for (int n : {5, 12}) {
        MeetingState state;
        SetUpField(state, Field(n, false), 6);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 6; ++j) state.FurlongRating(j, i) = 12;
        testing::ScriptedRandom off, on;
        const RaceRun classic = SimulateRace(state, off);
        state.RacingLuck = true;
        // Even luck, then the same strides: the classic race, frame for frame.
        on.values.assign(kLuckDraws, 0.5f);
        const RaceRun lucky = SimulateRace(state, on);
        EXPECT_EQ(on.draws - off.draws, kLuckDraws) << n;
        EXPECT_TRUE(lucky == classic) << n;
    }
}

TEST(RacingLuck, TripNotesInAFewWords) {
    struct Case {
        std::uint8_t trip;
        const char* text;
    };
    for (const Case c : {Case{0, ""}, Case{kTripSlowBreak, "Broke slowly"}, Case{kTripWide, "Wide on the turn"},
                         Case{kTripSlowBreak | kTripWide, "Broke slowly, wide on the turn"},
                         Case{kTripBoxedIn | kTripGaveWay, "Boxed in on the turn, gave way"},
                         Case{kTripChasedHotPace, "Chased a hot pace"}})
        EXPECT_EQ(TripNoteText(c.trip), c.text);
}

}  // namespace
}  // namespace verdano
