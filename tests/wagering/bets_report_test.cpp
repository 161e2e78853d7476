/*
 * Pins the betting text character by character: the wording of a single ticket, the list of one
 * seat's bets, and the printed results report with its classic and exotic pages. The fixture fills
 * a twelve-runner meeting with five tickets, and the tests hand that state to the report functions
 * and compare the lines that come back, so one changed space fails. BetsViewMode ties list and
 * report together: at 1 the list shows stakes only, at 2 also what was won, and a successful print
 * leaves it at 2. Questions and printing go through fakes that record what they receive.
 */
#include "wagering/bets_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"
#include "wagering/exotic_pools.h"

namespace verdano {
namespace {

using Lines = std::vector<std::string>;

// Seats 1 and 2 hold tickets and seats 3 and 4 none, so the same state also exercises the wording
// for a seat without bets.
class BetsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The field size decides what a column means. With 12 runners, columns 1 to 3 are win,
        // place and show, 4 to 15 the quinellas and 16 to 27 the exactas.
        state.FieldSize = 12;
        const char* names[] = {"Alice", "Random Picks", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = names[seat - 1];
            state.PlayerCash[seat] = 1000;
        }
        // A ticket is ten digits: one for the seat, five for the dollars, two for the column and
        // two for the row, which counts runners from zero. 1001000102 reads as seat 1, $100,
        // column 1, row 2, and row 2 is runner 3.
        Bet("1001000102", 0);    // Alice $100 on 3 to win
        Bet("2000050204", 0);    // seat 2, $5 on 5 to place
        Bet("1000200808", 0);    // Alice $20 quinella 5 and 9 (row 8, column 5 + 3)
        Bet("1000202010", 520);  // Alice $20 exacta 5 over 11 (column 12 + 3 + 5)
        Bet("1001800304", 0);    // Alice $180 on 5 to show
    }
    // Takes no money from the seat, so a test that needs the cash to agree with the bets must set
    // PlayerCash itself.
    void Bet(const std::string& ticket, int payout) {
        // Slip and payout share an index, so the payout has to be stored before the next statement
        // advances BetCount.
        state.BetPayouts[state.BetCount] = payout;
        state.BetSlips[state.BetCount++] = ticket;
    }
    MeetingState state;
};

TEST_F(BetsReportTest, BetLinePartsPerPool) {
    struct Case {
        // The values run seat, amount, column, row. In {1, 20, 20, 10} column 20 is 12 + 3 + 5,
        // winner 5, and row 10 is runner 11, which gives "5-11".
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
        // The field size goes in with the ticket because column 20 alone does not tell a quinella
        // from an exacta. The window and the report share amount and runners and differ only in
        // the padding of the label.
        BetLineParts p = DescribeBet(c.t, 12);
        EXPECT_EQ(p.Amount + p.Runners + p.WindowLabel, c.window);
        EXPECT_EQ(p.Amount + p.Runners + p.ReportLabel, c.report);
    }
}

TEST_F(BetsReportTest, BetsWindowBeforeTheRace) {
    // Mode 1 must hide winnings even though a payout of 520 is already stored for the exacta.
    state.BetsViewMode = 1;
    EXPECT_EQ(BetsListLines(state, 1), (Lines{
        "ALICE's BETS:", "   ",
        "  $100   3   Win", "   $20  5-9 Quinella", "   $20  5-11 Exacta", "  $180   5   Show",
        std::string(44, '-'), "  ", "  TOTAL WAGERS: $320"}));
    // A seat without tickets gets its bankroll under the rule instead of a wager total.
    EXPECT_EQ(BetsListLines(state, 3), (Lines{
        "AUTOMATON's BETS:", "   ", "  < No Bets Placed >", std::string(44, '-'), "   ", "TOTAL BANKROLL: $1,000"}));
}

TEST_F(BetsReportTest, BetsWindowWithWinnings) {
    state.BetsViewMode = 2;
    // The bankroll line comes from PlayerCash and the other totals from the tickets: 100 + 20 + 20
    // + 180 = 320 wagered, 520 paid, 200 won. Starting from 1000, that makes the 1200 set here.
    state.PlayerCash[1] = 1200;
    EXPECT_EQ(BetsListLines(state, 1), (Lines{
        "ALICE's BETS:", "   ",
        "  $100   3   Win", "   $20  5-9 Quinella", "   $20  5-11 Exacta   Won $520", "  $180   5   Show",
        std::string(44, '-'), "  ", "  TOTAL WAGERS: $320",
        "   ", "    TOTAL PAID: $520", "   ", "TOTAL WON/LOST: $200", "   ", "TOTAL BANKROLL: $1,200"}));
    Lines seat2 = BetsListLines(state, 2);
    // Stops the test before the indexes below could run past a shorter list.
    ASSERT_EQ(seat2.size(), 12u);
    EXPECT_EQ(seat2[2], "    $5   5   Place");
    // The only ticket lost its $5 and nothing was paid, so the minus sign goes before the dollar
    // sign.
    EXPECT_EQ(seat2[9], "TOTAL WON/LOST: -$5");
}

// The results window of a one-mile turf race, as the report repeats it.
ResultsView SampleResults() {
    ResultsView v;
    v.Caption = "Race #12 Results (1M-T)";
    v.Finishers[0] = " 3--Runner Three            ";
    v.Finishers[1] = "11--Eleventh Hour           ";
    v.Finishers[2] = " 5--Fifth Avenue            ";
    // Three prices for each finisher in the order win, place, show. Index 3 is thus the
    // runner-up's win price, which does not exist and is shown as dashes.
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
    // Starts at 1 so that the 2 checked at the end can only come from the printing.
    state.BetsViewMode = 1;
    ASSERT_TRUE(ConfirmResultsReport(fakes.dialogs));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Print the Results report now?");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Results Report");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Question);
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, Buttons::YesNo);

    ASSERT_TRUE(PrintResultsReport(state, fakes.printer, SampleResults()));
    const std::string m14(14, ' ');
    // Prices are set right-aligned in seven columns, the dashes without their trailing space. The
    // line under a seat's name is as long as the name, and a seat without bets has no line of
    // totals.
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
    // The whole list is compared, so blank lines and the closing page break count as much as the
    // text.
    EXPECT_EQ(fakes.printer.lines, expected);
    EXPECT_EQ(fakes.printer.documents, 1);
    EXPECT_EQ(state.BetsViewMode, 2);
}

TEST_F(BetsReportTest, FailedPrintingChangesNothing) {
    testing::FakePorts fakes;
    // The fake still counts the document, so the attempt is made and only its outcome is a
    // failure.
    fakes.printer.succeed = false;
    state.BetsViewMode = 1;
    // A copy taken before the call, to compare the cash with afterwards.
    MeetingState before = state;
    EXPECT_FALSE(PrintResultsReport(state, fakes.printer, SampleResults()));
    EXPECT_EQ(fakes.printer.documents, 1);
    // The switch to mode 2 has to wait for a successful print; otherwise the bets window would
    // show winnings after a failed one.
    EXPECT_EQ(state.BetsViewMode, 1);
    EXPECT_EQ(state.PlayerCash, before.PlayerCash);

    fakes.dialogs.answers = {Answer::No};
    EXPECT_FALSE(ConfirmResultsReport(fakes.dialogs));
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// With Exotic Wagers on the classic page is followed by the exotic page: the
// pools, then each seat's tickets; a wide ticket goes on under its first
// line and a race of many tickets runs over pages, each headed again.
TEST_F(BetsReportTest, TheExoticPagesFollowTheClassicOne) {
    // The reference print has to be made while ExoticWagers is still off. It also leaves
    // BetsViewMode at 2, which does not alter the second print.
    testing::FakePorts off;
    ASSERT_TRUE(PrintResultsReport(state, off.printer, SampleResults()));
    state.ExoticWagers = true;
    // Money here is in cents: 25000 take, 50 breakage and 74950 paid add up to the 100000 gross.
    // Winners are runner numbers counted from 1, and 1499 dimes print as 149.90 for $2 and 74.95
    // for $1.
    ExoticPoolLine tri{.Race = 12, .Runners = 12, .Pool = ExoticPool::Trifecta, .Gross = 100000, .Take = 25000,
                       .Breakage = 50, .Paid = 74950, .Winners = {3, 11, 5, 0}, .PriceDimes = 1499};
    // Nobody held the superfecta, so what is left after the take, 40000 - 10000 = 30000 cents, is
    // carried out and printed as $300.00.
    ExoticPoolLine super{.Race = 12, .Runners = 12, .Pool = ExoticPool::Superfecta, .Gross = 40000, .Take = 10000,
                         .CarryOut = 30000, .Winners = {3, 11, 5, 1}};
    state.Exotics.LastRace = {tri, super};
    // The second entry belongs to the superfecta, the pool that carried its money over.
    state.Exotics.CarryCents = {0, 30000};
    std::array<std::vector<int>, 4> wide{};
    for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 12; ++r) wide[static_cast<std::size_t>(p)].push_back(r);
    // Legs hold entries counted from zero, unlike Winners: {2}, {10}, {4} print as 3/11/5. The
    // wide ticket has all twelve runners in four legs, 12 x 11 x 10 x 9 = 11880 orders at $1 each.
    state.Exotics.Tickets = {{.Seat = 1, .Pool = ExoticPool::Trifecta, .Legs = {{{2}, {10}, {4}, {}}}, .Unit = 2,
                              .Combinations = 1, .Cost = 2, .Payout = 150},
                             {.Seat = 3, .Pool = ExoticPool::Superfecta, .Legs = wide, .Unit = 1,
                              .Combinations = 11880, .Cost = 11880}};
    testing::FakePorts on;
    ASSERT_TRUE(PrintResultsReport(state, on.printer, SampleResults()));
    const auto& lines = on.printer.lines;
    // The classic page as it always was, then the exotic page.
    ASSERT_GT(lines.size(), off.printer.lines.size());
    // The front part must equal the reference print exactly; what follows it is the exotic page
    // alone.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(off.printer.lines.size())),
              off.printer.lines);
    const Lines exotic(lines.begin() + static_cast<std::ptrdiff_t>(off.printer.lines.size()), lines.end());
    const std::string all12 = "1,2,3,4,5,6,7,8,9,10,11,12";
    // Only seats with exotic tickets appear, so seats 2 and 4 are absent. The wide ticket breaks
    // after a slash, one leg to a line, and its cost and result follow the last leg.
    const Lines expected = {
        std::string(28, ' ') + "RACE #12 RESULTS (1M-T)",
        "",
        "EXOTIC WAGERS",
        "",
        "Trifecta 3-11-5: $2 pays 149.90, $1 pays 74.95",
        "Superfecta 3-11-5-1: no winning ticket, $300.00 carried over",
        "Alice: bet $2, won $150",
        "Automaton: bet $11,880, won $0",
        "Carried to the next Superfecta: $300.00",
        "",
        "ALICE",
        "-----",
        "  $2 Trifecta 3/11/5   Cost $2   (Paid $150)",
        "TOTAL EXOTIC WAGERS: $2     TOTAL PAID: $150     TOTAL WON/LOST: $148",
        "",
        "AUTOMATON",
        "---------",
        "  $1 Superfecta " + all12 + "/",
        "        " + all12 + "/",
        "        " + all12 + "/",
        "        " + all12 + "   Cost $11,880   (Lost)",
        "TOTAL EXOTIC WAGERS: $11,880     TOTAL PAID: $0     TOTAL WON/LOST: -$11,880",
        "<new page>",
    };
    EXPECT_EQ(exotic, expected);
    EXPECT_EQ(on.printer.documents, 1);

    // The most tickets a race takes, each as wide as a ticket can be: every
    // line within 80 columns and no page longer than the classic page's most.
    state.Exotics.Tickets.assign(kMaxExoticTickets, {.Seat = 2, .Pool = ExoticPool::Superfecta, .Legs = wide,
                                                     .Unit = 99999, .Cost = 99999, .Payout = 2147483647});
    testing::FakePorts many;
    ASSERT_TRUE(PrintResultsReport(state, many.printer, SampleResults()));
    // page counts the lines since the last break and pages the breaks met so far. A break line
    // closes its page without being counted in it.
    std::size_t page = 0, pages = 0;
    for (const std::string& line : many.printer.lines) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line == "<new page>") {
            EXPECT_LE(page, 83u);
            page = 0;
            ++pages;
        } else if (++page == 1 && pages > 1) {
            // Reached on the first line of a page once two breaks have passed, that is from the
            // second page of tickets on. The classic page opens with a blank line, and the first
            // exotic page's heading is covered by the exact comparison above.
            EXPECT_EQ(line, expected[0]);
        }
    }
    EXPECT_EQ(pages, 4u);  // the classic page and three of tickets
}

}  // namespace
}  // namespace verdano
