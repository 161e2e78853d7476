/*
 * Plays simulated races frame by frame and checks what the main window shows at each pole, at the
 * finish and before the results. The full races fix the ratings, simulate, put the race on the
 * track and then call PlaybackTick until it reports the end; the smaller tests set the tables by
 * hand and call one step directly. Fake ports and screens note sounds, boxes, repaints and cash as
 * they happen. Races are seeded, so a test can play one plainly to learn its order and then play
 * it again with an owner.
 */
#include "game/end_of_race.h"
#include "racing/playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/fakes.h"

// Counts every allocation of the program, so a test can see that the
// playback ticks allocate nothing.
namespace {
// Atomic because operator new may run on any thread. The constant initialiser sets it before
// static constructors run, and those may already allocate.
std::atomic<long> gAllocations{0};
}  // namespace

// Strings and vectors allocate through here, and so does the default array form; direct malloc
// calls are not counted. A request for 0 bytes asks for 1, since malloc(0) may return null and
// that would be taken for lack of memory.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The counter's own malloc and free pair up; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may pick this form when it knows the size, so it has to release the malloc above in
// the same way as the plain one.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace verdano {
namespace {

using testing::FakePorts;
using testing::MixedHorses;
using testing::SetUpField;

// 56 frames are 25 seconds, so 165 frames give 165 * 25 / 56 = 73.66 seconds, shown as 1:13.66.
// Below a minute two spaces stand in for the minute and its colon, which keeps the text seven
// characters wide. Half a hundredth rounds up: 7 frames are 3.125 seconds and show as 03.13.
TEST(SplitTimeText, FramesToRaceClock) {
    struct Case { int frames; const char* text; };
    const Case cases[] = {
        {50, "  22.32"},  {165, "1:13.66"}, {213, "1:35.09"}, {225, "1:40.45"},
        {0, "  00.00"},   {7, "  03.13"},   {134, "  59.82"}, {135, "1:00.27"},
        {56, "  25.00"},  {55, "  24.55"},  {1000, "7:26.43"}, {2000, "14:52.86"},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTimeText(c.frames), c.text) << c.frames;
}

// Logs the screen calls of the playback in order, and copies menus, buttons and cash at the moment
// the results open, so a later change cannot hide what the player would have seen.
struct FakeScreens : PlaybackScreens {
    explicit FakeScreens(MeetingState& s) : state(s) {}
    void RepaintTrack() override {
        // The timer has to be off before a repaint. One made while it runs gets a different text,
        // which fails the comparison of events in PlayRace.
        events.push_back(state.View.Timer2Enabled ? "repaint while running" : "repaint");
    }
    void ShowResults() override {
        events.push_back("results");
        menusAtResults = state.View.MenusEnabled;
        buttonsAtResults = state.View.PhotoButtonVisible && state.View.ResultsButtonVisible;
        cashAtResults = state.PlayerCash[1];
    }
    MeetingState& state;
    std::vector<std::string> events;
    bool menusAtResults = false;
    bool buttonsAtResults = false;
    std::int32_t cashAtResults = 0;
};

// Holds copies of the view's texts at one call, because the next call overwrites them.
struct CallSeen {
    int pole, frame;
    std::string upper, lower, split;
    bool wire;
};

// What a test looks at once the race is over. The directory is declared first and so destroyed
// last, after the state whose AppDir names it.
struct PlayedRace {
    testing::TempDir dir;
    MeetingState state;
    FakePorts fakes;
    std::vector<CallSeen> calls;
    std::vector<int> boardEmptyFrames;
    std::int32_t cashAtResults = 0;
};

// Computes a race and plays it tick by tick, noting what each call shows.
// `setup` runs on the field as drawn, before the ratings are fixed.
void PlayRace(PlayedRace& race, int n, int furlongs, std::uint32_t seed,
              const std::function<void(MeetingState&)>& setup = {}) {
    // The ASSERT macros need a function that returns void, so the outcome goes back through
    // `race`.
    MeetingState& state = race.state;
    state.AppDir = race.dir.path();
    testing::WriteHorseFile(race.dir, MixedHorses(n));
    SetUpField(state, MixedHorses(n), furlongs);
    if (setup) setup(state);
    // The same seed and field give the same race, which the tests that play one race twice depend
    // on.
    ClockRandom random(seed);
    ComputeFurlongRatings(state, random);
    // Switched off here, so that finding the menus on at the results shows that the playback
    // turned them on.
    state.View.MenusEnabled = false;
    PutRaceOnTrack(state, SimulateRace(state, random));
    state.View.Timer1Enabled = false;
    state.View.Timer2Enabled = true;
    FakeScreens screens(state);
    int lastCall = 0;
    // The bound ends the loop if the race does not; the events then lack their results entry and
    // the check below fails.
    for (int tick = 0; tick < 2000; ++tick) {
        const bool over = PlaybackTick(state, race.fakes.ports, screens);
        if (state.CallNo != lastCall) {
            lastCall = state.CallNo;
            race.calls.push_back({state.CallNo, state.FrameNo, state.View.FurlongLabel[0],
                                  state.View.FurlongLabel[1], state.View.SplitTime,
                                  state.View.FinishWireVisible});
        }
        // Before the first call the board is empty anyway, so those frames are left out. What
        // remains is the wait between the winner's finish and the last horse home.
        if (!over && state.CallNo > 0 && state.View.BoardNumbers[0].empty())
            race.boardEmptyFrames.push_back(state.FrameNo);
        // Each horse in the strip of the furlong it is running, from the strip's
        // left end; past the wire it runs on in the lower strip.
        for (int i = 0; i < n; ++i) {
            const TrackImage& image = state.View.Image2[i];
            const int done = state.FurlongsRun[i];
            // A horse past the wire has done all the furlongs, so its strip is held at the last
            // one. Even strips lie in the upper row and odd ones 140 pixels lower: with 5 horses,
            // entry 4 has its home at 21 * 4 + 8 = 92 and runs at 232 in an odd strip.
            const int strip = std::min(done, furlongs - 1);
            const int home = (108 / n) * i + 8;
            ASSERT_EQ(image.Left, state.RunX(state.FrameNo, i) - strip * kFurlongPixels) << i << " at " << state.FrameNo;
            if (done < furlongs) {
                ASSERT_LT(image.Left, kFurlongPixels) << i << " at " << state.FrameNo;
            }
            ASSERT_EQ(image.Top, strip % 2 == 0 ? home : home + 140) << i << " at " << state.FrameNo;
        }
        if (over) break;
    }
    // The track shown as the timer stops, then again before each box and the results.
    std::vector<std::string> expected(2 + race.fakes.dialogs.shown.size(), "repaint");
    // A race with one box gives three repaints and then the results, so a repaint that is missing
    // or out of place shows up here.
    expected.push_back("results");
    ASSERT_EQ(screens.events, expected);
    EXPECT_TRUE(screens.menusAtResults);
    EXPECT_TRUE(screens.buttonsAtResults);
    // The screens object ends with this function, so the cash it noted is handed over first.
    race.cashAtResults = screens.cashAtResults;
}

// Gives the furthest x of the field in one frame. RunX holds 16-bit values, so max needs its type
// spelled out to compare them with an int.
int LeaderAt(const MeetingState& state, int frame) {
    int best = 0;
    for (int i = 0; i < state.FieldSize; ++i) best = std::max<int>(best, state.RunX(frame, i));
    return best;
}

TEST(Playback, CallsLabelsAndFinishOverBothDistances) {
    struct Case {
        int furlongs, n;
        std::vector<std::array<const char*, 2>> labels;  // upper, lower after poles 1..
    };
    // The call at pole k labels furlong k + 1, in the lower strip when that number is even: after
    // pole 3 the lower one reads "4 Furlongs" and the upper is blank. From one pole before the
    // finish both are blank and the wire shows instead, hence the two empty pairs at the end.
    const Case cases[] = {
        {6, 5, {{"", "2 Furlongs"}, {"3 Furlongs", ""}, {"", "4 Furlongs"}, {"5 Furlongs", ""}, {"", ""}, {"", ""}}},
        {8, 12, {{"", "2 Furlongs"}, {"3 Furlongs", ""}, {"", "4 Furlongs"}, {"5 Furlongs", ""},
                 {"", "6 Furlongs"}, {"7 Furlongs", ""}, {"", ""}, {"", ""}}},
    };
    for (const Case& c : cases) {
        PlayedRace race;
        PlayRace(race, c.n, c.furlongs, 77);
        MeetingState& state = race.state;
        SCOPED_TRACE(c.furlongs);
        ASSERT_EQ(race.calls.size(), static_cast<std::size_t>(c.furlongs));
        for (int k = 1; k <= c.furlongs; ++k) {
            const CallSeen& call = race.calls[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(call.pole, k);
            EXPECT_EQ(call.upper, c.labels[static_cast<std::size_t>(k - 1)][0]) << "pole " << k;
            EXPECT_EQ(call.lower, c.labels[static_cast<std::size_t>(k - 1)][1]) << "pole " << k;
            EXPECT_EQ(call.wire, k >= c.furlongs - 1) << "pole " << k;
            // The call is made by the first horse to reach the pole, at that frame.
            EXPECT_GE(LeaderAt(state, call.frame), k * kFurlongPixels);
            EXPECT_LT(LeaderAt(state, call.frame - 1), k * kFurlongPixels);
            EXPECT_EQ(state.CallFrame[k], call.frame);
            EXPECT_EQ(call.split, SplitTimeText(call.frame));
        }
        // The winner's time at the wire, and the board empty until the last is home.
        const int winner = *std::min_element(state.HorseFinishFrame.begin(),
                                             state.HorseFinishFrame.begin() + state.FieldSize);
        EXPECT_EQ(state.FinishFrame, winner);
        EXPECT_EQ(state.CallFrame[c.furlongs], winner);
        EXPECT_EQ(state.View.SplitTime, SplitTimeText(winner));
        ASSERT_FALSE(race.boardEmptyFrames.empty());
        EXPECT_EQ(race.boardEmptyFrames.front(), winner);
        EXPECT_EQ(race.boardEmptyFrames.back(), state.FrameTotal - 1);
        // First frame, last frame and count together prove an unbroken run: a winner at frame 225
        // in a race of 240 frames leaves 225 to 239, which is 15.
        EXPECT_EQ(static_cast<int>(race.boardEmptyFrames.size()), state.FrameTotal - winner);
        EXPECT_EQ(state.CallMade[c.furlongs], 2);
        EXPECT_EQ(state.FrameNo, state.FrameTotal);

        // The official first four on the board; the last call holds the places.
        for (int p = 0; p < 4; ++p) {
            const int e = state.RunningOrder[p];
            EXPECT_EQ(state.View.BoardNumbers[p], std::to_string(e + 1));
            EXPECT_EQ(state.View.BoardNames[p], state.RaceField[e].Name);
        }
        // CallPositions takes the horse's number, counted from 1, while RunningOrder holds entries
        // counted from 0; hence the + 1.
        for (int p = 0; p < state.FieldSize; ++p)
            EXPECT_EQ(state.CallPositions(state.RunningOrder[p] + 1, c.furlongs), p + 1);
        for (int p = 1; p < state.FieldSize; ++p)
            EXPECT_LE(state.HorseFinishFrame[state.RunningOrder[p - 1]], state.HorseFinishFrame[state.RunningOrder[p]]);

        // One sound per pole, then the finish (a track record may follow).
        std::vector<int> sounds(static_cast<std::size_t>(c.furlongs), 2);
        sounds.push_back(5);
        // This has to come before the resize, which would pad a list that is too short with zeros.
        // The resize itself cuts off whatever sounds follow the finish.
        ASSERT_GE(race.fakes.sound.played.size(), sounds.size());
        race.fakes.sound.played.resize(sounds.size());
        EXPECT_EQ(race.fakes.sound.played, sounds);
        EXPECT_TRUE(state.View.PhotoButtonVisible);
        EXPECT_TRUE(state.View.MenusEnabled);
        EXPECT_FALSE(state.View.Timer2Enabled);

        // Every horse ends past the wire in the lower strip.
        for (int i = 0; i < state.FieldSize; ++i) {
            // Both distances are even, so the last strip, 5 or 7, is an odd one and lies in the
            // lower row; that is where the 140 below comes from.
            EXPECT_EQ(state.FurlongsRun[i], c.furlongs);
            EXPECT_EQ(state.View.Image2[i].Top, (108 / state.FieldSize) * i + 8 + 140);
            EXPECT_GE(state.View.Image2[i].Left, 464);
        }

        // A tick after the end (from a box's event loop) shows nothing more.
        FakeScreens screens(state);
        EXPECT_FALSE(PlaybackTick(state, race.fakes.ports, screens));
        EXPECT_EQ(state.FrameNo, state.FrameTotal);
        EXPECT_TRUE(screens.events.empty());
    }
}

TEST(Playback, CallPositionsAndLengthsAtEachPole) {
    PlayedRace race;
    PlayRace(race, 8, 8, 2024);
    const MeetingState& state = race.state;
    // The last pole is left out, because its places come from the finish frames and not from where
    // the horses stand in a single frame.
    for (int k = 1; k < 8; ++k) {
        const int f = state.CallFrame[k];
        // Positions follow the order on the track at the call.
        std::vector<std::pair<int, int>> byPlace;
        for (int e = 0; e < 8; ++e) byPlace.push_back({state.CallPositions(e + 1, k), e});
        // Sorting by place puts the entries in running order. The next check then shows that the
        // places are exactly 1 to 8, with none missing or given twice.
        std::sort(byPlace.begin(), byPlace.end());
        for (int p = 0; p < 8; ++p) EXPECT_EQ(byPlace[static_cast<std::size_t>(p)].first, p + 1);
        const int leader = byPlace[0].second;
        const int second = byPlace[1].second;
        for (int p = 1; p < 8; ++p)
            EXPECT_GE(state.RunX(f, byPlace[static_cast<std::size_t>(p - 1)].second),
                      state.RunX(f, byPlace[static_cast<std::size_t>(p)].second));
        for (int e = 0; e < 8; ++e) {
            // The leader's figure is the lead over the second horse; the others get their distance
            // behind the leader. A length is 32 pixels, so a gap of 48 reads as 1.5.
            const int gap = e == leader ? state.RunX(f, e) - state.RunX(f, second)
                                        : state.RunX(f, leader) - state.RunX(f, e);
            EXPECT_EQ(state.CallLengths(e, k), LengthsText(static_cast<float>(gap) / 32.0f)) << k << " " << e;
        }
    }
}

// Ticks the race directly instead of through PlayRace, as just the sounds matter. The assertion in
// the loop fails a race that reaches its last frame without reporting the end.
TEST(Playback, NoSoundsWithSoundOff) {
    testing::TempDir dir;
    MeetingState state;
    state.AppDir = dir.path();
    testing::WriteHorseFile(dir, MixedHorses(5));
    SetUpField(state, MixedHorses(5), 6);
    state.SoundOn = 0;
    ClockRandom random(5);
    ComputeFurlongRatings(state, random);
    PutRaceOnTrack(state, SimulateRace(state, random));
    FakePorts fakes;
    FakeScreens screens(state);
    while (!PlaybackTick(state, fakes.ports, screens)) ASSERT_LT(state.FrameNo, state.FrameTotal);
    EXPECT_TRUE(fakes.sound.played.empty());
}

TEST(Playback, TicksOnlyReadTheTables) {
    MeetingState state;
    SetUpField(state, MixedHorses(12), 8);
    // The fake sound player keeps a list of what it played, and growing that list would be counted
    // as an allocation of the ticks.
    state.SoundOn = 0;
    ClockRandom random(31);
    ComputeFurlongRatings(state, random);
    PutRaceOnTrack(state, SimulateRace(state, random));
    FakePorts fakes;
    FakeScreens screens(state);
    // Read after the set-up, so that only the ticks are measured. The loop stops one frame short
    // of the end because the closing repaints and results add to the event list of FakeScreens,
    // which allocates.
    const long before = gAllocations.load();
    while (state.FrameNo < state.FrameTotal - 1) PlaybackTick(state, fakes.ports, screens);
    EXPECT_EQ(gAllocations.load() - before, 0);
    // The last pole carries the same mark as after a whole race, so the counted ticks include the
    // winner's finish and not just a quiet stretch.
    EXPECT_EQ(state.CallMade[8], 2);
}

// A run table set by hand: entry positions at one frame.
void SetFrame(MeetingState& state, int frame, std::initializer_list<int> xs) {
    int i = 0;
    for (int x : xs) state.RunX(frame, i++) = static_cast<std::int16_t>(x);
}

TEST(RecordCall, LevelLeadersLeadByNothing) {
    MeetingState state;
    SetUpField(state, MixedHorses(5), 6);
    SetFrame(state, 10, {470, 500, 500, 420, 405});
    // RecordCall reads the positions of FrameNo and files the call under CallNo, so both have to
    // be set first.
    state.FrameNo = 10;
    state.CallNo = 1;
    RecordCall(state);
    // Level horses keep their entry order.
    EXPECT_EQ(state.RunningOrder[0], 1);
    EXPECT_EQ(state.RunningOrder[1], 2);
    EXPECT_EQ(state.CallLengths(1, 1), " 0");
    EXPECT_EQ(state.CallLengths(2, 1), " 0");
    // Entries 1 and 2 lead at 500. Entry 0 at 470 is 30 / 32 = 0.9375 lengths behind, entry 3 is
    // 80 / 32 = 2.5 and entry 4 is 95 / 32 = 2.96875. The texts start with a space.
    EXPECT_EQ(state.CallLengths(0, 1), " 0.9375");
    EXPECT_EQ(state.CallLengths(3, 1), " 2.5");
    EXPECT_EQ(state.CallLengths(4, 1), " 2.96875");
    EXPECT_EQ(state.CallPositions(2, 1), 1);
    EXPECT_EQ(state.CallPositions(3, 1), 2);
    EXPECT_EQ(state.CallPositions(1, 1), 3);
    EXPECT_EQ(state.CallPositions(5, 1), 5);
    EXPECT_EQ(state.CallFrame[1], 10);
    EXPECT_EQ(state.View.BoardNumbers[0], "2");
    EXPECT_EQ(state.View.BoardNames[3], state.RaceField[3].Name);
}

TEST(SettleFinishOrder, TiesAtTheWire) {
    struct Case {
        std::vector<int> finishFrames;
        std::vector<int> xAtFinish;
        std::vector<int> order;
    };
    // The wire of a six-furlong race is at 6 * 464 = 2784, so each x lies on it or a little past
    // it. In the last case all five finish together: entries 1 and 3 share 2799 and keep their
    // entry order, then come 2790, 2785 and 2784.
    const Case cases[] = {
        // Earlier finisher first.
        {{30, 28, 29, 31, 32}, {2800, 2800, 2800, 2800, 2800}, {1, 2, 0, 3, 4}},
        // Same frame: the one further past the wire (3 pixels) is ahead.
        {{30, 30, 29, 31, 32}, {2790, 2793, 2800, 2800, 2800}, {2, 1, 0, 3, 4}},
        // Same frame and same place: entry order stands.
        {{30, 30, 30, 31, 31}, {2790, 2790, 2790, 2787, 2787}, {0, 1, 2, 3, 4}},
        {{40, 40, 40, 40, 40}, {2785, 2799, 2784, 2799, 2790}, {1, 3, 4, 0, 2}},
    };
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, MixedHorses(5), 6);
        for (int e = 0; e < 5; ++e) {
            // Each x is stored at that horse's own finish frame, where the tie-break has to look
            // for it; the rest of the run table is not filled in.
            state.HorseFinishFrame[e] = static_cast<std::int16_t>(c.finishFrames[static_cast<std::size_t>(e)]);
            state.RunX(c.finishFrames[static_cast<std::size_t>(e)], e) =
                static_cast<std::int16_t>(c.xAtFinish[static_cast<std::size_t>(e)]);
        }
        // The finish is filed as the call of pole 6, which is where the positions are read back
        // below.
        state.CallNo = 6;
        SettleFinishOrder(state);
        std::vector<int> order;
        for (int p = 0; p < 5; ++p) order.push_back(state.RunningOrder[p]);
        EXPECT_EQ(order, c.order);
        for (int p = 0; p < 5; ++p) EXPECT_EQ(state.CallPositions(c.order[static_cast<std::size_t>(p)] + 1, 6), p + 1);
        EXPECT_EQ(state.View.BoardNumbers[0], std::to_string(c.order[0] + 1));
    }
}

// The payment step uses an amount and a finish word worked out beforehand, so the test sets them
// by hand. The name is put in capitals but keeps its padding, and 5000 + 12000 leaves 17000 in
// cash.
TEST(EndOfRace, OwnerPurseShareIsAnnouncedAndPaid) {
    MeetingState state;
    FakePorts fakes;
    state.EnteredHorseName = "Dancer's Pride           ";
    state.FinishWord = "first";
    state.OwnerPurseWon = 12000;
    state.Purse = 20000;
    state.PlayerCash[1] = 5000;
    PayOwnerPurseShare(state, fakes.ports);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "Congratulations!  Your horse, DANCER'S PRIDE           , finished first in this race.  "
              "You won $12,000 of the $20,000 total purse.");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::None);
    EXPECT_EQ(fakes.sound.played, std::vector<int>{4});
    EXPECT_EQ(state.PlayerCash[1], 17000);
}

TEST(EndOfRace, OwnerPurseShareByPlaceOnTheBoard) {
    struct Case {
        const char* entered;
        std::int32_t purse;
        std::int32_t won;
        const char* word;
    };
    // The board shows 3, 7, 1, 12 in the first four places.
    const Case cases[] = {
        {"003", 20000, 12000, "first"},  {"007", 20000, 4400, "second"},
        {"001", 10000, 1200, "third"},   {"012", 68000, 4080, "fourth"},
        {"5", 20000, 0, ""},             {"000", 20000, 0, ""},
        {"", 20000, 0, ""},              {"099", 20000, 0, ""},
    };
    // The shares are 60, 22, 12 and 6 percent of the purse: 12000 of 20000 for first, 4080 of
    // 68000 for fourth. Leading zeros do not matter, as "012" matches the 12 on the board. A horse
    // not among the four, a zero or an empty entry wins nothing and gets no finish word.
    for (const Case& c : cases) {
        MeetingState state;
        SetUpField(state, MixedHorses(12), 8);
        const char* board[] = {"3", "7", "1", "12"};
        for (int p = 0; p < 4; ++p) state.View.BoardNumbers[p] = board[p];
        state.EnteredHorseNo = c.entered;
        state.Purse = c.purse;
        state.OwnerPurseWon = 0;
        WorkOutOwnerPurseShare(state);
        EXPECT_EQ(state.OwnerPurseWon, c.won) << c.entered;
        EXPECT_EQ(state.FinishWord, c.word) << c.entered;
    }
}

TEST(EndOfRace, OwnersHorseInTheFirstFourIsPaidBeforeTheResults) {
    // The same race as it runs without an owner, to see who comes second.
    PlayedRace plain;
    PlayRace(plain, 8, 8, 77);
    const int second = plain.state.RunningOrder[1];
    for (int humans : {1, 2}) {
        PlayedRace race;
        // The set-up changes only the owner's side and draws no random numbers, so the race runs
        // as before. The assertion on RunningOrder below confirms it.
        PlayRace(race, 8, 8, 77, [&](MeetingState& s) {
            s.HumanPlayers = static_cast<std::int16_t>(humans);
            s.PlayerCash[1] = 1000;
            s.EnteredHorseNo = s.RaceField[second].Number;
            s.EnteredHorseName = "Dancer";
            s.OwnerPurseWon = 99;  // left over from an earlier race
        });
        SCOPED_TRACE(humans);
        ASSERT_EQ(race.state.RunningOrder[1], second);
        const std::string message =
            "Congratulations!  Your horse, DANCER, finished second in this race.  "
            "You won $4,400 of the $20,000 total purse.";
        const auto& shown = race.fakes.dialogs.shown;
        // Looks at the last box, since others such as a track record may open before the purse is
        // announced.
        const bool announced = !shown.empty() && shown.back().text == message;
        if (humans == 1) {
            EXPECT_TRUE(announced);
            EXPECT_EQ(race.fakes.sound.played.back(), 4);
            // 22 percent of 20000 is 4400, added to the 1000 set above. The cash was noted as the
            // results opened, so this also proves that the payment came earlier.
            EXPECT_EQ(race.cashAtResults, 5400);
        } else {
            // Only a single human owns horses: nothing is paid.
            EXPECT_FALSE(announced);
            // The 99 left over must be cleared even though nobody is paid, or it would pass for
            // winnings of this race.
            EXPECT_EQ(race.state.OwnerPurseWon, 0);
            EXPECT_EQ(race.cashAtResults, 1000);
        }
    }
}

// The main window as the screens port last showed it: the board, its buttons
// and the record line.
std::vector<std::string> BoardOf(const MeetingState& state) {
    const MainWindowView& v = state.View;
    // Four numbers and then four names take indexes 0 to 7, so the photo button is at 8, the
    // results button at 9 and the record line at 10.
    std::vector<std::string> board(v.BoardNumbers.begin(), v.BoardNumbers.end());
    board.insert(board.end(), v.BoardNames.begin(), v.BoardNames.end());
    board.push_back(v.PhotoButtonVisible ? "photo" : "");
    board.push_back(v.ResultsButtonVisible ? "results" : "");
    board.push_back(v.TrackRecordText);
    return board;
}

// Keeps the board as it stood at the last repaint, so that a change made since then can be noticed
// when a box or the results open. The log belongs to the test and is shared with WatchingDialogs,
// which puts repaints and boxes into one sequence.
struct WatchingScreens : PlaybackScreens {
    WatchingScreens(MeetingState& s, std::vector<std::string>& l) : state(s), log(l) {}
    void RepaintTrack() override {
        shown = BoardOf(state);
        log.push_back("screen");
    }
    void ShowResults() override { log.push_back(BoardOf(state) == shown ? "results" : "results over a stale board"); }
    MeetingState& state;
    std::vector<std::string>& log;
    std::vector<std::string> shown;
};

// Notes each box, and whether the screen behind it shows the state as it stands.
struct WatchingDialogs : Dialogs {
    // Holds references only, so the state, the screens and the log must outlive it; the test
    // declares them first.
    WatchingDialogs(MeetingState& s, WatchingScreens& w, std::vector<std::string>& l) : state(s), screens(w), log(l) {}
    using Dialogs::Message;
    // Gives back the answer it was handed, so no box waits for a player. The using line above
    // keeps other Message overloads visible, which this override would otherwise hide.
    Answer Message(const std::string&, const std::string& title, Icon, Buttons, Answer answer) override {
        log.push_back("box " + title + (BoardOf(state) == screens.shown ? "" : " over a stale board"));
        return answer;
    }
    MeetingState& state;
    WatchingScreens& screens;
    std::vector<std::string>& log;
};

// Arranges one race that opens three boxes, for a failed write, a new record and the owner's
// purse, and checks that the board is repainted before each of them.
TEST(EndOfRace, EveryBoxOpensOverTheBoardAsItStands) {
    // The same race as it runs plainly, to see who wins.
    PlayedRace plain;
    PlayRace(plain, 8, 8, 77);
    const int winner = plain.state.RunningOrder[0];

    testing::TempDir dir;
    testing::WriteHorseFile(dir, MixedHorses(8));
    std::string records;
    // Each line is 30 bytes: a name padded to 25 characters, the three digits and the line end.
    for (int k = 0; k < 3; ++k) records += "Slow Coach" + std::string(15, ' ') + "999\r\n";
    dir.WriteFile("RECORDS.VD", records);  // any time is a record
    MeetingState state;
    state.AppDir = dir.path();
    SetUpField(state, MixedHorses(8), 8);
    state.HumanPlayers = 1;  // and owns the winner
    state.PlayerCash[1] = 1000;
    state.EnteredHorseNo = state.RaceField[winner].Number;
    state.EnteredHorseName = "Dancer";
    ClockRandom random(77);
    ComputeFurlongRatings(state, random);
    PutRaceOnTrack(state, SimulateRace(state, random));
    std::filesystem::remove(dir / "HORSES.VD");  // the race cannot be written in full
    state.View.Timer1Enabled = false;
    state.View.Timer2Enabled = true;

    std::vector<std::string> log;
    WatchingScreens screens(state, log);
    WatchingDialogs dialogs(state, screens, log);
    FakePorts fakes;
    // Only the dialogs are replaced by the watching kind; the other ports stay the fakes.
    Ports ports{dialogs, fakes.sound, fakes.printer, fakes.help, fakes.random};
    bool over = false;
    for (int tick = 0; tick < 2000 && !over; ++tick) over = PlaybackTick(state, ports, screens);
    ASSERT_TRUE(over);
    // The owner was given the horse that won the plain race, so the purse box is expected only if
    // the same horse wins again.
    ASSERT_EQ(state.RunningOrder[0], winner);
    // The first repaint comes as the timer stops. After it, each box and the results have a
    // repaint of their own just before them, and an entry ending in "over a stale board" would
    // mean the board changed in between.
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "screen", "box File Write Error", "screen",
                                             "box New Track Record!", "screen", "box Verdano", "screen",
                                             "results"}));
    // The buttons were already up at the last repaint, so the results opened over a finished
    // board.
    EXPECT_EQ(screens.shown[8], "photo");
}

}  // namespace
}  // namespace verdano
