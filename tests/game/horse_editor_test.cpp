/*
 * Drives the horse editor's form as a player would, by button presses and typed text, and then
 * compares the bytes of HORSES.VD with what the edit should have left there. A form starts on the
 * choice between Add and Edit; Add opens the fields on a template horse, while Edit goes through a
 * sorted pick list first. Save writes one fixed-length record, at the end of the file or over the
 * chosen horse, and the tests check that the other records stay as they were. The refused and
 * failed saves must leave the whole file unchanged.
 */
#include "game/horse_editor.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::MakeHorse;
using testing::PlainHorses;
using testing::TempDir;
using testing::WriteHorseFile;

// GoogleTest builds a new fixture for each test, so the directory, state and dialog record start
// fresh. Within one test, though, each form shares them: messages shown for an earlier form still
// count unless the test clears them.
struct EditorFixture : ::testing::Test {
    TempDir dir;
    FakePorts fakes;
    MeetingState state;
    EditorFixture() { state.AppDir = dir.path(); }
    AddHorseForm Form() { return AddHorseForm(state, fakes.ports); }
    std::string Horses() const { return dir.ReadFile("HORSES.VD"); }
    // Horse numbers start at 1 and records have one length, so horse n begins (n - 1) records into
    // the file.
    std::string Record(int n) const { return Horses().substr((n - 1) * kHorseRecordLength, kHorseRecordLength); }
    void ExpectFileMessage(std::size_t count = 1) {
        // A failed ASSERT_EQ leaves only this helper, and the calling test goes on. The count also
        // has to hold before back() is used, since back() on an empty list is undefined.
        ASSERT_EQ(fakes.dialogs.shown.size(), count);
        EXPECT_EQ(fakes.dialogs.shown.back().text, kEditorFileError);
        EXPECT_EQ(fakes.dialogs.shown.back().title, "File Read Error");
        EXPECT_EQ(fakes.dialogs.shown.back().icon, Icon::Exclamation);
    }
};

TEST_F(EditorFixture, AddThenSaveAppendsTheTemplateAsTheHundredAndFirstHorse) {
    WriteHorseFile(dir, PlainHorses(100));
    const std::string before = Horses();
    AddHorseForm form = Form();
    EXPECT_TRUE(form.ChoiceVisible);
    EXPECT_FALSE(form.ClosingVisible || form.PickListVisible || form.FieldsVisible);
    form.PressAdd();
    EXPECT_FALSE(form.ChoiceVisible);
    EXPECT_TRUE(form.ClosingVisible && form.FieldsVisible);
    EXPECT_EQ(form.EditHorseNo, 101);
    EXPECT_EQ(form.NameText, "<Insert Name>            ");
    EXPECT_EQ(form.AbbrevText, std::string(11, ' '));
    EXPECT_EQ(form.ColourText, "Black");
    form.PressSave();
    EXPECT_TRUE(form.Closed);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    const std::string after = Horses();
    ASSERT_EQ(after.size(), 101 * kHorseRecordLength);
    EXPECT_EQ(after.substr(0, before.size()), before);
    // The columns are number (3), name (25), short name (11), rest code (1), colour (1), earnings
    // and places (19), then three two-digit factors of 09. Next come the six-furlong total 70 with
    // its six furlongs and the one-mile total 90 with its eight: 12 * 4 + 11 * 2 = 70, and 12 * 2
    // + 11 * 6 = 90.
    EXPECT_EQ(Record(101),
              "101<Insert Name>                        B0000000000000000000090909"
              "70121212121111901212111111111111"
              "00000000000/0000/00\r\n");
}

TEST_F(EditorFixture, ButtonsCycleAndTheFurlongButtonsKeepTheirTotals) {
    WriteHorseFile(dir, PlainHorses(3));
    AddHorseForm form = Form();
    form.PressAdd();
    // A consistency of 9 goes 10, then round to 6.
    form.PressFactor(0);
    EXPECT_EQ(form.Horse.Consistency, 10);
    form.PressFactor(0);
    EXPECT_EQ(form.Horse.Consistency, 6);
    form.Horse.DirtFactor = 4;  // a stored value below the range climbs into it
    form.PressFactor(1);
    form.PressFactor(1);
    EXPECT_EQ(form.Horse.DirtFactor, 6);
    form.PressFactor(2);
    EXPECT_EQ(form.Horse.TurfFactor, 10);

    // Six-furlong furlong 1: 12 up to 16, then 6; the total follows each click.
    const int expected6[] = {71, 72, 73, 74, 64};
    // The fifth click wraps furlong 1 from 16 to 6, so the total falls by ten, from 74 to 64.
    for (int total : expected6) {
        form.PressFurlong6f(0);
        EXPECT_EQ(form.Horse.Rating6f, total);
    }
    // Buttons count from 0 but the furlong tables from 1, so button 0 works on Furlong6f[1].
    EXPECT_EQ(form.Horse.Furlong6f[1], 6);
    form.PressFurlong8f(7);  // one-mile furlong 8: 11 to 12
    EXPECT_EQ(form.Horse.Furlong8f[8], 12);
    EXPECT_EQ(form.Horse.Rating8f, 91);
    EXPECT_EQ(form.Horse.Rating6f, 64);  // the other distance is not touched
}

TEST_F(EditorFixture, ColourCycleFromALoadedBrownHorse) {
    WriteHorseFile(dir, {MakeHorse(1, "Russet", "R")});
    AddHorseForm form = Form();
    form.PressEdit();
    form.DoubleClickHorse(0);
    // The list starts with the loaded colour, before a press. Brown can be loaded but is not part
    // of the cycle: the first press leaves it for Black, and Black, Grey, Bay then repeat without
    // it.
    std::vector<std::string> shown{form.ColourText};
    for (int k = 0; k < 4; ++k) {
        form.PressColour();
        shown.push_back(form.ColourText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Brown", "Black", "Grey", "Bay", "Black"}));
    EXPECT_EQ(form.Horse.Colour, "B");
}

TEST_F(EditorFixture, SaveRefusesTotalsAbove79And99AndAcceptsThemExactly) {
    // Each click adds 1 to a furlong that starts at 11, so five clicks reach 16 without wrapping.
    // The first case gives 70 + 5 + 5 = 80 and breaks only the six-furlong limit; the second gives
    // 90 + 5 + 5 = 100 and breaks only the one-mile limit. The third has one click fewer on each
    // distance and lands exactly on 79 and 99.
    struct Case {
        int clicks6f4, clicks6f5, clicks8f2, clicks8f3;  // 11s pressed toward 16
        int total6f, total8f;
        bool refused;
    };
    const Case cases[] = {
        {5, 5, 0, 0, 80, 90, true},
        {0, 0, 5, 5, 70, 100, true},
        {5, 4, 5, 4, 79, 99, false},
    };
    for (const Case& c : cases) {
        // The file is written again for each case, so the added horse is number 6 whatever the
        // case before saved.
        WriteHorseFile(dir, PlainHorses(5));
        fakes.dialogs.shown.clear();
        const std::string before = Horses();
        AddHorseForm form = Form();
        form.PressAdd();
        for (int k = 0; k < c.clicks6f4; ++k) form.PressFurlong6f(4);
        for (int k = 0; k < c.clicks6f5; ++k) form.PressFurlong6f(5);
        for (int k = 0; k < c.clicks8f2; ++k) form.PressFurlong8f(2);
        for (int k = 0; k < c.clicks8f3; ++k) form.PressFurlong8f(3);
        ASSERT_EQ(form.Horse.Rating6f, c.total6f);
        ASSERT_EQ(form.Horse.Rating8f, c.total8f);
        form.PressSave();
        if (c.refused) {
            ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
            EXPECT_EQ(fakes.dialogs.shown[0].text, kSpeedTooFast);
            EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
            EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
            EXPECT_FALSE(form.Closed);
            EXPECT_EQ(Horses(), before);
        } else {
            EXPECT_TRUE(fakes.dialogs.shown.empty());
            EXPECT_TRUE(form.Closed);
            // These 32 characters hold both totals and their furlongs: 79 is followed by 12 12 12
            // 12 16 15, and 99 by 12 12 16 15 and four 11s. A total has two columns, so 100 would
            // not fit.
            EXPECT_EQ(Record(6).substr(66, 32), "79121212121615991212161511111111");
        }
    }
}

TEST_F(EditorFixture, EditKeepsTheStatisticsClearsTheRestCodeAndCutsTheNames) {
    HorseRecord star = MakeHorse(2, "Morning Star", "G");
    star.Earnings = 1234567;
    star.Firsts = 12;
    star.Seconds = 3;
    star.Thirds = 4;
    star.Fourths = 5;
    star.Starts = 31;
    star.LastRaceNo = 4567;
    star.LastFinish6f = "03/08";
    star.LastFinish8f = "01/12";
    std::vector<HorseRecord> horses{MakeHorse(1, "Alpha"), star, MakeHorse(3, "Zulu")};
    WriteHorseFile(dir, horses);
    std::string bytes = Horses();
    // Column 39 is the rest code, between the short name and the colour. It is set in the raw
    // bytes, and the save must turn it back into a blank.
    bytes[kHorseRecordLength + 39] = '9';  // rests nine races after an all-out ride
    dir.WriteFile("HORSES.VD", bytes);
    const std::string old = Record(2);

    AddHorseForm form = Form();
    form.PressEdit();
    ASSERT_TRUE(form.PickListVisible);
    // The index is a line of the sorted list, counted from 0, so 1 is Morning Star.
    form.DoubleClickHorse(1);  // Alpha, Morning Star, Zulu
    EXPECT_FALSE(form.PickListVisible);
    EXPECT_TRUE(form.FieldsVisible);
    EXPECT_EQ(form.EditHorseNo, 2);
    EXPECT_EQ(form.NameText, FixedLeft("Morning Star", 25));
    EXPECT_EQ(form.ColourText, "Grey");
    form.EditName("Morning Star Over The Eastern Hills");   // 35 characters
    form.EditAbbrev("MorningStarEast");                    // 15 characters
    form.PressFactor(1);
    form.PressSave();
    EXPECT_TRUE(form.Closed);
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    const std::string now = Record(2);
    EXPECT_EQ(Horses().size(), 3 * kHorseRecordLength);
    // The long name is cut to its 25 columns and the short one to 11; the blank before G is the
    // cleared rest code.
    EXPECT_EQ(now.substr(0, 41), "002Morning Star Over The EasMorningStar G");
    EXPECT_EQ(now.substr(41, 19), old.substr(41, 19));   // earnings and places
    EXPECT_EQ(now.substr(60, 4), "1006");                // consistency 10, dirt 10 -> 6
    EXPECT_EQ(now.substr(64), old.substr(64));           // the rest, starts to last finishes
    // The neighbours on both sides are compared too, since a record written at a wrong offset or
    // length would spill into one of them.
    EXPECT_EQ(Horses().substr(0, kHorseRecordLength), bytes.substr(0, kHorseRecordLength));
    EXPECT_EQ(Record(3), bytes.substr(2 * kHorseRecordLength));
}

TEST_F(EditorFixture, PickListIsSortedWithoutRegardToCaseAndLeavesOutDamagedRecords) {
    std::string bytes;
    for (const auto& h : {MakeHorse(1, "Zephyr"), MakeHorse(2, "apple"), MakeHorse(3, "Mariner"),
                          MakeHorse(4, "Broken")})
        bytes += FormatHorseRecord(h);
    // Three characters replace three, so the other records keep their places.
    bytes.replace(3 * kHorseRecordLength, 3, "0x4");  // record 4 carries no number
    dir.WriteFile("HORSES.VD", bytes);
    AddHorseForm form = Form();
    form.PressEdit();
    // Plain byte order would put apple last, because capitals sort before small letters. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(form.PickList, (std::vector<std::string>{
                                 "apple                      Horse #002",
                                 "Mariner                    Horse #003",
                                 "Zephyr                     Horse #001",
                             }));
    form.DoubleClickHorse(7);  // no such line: nothing opens
    EXPECT_TRUE(form.PickListVisible);
    EXPECT_FALSE(form.FieldsVisible);
    form.DoubleClickHorse(2);
    EXPECT_EQ(form.EditHorseNo, 1);
    EXPECT_EQ(form.Horse.Name, FixedLeft("Zephyr", 25));
}

TEST_F(EditorFixture, AddIsRefusedWhenTheFileHolds999Horses) {
    // One below the limit: the 999th horse must still be accepted, and 999 is the largest number
    // the three-digit column can hold.
    WriteHorseFile(dir, PlainHorses(998));
    AddHorseForm last = Form();
    last.PressAdd();
    EXPECT_EQ(last.EditHorseNo, 999);
    last.PressSave();
    ASSERT_EQ(CountHorses(dir.path()), 999);
    EXPECT_EQ(Record(999).substr(0, 3), "999");

    const std::string full = Horses();
    AddHorseForm form = Form();
    form.PressAdd();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, kHorseFileFull);
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(form.ChoiceVisible);  // Edit is still there to choose
    EXPECT_FALSE(form.FieldsVisible || form.Closed);
    EXPECT_EQ(form.EditHorseNo, 0);
    // After the refusal no horse is open, so Save has nothing to write and the file must keep its
    // bytes.
    form.PressSave();
    EXPECT_EQ(Horses(), full);
}

TEST_F(EditorFixture, MissingFileAndSaveBeforeAnyHorseWriteNothing) {
    {
        AddHorseForm form = Form();  // no horse file at all
        form.PressAdd();
        ExpectFileMessage();
        EXPECT_TRUE(form.ClosingVisible);
        EXPECT_FALSE(form.FieldsVisible || form.Closed);
        // Save without an open horse reports the file error again and closes the form. It must not
        // create the missing file either.
        form.PressSave();
        ExpectFileMessage(2);
        EXPECT_TRUE(form.Closed);
        EXPECT_FALSE(std::filesystem::exists(dir / "HORSES.VD"));
    }
    fakes.dialogs.shown.clear();
    WriteHorseFile(dir, PlainHorses(4));
    const std::string before = Horses();
    AddHorseForm form = Form();
    form.PressEdit();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    form.PressSave();  // on the pick list, no horse chosen
    ExpectFileMessage();
    EXPECT_TRUE(form.Closed);
    EXPECT_EQ(Horses(), before);
}

TEST_F(EditorFixture, AnAppendThatFailsLeavesTheFileAsItWas) {
    WriteHorseFile(dir, PlainHorses(10));
    const std::string before = Horses();
    AddHorseForm form = Form();
    form.PressAdd();
    // A nearly full disk: only 50 bytes of the new record fit.
    signal(SIGXFSZ, SIG_IGN);
    // The limit applies to each file this process writes, so it is lowered just before the save
    // and put back before the checks. With SIGXFSZ ignored, a write past the limit fails with an
    // error instead of ending the process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = before.size() + 50;
    setrlimit(RLIMIT_FSIZE, &tight);
    form.PressSave();
    setrlimit(RLIMIT_FSIZE, &old);
    ExpectFileMessage();
    EXPECT_TRUE(form.Closed);
    // Up to 50 bytes of the record may have reached the disk by then, so the save has to take them
    // off again for the file to match.
    EXPECT_EQ(Horses(), before);
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// A horse saved with a daily double open: the coming races were drawn from
// the horses as they were, so the ticket goes back in a box.
TEST_F(EditorFixture, ASavedHorseRefundsTheOpenDoubles) {
    WriteHorseFile(dir, PlainHorses(20));
    state.PlayerCash[1] = 100;
    // Seat 1 paid 8 for the ticket, so its cash must go from 100 to 108 once the horse is saved.
    // The races drawn ahead are dropped along with the ticket.
    ExoticTicket t;
    t.Seat = 1;
    t.Pool = ExoticPool::DailyDouble;
    t.Cost = 8;
    state.Exotics.MultiTickets.push_back(t);
    state.Exotics.Ahead.resize(2);
    AddHorseForm form = Form();
    form.PressAdd();
    form.PressSave();
    EXPECT_EQ(state.PlayerCash[1], 108);
    EXPECT_TRUE(state.Exotics.MultiTickets.empty() && state.Exotics.Ahead.empty());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "The open daily double or pick 3 ticket was refunded ($8): the races it names will be drawn again.");
}

}  // namespace
}  // namespace verdano
