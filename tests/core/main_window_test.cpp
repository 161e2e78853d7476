/*
 * Checks the program's start-up state, the start sequence and the help topics against fake ports,
 * with no real window, sound or help viewer. Each test builds its own GameState, but calls within
 * a test build on one another, so their order matters.
 */
#include "core/main_window.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace verdano {
namespace {

TEST(ProgramStart, GameDirectoryHasNoTrailingSeparator) {
    struct Case { const char* given; const char* dir; };
    // Covers surrounding blanks, a trailing slash and a path that needs no change. The root keeps
    // its slash, since removing it would leave an empty path.
    const Case cases[] = {{"/opt/verdano/", "/opt/verdano"}, {"  /opt/verdano  ", "/opt/verdano"},
                          {"/", "/"}, {"/games/vd", "/games/vd"}};
    for (const auto& c : cases) {
        GameState state;
        StartProgram(state, c.given);
        EXPECT_EQ(state.AppDir.string(), c.dir);
        EXPECT_EQ(state.SoundOn, 1);
        EXPECT_EQ(state.Purse, 20000);
    }
    GameState state;
    StartProgram(state, "/opt/verdano/");
    EXPECT_EQ(SoundFilePath(state, 3).string(), "/opt/verdano/VD003.WAV");
    EXPECT_EQ(HelpFilePath(state).string(), "/opt/verdano/VD.HLP");
}

TEST(StartSequence, TwoTicksBeforeTheHorsesMove) {
    // Run with sound on and off, because silence may change only what is played, not the timers or
    // the phase.
    for (int sound : {1, 0}) {
        testing::FakeSound player;
        GameState state;
        state.SoundOn = static_cast<std::int16_t>(sound);
        state.View.Timer1Enabled = true;
        StartSequenceTick(state, player);
        EXPECT_TRUE(state.View.Timer1Enabled);
        EXPECT_FALSE(state.View.Timer2Enabled);
        EXPECT_EQ(state.StartPhase, 1);
        StartSequenceTick(state, player);
        EXPECT_FALSE(state.View.Timer1Enabled);
        EXPECT_TRUE(state.View.Timer2Enabled);
        // Back at 0, the phase is ready for the next race's start.
        EXPECT_EQ(state.StartPhase, 0);
        EXPECT_EQ(player.played, sound ? std::vector<int>({1, 2}) : std::vector<int>{});
    }
}

TEST(MainWindow, InitialStateAndHelpTopics) {
    testing::FakePorts fakes;
    GameState state;
    StartProgram(state, "/g");
    LoadMainWindow(state, fakes.ports);
    EXPECT_EQ(fakes.random.reseeds, 1);
    EXPECT_EQ(state.FieldSize, 12);
    EXPECT_EQ(state.RaceFurlongs, 8);
    EXPECT_EQ(state.View.Timer2Interval, 150);  // Fast is checked, but the timer holds the medium value
    EXPECT_EQ(state.AnimationSpeed, 0);
    EXPECT_FALSE(state.View.NextRaceEnabled);
    EXPECT_EQ(state.View.ConditionsText, "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward");
    EXPECT_EQ(MainCaption(true), "Verdano");
    EXPECT_EQ(MainCaption(false), "Welcome to Elmwood Downs");

    PressF1(state, fakes.help);
    OpenHelpTopic(state, fakes.help, kHelpPlacingBets);
    // The second F1 expects the topic opened just before it, 41019, not the 41004 that the first
    // one showed.
    PressF1(state, fakes.help);
    EXPECT_EQ(fakes.help.contexts, (std::vector<int>{41004, 41019, 41019}));
    EXPECT_EQ(fakes.help.lastFile.string(), "/g/VD.HLP");
}

}  // namespace
}  // namespace verdano
