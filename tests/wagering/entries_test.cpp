/*
 * Drives the entries screen through its presenter, without a window: loading, moving between
 * pools, betting, passing the turn, starting or cancelling the race, and the horse panel. The
 * presenter works on the meeting state the test holds, so a test presses buttons and then checks
 * both the view and that state. Load comes first: it resets the betting, fills the pools and lets
 * seat 4 bet when it is a computer seat. While an amount is being asked, the other actions tested
 * here do nothing until EnterAmount closes the box. The last tests read past races from a history
 * file.
 */
#include "wagering/entries.h"

#include <gtest/gtest.h>

#include "platform/text_format.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::HistoryRecord;
using testing::RaceOf;
using testing::TempDir;

// The ports are shared by the presenters of one test, so the recorded dialogs add up over the
// whole test.
class EntriesTest : public ::testing::Test {
protected:
    TempDir dir;
    FakePorts fakes;
    MeetingState s;
    // Replaces the whole state, including AppDir, which therefore has to be set again. Call it
    // before building the presenter and before changing single fields.
    void Race(int field, int humans) {
        s = RaceOf(field, humans);
        s.AppDir = dir.path();
    }
    void SetUp() override { Race(8, 1); }
};

TEST_F(EntriesTest, LoadingStartsAfreshWithTheCrowdsLineAndSeatFoursBet) {
    // Leftovers of an earlier race, which Load has to clear. Entry 10 lies outside the field of
    // eight, so the claim flags must be cleared beyond the runners.
    s.BetCount = 5;
    s.CurrentPlayer = 3;
    s.RaceField[2].ClaimFlag = 3;
    s.RaceField[10].ClaimFlag = 1;
    // The art is indexed by ten times the entry, so this is the picture of entry 2.
    s.View.Image1Art[2 * 10] = 42;
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    const EntriesView& v = p.View();
    EXPECT_EQ(v.Caption, "Race #12 Entries");
    EXPECT_EQ(s.CurrentPlayer, 1);
    EXPECT_EQ(v.PlayerButton, "Ann: $10,000");
    // The five old bets are gone and seat 4's new one is the only ticket.
    EXPECT_EQ(s.BetCount, 1);
    EXPECT_EQ(s.BetSlips[0].substr(0, 1), "4");
    EXPECT_EQ(s.RaceField[2].ClaimFlag, 0);
    EXPECT_EQ(s.RaceField[10].ClaimFlag, 0);
    EXPECT_EQ(p.PoolView(), 1);
    EXPECT_EQ(v.PoolTitle, "Win Pool");
    EXPECT_EQ(v.PoolTotal, "Pool Total: $" + std::to_string(s.WinPool));
    EXPECT_GT(p.Crowd().ImaginedRaces, 99);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(v.Rows[i].Odds.empty()) << i;
        EXPECT_EQ(v.Rows[i].Figure, std::to_string(s.PoolAmounts(i, 1))) << i;
    }
    EXPECT_EQ(v.Rows[2].Picture, 42);
    EXPECT_EQ(p.SelectedEntry(), 0);
    EXPECT_EQ(v.HorseName, s.RaceField[0].Name);
    EXPECT_EQ(v.PastPerformances, std::vector<std::string>{kNoPastPerformances});
}

TEST_F(EntriesTest, RowsCaptionsAndTheOwnersHorseInCyan) {
    for (int field : {5, 12}) {
        Race(field, 1);
        s.EnteredHorseNo = "004";
        EntriesPresenter p(s, fakes.ports);
        p.Load();
        const auto& rows = p.View().Rows;
        // Five runners are spaced 50 apart and twelve only 20.
        const int pitch = field == 5 ? 50 : 20;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(rows[i].Visible, i < field) << i;
            if (i >= field) continue;
            EXPECT_EQ(rows[i].Top, pitch * i);
            EXPECT_EQ(rows[i].CaptionTop, pitch * i + 10);
            // Horse number 004 is entry 3 in this field.
            EXPECT_EQ(rows[i].OwnedHorse, i == 3) << i;
        }
        EXPECT_EQ(rows[0].Caption, "#1--Horse 1                  ");
        EXPECT_EQ(rows[4].ButtonLeft, 312);
        // Buttons are 33 apart from a top of 50, and a figure stands 36 to the right of its
        // button.
        EXPECT_EQ(rows[4].ButtonTop, 50 + 33 * 4);
        EXPECT_EQ(rows[4].FigureLeft, 348);
        if (field == 12) {
            // The seventh runner starts a second column of buttons 140 further right, so the
            // twelfth is at 50 + 33 x 5 = 215.
            EXPECT_EQ(rows[6].ButtonLeft, 452);
            EXPECT_EQ(rows[6].ButtonTop, 50);
            EXPECT_EQ(rows[11].ButtonTop, 215);
            EXPECT_EQ(rows[11].FigureLeft, 488);
        }
    }
    Race(6, 1);
    s.RaceField[0].Number = "000";  // nothing entered: "000" is worth 0
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(p.View().Rows[i].OwnedHorse);
}

TEST_F(EntriesTest, WhileTheAmountBoxShowsNothingElseMoves) {
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    // Seat 4's bet from loading is already counted, so the checks below compare with this number
    // and not with zero.
    const int bets = s.BetCount;
    p.PressBetButton(2);
    ASSERT_TRUE(p.View().AmountBoxVisible);
    EXPECT_FALSE(p.View().PlayerButtonVisible);
    EXPECT_FALSE(p.View().RaceTypeVisible);

    p.PressArrow(1);
    EXPECT_EQ(p.PoolView(), 1);
    p.PressBetButton(5);
    EXPECT_EQ(p.BetEntry(), 2);
    p.PassToNextPlayer();
    EXPECT_EQ(s.CurrentPlayer, 1);
    // A marker value: if StartRace went on to choose the favourite before refusing, it could
    // overwrite the 7.
    s.FavouriteEntry = 7;
    EXPECT_FALSE(p.StartRace());
    EXPECT_EQ(p.Outcome(), EntriesOutcome::Open);
    EXPECT_EQ(s.BetCount, bets);  // no computer bets, no favourite yet
    EXPECT_EQ(s.FavouriteEntry, 7);

    // Read after loading, since the crowd's money in this cell is not a fixed amount.
    const std::int32_t before = s.PoolAmounts(2, 1);
    p.EnterAmount("25");
    EXPECT_FALSE(p.View().AmountBoxVisible);
    EXPECT_TRUE(p.View().PlayerButtonVisible);
    EXPECT_TRUE(p.View().RaceTypeVisible);
    // Two spaces before the amount, the form the caption takes after a bet.
    EXPECT_EQ(p.View().PlayerButton, "Ann:  $9,975");
    EXPECT_EQ(s.PoolAmounts(2, 1), before + 25);
    EXPECT_EQ(p.View().Rows[2].Figure, std::to_string(before + 25));
    // What a screen reader tells of it: the amount, the runner and its horse.
    EXPECT_EQ(p.View().BetNews, "Bet placed: $25 on 3, " + Trim(s.RaceField[2].Name) + ", to win");
    EXPECT_EQ(p.View().Rows[2].Name, Trim(s.RaceField[2].Name));

    // Enter on an empty box leaves it without a bet and without a message.
    p.PressBetButton(1);
    p.EnterAmount("");
    EXPECT_FALSE(p.View().AmountBoxVisible);
    EXPECT_EQ(s.BetCount, bets + 1);
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    p.PassToNextPlayer();
    EXPECT_EQ(p.View().PlayerButton, "Random Picks: $10,000");
    EXPECT_EQ(p.View().SeatNews, "Now betting: Random Picks: $10,000");
    // Passing goes round all four seats, computer seats included, so three more passes after the
    // first come back to seat 1.
    for (int k = 0; k < 3; ++k) p.PassToNextPlayer();
    EXPECT_EQ(s.CurrentPlayer, 1);
}

TEST_F(EntriesTest, QuinellaFromTheViewsAndACellWithoutMoney) {
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    for (int k = 0; k < 5; ++k) p.PressArrow(1);  // view 6: quinella with runner 3
    EXPECT_EQ(p.View().PoolTitle, "Quinella: 3 and");
    // A runner's own cell holds no money, so the press opens no amount box.
    p.PressBetButton(2);  // runner 3 with itself
    EXPECT_FALSE(p.View().AmountBoxVisible);
    p.PressBetButton(6);  // runner 7
    p.EnterAmount("10");
    // Column 6 is the quinella view of runner 3 and row 6 is runner 7. The line below checks that
    // the mirrored cell, row 2 in column 10, holds the same amount.
    EXPECT_EQ(s.BetSlips[s.BetCount - 1], "1000100606");
    EXPECT_EQ(s.PoolAmounts(6, 6), s.PoolAmounts(2, 10));
    // Five steps back lead from view 6 to the win pool; the sixth wraps round to the last view, 2
    // x 8 + 3 = 19.
    p.PressArrow(0);
    p.PressArrow(0);
    p.PressArrow(0);
    p.PressArrow(0);
    p.PressArrow(0);
    p.PressArrow(0);
    EXPECT_EQ(p.PoolView(), 2 * 8 + 3);
    EXPECT_EQ(p.View().PoolTitle, "Exacta: 8 and");
}

// A bet's news names its pool and every runner of the ticket: a quinella
// lowest number first, whichever was pressed; an exacta its winner first.
TEST_F(EntriesTest, TheBetsNewsNamesThePoolAndBothRunners) {
    struct Case {
        int arrows;  // presses of the next arrow from the win pool
        int pressed;
        const char* numbers;
        int first, second;  // entries named, in the order said
        const char* pool;
    };
    // A view is one more than the presses that reach it. 7 + 2 presses give view 10, the quinella
    // of runner 7, and 8 + 4 + 2 give view 15, the exacta of winner 4.
    const Case cases[] = {
        {1, 4, "5", 4, -1, "to place"},
        {2, 0, "1", 0, -1, "to show"},
        {7 + 2, 0, "1 and 7", 0, 6, "quinella"},  // view of runner 7, 1 pressed
        {1 + 2, 6, "1 and 7", 0, 6, "quinella"},  // view of runner 1, 7 pressed
        {8 + 4 + 2, 1, "4 then 2", 3, 1, "exacta"},  // view of winner 4
    };
    for (const Case& c : cases) {
        EntriesPresenter p(s, fakes.ports);
        // Loading again for each case returns to the win pool and clears the previous bet.
        p.Load();
        for (int k = 0; k < c.arrows; ++k) p.PressArrow(1);
        p.PressBetButton(c.pressed);
        p.EnterAmount("10");
        std::string names = Trim(s.RaceField[c.first].Name);
        // The comparison goes through std::string because pool is a plain character pointer, and
        // == on two of those would compare addresses.
        if (c.second >= 0)
            names += std::string(c.pool == std::string("exacta") ? " then " : " and ") + Trim(s.RaceField[c.second].Name);
        EXPECT_EQ(p.View().BetNews, "Bet placed: $10 on " + std::string(c.numbers) + ", " + names + ", " + c.pool)
            << p.View().PoolTitle;
    }
}

// One key to each pool: the quinella and exacta ones follow the runner
// studied, and none moves while an amount is asked.
TEST_F(EntriesTest, KeysGoStraightToEachPool) {
    for (int field : {5, 12}) {
        Race(field, 1);
        EntriesPresenter p(s, fakes.ports);
        p.Load();
        // The last runner is studied so that the quinella and exacta titles cannot match by a
        // default of runner 1.
        p.SelectRunner(field - 1);
        const std::pair<PoolKind, std::string> jumps[] = {
            {PoolKind::Exacta, "Exacta: " + std::to_string(field) + " and"},
            {PoolKind::Place, "Place Pool"},
            {PoolKind::Quinella, "Quinella: " + std::to_string(field) + " and"},
            {PoolKind::Show, "Show Pool"},
            {PoolKind::Win, "Win Pool"},
        };
        for (const auto& [pool, title] : jumps) {
            p.JumpToPool(pool);
            EXPECT_EQ(p.View().PoolTitle, title) << field;
            EXPECT_EQ(p.View().Pool, pool) << field;
        }
        // The last jump went to the win pool, so the figures must have followed the title back to
        // column 1.
        EXPECT_EQ(p.View().Rows[0].Figure, std::to_string(s.PoolAmounts(0, 1)));
        p.SelectRunner(0);
        p.JumpToPool(PoolKind::Exacta);
        // The exacta views begin right after the 3 straight pools and one quinella view for each
        // runner, so that of runner 1 is field + 4.
        EXPECT_EQ(p.PoolView(), field + 4);
        p.PressArrow(0);
        EXPECT_EQ(p.PoolView(), field + 3);  // the arrows go on from there: the last quinella
        // Opens the amount box, and the jump that follows must then leave the view where it is.
        p.PressBetButton(1);
        p.JumpToPool(PoolKind::Win);
        EXPECT_EQ(p.PoolView(), field + 3);
    }
}

TEST_F(EntriesTest, StartRaceBetsForTheComputerSeatsAndFixesTheFavourite) {
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    ASSERT_TRUE(p.StartRace());
    EXPECT_EQ(p.Outcome(), EntriesOutcome::Started);
    // Seat 4's ticket from loading, then those of seats 2 and 3 in that order.
    ASSERT_EQ(s.BetCount, 3);
    EXPECT_EQ(s.BetSlips[1].substr(0, 1), "2");
    EXPECT_EQ(s.BetSlips[2].substr(0, 1), "3");
    // The favourite is fixed before seat 3 puts its $500 on it.
    auto money = [&](int i) { return s.PoolAmounts(i, 1) - (i == s.FavouriteEntry ? 500 : 0); };
    int best = 0;
    for (int i = 1; i < 8; ++i)
        if (money(i) > money(best)) best = i;
    EXPECT_EQ(s.FavouriteEntry, best);
    EXPECT_EQ(s.BetSlips[2].substr(8), "0" + std::to_string(s.FavouriteEntry));
}

TEST_F(EntriesTest, FourHumansMeanNoComputerBets) {
    Race(8, 4);
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    // Seat 4 is a person here, so loading places no bet for it either.
    EXPECT_EQ(s.BetCount, 0);
    ASSERT_TRUE(p.StartRace());
    EXPECT_EQ(s.BetCount, 0);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(s.PlayerCash[seat], 10000);
}

TEST_F(EntriesTest, TheBetsButtonAndCancel) {
    s.EntryFee = 1000;
    s.PlayerCash[1] = 4000;
    s.PlayerCash[4] = 1;  // too little for the handicapper to bet
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    // With no ticket in the list the button reports failure and shows a message instead of opening
    // the bets window.
    EXPECT_FALSE(p.PressBets());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "No bets have been placed!");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
    p.PressBetButton(0);
    p.EnterAmount("500");
    EXPECT_TRUE(p.PressBets());
    // Opening the list before the race selects the mode that leaves winnings out.
    EXPECT_EQ(s.BetsViewMode, 1);

    p.Cancel();
    EXPECT_EQ(p.Outcome(), EntriesOutcome::Cancelled);
    EXPECT_EQ(s.EligibleCount, 86);
    // 4000 less the $500 bet plus the fee of 1000 leaves 4500.
    EXPECT_EQ(s.PlayerCash[1], 4000 - 500 + 1000);  // the fee back, never the stakes
}

TEST_F(EntriesTest, TheHorsePanelAndItsPastPerformances) {
    s.RaceField[1].Earnings = 1234567;
    s.RaceField[1].Starts = 27;
    s.RaceField[1].Firsts = 3;
    s.RaceField[1].Thirds = 1;
    s.RaceField[1].Fourths = 2;
    std::string history;
    // Horse 002 alternates between two distances, because its panel must list past races at both.
    for (int race = 1; race <= 30; ++race) {
        history += HistoryRecord("002", race, race % 2 ? "1M  " : "6f  ", 200 + race);
        history += HistoryRecord("005", race, "1M  ", 230);
    }
    dir.WriteFile("RACES.VD", history);
    EntriesPresenter p(s, fakes.ports);
    p.Load();
    // Entry 0 is selected after loading and has no record in the file, so the panel shows the
    // placeholder even though a history exists.
    EXPECT_EQ(p.View().PastPerformances, std::vector<std::string>{kNoPastPerformances});
    p.SelectRunner(1);
    const EntriesView& v = p.View();
    EXPECT_EQ(p.SelectedEntry(), 1);
    EXPECT_EQ(v.HorseName, "Horse 2                  ");
    EXPECT_EQ(v.Winnings, "Winnings: $1,234,567");
    EXPECT_EQ(v.Starts, "Starts: 27");
    EXPECT_EQ(v.Finishes, "1st: 3   2nd: 0   3rd: 1   4th: 2");
    // Only the 25 newest of the 30 races are kept, newest first, so the last line is race 30 - 24
    // = 6.
    ASSERT_EQ(v.PastPerformances.size(), 25u);
    // Race 30 is even and so at six furlongs, with 200 + 30 as its frames. The panel line is a #
    // followed by 80 characters of the record from position 7.
    const std::string newest = HistoryRecord("002", 30, "6f  ", 230);
    EXPECT_EQ(v.PastPerformances[0], "#" + newest.substr(7, 80));
    EXPECT_EQ(v.PastPerformances[0].substr(0, 6), "#00030");
    EXPECT_EQ(v.PastPerformances[24].substr(0, 6), "#00006");
    EXPECT_EQ(p.History().AverageFinishFrame[4], 230);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// A long history is read in blocks of records: the newest lines, the
// averages and a number compared as text come out the same across the
// block boundaries, and a torn last record is left alone.
TEST_F(EntriesTest, ALongHistoryReadsTheSameAcrossItsBlocks) {
    // A number with a letter in it is found only if numbers are compared as text.
    s.RaceField[3].Number = "A12";
    std::string history;
    for (int race = 1; race <= 700; ++race) {
        history += HistoryRecord("001", race, "1M  ", 200 + race % 3);
        // One race in a hundred goes to A12, seven in all; the rest belong to 077, which is not in
        // this field.
        history += HistoryRecord(race % 100 == 0 ? "A12" : "077", race, "1M  ", 250);
        history += HistoryRecord("002", race, "6f  ", 150);
    }
    // Shorter than a whole record; if it were taken for one, it could disturb the newest lines.
    history += std::string(50, 'x');
    dir.WriteFile("RACES.VD", history);
    FieldHistory h = ReadFieldHistory(s, "1M  ");
    ASSERT_TRUE(h.ReadOk);
    EXPECT_EQ(h.PastRaceCount[0], 700);
    // Horse 002 ran only at six furlongs, so it has no races at the distance asked for, yet its
    // past lines are filled below.
    EXPECT_EQ(h.PastRaceCount[1], 0);
    EXPECT_EQ(h.PastRaceCount[3], 7);
    EXPECT_EQ(h.AverageFinishFrame[3], 250);
    ASSERT_EQ(h.PastLines[0].size(), 25u);
    EXPECT_EQ(h.PastLines[0][0].substr(0, 6), "#00700");
    // 25 lines down from race 700 end at 676.
    EXPECT_EQ(h.PastLines[0][24].substr(0, 6), "#00676");
    EXPECT_EQ(h.PastLines[1].size(), 25u);
    EXPECT_EQ(h.PastLines[3].size(), 7u);
    // With only seven races the list is not padded, and the last line is the oldest race, 100.
    EXPECT_EQ(h.PastLines[3][6].substr(0, 6), "#00100");

    bool ok = false;
    // Reading one horse by its number must give the same lines as the pass over the whole field.
    const auto lines = PastPerformanceLines(dir.path(), "002", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines, h.PastLines[1]);
}

}  // namespace
}  // namespace verdano
