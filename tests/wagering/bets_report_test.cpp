#include "wagering/bets_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace verdano {
namespace {

using Lines = std::vector<std::string>;

class BetsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.FieldSize = 12;
        const char* names[] = {"Alice", "Random Picks", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = names[seat - 1];
            state.PlayerCash[seat] = 1000;
        }
        Bet("1001000102", 0);    // Alice $100 on 3 to win
        Bet("2000050204", 0);    // seat 2, $5 on 5 to place
        Bet("1000200808", 0);    // Alice $20 quinella 5 and 9 (row 8, column 5 + 3)
        Bet("1000202010", 520);  // Alice $20 exacta 5 over 11 (column 12 + 3 + 5)
        Bet("1001800304", 0);    // Alice $180 on 5 to show
    }
    void Bet(const std::string& ticket, int payout) {
        state.BetPayouts[state.BetCount] = payout;
        state.BetSlips[state.BetCount++] = ticket;
    }
    MeetingState state;
};

TEST_F(BetsReportTest, BetLinePartsPerPool) {
    struct Case {
        Ticket t;
        const char* window;
        const char* report;
    } cases[] = {
        {{1, 100, 1, 2}, "  $100   3   Win", "  $100   3   Win   "},
        {{1, 99999, 2, 10}, "$99999  11   Place", "$99999  11   Place "},
        {{1, 2, 3, 0}, "    $2   1   Show", "    $2   1   Show  "},
        {{1, 20, 5, 4}, "   $20  2-5 Quinella", "   $20  2-5 Quinella"},  // made on 5 and 2
        {{1, 20, 20, 10}, "   $20  5-11 Exacta", "   $20  5-11 Exacta  "},
    };
    for (const auto& c : cases) {
        BetLineParts p = DescribeBet(c.t, 12);
        EXPECT_EQ(p.Amount + p.Runners + p.WindowLabel, c.window);
        EXPECT_EQ(p.Amount + p.Runners + p.ReportLabel, c.report);
    }
}

TEST_F(BetsReportTest, BetsWindowBeforeTheRace) {
    state.BetsViewMode = 1;
    EXPECT_EQ(BetsListLines(state, 1), (Lines{
        "ALICE's BETS:", "   ",
        "  $100   3   Win", "   $20  5-9 Quinella", "   $20  5-11 Exacta", "  $180   5   Show",
        std::string(44, '-'), "  ", "  TOTAL WAGERS: $320"}));
    EXPECT_EQ(BetsListLines(state, 3), (Lines{
        "AUTOMATON's BETS:", "   ", "  < No Bets Placed >", std::string(44, '-'), "   ", "TOTAL BANKROLL: $1,000"}));
}

TEST_F(BetsReportTest, BetsWindowWithWinnings) {
    state.BetsViewMode = 2;
    state.PlayerCash[1] = 1200;
    EXPECT_EQ(BetsListLines(state, 1), (Lines{
        "ALICE's BETS:", "   ",
        "  $100   3   Win", "   $20  5-9 Quinella", "   $20  5-11 Exacta   Won $520", "  $180   5   Show",
        std::string(44, '-'), "  ", "  TOTAL WAGERS: $320",
        "   ", "    TOTAL PAID: $520", "   ", "TOTAL WON/LOST: $200", "   ", "TOTAL BANKROLL: $1,200"}));
    Lines seat2 = BetsListLines(state, 2);
    ASSERT_EQ(seat2.size(), 12u);
    EXPECT_EQ(seat2[2], "    $5   5   Place");
    EXPECT_EQ(seat2[9], "TOTAL WON/LOST: -$5");
}

// The results window of a one-mile turf race, as the report repeats it.
ResultsView SampleResults() {
    ResultsView v;
    v.Caption = "Race #12 Results (1M-T)";
    v.Finishers[0] = " 3--Runner Three            ";
    v.Finishers[1] = "11--Eleventh Hour           ";
    v.Finishers[2] = " 5--Fifth Avenue            ";
    const char* prices[9] = {"7.30", "4.20", "3.10", "- - - ", "12.60", "5.00", "- - - ", "- - - ", "2.10"};
    for (int c = 0; c < 9; ++c) v.Prices[c] = prices[c];
    v.ExactaLine = "$2 Exacta 3-11 pays $ 88.40";
    v.QuinellaLine = "$2 Quinella 3-11 pays $41.20";
    v.SplitTimes = "Split Times:   46.12 1:10.34   1:35.09";
    v.FinishList = {"Runner Three              1(1)", "Eleventh Hour             2(2)"};
    return v;
}

TEST_F(BetsReportTest, PrintedReportLineForLine) {
    testing::FakePorts fakes;
    fakes.dialogs.answers = {Answer::Yes};
    state.BetsViewMode = 1;
    ASSERT_TRUE(ConfirmResultsReport(fakes.dialogs));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Print the Results report now?");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Results Report");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Question);
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, Buttons::YesNo);

    ASSERT_TRUE(PrintResultsReport(state, fakes.printer, SampleResults()));
    const std::string m14(14, ' ');
    Lines expected = {
        "",
        std::string(28, ' ') + "RACE #12 RESULTS (1M-T)",
        "",
        "",
        m14 + "$2 Mutual Prices               WIN  PLACE   SHOW",
        "",
        m14 + " 3--Runner Three           " + "   7.30   4.20   3.10",
        "",
        m14 + "11--Eleventh Hour          " + "  - - -  12.60   5.00",
        "",
        m14 + " 5--Fifth Avenue           " + "  - - -  - - -   2.10",
        "",
        "     $2 Exacta 3-11 pays $ 88.40" + std::string(8 + 7, ' ') + "$2 Quinella 3-11 pays $41.20",
        "",
        std::string(21, ' ') + "Split Times:   46.12 1:10.34   1:35.09",
        "",
        "      Runner Three              1(1)",
        "      Eleventh Hour             2(2)",
        "",
        "**************", "BETTING SUMARY", "**************",
        "",
        "ALICE     TOTAL BANKROLL: $1,000",
        "-----",
        "  $100   3   Win      (Lost)",
        "   $20  5-9 Quinella   (Lost)",
        "   $20  5-11 Exacta     (Paid $520)",
        "  $180   5   Show     (Lost)",
        "TOTAL WAGERS: $320     TOTAL PAID: $520     TOTAL WON/LOST: $200",
        "",
        "",
        "RANDOM PICKS     TOTAL BANKROLL: $1,000",
        "------------",
        "    $5   5   Place    (Lost)",
        "TOTAL WAGERS: $5     TOTAL PAID: $0     TOTAL WON/LOST: -$5",
        "",
        "",
        "AUTOMATON     TOTAL BANKROLL: $1,000",
        "---------",
        "  < No Bets Placed >",
        "",
        "",
        "HANDICAPPER     TOTAL BANKROLL: $1,000",
        "-----------",
        "  < No Bets Placed >",
        "",
        "<new page>",
    };
    EXPECT_EQ(fakes.printer.lines, expected);
    EXPECT_EQ(fakes.printer.documents, 1);
    EXPECT_EQ(state.BetsViewMode, 2);
}

TEST_F(BetsReportTest, FailedPrintingChangesNothing) {
    testing::FakePorts fakes;
    fakes.printer.succeed = false;
    state.BetsViewMode = 1;
    MeetingState before = state;
    EXPECT_FALSE(PrintResultsReport(state, fakes.printer, SampleResults()));
    EXPECT_EQ(fakes.printer.documents, 1);
    EXPECT_EQ(state.BetsViewMode, 1);
    EXPECT_EQ(state.PlayerCash, before.PlayerCash);

    fakes.dialogs.answers = {Answer::No};
    EXPECT_FALSE(ConfirmResultsReport(fakes.dialogs));
}

}  // namespace
}  // namespace verdano
