/*
 * Checks how the program starts and what the main window and race start sequence do first.
 * StartProgram sets the game directory from which the sound and help paths are built,
 * LoadMainWindow then fills in the view, and two timer ticks hand a race over to the animation.
 * Field widths and index ranges are checked while compiling, so a wrong one stops the build.
 */
#include "game/main_window.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "support/fakes.h"

namespace verdano {
namespace {

TEST(ProgramStart, GameDirectoryHasNoTrailingSeparator) {
    struct Case { const char* given; const char* dir; };
    // Blanks around the path are trimmed as well as the final slash. The root keeps its slash,
    // since without it the path would be empty.
    const Case cases[] = {{"/opt/verdano/", "/opt/verdano"}, {"  /opt/verdano  ", "/opt/verdano"},
                          {"/", "/"}, {"/games/vd", "/games/vd"}};
    for (const auto& c : cases) {
        MeetingState state;
        StartProgram(state, c.given);
        EXPECT_EQ(state.AppDir.string(), c.dir);
        EXPECT_EQ(state.SoundOn, 1);
        EXPECT_EQ(state.Purse, 20000);
    }
    MeetingState state;
    StartProgram(state, "/opt/verdano/");
    EXPECT_EQ(SoundFilePath(state, 3).string(), "/opt/verdano/VD003.WAV");
    EXPECT_EQ(HelpFilePath(state).string(), "/opt/verdano/VD.HLP");
}

// Widths and bounds that matter: money and byte positions in 32 bits, the
// tables with the game's own index ranges.
#define VD_BOUNDS(field, lo, hi) \
    (decltype(MeetingState::field)::kLow == (lo) && decltype(MeetingState::field)::kHigh == (hi))
// A 16-bit number ends at 32767, which two purses of 20000 would already pass, so the money fields
// are held to 32 bits.
static_assert(std::is_same_v<decltype(MeetingState::Purse), std::int32_t>);
static_assert(std::is_same_v<decltype(MeetingState::OwnerPurseWon), std::int32_t>);
static_assert(std::is_same_v<decltype(MeetingState::WinPool), std::int32_t>);
static_assert(std::is_same_v<decltype(HorseRecord::Earnings), std::int32_t>);
static_assert(std::is_same_v<decltype(HorseRecord::LastRaceNo), std::int32_t>);
static_assert(std::is_same_v<decltype(HorseRecord::Starts), std::int16_t>);
static_assert(std::is_same_v<decltype(MeetingState::EntryFee), std::int16_t>);
static_assert(std::is_same_v<decltype(MeetingState::FrameTotal), std::int16_t>);
// The low bound matters as much as the high one: seats and stable places start at 1, while save
// slots and bet slips start at 0. Loops over these tables depend on it.
static_assert(VD_BOUNDS(PlayerCash, 1, 4) && VD_BOUNDS(StableHorses, 1, 10) && VD_BOUNDS(SaveSlots, 0, 7));
static_assert(VD_BOUNDS(BetSlips, 0, 30) && VD_BOUNDS(BetPayouts, 0, 30) && VD_BOUNDS(FieldOffsets, 0, 11));
static_assert(VD_BOUNDS(CallFrame, 1, 8) && VD_BOUNDS(CallMade, 1, 10) && VD_BOUNDS(RunningOrder, 0, 11));
#undef VD_BOUNDS

TEST(GameStateStart, EveryFieldAtItsInitialValue) {
    MeetingState state;
    EXPECT_EQ(state.SoundOn, 1);
    EXPECT_EQ(state.FieldSize, 12);
    EXPECT_EQ(state.RaceFurlongs, 8);
    EXPECT_EQ(state.Purse, 20000);
    // The braces compile only if the listed fields share one type. EntryFee is checked above to be
    // 16-bit, so the others here are too.
    for (std::int16_t v : {state.AnimationSpeed, state.AutoMode, state.SettingsAction, state.HumanPlayers,
                           state.CurrentPlayer, state.StableCount, state.EntryFee, state.JockeyOrders,
                           state.EligibleCount, state.FrameTotal, state.FrameNo, state.FinishFrame,
                           state.FavouriteEntry, state.BetCount, state.BetsViewMode, state.StartPhase})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(state.EnteredHorseNo.empty() && state.RaceId.empty() && state.FinishWord.empty());
    EXPECT_EQ(state.RunX(400, 11), 0);
    EXPECT_FALSE(state.View.Timer1Enabled || state.View.Timer2Enabled || state.View.FinishWireVisible);
    EXPECT_FALSE(state.View.PhotoButtonVisible || state.View.ResultsButtonVisible);
    EXPECT_EQ(state.View.TrackConditions, "Fast");
}

TEST(StartSequence, TwoTicksBeforeTheHorsesMove) {
    // The timers must switch the same way with sound off; only the list of played sounds may
    // differ.
    for (int sound : {1, 0}) {
        testing::FakeSound player;
        MeetingState state;
        state.SoundOn = static_cast<std::int16_t>(sound);
        state.View.Timer1Enabled = true;
        StartSequenceTick(state, player);
        EXPECT_TRUE(state.View.Timer1Enabled);
        EXPECT_FALSE(state.View.Timer2Enabled);
        EXPECT_EQ(state.StartPhase, 1);
        StartSequenceTick(state, player);
        EXPECT_FALSE(state.View.Timer1Enabled);
        EXPECT_TRUE(state.View.Timer2Enabled);
        // The phase returns to 0 so that the next race again gets its two ticks.
        EXPECT_EQ(state.StartPhase, 0);
        EXPECT_EQ(player.played, sound ? std::vector<int>({1, 2}) : std::vector<int>{});
    }
}

TEST(MainWindow, InitialStateAndHelpTopics) {
    testing::FakePorts fakes;
    MeetingState state;
    StartProgram(state, "/g");
    LoadMainWindow(state, fakes.ports);
    EXPECT_EQ(fakes.random.reseeds, 1);
    EXPECT_EQ(state.FieldSize, 12);
    EXPECT_EQ(state.RaceFurlongs, 8);
    // A new game later sets 120 for the same speed 0, so the interval cannot be worked out from
    // AnimationSpeed at this point.
    EXPECT_EQ(state.View.Timer2Interval, 150);  // Fast is checked, but the timer holds the medium value
    EXPECT_EQ(state.AnimationSpeed, 0);
    EXPECT_FALSE(state.View.NextRaceEnabled);
    EXPECT_EQ(state.View.ConditionsText, "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward");
    EXPECT_EQ(MainCaption(true), "Verdano");
    EXPECT_EQ(MainCaption(false), "Welcome to Elmwood Downs");

    PressF1(state, fakes.help);
    OpenHelpTopic(state, fakes.help, kHelpPlacingBets);
    PressF1(state, fakes.help);
    // The first F1 opens the starting topic, 41004. Opening the betting topic makes it the current
    // one, so the second F1 gives 41019 again.
    EXPECT_EQ(fakes.help.contexts, (std::vector<int>{41004, 41019, 41019}));
    EXPECT_EQ(fakes.help.lastFile.string(), "/g/VD.HLP");
}

}  // namespace
}  // namespace verdano
