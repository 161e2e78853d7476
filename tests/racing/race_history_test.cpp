#include "game/race_result.h"
#include "racing/race_history.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <set>

#include "horses/horse_record.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "reports/meeting_statistics.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/results.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::PlainHorses;
using testing::TempDir;
using testing::WriteHorseFile;

constexpr int kOrder[8] = {2, 0, 5, 1, 7, 3, 6, 4};  // entry index by finishing place

// A one-mile race of eight just run: entry e is horse 8 - e; the winner
// (entry 2, horse 6) led all the way by two and a half lengths.
struct RaceHistoryTest : ::testing::Test {
    RaceHistoryTest() {
        state.AppDir = dir.path();
        std::vector<HorseRecord> horses = PlainHorses(8);
        WriteHorseFile(dir, horses);
        state.FieldSize = 8;
        state.RaceFurlongs = 8;
        state.Purse = 20000;
        state.RaceId = "RACE00077";  // set afresh from the history
        for (int e = 0; e < 8; ++e) state.RaceField[e] = horses[static_cast<std::size_t>(7 - e)];
        const int poles[8] = {28, 56, 84, 110, 137, 163, 190, 216};
        for (int k = 1; k <= 8; ++k) state.CallFrame[k] = static_cast<std::int16_t>(poles[k - 1]);
        for (int p = 0; p < 8; ++p) {
            const int e = kOrder[p];
            state.RunningOrder[p] = static_cast<std::int16_t>(e);
            state.HorseFinishFrame[e] = static_cast<std::int16_t>(216 + p);
            for (int k = 1; k <= 8; ++k) {
                state.CallPositions(e + 1, k) = static_cast<std::int16_t>(p + 1);
                state.CallLengths(e, k) = p == 0 || p == 1 ? "2.5" : p == 2 ? "3" : "7.25";
            }
            state.PoolAmounts(e, 1) = 100;
        }
        state.WinPool = 447;
        state.FavouriteEntry = 5;
    }
    std::string Record(int place) const { return FormatRaceHistoryRecord(state, place); }

    TempDir dir;
    MeetingState state;
    FakeDialogs dialogs;
};

TEST_F(RaceHistoryTest, RecordLayout) {
    state.RaceId = "RACE00001";
    EXPECT_EQ(Record(0), "006RACE00001 1M   49.11 1:12.77 1:36.43   3/8"
                         "  1(2\xBD)  1(2\xBD)  1(2\xBD)  1(2\xBD)  1(2\xBD)   3.45  216\r\n");
    EXPECT_EQ(Record(0).size(), 94u);
    // Columns 74-80: the finish call of the first three.
    EXPECT_EQ(Record(1).substr(73, 7), "  2(2\xBD)");
    EXPECT_EQ(Record(2).substr(73, 7), "  3(3) ");
    EXPECT_EQ(Record(2).substr(80, 7), "  *3.45");  // entry 5 is the favourite
    EXPECT_EQ(Record(7).substr(40, 5), "  5/8");

    state.FieldSize = 12;
    EXPECT_EQ(Record(0).substr(40, 5), " 3/12");
    state.TrackSurface = Surface::Turf;
    EXPECT_EQ(Record(0).substr(12, 6), " 1M-T ");
    state.RaceFurlongs = 6;
    state.TrackSurface = Surface::Dirt;
    // Six furlongs: fractions at poles 2 and 4, final at 6; calls 1, 2, 4, 5, 6.
    state.CallPositions(3, 5) = 2;
    EXPECT_EQ(Record(0).substr(12, 27), " 6f   25.00   49.11 1:12.77");
    EXPECT_EQ(Record(0).substr(45, 35), "  1(2\xBD)  1(2\xBD)  1(2\xBD)  2(2\xBD)  1(2\xBD)");
}

TEST(ClosingOddsText, CutToTheNickelBelow) {
    struct Case {
        int winPool, money;
        bool favourite;
        const char* odds;
    };
    const Case cases[] = {
        {447, 100, false, "   3.45"}, {444, 100, false, "   3.40"},
        {447, 100, true, "  *3.45"},  {444, 100, true, "  *3.40"},
        // 12.7 in single precision stays 12.70 (a double tenfold made 12.65).
        {1370, 100, false, "  12.70"},
        {350, 100, false, "   2.50"},
        {800000, 100, false, "7999.00"},  // seven columns, nothing spills
        {5000, 0, false, "  99.00"},      // no win money: the longest odds
        // The tote's least odds, 0.05: a runner holding more than the net
        // win pool no longer closes below nothing ("-0.20", "*-0.25").
        {110, 100, false, "   0.10"}, {106, 100, false, "   0.05"},
        {105, 100, false, "   0.05"}, {105, 100, true, "  *0.05"},
        {104, 100, false, "   0.05"}, {100, 100, true, "  *0.05"},
        {80, 100, false, "   0.05"},  {88, 100, true, "  *0.05"},
        {0, 100, true, "  *0.05"},
    };
    for (const Case& c : cases) {
        MeetingState state;
        state.FieldSize = 5;
        state.WinPool = c.winPool;
        state.PoolAmounts(1, 1) = c.money;
        state.FavouriteEntry = c.favourite ? 1 : 0;
        EXPECT_EQ(ClosingOddsText(state, 1), c.odds) << c.winPool << " on " << c.money;
    }
}

TEST(FirstFractionText, FitsFiveColumns) {
    EXPECT_EQ(FirstFractionText(50), "22.32");
    EXPECT_EQ(FirstFractionText(110), "49.11");
    EXPECT_EQ(FirstFractionText(140), "62.50");   // 1:02.50, a slow half mile
    EXPECT_EQ(FirstFractionText(223), "99.55");
    EXPECT_EQ(FirstFractionText(224), "100.0");   // 1:40.00
    EXPECT_EQ(FirstFractionText(230), "102.6");   // 1:42.68
}

TEST(RacesSinceLastRan, CountsAcrossTheRestartAfter99999) {
    struct Case {
        std::int32_t next, last, since;
    };
    const Case cases[] = {
        {2, 1, 1},          // ran the race just before
        {500, 450, 50},
        {99999, 99998, 1},
        {1, 99999, 1},      // the numbers start again: still the race before
        {1, 99998, 2},
        {3, 99998, 4},
        {6, 99995, 10},
        {99999, 1, 99998},
        {42, 42, 99999},    // a whole cycle ago
        {1, 0, kNeverRan},  // never ran: longer than anyone
        {99999, 0, kNeverRan},
        {6, 100000, kNeverRan},
        {6, -3, kNeverRan},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RacesSinceLastRan(c.next, c.last), c.since) << c.next << " after " << c.last;

    // The rest rule after an interval of R races: next > last + R + 1 away from the wrap,
    // the same distance across it, and always for a horse that never ran.
    auto rested = [](std::int32_t next, std::int32_t last, std::int32_t r) {
        return RacesSinceLastRan(next, last) > r + 1;
    };
    for (std::int32_t r : {1, 4, 9}) {
        for (std::int32_t last : {100, 5000, 99000})
            for (std::int32_t next = last + 1; next <= last + 12; ++next)
                EXPECT_EQ(rested(next, last, r), next > last + r + 1) << next << " " << last << " " << r;
        for (std::int32_t gap = 1; gap <= 12; ++gap) {
            const std::int32_t last = 99999 - 3;
            const std::int32_t next = (last + gap - 1) % 99999 + 1;
            EXPECT_EQ(rested(next, last, r), gap > r + 1) << next << " " << last << " " << r;
        }
        for (std::int32_t next : {1, 2, 3, 50000, 99999}) EXPECT_TRUE(rested(next, 0, r));
    }
}

TEST(PurseShare, SixtyTwentyTwoTwelveSix) {
    EXPECT_EQ(PurseShare(20000, 0), 12000);
    EXPECT_EQ(PurseShare(20000, 1), 4400);
    EXPECT_EQ(PurseShare(20000, 2), 2400);
    EXPECT_EQ(PurseShare(20000, 3), 1200);
    EXPECT_EQ(PurseShare(68000, 3), 4080);
    EXPECT_EQ(PurseShare(20000, 4), 0);
    EXPECT_EQ(PurseShare(25, 3), 2);  // 1.5 to the even 2
    EXPECT_EQ(PurseShare(75, 3), 4);  // 4.5 to the even 4
}

TEST_F(RaceHistoryTest, FirstAndSecondRace) {
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    EXPECT_EQ(state.RaceId, "RACE00001");
    std::string races = dir.ReadFile("RACES.VD");
    ASSERT_EQ(races.size(), 8u * 94u);
    for (int p = 0; p < 8; ++p) {
        const std::string record = races.substr(static_cast<std::size_t>(p) * 94, 94);
        EXPECT_EQ(record.substr(0, 3), state.RaceField[kOrder[p]].Number) << p;  // finishing order
        EXPECT_EQ(record.substr(3, 9), "RACE00001");
        EXPECT_EQ(record.substr(92), "\r\n");
    }
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    races = dir.ReadFile("RACES.VD");
    ASSERT_EQ(races.size(), 16u * 94u);
    EXPECT_EQ(races.substr(8 * 94 + 3, 9), "RACE00002");
    EXPECT_EQ(races.substr(15 * 94 + 3, 9), "RACE00002");
    EXPECT_EQ(ReadLastRaceNumber(dir.path()), 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The favourite's closing odds as the race writes them and as the results'
// finish list and the Statistics window read them back: never below the
// tote's least, 0.05, however much of the win pool it held.
TEST_F(RaceHistoryTest, ClosingOddsAtTheLeastInEveryReader) {
    struct Case {
        std::int32_t winPool;
        const char* odds;
        std::int32_t hundredths;
    };
    const Case cases[] = {
        {1100, "  *0.10", 10},  // just above the least
        {1060, "  *0.05", 5},   // cut to the 0.05 below
        {1050, "  *0.05", 5},   // at the least
        {1040, "  *0.05", 5},   // below it: once "*0.00"
        {1000, "  *0.05", 5},   // all the net pool on it
        {880, "  *0.05", 5},    // more than the net pool: once "*-0.25"
        {800, "  *0.05", 5},    // once "*-0.20"
    };
    const int favourite = 5;  // entry 5 runs third
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path() / "RACES.VD");
        state.WinPool = c.winPool;
        state.PoolAmounts(favourite, 1) = 1000;
        state.FavouriteEntry = favourite;
        ASSERT_TRUE(RecordRaceResult(state, dialogs));
        EXPECT_EQ(dir.ReadFile("RACES.VD").substr(2 * 94 + 80, 7), c.odds) << c.winPool;

        ResultsView results;
        ListFinishers(state, dialogs, results);
        ASSERT_EQ(results.FinishList.size(), 8u);
        const std::string& third = results.FinishList[2];
        EXPECT_EQ(third.substr(third.size() - 7), c.odds) << c.winPool;

        const OddsAgainstResults statistics = ReadOddsAgainstResults(dir.path());
        EXPECT_EQ(statistics.Favourites, 1);
        const OddsBandFigures& onOdds = statistics.Bands[0];  // the odds-on band holds it alone
        EXPECT_EQ(onOdds.Starters, 1) << c.winPool;
        EXPECT_NEAR(onOdds.ImpliedRate(), 100.0 / (c.hundredths + 100.0), 1e-12) << c.winPool;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RaceHistoryTest, HorseFileColumnsOfTheStarters) {
    state.RaceField[kOrder[4]].LastFinish6f = "02/07";  // horse 1, fifth
    WriteHorseRecord(dir.path(), 1, state.RaceField[kOrder[4]]);
    state.EnteredHorseNo = "004";  // entry 4, last
    state.JockeyOrders = 1;
    const std::string before = dir.ReadFile("HORSES.VD");
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    const std::string after = dir.ReadFile("HORSES.VD");
    ASSERT_EQ(after.size(), before.size());

    // Only the rest code, earnings and places, starts, last race and finishes change.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const int column = static_cast<int>(i % 119) + 1;
        const bool allowed = column == 40 || (column >= 42 && column <= 60) || (column >= 99 && column <= 117);
        if (!allowed) {
            EXPECT_EQ(after[i], before[i]) << "horse " << i / 119 + 1 << " column " << column;
        }
    }
    const int earnings[8] = {12000, 4400, 2400, 1200, 0, 0, 0, 0};
    for (int p = 0; p < 8; ++p) {
        const int n = 8 - kOrder[p];
        const HorseRecord h = ParseHorseRecord(after.substr(static_cast<std::size_t>(n - 1) * 119, 119));
        EXPECT_EQ(h.Earnings, earnings[p]) << "place " << p + 1;
        EXPECT_EQ(h.Firsts + h.Seconds + h.Thirds + h.Fourths, p < 4 ? 1 : 0);
        EXPECT_EQ(p == 0 ? h.Firsts : p == 1 ? h.Seconds : p == 2 ? h.Thirds : p == 3 ? h.Fourths : 0,
                  p < 4 ? 1 : 0);
        EXPECT_EQ(h.Starts, 1);
        EXPECT_EQ(h.LastRaceNo, 1);
        EXPECT_EQ(h.LastFinish8f, ZeroPad(p + 1, 2) + "/08");
        EXPECT_EQ(h.LastFinish6f, n == 1 ? "02/07" : "00/00");
        EXPECT_EQ(after[static_cast<std::size_t>(n - 1) * 119 + 39], n == 4 ? '9' : ' ');
    }
    // The first four's counts and earnings follow in memory; starts do not.
    EXPECT_EQ(state.RaceField[kOrder[0]].Firsts, 1);
    EXPECT_EQ(state.RaceField[kOrder[0]].Earnings, 12000);
    EXPECT_EQ(state.RaceField[kOrder[0]].Starts, 0);

    // A six-furlong race writes the other finish; a workout rests one race.
    state.RaceFurlongs = 6;
    state.JockeyOrders = -1;
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    const HorseRecord winner = ParseHorseRecord(ReadHorseText(dir.path(), 6));
    EXPECT_EQ(winner.LastFinish6f, "01/08");
    EXPECT_EQ(winner.LastFinish8f, "01/08");
    EXPECT_EQ(winner.Firsts, 2);
    EXPECT_EQ(winner.Earnings, 24000);
    EXPECT_EQ(winner.LastRaceNo, 2);
    EXPECT_EQ(ReadHorseText(dir.path(), 4)[39], '1');
}

TEST_F(RaceHistoryTest, EarningsRoundTheNewTotalHalvesToEven) {
    // A $25 purse pays 15, 5.50, 3 and 1.50: the halves go to the even total.
    state.Purse = 25;
    const int before[4] = {3, 1, 2, 1};
    const int after[4] = {18, 6, 5, 2};
    for (int p = 0; p < 4; ++p) state.RaceField[kOrder[p]].Earnings = before[p];
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    for (int p = 0; p < 4; ++p) {
        const int n = 8 - kOrder[p];
        EXPECT_EQ(ParseHorseRecord(ReadHorseText(dir.path(), n)).Earnings, after[p]) << "place " << p + 1;
        EXPECT_EQ(state.RaceField[kOrder[p]].Earnings, after[p]);
    }
}

TEST_F(RaceHistoryTest, MissingHorseFileIsAnErrorAndStaysMissing) {
    RemoveFile(dir / "HORSES.VD");
    EXPECT_FALSE(RecordRaceResult(state, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "There has been an error writing to RACES.VD");
    EXPECT_EQ(dialogs.shown[0].title, "File Write Error");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_FALSE(FileExists(dir / "HORSES.VD"));
    EXPECT_EQ(dir.ReadFile("RACES.VD").size(), 8u * 94u);  // what was written stays
}

TEST_F(RaceHistoryTest, RaceNumbersPastTheOldLimitsAndATornTail) {
    auto lastRecord = [](int race) { return FixedLeft("001" + RaceIdText(race), 92) + "\r\n"; };
    // 32-bit race numbers: past 32,767 like any other.
    dir.WriteFile("RACES.VD", lastRecord(40000));
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    EXPECT_EQ(state.RaceId, "RACE40001");
    EXPECT_EQ(ParseHorseRecord(ReadHorseText(dir.path(), 6)).LastRaceNo, 40001);

    // The five digits run out at 99,999 and the count starts again.
    dir.WriteFile("RACES.VD", lastRecord(99999));
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    EXPECT_EQ(state.RaceId, "RACE00001");

    // A torn write at the end: the new block goes over it, on the record boundary.
    dir.WriteFile("RACES.VD", lastRecord(12) + lastRecord(12) + "001RACE00013 1M");
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    EXPECT_EQ(state.RaceId, "RACE00013");
    const std::string races = dir.ReadFile("RACES.VD");
    ASSERT_EQ(races.size(), 10u * 94u);
    for (int r = 2; r < 10; ++r) EXPECT_EQ(races.substr(static_cast<std::size_t>(r) * 94 + 3, 9), "RACE00013");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RaceHistoryTest, ARaceThatDoesNotFitOnTheDiskLeavesNoTrace) {
    // Two races on file and room for five records and 28 bytes more: the race
    // of eight is written by the system itself in part, as on a full disk.
    const std::string before = dir.ReadFile("HORSES.VD");
    std::string history;
    for (int r = 1; r <= 2; ++r)
        for (int s = 0; s < 8; ++s) history += FixedLeft("001" + RaceIdText(r), 92) + "\r\n";
    dir.WriteFile("RACES.VD", history);
    const std::size_t limit = std::max(history.size() + 5 * 94 + 28, before.size());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &room);
        const bool written = RecordRaceResult(state, dialogs);
        const bool told = dialogs.shown.size() == 1 && dialogs.shown[0].text == kRaceHistoryWriteError &&
                          dialogs.shown[0].title == "File Write Error";
        ::_exit(!written && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
    EXPECT_EQ(dir.ReadFile("RACES.VD"), history);    // whole races only, none of this one
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), before);    // and no statistics

    // Room again: the race goes on the boundary.
    ASSERT_TRUE(RecordRaceResult(state, dialogs));
    EXPECT_EQ(dir.ReadFile("RACES.VD").size(), 3u * 8u * 94u);
    EXPECT_EQ(state.RaceId, "RACE00003");
}

}  // namespace
}  // namespace verdano
