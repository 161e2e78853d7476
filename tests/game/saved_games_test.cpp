/*
 * Checks saved games at two levels: the exact bytes of SAVED.VD, and the save and load window that
 * reads and writes them. Most tests build a meeting with Playing, store it through SaveInto, then
 * compare the file's slots or load one into a state with LoadFrom. The form's Load has to succeed
 * before a slot is pressed, and it creates the file when there is none. Failures are forced with
 * missing directories, a directory in the file's place and, in a child process, a limit on file
 * size. The last tests call LoadGame with a stub window to see what a load or a cancel does to the
 * meeting.
 */
#include "game/saved_games.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::TempDir;

// A record is a game name and four player names of 20 columns, four cash amounts of 7, ten stable
// horses of 3, then one digit each for human players, speed and auto mode: 100 + 28 + 30 + 3 =
// 161, and the line end makes 163.
constexpr std::size_t kLen = kSavedGameLength;

// Slots count from 0 here, although the first default name is Game Slot 1. A start beyond the end
// of the file makes substr throw, so tests check the file size first where it matters.
std::string Slot(const std::string& file, int s) { return file.substr(static_cast<std::size_t>(s) * kLen, kLen); }

std::string DefaultFile() {
    std::string bytes;
    for (int s = 0; s < 8; ++s) bytes += DefaultSavedRecord(s);
    return bytes;
}

// A game in play: one human with a stable, medium speed, auto mode on.
MeetingState Playing(const TempDir& dir) {
    MeetingState s;
    s.AppDir = dir.path();
    s.HumanPlayers = 1;
    const char* names[4] = {"Ann", "Random Picks", "Automaton", "Handicapper"};
    // The amounts try the edges of the seven columns: 9999999 fills them, and -5 needs its sign in
    // front of the padding.
    const std::int32_t cash[4] = {9999999, 0, -5, 123456};
    for (int k = 1; k <= 4; ++k) {
        // The state's arrays are used from index 1 and these lists from 0, hence the shift; index
        // 0 is left alone.
        s.PlayerNames[k] = names[k - 1];
        s.PlayerCash[k] = cash[k - 1];
    }
    const std::int16_t stable[10] = {12, 7, 999, 1, 0, 0, 0, 0, 0, 0};
    for (int k = 1; k <= 10; ++k) s.StableHorses[k] = stable[k - 1];
    // Speed 1 goes with an interval of 150. Only the speed is in the record, so a load has to work
    // out the interval again.
    s.AnimationSpeed = 1;
    s.View.Timer2Interval = 150;
    s.AutoMode = 1;
    s.View.NextRaceEnabled = s.View.SaveGameEnabled = s.View.NetWorthEnabled = true;
    return s;
}

// Saves through the window's form: click a slot (or not), type, press the button.
std::vector<testing::ShownMessage> SaveInto(MeetingState& state, int slot, const std::string& name,
                                            bool* closed = nullptr) {
    // Each save has its own fakes, so the boxes returned belong to this save alone.
    FakePorts fake;
    SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Save);
    EXPECT_TRUE(form.Load());
    if (slot >= 0) {
        // PressSlot answers true in save mode and false in load mode, as LoadFrom expects.
        EXPECT_TRUE(form.PressSlot(slot));
    }
    form.EditName(name);
    // Enter has to save just as the action button does; other tests press the button.
    form.PressEnter();
    if (closed) *closed = form.Closed;
    return fake.dialogs.shown;
}

// ASSERT_TRUE returns without a value when it fails, so this helper has to be void. SaveInto
// returns its boxes and therefore uses EXPECT_TRUE.
void LoadFrom(MeetingState& state, int slot) {
    FakePorts fake;
    SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Load);
    ASSERT_TRUE(form.Load());
    if (slot >= 0)
        EXPECT_FALSE(form.PressSlot(slot));
    else
        form.EditName("typed");  // a name typed without clicking a slot
    form.PressAction();
    EXPECT_TRUE(form.Closed);
    EXPECT_TRUE(form.Loaded);
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

TEST(SavedGames, FirstUseCreatesEightDefaultSlots) {
    TempDir dir;
    MeetingState state;
    state.AppDir = dir.path();
    FakePorts fake;
    SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Load);
    ASSERT_TRUE(form.Load());
    const std::string file = dir.ReadFile("SAVED.VD");
    ASSERT_EQ(file.size(), 8 * kLen);
    EXPECT_EQ(Slot(file, 0),
              "Game Slot 1         Player One          Player Two          Player Three        "
              "Player Four         0010000001000000100000010000" +
                  std::string(30, '0') + "400\r\n");
    for (int s = 0; s < 8; ++s) {
        // Captions keep their padding: 11 characters of name and 9 spaces make the 20 stored
        // columns.
        EXPECT_EQ(form.SlotCaptions[static_cast<std::size_t>(s)], "Game Slot " + std::to_string(s + 1) + "         ");
        EXPECT_EQ(Slot(file, s), DefaultSavedRecord(s));
    }
    EXPECT_EQ(form.Caption(), "Load a Game");
    EXPECT_EQ(form.ActionCaption(), "&Load");
    EXPECT_EQ(SaveLoadForm(state, fake.ports, SaveLoadForm::Mode::Save).ActionCaption(), "&Save Game");
}

TEST(SavedGames, SaveWritesItsSlotByteForByteAndLoadRestoresIt) {
    TempDir dir;
    MeetingState state = Playing(dir);
    bool closed = false;
    EXPECT_TRUE(SaveInto(state, 3, "Tuesday", &closed).empty());
    EXPECT_TRUE(closed);
    const std::string file = dir.ReadFile("SAVED.VD");
    ASSERT_EQ(file.size(), 8 * kLen);
    // The cash columns read 9999999, 0000000, -000005 and 0123456. The stable follows as 012, 007,
    // 999, 001 and six empty places, then 1 human player, speed 1 and auto mode 1.
    EXPECT_EQ(Slot(file, 3),
              "Tuesday             Ann                 Random Picks        Automaton           "
              "Handicapper         99999990000000-0000050123456"
              "012007999001" + std::string(18, '0') + "111\r\n");
    for (int s : {0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(Slot(file, s), DefaultSavedRecord(s));

    // Loading into a fresh state proves that the values come from the file and were not simply
    // left over from the saved game.
    MeetingState loaded;
    loaded.AppDir = dir.path();
    LoadFrom(loaded, 3);
    EXPECT_EQ(loaded.HumanPlayers, 1);
    EXPECT_EQ(loaded.PlayerNames, state.PlayerNames);
    EXPECT_EQ(loaded.PlayerCash, state.PlayerCash);
    EXPECT_EQ(loaded.StableHorses, state.StableHorses);
    EXPECT_EQ(loaded.AnimationSpeed, 1);
    EXPECT_EQ(loaded.View.Timer2Interval, 150);
    EXPECT_EQ(loaded.AutoMode, 1);
}

TEST(SavedGames, NamesAreCutToTwentyAndControlCharactersNeverShiftTheRecord) {
    TempDir dir;
    MeetingState state = Playing(dir);
    state.PlayerNames[2] = "Abcdefghijklmnopqrstuvwxyz";
    // The literal is split because a hex escape takes in every hex digit that follows, and the d
    // of done would become part of it. Tab, line end and \x7f are dropped, not replaced by spaces,
    // which gives Tabhereand done.
    state.PlayerNames[3] = "Tab\there\r\nand \x7f" "done";
    state.PlayerNames[4] = "Caf\xe9";  // Latin-1
    EXPECT_TRUE(SaveInto(state, 1, "A very long game name indeed").empty());
    const std::string file = dir.ReadFile("SAVED.VD");
    ASSERT_EQ(file.size(), 8 * kLen);
    EXPECT_EQ(Slot(file, 1).substr(0, 100),
              "A very long game nam"
              "Ann                 "
              "Abcdefghijklmnopqrst"
              "Tabhereand done     "
              "Caf\xe9                ");
    // The line end is still at column 161, so neither the long name nor the dropped characters
    // moved the fields behind them.
    EXPECT_EQ(Slot(file, 1).substr(161), "\r\n");
    EXPECT_EQ(Slot(file, 2), DefaultSavedRecord(2));

    MeetingState loaded;
    loaded.AppDir = dir.path();
    FakePorts fake;
    SaveLoadForm form(loaded, fake.ports, SaveLoadForm::Mode::Load);
    ASSERT_TRUE(form.Load());
    EXPECT_EQ(form.SlotCaptions[1], "A very long game nam");
    form.PressSlot(1);
    EXPECT_EQ(form.NameText, "A very long game nam");
    form.PressAction();
    EXPECT_EQ(loaded.PlayerNames[2], "Abcdefghijklmnopqrst");
    // The padding written to fill 20 columns is taken off again when a player's name is loaded.
    EXPECT_EQ(loaded.PlayerNames[3], "Tabhereand done");
    EXPECT_EQ(loaded.PlayerCash[4], 123456);
}

TEST(SavedGames, ADefaultSlotLoadsFourPlayersWithTenThousand) {
    TempDir dir;
    MeetingState state = Playing(dir);
    // Speed and interval start away from the defaults, so the 0 and 120 expected below must come
    // from the load.
    state.AnimationSpeed = 2;
    state.View.Timer2Interval = 200;
    // There is no file yet: opening the window creates the defaults, and the name typed by
    // LoadFrom has no effect on which slot is loaded.
    LoadFrom(state, -1);  // the first slot
    const char* names[4] = {"Player One", "Player Two", "Player Three", "Player Four"};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(state.PlayerNames[k], names[k - 1]);
        EXPECT_EQ(state.PlayerCash[k], 10000);
    }
    EXPECT_EQ(state.HumanPlayers, 4);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], 0);
    EXPECT_EQ(state.AnimationSpeed, 0);
    EXPECT_EQ(state.View.Timer2Interval, 120);
    EXPECT_EQ(state.AutoMode, 0);
}

TEST(SavedGames, TypingWithoutClickingSavesIntoTheFirstSlotAndAnEmptyNameIsRefused) {
    TempDir dir;
    MeetingState state = Playing(dir);
    // Starts as true so that the false expected below has to come from the form.
    bool closed = true;
    // Three spaces count as an empty name. The window stays open, and the file holds just the
    // defaults made on opening.
    auto shown = SaveInto(state, -1, "   ", &closed);
    EXPECT_FALSE(closed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No Games Slot was Selected!");
    EXPECT_EQ(shown[0].title, "Verdano");
    EXPECT_EQ(shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), DefaultFile());

    EXPECT_TRUE(SaveInto(state, -1, "First", &closed).empty());
    EXPECT_EQ(Slot(dir.ReadFile("SAVED.VD"), 0).substr(0, 20), "First               ");
}

TEST(SavedGames, CashBeyondTheSevenColumnsIsRefusedNotCut) {
    struct Case {
        std::int32_t cash;
        bool fits;
    };
    // A minus sign takes one of the seven columns, so the range is -999999 to 9999999. 10000000
    // and -1000000 each need eight and lie just outside it.
    const Case cases[] = {{9999999, true}, {10000000, false}, {2147483647, false},
                          {-999999, true}, {-1000000, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        TempDir dir;
        MeetingState state = Playing(dir);
        state.PlayerCash[2] = c.cash;
        bool closed = false;
        auto shown = SaveInto(state, 0, "Rich", &closed);
        EXPECT_EQ(closed, c.fits);
        if (c.fits) {
            EXPECT_TRUE(shown.empty());
            MeetingState loaded;
            loaded.AppDir = dir.path();
            LoadFrom(loaded, 0);
            EXPECT_EQ(loaded.PlayerCash[2], c.cash);
            continue;
        }
        // One amount that doesn't fit refuses the whole save, so no part of the slot is written.
        EXPECT_EQ(dir.ReadFile("SAVED.VD"), DefaultFile());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Verdano");
        EXPECT_EQ(shown[0].icon, Icon::Exclamation);
        // Seat 2 holds the amount, and Random Picks is that seat's name: the message has to tell
        // the player whose cash is too large.
        EXPECT_NE(shown[0].text.find("Random Picks"), std::string::npos) << shown[0].text;
        EXPECT_NE(shown[0].text.find("not saved"), std::string::npos) << shown[0].text;
    }
}

TEST(SavedGames, AShortOrDamagedFileLoadsWhatItCanAndSavesInPlace) {
    TempDir dir;
    // Unreadable numbers, a speed of 7 and an auto mode of 9.
    std::string garbage = std::string(159, 'x') + "79\r\n";
    // One good slot, one damaged slot of full length and 40 bytes of a third. The incomplete third
    // doesn't count as a slot, so captions from index 2 on are the defaults.
    dir.WriteFile("SAVED.VD", DefaultSavedRecord(0) + garbage + std::string(40, 'y'));
    MeetingState state = Playing(dir);
    FakePorts fake;
    SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Load);
    ASSERT_TRUE(form.Load());
    EXPECT_EQ(form.SlotCaptions[1], std::string(20, 'x'));
    for (int s = 2; s < 8; ++s) EXPECT_EQ(form.SlotCaptions[static_cast<std::size_t>(s)], "Game Slot " + std::to_string(s + 1) + "         ");
    // The damaged slot: names as stored, numbers that cannot be read give 0.
    form.PressSlot(1);
    form.PressAction();
    EXPECT_EQ(state.PlayerNames[1], std::string(20, 'x'));
    EXPECT_EQ(state.PlayerCash[1], 0);
    EXPECT_EQ(state.HumanPlayers, 4);      // no seat count: the default four
    // Both values are still the 1 set by Playing; the stored 7 and 9 are ignored, not cut to the
    // nearest valid value.
    EXPECT_EQ(state.AnimationSpeed, 1);    // a speed or auto mode out of range changes nothing
    EXPECT_EQ(state.AutoMode, 1);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], 0);

    // Saving slot 4 of the short file: slots 2 and 3 get their defaults.
    state = Playing(dir);
    EXPECT_TRUE(SaveInto(state, 4, "Late").empty());
    const std::string file = dir.ReadFile("SAVED.VD");
    // The file grows only as far as the slot saved: indexes 0 to 4 make five records, and the last
    // three slots are not added.
    ASSERT_EQ(file.size(), 5 * kLen);
    EXPECT_EQ(Slot(file, 0), DefaultSavedRecord(0));
    // Saving elsewhere keeps a damaged slot byte for byte and doesn't repair it.
    EXPECT_EQ(Slot(file, 1), garbage);
    EXPECT_EQ(Slot(file, 2), DefaultSavedRecord(2));
    EXPECT_EQ(Slot(file, 3), DefaultSavedRecord(3));
    EXPECT_EQ(Slot(file, 4).substr(0, 20), "Late                ");
    EXPECT_EQ(Slot(file, 4).substr(161), "\r\n");
}

TEST(SavedGames, FileFailuresAreReported) {
    TempDir dir;
    MeetingState state = Playing(dir);
    // With no directory to hold it, the file can be neither read nor created, so Load returns
    // false and closes the window.
    state.AppDir = dir.path() / "missing";
    FakePorts fake;
    SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Load);
    EXPECT_FALSE(form.Load());
    EXPECT_TRUE(form.Closed);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "There was an error loading a saved game.  File SAVED.VD not found!");
    EXPECT_EQ(fake.dialogs.shown[0].title, "File Load Error");
    EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Exclamation);

    // The file goes away while the save window is open and cannot be made again.
    state.AppDir = dir.path();
    SaveLoadForm save(state, fake.ports, SaveLoadForm::Mode::Save);
    ASSERT_TRUE(save.Load());
    std::filesystem::remove(dir / "SAVED.VD");
    // A directory of the same name blocks both opening the file and making a new one.
    std::filesystem::create_directory(dir / "SAVED.VD");
    save.PressSlot(2);
    save.PressAction();
    // A failed save leaves the window open, unlike a failed load of the window itself. The same
    // fakes are in use, so this message is the second one.
    EXPECT_FALSE(save.Closed);
    ASSERT_EQ(fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(fake.dialogs.shown[1].text, "There was an error opening SAVED.VD!");
    EXPECT_EQ(fake.dialogs.shown[1].title, "File Read Error");
}

TEST(SavedGames, AHorseListedTwiceIsLoadedOnce) {
    // A hand-edited slot lists horse 12 three times and horse 7 twice.
    TempDir dir;
    std::string record = DefaultSavedRecord(0);
    record.replace(0, 20, "Edited              ");
    // The stable starts at column 20 + 4 * 20 + 4 * 7 = 128. Its places read 12, 7, 12, 0, 12, 7,
    // 3 and three empty ones.
    record.replace(128, 30, "012007012000012007003000000000");
    record[158] = '1';
    dir.WriteFile("SAVED.VD", record);
    MeetingState state;
    state.AppDir = dir.path();
    LoadFrom(state, 0);
    // The first mention of a horse keeps its place and each repeat becomes 0. The gaps aren't
    // closed up, so horse 3 stays in place 7.
    const std::int16_t stable[10] = {12, 7, 0, 0, 0, 0, 3, 0, 0, 0};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(state.StableHorses[k], stable[k - 1]) << "slot " << k;
}

// Runs body in a child whose files may grow to `room` bytes at most, as on a
// full disk; the child's exit code is body's answer.
bool WithRoomFor(std::size_t room, const std::function<bool()>& body) {
    // A child is needed because the hard limit is lowered too, and an ordinary process can't raise
    // that again. The body works on a copy of the memory: changes to variables and failed
    // expectations don't reach the parent, so it has to report through its return value. Changes
    // on disk are real and remain for the parent to check.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Going over the limit would otherwise kill the child with this signal; ignored, the write
        // just fails and the form can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A child that dies from a signal counts as a failure too, because only a normal exit with
    // code 0 passes.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SavedGames, NoRoomOnTheDiskLeavesNoFileThatWasNotThere) {
    TempDir dir;
    MeetingState state = Playing(dir);
    // The first use cannot make the file: the load fails and leaves nothing.
    EXPECT_TRUE(WithRoomFor(100, [&] {
        // 100 bytes are less than one record of 163, so the default file can't be written in full.
        FakePorts fake;
        SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Save);
        return !form.Load() && fake.dialogs.shown.size() == 1;
    }));
    EXPECT_FALSE(std::filesystem::exists(dir / "SAVED.VD"));

    // The file goes away while the save window is open: the save is refused
    // and leaves no file either.
    EXPECT_TRUE(WithRoomFor(100, [&] {
        FakePorts fake;
        SaveLoadForm form(state, fake.ports, SaveLoadForm::Mode::Save);
        dir.WriteFile("SAVED.VD", DefaultFile());
        if (!form.Load()) return false;
        std::filesystem::remove(dir / "SAVED.VD");
        form.PressSlot(2);
        form.PressAction();
        return !form.Closed && fake.dialogs.shown.size() == 1 &&
               fake.dialogs.shown[0].text == "There was an error opening SAVED.VD!";
    }));
    EXPECT_FALSE(std::filesystem::exists(dir / "SAVED.VD"));

    // A save over games saved before: they stay whole, and no half file is left.
    EXPECT_TRUE(SaveInto(state, 1, "Monday").empty());
    const std::string before = dir.ReadFile("SAVED.VD");
    // The limit is 5 * 163 = 815 bytes, but slot 6 starts at byte 978 and the whole file has 1304,
    // so this save can't succeed.
    EXPECT_TRUE(WithRoomFor(5 * kLen, [&] {
        return SaveInto(state, 6, "Sunday").size() == 1;
    }));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
    // The directory held nothing but the saved games, so any other name here would be a leftover
    // from the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "SAVED.VD");
}

// Stands in for the real windows and only answers whether a game was loaded. No record is read, so
// what changes in the state comes from LoadGame itself.
class LoadWindow : public SetupScreens {
public:
    explicit LoadWindow(bool loads) : loads_(loads) {}
    void ShowSaveWindow() override {}
    bool ShowLoadWindow() override { return loads_; }
    void ShowGetNames() override {}
    void ShowEditName() override {}

private:
    bool loads_;
};

TEST(SavedGames, ACancelledLoadLeavesTheRaceCommandsAsTheyWere) {
    MeetingState state;
    LoadWindow cancelled(false);
    LoadGame(state, cancelled);
    EXPECT_FALSE(state.View.NextRaceEnabled || state.View.SaveGameEnabled || state.View.NetWorthEnabled);
    LoadWindow loads(true);
    LoadGame(state, loads);
    EXPECT_TRUE(state.View.NextRaceEnabled && state.View.SaveGameEnabled && state.View.NetWorthEnabled);
    // The second cancel starts with the commands on. Together with the first it shows that a
    // cancel keeps either setting and doesn't just switch them off.
    LoadGame(state, cancelled);
    EXPECT_TRUE(state.View.NextRaceEnabled && state.View.SaveGameEnabled && state.View.NetWorthEnabled);
}

TEST(SavedGames, ALoadStartsTheExoticPoolsAfreshAndACancelledOneDoesNot) {
    MeetingState state;
    state.Exotics.CarryCents[0] = 37500;
    state.Exotics.Ledger.resize(3);
    LoadWindow cancelled(false);
    // The cancel goes first, while there is still a carry of 37500 cents to lose; after the load
    // the book is empty and a cancel would prove nothing.
    LoadGame(state, cancelled);
    EXPECT_EQ(state.Exotics.CarryCents[0], 37500);
    LoadWindow loads(true);
    LoadGame(state, loads);
    // Comparing with a new book covers the carry, the three ledger entries and the other compared
    // fields at once.
    EXPECT_EQ(state.Exotics, ExoticBook{});
}

}  // namespace
}  // namespace verdano
