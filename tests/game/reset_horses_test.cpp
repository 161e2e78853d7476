/*
 * Exercises the horse reset from its two questions through the rewritten horse file to the deleted
 * history. The fixture fills a temporary directory and keeps the exact horse bytes in memory, so a
 * test can script the answers, call ResetHorses and compare the disk, the boxes shown and the
 * random draws with that copy. Answers have to be queued before the call. ResetHorseFileBytes is
 * also called on its own, to pin the draw order and to build the expected file for the restart
 * test, where CompleteInterruptedReset is given disk states made by hand.
 */
#include "game/reset_horses.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <numeric>

#include "horses/horse_record.h"
#include "racing/track_records.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;
using testing::FakePorts;
using testing::MakeHorse;
using testing::TempDir;

// The column numbers used below count from 0 within one record: identity in 0 to 40, statistics in
// 41 to 59, ratings in 60 to 97, last race and finishes from 98. That last part is 21 bytes with
// its line end, so a record has 119 bytes.
constexpr std::size_t kLength = kHorseRecordLength;

// Horses with statistics, varied ratings and a rest code, plus RECORDS.VD,
// RACES.VD and a trailing partial record.
struct ResetFixture : ::testing::Test {
    TempDir dir;
    FakePorts fakes;
    MeetingState state;
    std::string horses;
    // At 14 bytes this is far short of a record. It has to come through a reset unchanged and must
    // not be taken for a 43rd horse.
    const std::string partial = "043Half A Hors";

    ResetFixture() {
        state.AppDir = dir.path();
        for (int n = 1; n <= 42; ++n) {
            HorseRecord h = MakeHorse(n, "Runner " + std::to_string(n), n % 3 == 0 ? "R" : "G");
            h.Earnings = 1000 * n + 7;
            h.Firsts = static_cast<std::int16_t>(n % 9);
            h.Seconds = 2;
            h.Thirds = 3;
            h.Fourths = 4;
            // 6 lies below the 8 to 10 that a redraw gives, so a kept consistency can't be
            // mistaken for a new one.
            h.Consistency = 6;
            h.Rating6f = static_cast<std::int16_t>(60 + n % 7);
            h.Starts = static_cast<std::int16_t>(n + 10);
            h.LastRaceNo = 900 + n;
            h.LastFinish6f = "02/09";
            h.LastFinish8f = "11/12";
            horses += FormatHorseRecord(h);
        }
        // Index 4 is horse 5, since the file starts with horse 1; column 39 is inside the part
        // that a reset must copy unchanged.
        horses[4 * kLength + 39] = '9';  // horse 5 rests after an all-out ride
        dir.WriteFile("HORSES.VD", horses + partial);
        dir.WriteFile("RECORDS.VD", DefaultTrackRecords());
        dir.WriteFile("RACES.VD", std::string(94 * 3, '1'));
        dir.WriteFile("CLASSES.VD", "VERDANO CLASSES 1\r\n");
        dir.WriteFile("REPLAYS.VD", "VERDANO REPLAYS 1\r\n");
        // Any text would do here. It has to be non-empty so that the tests can tell a cleared
        // board from an untouched one.
        state.View.TrackRecordText = "Nom de Plume  1:35.2";
    }
    std::string Horses() const { return dir.ReadFile("HORSES.VD"); }
    // True only while all three files exist. A false answer doesn't say which one went, so tests
    // that expect deletion check the files one by one.
    bool HistoryKept() const {
        return fs::exists(dir / "RECORDS.VD") && fs::exists(dir / "RACES.VD") && fs::exists(dir / "CLASSES.VD");
    }
    // Replaces whatever is still queued. Inside the fixture this name hides the enum, which is why
    // the tests write verdano::Answer in full.
    void Answer(std::initializer_list<verdano::Answer> answers) { fakes.dialogs.answers = answers; }
};

TEST_F(ResetFixture, AsksItsTwoQuestionsAndNoOrCancelChangesNothing) {
    const std::vector<std::vector<verdano::Answer>> answers = {
        {verdano::Answer::No}, {verdano::Answer::Yes, verdano::Answer::Cancel}};
    for (const auto& script : answers) {
        // Without this the second round would count the first round's box too. It also leaves just
        // the last script's two boxes for the checks after the loop.
        fakes.dialogs.shown.clear();
        fakes.dialogs.answers.assign(script.begin(), script.end());
        ResetHorses(state, fakes.ports);
        ASSERT_EQ(fakes.dialogs.shown.size(), script.size());
        EXPECT_EQ(Horses(), horses + partial);
        EXPECT_TRUE(HistoryKept());
        EXPECT_EQ(fakes.random.draws, 0);
    }
    // The last script was Yes then Cancel, so both questions are still recorded here. Putting the
    // one-answer script last would leave no shown[1] to read.
    const auto& sure = fakes.dialogs.shown[0];
    EXPECT_EQ(sure.text, kResetAreYouSure);
    EXPECT_EQ(sure.title, "Verdano");
    EXPECT_EQ(sure.icon, Icon::Question);
    EXPECT_EQ(sure.buttons, Buttons::YesNo);
    EXPECT_EQ(sure.defaultButton, verdano::Answer::No);
    const auto& ratings = fakes.dialogs.shown[1];
    EXPECT_EQ(ratings.text, kResetAskRatings);
    EXPECT_EQ(ratings.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ratings.defaultButton, verdano::Answer::No);
}

TEST_F(ResetFixture, NoToTheRatingsZeroesTheStatisticsKeepsTheRatingsAndDeletesTheHistory) {
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    int boardShown = 0;
    ResetHorses(state, fakes.ports, [&] {
        ++boardShown;
        // The board is redrawn only after the records are deleted; called earlier, it could still
        // find the old record on disk.
        EXPECT_FALSE(fs::exists(dir / "RECORDS.VD"));
    });
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);  // no message after the questions
    EXPECT_EQ(fakes.random.draws, 0);
    const std::string now = Horses();
    ASSERT_EQ(now.size(), horses.size() + partial.size());
    for (std::size_t n = 0; n < 42; ++n) {
        const std::string was = horses.substr(n * kLength, kLength);
        const std::string is = now.substr(n * kLength, kLength);
        EXPECT_EQ(is.substr(0, 41), was.substr(0, 41));  // number, names, rest code, colour
        // Earnings, starts and placings are zeroed to their full width, so the columns behind them
        // don't move.
        EXPECT_EQ(is.substr(41, 19), std::string(19, '0'));
        EXPECT_EQ(is.substr(60, 38), was.substr(60, 38));  // ratings as they were
        EXPECT_EQ(is.substr(98), "00000000000/0000/00\r\n");
    }
    EXPECT_EQ(now[4 * kLength + 39], '9');
    EXPECT_EQ(now.substr(horses.size()), partial);  // the trailing bytes are no horse
    EXPECT_FALSE(fs::exists(dir / "RECORDS.VD"));
    EXPECT_FALSE(fs::exists(dir / "RACES.VD"));
    EXPECT_FALSE(fs::exists(dir / "CLASSES.VD"));  // its races are gone with the history
    EXPECT_FALSE(fs::exists(dir / "REPLAYS.VD"));
    EXPECT_TRUE(testing::TemporariesIn(dir.path()).empty());
    EXPECT_EQ(boardShown, 1);
    EXPECT_EQ(state.View.TrackRecordText, "");  // the board no longer shows the old record

    // Again with the history already gone: no message either.
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    // The horses are already zeroed and the files already gone, so a second run must give the same
    // bytes. The fake still holds the first run's two boxes, hence four in all.
    ResetHorses(state, fakes.ports);
    EXPECT_EQ(fakes.dialogs.shown.size(), 4u);
    EXPECT_EQ(Horses(), now);
}

// The races drawn ahead were drawn from the horses before the reset: their
// open daily double goes back in a box after the two questions.
TEST_F(ResetFixture, OpenMultiRaceTicketsAreRefundedInABox) {
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    ExoticTicket t;
    t.Seat = 2;
    t.Pool = ExoticPool::DailyDouble;
    t.Cost = 12;
    state.Exotics.MultiTickets.push_back(t);
    state.PlayerCash[2] = 50;
    // Seat 2 is used directly as the index into PlayerCash, and the stake comes back in full: 50 +
    // 12 = 62.
    ResetHorses(state, fakes.ports);
    ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
    EXPECT_EQ(fakes.dialogs.shown[2].title, "Exotic Wagers");
    EXPECT_EQ(state.PlayerCash[2], 62);
    EXPECT_TRUE(state.Exotics.MultiTickets.empty());
}

TEST_F(ResetFixture, YesDrawsNewRatingsWithinTheRulesForEveryHorse) {
    ClockRandom random(20261220);
    // Only the random source is swapped. The dialogs are still the fixture's, so Answer goes on
    // scripting the questions.
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
    Answer({verdano::Answer::Yes, verdano::Answer::Yes});
    ResetHorses(state, ports);
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);
    const std::string now = Horses();
    for (std::size_t n = 0; n < 42; ++n) {
        const std::string was = horses.substr(n * kLength, kLength);
        const std::string is = now.substr(n * kLength, kLength);
        SCOPED_TRACE(is);
        EXPECT_EQ(is.substr(0, 41), was.substr(0, 41));
        EXPECT_EQ(is.substr(41, 19), std::string(19, '0'));
        EXPECT_EQ(is.substr(98), "00000000000/0000/00\r\n");
        const HorseRecord h = ParseHorseRecord(is);
        EXPECT_GE(h.Consistency, 8);
        EXPECT_LE(h.Consistency, 10);
        for (int f : {h.DirtFactor, h.TurfFactor}) {
            EXPECT_GE(f, 7);
            EXPECT_LE(f, 10);
        }
        // The ratings aren't drawn apart from the furlongs: each must equal the sum of its furlong
        // figures, which are indexed from 1.
        int six = 0, mile = 0;
        for (int k = 1; k <= 6; ++k) six += h.Furlong6f[k];
        for (int k = 1; k <= 8; ++k) mile += h.Furlong8f[k];
        EXPECT_EQ(h.Rating6f, six);
        EXPECT_EQ(h.Rating8f, mile);
        EXPECT_GE(h.Rating6f, 65);
        EXPECT_LE(h.Rating6f, 79);
        EXPECT_GE(h.Rating8f, 85);
        EXPECT_LE(h.Rating8f, 99);
        // The two ranges alone would allow a gap from 85 - 79 = 6 up to 99 - 65 = 34, so the gap
        // needs a check of its own.
        EXPECT_GE(h.Rating8f - h.Rating6f, 15);
        EXPECT_LE(h.Rating8f - h.Rating6f, 25);
        // Every two-digit rating field holds digits only.
        EXPECT_EQ(is.substr(60, 38).find_first_not_of("0123456789"), std::string::npos);
    }
    EXPECT_EQ(now.substr(horses.size()), partial);
    EXPECT_FALSE(fs::exists(dir / "RACES.VD"));
}

TEST_F(ResetFixture, ResetBytesDrawSixTimesPerHorseInOrder) {
    testing::ScriptedRandom random({0.0f, 0.5f, 0.99f, 0.99f, 0.99f, 0.5f});
    random.strict = true;
    const std::string one = horses.substr(0, kLength);
    // One record with true for new ratings must use up exactly the six scripted values; a draw
    // added or moved would change the bytes below.
    const std::string reset = ResetHorseFileBytes(one, true, random);
    EXPECT_EQ(random.draws, 6);
    // The worked example's front-runner: 79 and 99.
    EXPECT_EQ(reset.substr(60, 38), "08091079161614121110991516141212111009");
}

TEST_F(ResetFixture, AWriteThatFailsLeavesEveryFileAsItWas) {
    // The disk fills after a few records of the new file.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // That is 5 * 119 + 17 = 612 bytes, while the whole file needs 42 * 119 + 14 = 5012. Only the
    // soft limit is lowered, so it can be raised again afterwards.
    tight.rlim_cur = 5 * kLength + 17;
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    setrlimit(RLIMIT_FSIZE, &tight);
    ResetHorses(state, fakes.ports);
    // Restored before the first ASSERT, which would leave the test early and keep the limit on for
    // the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
    EXPECT_EQ(fakes.dialogs.shown[2].text, kHorsesNotFound);
    EXPECT_EQ(fakes.dialogs.shown[2].title, "File Write Error");
    EXPECT_EQ(fakes.dialogs.shown[2].icon, Icon::Exclamation);
    EXPECT_EQ(Horses(), horses + partial);
    EXPECT_TRUE(HistoryKept());
    EXPECT_TRUE(testing::TemporariesIn(dir.path()).empty());
    EXPECT_EQ(state.View.TrackRecordText, "Nom de Plume  1:35.2");
}

// The horse file has to be there before anything else happens: no rating is drawn, no history is
// deleted and no new horse file is made.
TEST_F(ResetFixture, NoHorseFileDeletesNothing) {
    fs::remove(dir / "HORSES.VD");
    Answer({verdano::Answer::Yes, verdano::Answer::Yes});
    ResetHorses(state, fakes.ports);
    ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
    EXPECT_EQ(fakes.dialogs.shown[2].text, kHorsesNotFound);
    EXPECT_EQ(fakes.dialogs.shown[2].title, "File Write Error");
    EXPECT_FALSE(fs::exists(dir / "HORSES.VD"));
    EXPECT_TRUE(HistoryKept());
    EXPECT_EQ(fakes.random.draws, 0);
}

TEST_F(ResetFixture, AHistoryThatCannotBeDeletedIsReported) {
    // A directory with something in it can't be removed by a plain remove, even by root, so the
    // failure doesn't depend on who runs the test.
    fs::remove(dir / "RACES.VD");
    fs::create_directories(dir / "RACES.VD" / "held");  // cannot be removed as a file
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    ResetHorses(state, fakes.ports);
    ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
    EXPECT_EQ(fakes.dialogs.shown[2].text, kHorsesNotFound);
    // The horse file is replaced before the history is deleted, so a failed deletion doesn't undo
    // the reset.
    EXPECT_EQ(Horses().substr(41, 19), std::string(19, '0'));  // the horses are reset
    EXPECT_FALSE(fs::exists(dir / "RECORDS.VD"));
}

// A kill or a power cut at any moment of a reset: the next start finishes it,
// so the horses are never left reset beside the old history, or the other way
// round. Each row is what the disk holds when the reset was cut off.
TEST_F(ResetFixture, AResetCutOffAnywhereIsFinishedAtTheNextStart) {
    testing::ScriptedRandom none;
    // False keeps the ratings, which needs no draws, so a script without values is enough.
    const std::string reset = ResetHorseFileBytes(horses + partial, false, none);
    struct CutOff {
        const char* when;
        // The flags turn true from left to right, in the order in which a reset does its steps.
        bool horsesReset, recordsGone, historyGone;
    };
    const CutOff rows[] = {
        {"with the reset horses kept", false, false, false},
        {"with the horse file replaced", true, false, false},
        {"with the records deleted", true, true, false},
        {"with the history deleted", true, true, true},
    };
    for (const CutOff& row : rows) {
        SCOPED_TRACE(row.when);
        // The presence of this complete copy is what makes the next start finish the reset. It is
        // written again for each row because a finished run removes it.
        dir.WriteFile("HORSES.VD.reset", reset);
        dir.WriteFile("HORSES.VD", row.horsesReset ? reset : horses + partial);
        if (row.recordsGone) fs::remove(dir / "RECORDS.VD");
        else dir.WriteFile("RECORDS.VD", DefaultTrackRecords());
        if (row.historyGone) fs::remove(dir / "RACES.VD");
        else dir.WriteFile("RACES.VD", std::string(94 * 3, '1'));
        // The last row needs no removal here, as the run for the row before has already deleted
        // the classes.
        if (!row.historyGone) dir.WriteFile("CLASSES.VD", "VERDANO CLASSES 1\r\n");
        testing::FakeDialogs boxes;
        EXPECT_TRUE(CompleteInterruptedReset(dir.path(), boxes));
        EXPECT_EQ(Horses(), reset);
        EXPECT_FALSE(fs::exists(dir / "RECORDS.VD"));
        EXPECT_FALSE(fs::exists(dir / "RACES.VD"));
        EXPECT_FALSE(fs::exists(dir / "CLASSES.VD"));
        EXPECT_FALSE(fs::exists(ResetJournalPath(dir.path())));
        EXPECT_TRUE(boxes.shown.empty());
    }

    // Cut off while the reset horses were still being kept: nothing had begun.
    dir.WriteFile("HORSES.VD", horses + partial);
    dir.WriteFile("RACES.VD", std::string(94 * 3, '1'));
    // 1000 bytes are eight whole records and part of a ninth. Under the .new name the copy counts
    // as unfinished, so it is thrown away and the old horses stay.
    dir.WriteFile("HORSES.VD.reset.new", reset.substr(0, 1000));
    testing::FakeDialogs boxes;
    EXPECT_TRUE(CompleteInterruptedReset(dir.path(), boxes));
    EXPECT_EQ(Horses(), horses + partial);
    EXPECT_TRUE(fs::exists(dir / "RACES.VD"));
    EXPECT_FALSE(fs::exists(dir / "HORSES.VD.reset.new"));

    // A reset that runs through keeps nothing of itself behind.
    Answer({verdano::Answer::Yes, verdano::Answer::No});
    ResetHorses(state, fakes.ports);
    EXPECT_EQ(Horses(), reset);
    EXPECT_FALSE(fs::exists(ResetJournalPath(dir.path())));
}

}  // namespace
}  // namespace verdano
