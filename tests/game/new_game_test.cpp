/*
 * Checks the way into a new game: the question about saving, the number of humans, the players'
 * names and the stable drawn for a single human. A scripted set of windows stands in for the real
 * ones, notes the order in which they are opened and makes the player's choices on the same state
 * that StartNewGame works on. The stable tests feed chosen random values and damaged horse files
 * to the draw. Cancel must leave the game under way as it was, while going on resets money, speed
 * and open tickets.
 */
#include "game/new_game.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::TempDir;

// Scripted windows: GetNames presses a number button, EditName types the
// given names and presses OK.
class ScriptedSetup : public SetupScreens {
public:
    // Keeps references to the state and ports, so both must outlive this object.
    ScriptedSetup(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}
    void ShowSaveWindow() override { calls.push_back("save"); }
    bool ShowLoadWindow() override {
        calls.push_back("load");
        return false;
    }
    void ShowGetNames() override {
        calls.push_back("names");
        // The button index is one less than the number of humans: button 1 gives two, button 3
        // gives four. This has to come before the names window, whose labels and default names
        // depend on that number.
        ChooseHumanPlayers(state_, ports_, button);
    }
    void ShowEditName() override {
        calls.push_back("edit");
        EditNameForm form(state_);
        // An empty entry means the row is not touched and keeps its default name. A single blank
        // is not empty, so it is typed and ends up as an empty name. Row k belongs to seat k + 1.
        for (int k = 0; k < 4; ++k)
            if (!typed[static_cast<std::size_t>(k)].empty()) form.EditText(k, typed[static_cast<std::size_t>(k)]);
        form.PressOk();
    }
    int button = 1;
    std::array<std::string, 4> typed{};
    std::vector<std::string> calls;

private:
    MeetingState& state_;
    Ports& ports_;
};

// A game under way: two humans with some money, slow playback, auto mode on.
MeetingState GameUnderWay(const TempDir& dir) {
    MeetingState s;
    s.AppDir = dir.path();
    s.HumanPlayers = 2;
    // These values differ from what a new game sets, so a field that was not reset, or was reset
    // despite Cancel, shows up in the checks.
    for (int k = 1; k <= 4; ++k) {
        s.PlayerCash[k] = 1234 * k;
        s.PlayerNames[k] = "Old " + std::to_string(k);
    }
    s.StableHorses[1] = 7;
    s.AnimationSpeed = 2;
    s.View.Timer2Interval = 200;
    s.AutoMode = 1;
    s.View.NextRaceEnabled = s.View.SaveGameEnabled = s.View.NetWorthEnabled = true;
    return s;
}

TEST(NewGame, TheSaveQuestionsThreeAnswers) {
    struct Case {
        Answer answer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {Answer::Cancel, {}},
        {Answer::Yes, {"save", "names", "edit"}},
        {Answer::No, {"names", "edit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        TempDir dir;
        FakePorts fake;
        MeetingState state = GameUnderWay(dir);
        // A full copy taken before the call gives the Cancel case something to compare with.
        const MeetingState before = state;
        ScriptedSetup screens(state, fake.ports);
        fake.dialogs.answers = {c.answer};
        StartNewGame(state, fake.ports, screens);

        ASSERT_EQ(fake.dialogs.shown.size(), 1u);
        EXPECT_EQ(fake.dialogs.shown[0].text, "Do you wish to save this game before starting a new game?");
        EXPECT_EQ(fake.dialogs.shown[0].title, "Verdano");
        EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Question);
        EXPECT_EQ(fake.dialogs.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(screens.calls, c.calls);
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(state.PlayerCash, before.PlayerCash);
            EXPECT_EQ(state.PlayerNames, before.PlayerNames);
            EXPECT_EQ(state.HumanPlayers, 2);
            EXPECT_EQ(state.StableHorses, before.StableHorses);
            EXPECT_EQ(state.AnimationSpeed, 2);
            EXPECT_EQ(state.View.Timer2Interval, 200);
            EXPECT_EQ(state.AutoMode, 1);
            continue;
        }
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(state.PlayerCash[k], 100000);
        // The old game had two humans too, so this number alone proves little; the window calls
        // checked above show that the choice was made.
        EXPECT_EQ(state.HumanPlayers, 2);
        EXPECT_EQ(state.AnimationSpeed, 0);
        EXPECT_EQ(state.View.Timer2Interval, 120);
        EXPECT_EQ(state.AutoMode, 0);
        EXPECT_EQ(state.PlayerNames[1], "Human One");
        // With two humans, seat 3 is the first computer seat.
        EXPECT_EQ(state.PlayerNames[3], "Automaton");
        EXPECT_TRUE(state.View.NextRaceEnabled && state.View.SaveGameEnabled && state.View.NetWorthEnabled);
    }
}

TEST(NewGame, AtProgramStartThereIsNoSaveQuestion) {
    // The fresh state holds no game to save, so no answer is queued and the list of shown dialogs
    // must stay empty.
    TempDir dir;
    FakePorts fake;
    MeetingState state;
    state.AppDir = dir.path();
    ScriptedSetup screens(state, fake.ports);
    screens.button = 3;
    screens.typed = {"  Ann  ", "Bob", " ", "Dee "};
    state.Exotics.CarryCents[1] = 1250;  // the last game's superfecta carry-over
    StartNewGame(state, fake.ports, screens);
    EXPECT_EQ(state.Exotics.CarryCents[1], 0);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"names", "edit"}));
    EXPECT_EQ(state.HumanPlayers, 4);
    EXPECT_EQ(state.PlayerNames[1], "Ann");
    EXPECT_EQ(state.PlayerNames[2], "Bob");
    EXPECT_EQ(state.PlayerNames[3], "");  // an empty name is accepted
    EXPECT_EQ(state.PlayerNames[4], "Dee");
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], 0);
    EXPECT_TRUE(state.View.NextRaceEnabled && state.View.SaveGameEnabled && state.View.NetWorthEnabled);
}

TEST(NewGame, TheNamesWindowOffersTheSeatsDefaults) {
    using Row = std::array<const char*, 4>;
    struct Case {
        int humans;
        Row labels, names;
    };
    // The labels count computer players from the first seat that has one, but the default names
    // belong to the seats. Seat 4 is Handicapper in each case with a computer player there, though
    // its label goes from Computer Player Three to Two to One.
    const Case cases[] = {
        {1, {"Human Player One", "Computer Player One", "Computer Player Two", "Computer Player Three"},
         {"Human One", "Random Picks", "Automaton", "Handicapper"}},
        {2, {"Human Player One", "Human Player Two", "Computer Player One", "Computer Player Two"},
         {"Human One", "Human Two", "Automaton", "Handicapper"}},
        {3, {"Human Player One", "Human Player Two", "Human Player Three", "Computer Player One"},
         {"Human One", "Human Two", "Human Three", "Handicapper"}},
        {4, {"Human Player One", "Human Player Two", "Human Player Three", "Human Player Four"},
         {"Human One", "Human Two", "Human Three", "Human Four"}},
    };
    for (const auto& c : cases) {
        MeetingState state;
        state.HumanPlayers = static_cast<std::int16_t>(c.humans);
        EditNameForm form(state);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(form.Labels[k], c.labels[k]) << c.humans << " humans, row " << k;
            EXPECT_EQ(form.Texts[k], c.names[k]) << c.humans << " humans, row " << k;
        }
    }
}

TEST(NewGame, EnterCyclesTheNameBoxesAndFocusSelectsTheTrimmedText) {
    EXPECT_EQ(EditNameForm::PressEnter(0), 1);
    EXPECT_EQ(EditNameForm::PressEnter(2), 3);
    // The last box goes back to the first.
    EXPECT_EQ(EditNameForm::PressEnter(3), 0);
    MeetingState state;
    state.HumanPlayers = 1;
    state.PlayerNames[2] = "kept";
    EditNameForm form(state);
    // The pair is the start and length of the selection. The box opens with the default name of 12
    // characters and not with the stored "kept"; blanks typed after "Al" are left out, which gives
    // a length of 2.
    EXPECT_EQ(form.FocusSelection(1), std::make_pair(0, 12));  // "Random Picks"
    form.EditText(1, "Al   ");
    EXPECT_EQ(form.FocusSelection(1), std::make_pair(0, 2));
    // Closed without OK: the names stay as they were.
    EXPECT_EQ(state.PlayerNames[2], "kept");
    form.PressOk();
    EXPECT_EQ(state.PlayerNames[2], "Al");
}

TEST(StartingStable, FourDistinctHorsesInRangeAndTheRestEmpty) {
    TempDir dir;
    testing::WriteHorseFile(dir, testing::PlainHorses(6));
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 engine(7);
    for (int round = 0; round < 500; ++round) {
        FakePorts fake;
        // Shifting by 8 leaves 24 bits, which a float holds exactly, so the value stays below 1.
        // Scaling all 32 bits could round up to 1.0, and that would draw a horse one past the end
        // of the file.
        for (int k = 0; k < 200; ++k) fake.random.values.push_back(static_cast<float>(engine() >> 8) * 0x1p-24f);
        MeetingState state;
        state.AppDir = dir.path();
        // Fills the places with 9, which no horse in this file of six has, so a place that was not
        // written or emptied is noticed.
        state.StableHorses.Fill(9);
        ChooseHumanPlayers(state, fake.ports, 0);
        ASSERT_EQ(state.HumanPlayers, 1);
        std::set<int> horses;
        for (int k = 1; k <= 4; ++k) {
            ASSERT_GE(state.StableHorses[k], 1);
            ASSERT_LE(state.StableHorses[k], 6);
            horses.insert(state.StableHorses[k]);
        }
        // Four draws from six horses are all different only 360 times in 1296, so most rounds need
        // a repeated draw.
        ASSERT_EQ(horses.size(), 4u);
        for (int k = 5; k <= 10; ++k) ASSERT_EQ(state.StableHorses[k], 0);
    }
}

TEST(StartingStable, RepeatedDrawsAreDrawnAgainInOrder) {
    TempDir dir;
    testing::WriteHorseFile(dir, testing::PlainHorses(10));
    FakePorts fake;
    fake.random.strict = true;
    // 0.25 -> 3, again 3, 0.0 -> 1, 0.99 -> 10, 3 again, 0.5 -> 6
    fake.random.values = {0.25f, 0.25f, 0.0f, 0.99f, 0.2f, 0.5f};
    MeetingState state;
    state.AppDir = dir.path();
    // A value v picks horse int(v * 10) + 1, so 0.2 gives 3 just as 0.25 does. Six values fill
    // four places because two of them repeat horse 3.
    ASSERT_TRUE(DrawStartingStable(state, fake.ports));
    EXPECT_EQ(state.StableHorses[1], 3);
    EXPECT_EQ(state.StableHorses[2], 1);
    EXPECT_EQ(state.StableHorses[3], 10);
    EXPECT_EQ(state.StableHorses[4], 6);
}

TEST(StartingStable, ADamagedRecordIsNeverDrawn) {
    TempDir dir;
    testing::WriteHorseFile(dir, testing::PlainHorses(10));
    std::string bytes = dir.ReadFile("HORSES.VD");
    // A record is 119 bytes long, so horse 3 starts at 2 * 119 and horse 6 at 5 * 119.
    bytes.replace(2 * 119, 3, "abc");  // horse 3
    bytes.replace(5 * 119, 3, "000");  // horse 6
    dir.WriteFile("HORSES.VD", bytes);
    FakePorts fake;
    fake.random.strict = true;
    // 0.25 -> 3 and 0.5 -> 6 are drawn again; 0.0 -> 1, 0.99 -> 10, 0.1 -> 2, 0.75 -> 8.
    fake.random.values = {0.25f, 0.0f, 0.5f, 0.99f, 0.1f, 0.25f, 0.75f};
    MeetingState state;
    state.AppDir = dir.path();
    // Damaged horses use up a value like repeats do: seven values are needed here, with horse 3
    // turned down twice and horse 6 once.
    ASSERT_TRUE(DrawStartingStable(state, fake.ports));
    EXPECT_EQ(state.StableHorses[1], 1);
    EXPECT_EQ(state.StableHorses[2], 10);
    EXPECT_EQ(state.StableHorses[3], 2);
    EXPECT_EQ(state.StableHorses[4], 8);

    // Five records, two of them damaged: the three others, without a draw.
    testing::WriteHorseFile(dir, testing::PlainHorses(5));
    bytes = dir.ReadFile("HORSES.VD");
    bytes.replace(0, 3, "   ");
    // 999 is a readable number but not the one that belongs to the fourth record, so this record
    // counts as damaged too.
    bytes.replace(3 * 119, 3, "999");
    dir.WriteFile("HORSES.VD", bytes);
    // Three usable horses can never fill four places, so drawing until four differ would not end;
    // they are taken in file order instead. The stable still holds the four horses of the first
    // draw, and horse 8 in place 4 must go.
    ASSERT_TRUE(DrawStartingStable(state, fake.ports));
    // The leading 0 fills index 0, as places start at 1, and the entries after the 5 are zero by
    // default. The parentheses around the array keep its commas from being read as macro
    // arguments.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], (std::array<int, 11>{0, 2, 3, 5}[k])) << k;
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

TEST(StartingStable, AShortOrMissingHorseFileEndsTheDraw) {
    // With fewer than four horses each one is taken without a random value. A file with no records
    // is still a success and leaves the stable empty, unlike a missing file, which fails with a
    // message.
    for (int count : {0, 1, 3}) {
        TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(count));
        FakePorts fake;
        fake.random.strict = true;
        MeetingState state;
        state.AppDir = dir.path();
        EXPECT_TRUE(DrawStartingStable(state, fake.ports));
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], k <= count ? k : 0) << count;
        EXPECT_TRUE(fake.dialogs.shown.empty());
    }
    TempDir dir;
    FakePorts fake;
    MeetingState state;
    state.AppDir = dir.path();
    // An old horse is put in first to show that the stable is emptied even when the file cannot be
    // opened.
    state.StableHorses[2] = 5;
    EXPECT_FALSE(DrawStartingStable(state, fake.ports));
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "There was an error opening the HORSES.VD database.");
    EXPECT_EQ(fake.dialogs.shown[0].title, "File Read Error");
    EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Exclamation);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], 0);
}

TEST(StartingStable, SeveralHumansOwnNoHorses) {
    TempDir dir;
    testing::WriteHorseFile(dir, testing::PlainHorses(6));
    FakePorts fake;
    fake.random.strict = true;
    MeetingState state;
    state.AppDir = dir.path();
    state.StableHorses[1] = 4;
    ChooseHumanPlayers(state, fake.ports, 2);
    EXPECT_EQ(state.HumanPlayers, 3);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], 0);
    // The file has enough horses for a draw, so it is the number of humans that prevents one.
    EXPECT_EQ(fake.random.draws, 0);
}

// The last game's open pick 3 goes back to its seat, in a box, before the
// new game's cash is dealt; the new game holds none of it.
TEST(NewGame, OpenMultiRaceTicketsAreRefundedInABox) {
    TempDir dir;
    FakePorts fake;
    MeetingState state;
    state.AppDir = dir.path();
    ScriptedSetup screens(state, fake.ports);
    screens.button = 3;
    screens.typed = {"Ann", "Bob", "Cy", "Dee"};
    ExoticTicket t;
    t.Seat = 3;
    t.Pool = ExoticPool::PickThree;
    t.Cost = 40;
    // Two tickets of 40 for the same seat are put together in one message of $80.
    state.Exotics.MultiTickets = {t, t};
    StartNewGame(state, fake.ports, screens);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text,
              "The 2 open daily double and pick 3 tickets were refunded ($80 in all): the races they name will be "
              "drawn again.");
    EXPECT_EQ(fake.dialogs.shown[0].title, "Exotic Wagers");
    EXPECT_EQ(state.Exotics, ExoticBook{});
    // The cash is exactly the starting sum and not 80 more, because dealing the new cash replaces
    // the balance that got the refund.
    EXPECT_EQ(state.PlayerCash[3], kStartingCash);
}

}  // namespace
}  // namespace verdano
