/*
 * Checks the figures and texts of the results window against one race whose prices can be worked
 * out by hand. The fixture fills the pools, the finishing order and the board numbers;
 * ResultsPrices turns them into the caption, the price grid and the exacta and quinella lines.
 * ListFinishers then adds to the same view what it reads back from RACES.VD, so the tests of the
 * finish list write a history first. The last test goes through ResultsPresenter with a history
 * too short for the field.
 */
#include "wagering/results.h"

#include "racing/racing_luck.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::TempDir;

// One race-history record as the history writer lays it out.
std::string HistoryRecord(const std::string& number, const std::string& post, const std::string& runningLine,
                          const std::string& odds, const std::string& frame) {
    // The fields have fixed widths: 40 characters up to the post position, then 5 for the post, 35
    // for the running line, 7 for the odds, a blank, 4 for the frame and the line end. The odds
    // therefore start at offset 80.
    std::string r = number + "RACE00012" + " 1M" + "-T " + "46.12" + " " + "1:10.34" + " " + "1:35.09" + " " +
                    post + runningLine + odds + " " + frame + "\r\n";
    // A field of the wrong width would shift every later record, so the length is checked here and
    // not left to show up as a puzzling finish list.
    EXPECT_EQ(r.size(), 94u);
    return r;
}

// A one-mile turf race of eight: 3 won from 7 and 5.
class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.AppDir = dir.path();
        state.FieldSize = 8;
        state.RaceFurlongs = 8;
        state.TrackSurface = Surface::Turf;
        state.RaceId = "RACE00012";
        // Horse numbers run from 101 to 108, while program numbers are the entry index plus one:
        // entry 2 is horse 103, program 3.
        for (int i = 0; i < 8; ++i) state.RaceField[i] = testing::MakeHorse(101 + i, "Runner " + std::to_string(i + 1));
        const int order[8] = {2, 6, 4, 0, 1, 3, 5, 7};
        for (int p = 0; p < 8; ++p) state.RunningOrder[p] = static_cast<std::int16_t>(order[p]);
        state.View.BoardNumbers[0] = "3";
        state.View.BoardNumbers[1] = "7";
        state.View.BoardNumbers[2] = "5";

        state.WinPool = 3650;
        state.PoolAmounts(2, 1) = 1000;             // 7.30
        // The place money less both placed cells is 1001 - 100 - 10 = 891, halved to 445.5.
        // Cutting the share to 445 would turn the 91.10 of runner 7 into 91.00; runner 3 would
        // still show 10.90.
        state.PlacePool = 1001;                      // share 445.5, kept with its fraction
        state.PoolAmounts(2, 2) = 100;               // Int(89.1 + 20) = 10.90
        state.PoolAmounts(6, 2) = 10;                // Int(891 + 20) = 91.10
        // 9000 - 100 - 100 - 8000 leaves 800 for three runners.
        state.ShowPool = 9000;                       // share 266.67
        state.PoolAmounts(2, 3) = 100;               // Int(53.33 + 20) = 7.30
        state.PoolAmounts(6, 3) = 100;               // 7.30
        state.PoolAmounts(4, 3) = 8000;              // 2.00: shown 2.10
        state.ExactaPool = 4000;
        // The row is the second horse's entry, 6; the column is 8 + 4 + 2, for a field of 8 and
        // the winner's entry 2. 4000 x 20 / 200 gives 400 dimes.
        state.PoolAmounts(6, 14) = 200;              // 3 over 7: 40.00
        state.QuinellaPool = 9000;
        // Row 6 again, with column 4 + 2 for the winner; 9000 / 300 is the price.
        state.PoolAmounts(6, 6) = 300;               // {3, 7}: 30.00
    }
    // One call of a running line: a blank, the position in 2, the margin in 4.
    static std::string Call(int position, const std::string& margin) {
        // Position and margin make 7 characters with the blank, so five calls fill the 35 of the
        // running line.
        std::string p = std::to_string(position);
        return " " + std::string(2 - p.size(), ' ') + p + margin;
    }
    std::string RunningLine(int place) const {
        return Call(1, "(1) ") + Call(1, "(\xBD) ") + Call(1, "(1) ") + Call(1, "(2) ") +
               Call(place, place == 1 ? "(2\xBD)" : "(3) ");
    }
    static std::string Odds(int place) { return place == 1 ? "  *1.25" : "  12.70"; }
    void WriteHistory() {
        // The older record carries the same race id as the block after it, so the id cannot keep
        // it out of the finish list; its place before the last eight records does.
        std::string older = HistoryRecord("999", "  1/8", std::string(35, ' '), "   9.90", " 250");
        std::string block;
        for (int p = 0; p < 8; ++p) {
            int e = state.RunningOrder[p];
            block += HistoryRecord(state.RaceField[e].Number, "  " + std::to_string(e + 1) + "/8", RunningLine(p + 1),
                                   Odds(p + 1), " 21" + std::to_string(p));
        }
        dir.WriteFile("RACES.VD", older + block);
    }
    TempDir dir;
    MeetingState state;
    FakeDialogs dialogs;
};

TEST_F(ResultsTest, PricesAndLines) {
    ResultsView v = ResultsPrices(state);
    EXPECT_EQ(v.Caption, "Race #12 Results (1M-T)");
    EXPECT_EQ(v.Finishers[0], " 3--Runner 3                 ");
    EXPECT_EQ(v.Finishers[1], " 7--Runner 7                 ");
    EXPECT_EQ(v.Finishers[2], " 5--Runner 5                 ");
    // Three prices a finisher, in the order win, place, show. The second has no win price and the
    // third only a show price.
    const char* grid[9] = {"7.30", "10.90", "7.30", "- - - ", "91.10", "7.30", "- - - ", "- - - ", "2.10"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(v.Prices[c], grid[c]) << "Label3(" << c << ")";
    EXPECT_EQ(v.ExactaLine, "$2 Exacta 3-7 pays $ 40.00");
    EXPECT_EQ(v.QuinellaLine, "$2 Quinella 3-7 pays $30.00");
    EXPECT_EQ(v.SplitTimes, "Times: ");
    EXPECT_TRUE(v.FinishList.empty());
}

TEST_F(ResultsTest, DistanceCodes) {
    EXPECT_EQ(DistanceCode(state), "1M-T");
    state.TrackSurface = Surface::Dirt;
    EXPECT_EQ(DistanceCode(state), "1M");
    state.RaceFurlongs = 6;
    EXPECT_EQ(DistanceCode(state), "6f");
    state.RaceId = "RACE00001";
    EXPECT_EQ(ResultsPrices(state).Caption, "Race #1 Results (6f)");
}

TEST_F(ResultsTest, ExactaAndQuinellaFloorsAndThousands) {
    // Second over first: the quinella lists the lower number first.
    state.View.BoardNumbers[0] = "7";
    // RunningOrder still has entry 2 first, so these prices come out only if the pair is taken
    // from the board numbers.
    state.View.BoardNumbers[1] = "3";
    state.PoolAmounts(2, 18) = 2;    // 7 over 3: 4000 x 20 / 2
    state.PoolAmounts(2, 10) = 3000; // {7, 3} read from row of 3, column 7 + 3: 3.00
    ResultsView v = ResultsPrices(state);
    EXPECT_EQ(v.ExactaLine, "$2 Exacta 7-3 pays $ 4,000.00");
    EXPECT_EQ(v.QuinellaLine, "$2 Quinella 3-7 pays $3.00");

    // No money at all in the winning cells, or so much that the price is under 2.10.
    state.PoolAmounts(2, 18) = 0;
    // The mirror cell (6, 6) still holds 300, which would pay 30.00; the 2.10 expected below shows
    // that the row of the second horse is the one read.
    state.PoolAmounts(2, 10) = 0;
    v = ResultsPrices(state);
    EXPECT_EQ(v.ExactaLine, "$2 Exacta 7-3 pays $ 2.10");
    EXPECT_EQ(v.QuinellaLine, "$2 Quinella 3-7 pays $2.10");
    // 4000 x 20 / 40000 is 2 dimes, lifted to the 2.10 floor.
    state.PoolAmounts(2, 18) = 40000;
    v = ResultsPrices(state);
    EXPECT_EQ(v.ExactaLine, "$2 Exacta 7-3 pays $ 2.10");
}

TEST_F(ResultsTest, FinishListFromTheLastRaceInTheHistory) {
    WriteHistory();
    // This is the horse number, not the program number; the match shows as the name in capitals.
    state.EnteredHorseNo = "107";  // the owner's horse, program 7
    ResultsView v = ResultsPrices(state);
    ListFinishers(state, dialogs, v);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(v.FinishList.size(), 8u);
    EXPECT_EQ(v.FinishList[0], "Runner 3                  1(1)   1(\xBD)   1(1)   1(2)   1(2\xBD)  *1.25");
    EXPECT_EQ(v.FinishList[1], "RUNNER 7                  1(1)   1(\xBD)   1(1)   1(2)   2(3)   12.70");
    EXPECT_EQ(v.FinishList[7].substr(0, 25), "Runner 8                 ");
    EXPECT_EQ(v.SplitTimes, "Split Times:   46.12 1:10.34   1:35.09");
}

// With Racing Luck a runner's line ends with its trip; the others are as before.
TEST_F(ResultsTest, FinishListTellsTheTrip) {
    WriteHistory();
    ResultsView plain = ResultsPrices(state);
    ListFinishers(state, dialogs, plain);
    // Trip is indexed by entry, not by finishing place, hence the lookup through RunningOrder. Two
    // flags on one runner give two phrases joined by a comma.
    state.Trip[state.RunningOrder[1]] = kTripSlowBreak | kTripWide;
    state.Trip[state.RunningOrder[7]] = kTripGaveWay;
    ResultsView v = ResultsPrices(state);
    ListFinishers(state, dialogs, v);
    ASSERT_EQ(v.FinishList.size(), 8u);
    EXPECT_EQ(v.FinishList[1], plain.FinishList[1] + "  Broke slowly, wide on the turn");
    EXPECT_EQ(v.FinishList[7], plain.FinishList[7] + "  Gave way");
    for (int k : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(v.FinishList[static_cast<std::size_t>(k)], plain.FinishList[static_cast<std::size_t>(k)]);
}

TEST_F(ResultsTest, UnreadableHistoryIsReportedAndTheWindowKeepsItsPrices) {
    dir.WriteFile("RACES.VD", std::string(94 * 3, 'x'));  // fewer records than starters
    testing::FakePorts fakes;
    // The presenter reports through the dialogs of these ports, not through the fixture's own.
    ResultsPresenter presenter(state, fakes.ports);
    presenter.Load();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Error.  Unable to open RACES.VD");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "File Open Error");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(presenter.View().FinishList.empty());
    EXPECT_EQ(presenter.View().SplitTimes, "Times: ");
    EXPECT_EQ(presenter.View().Prices[0], "7.30");
}

}  // namespace
}  // namespace verdano
