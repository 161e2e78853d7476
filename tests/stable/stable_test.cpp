// The stable window's rules: who may enter, the fee, the jockey's answer,
// the list after sales, what a horse is worth and the net worth.
#include "stable/stable.h"

#include <gtest/gtest.h>

#include "stable/appraisal.h"
#include "stable/jockey.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::TempDir;

// The jockey window answered with a choice, or cancelled; the other two
// windows counted.
class ScriptedStableScreens : public StableScreens {
public:
    explicit ScriptedStableScreens(MeetingState& state) : state_(state) {}
    // Plays the player's visit to the jockey window: load, pick, cancel. The cancel comes last so
    // that it wins over a pick; with neither set, the order that LoadJockey left stands.
    void ShowJockey() override {
        ++jockeys;
        LoadJockey(state_);
        if (option >= 0) ChooseJockeyOrder(state_, option);
        if (cancel) CancelJockey(state_);
    }
    void ShowTopHorses() override { ++topHorses; }
    void ShowPastPerformances(int horse) override { pastPerformances.push_back(horse); }
    int option = -1;  // none clicked
    bool cancel = false;
    int jockeys = 0, topHorses = 0;
    std::vector<int> pastPerformances;

private:
    MeetingState& state_;
};

HorseRecord Horse(std::int16_t wins, std::int32_t earnings, std::int32_t lastRace) {
    HorseRecord h;
    h.Firsts = wins;
    h.Earnings = earnings;
    h.LastRaceNo = lastRace;
    return h;
}

TEST(EntryRule, RaceTypesRestAndNeverStarted) {
    struct Case {
        RaceClass type;
        std::int32_t race;
        std::int16_t wins;
        std::int32_t earnings, last;
        int rest;
        bool may;
        const char* why;
    };
    // A horse may run again from its last race + rest code + 2: after race 10, codes 1, 4 and 9
    // give races 13, 16 and 21. Numbers start again at 1 after 99999, so 99998 + 4 + 2 = 100004
    // becomes race 5. A last race of 0 means never started and skips the rule. The maiden and
    // stakes refusals have last race 0 or 30, which is rested by race 50, so rest cannot be their
    // reason.
    const Case cases[] = {
        {RaceClass::AllowanceMaiden, 50, 0, 0, 0, 4, true, ""},
        {RaceClass::ClaimingMaiden, 50, 1, 9000, 0, 4, false, "Maidens only"},
        {RaceClass::AllowanceMaiden, 50, 1, 9000, 30, 4, false, "Maidens only"},
        {RaceClass::Stakes, 50, 2, 25000, 30, 4, true, ""},
        {RaceClass::Stakes, 50, 1, 90000, 30, 4, false, "Stakes need 2 wins and $25,000"},
        {RaceClass::Stakes, 50, 5, 24999, 30, 4, false, "Stakes need 2 wins and $25,000"},
        {RaceClass::Claiming, 50, 9, 900000, 30, 4, true, ""},
        // After race 10: back in race 13, 16 or 21.
        {RaceClass::Allowance, 12, 0, 0, 10, 1, false, "Rests until race 13"},
        {RaceClass::Allowance, 13, 0, 0, 10, 1, true, ""},
        {RaceClass::Allowance, 11, 0, 0, 10, 4, false, "Rests until race 16"},
        {RaceClass::Allowance, 15, 0, 0, 10, 4, false, "Rests until race 16"},
        {RaceClass::Allowance, 16, 0, 0, 10, 4, true, ""},
        {RaceClass::Allowance, 20, 0, 0, 10, 9, false, "Rests until race 21"},
        {RaceClass::Allowance, 21, 0, 0, 10, 9, true, ""},
        // Never started: always rested, even in race 1.
        {RaceClass::Allowance, 1, 0, 0, 0, 9, true, ""},
        // Across the restart of the race numbers.
        {RaceClass::Allowance, 4, 0, 0, 99998, 4, false, "Rests until race 5"},
        {RaceClass::Allowance, 5, 0, 0, 99998, 4, true, ""},
    };
    for (const Case& c : cases) {
        MeetingState state;
        state.RaceCondition = c.type;
        // Pads the number to five digits: race 50 gives RACE00050. Keep the numbers to 99999 at
        // most, since 5 minus a longer length wraps round to a huge unsigned count.
        state.RaceId = "RACE" + std::string(5 - std::to_string(c.race).size(), '0') + std::to_string(c.race);
        const EntryVerdict v = EntryRule(state, Horse(c.wins, c.earnings, c.last), c.rest);
        EXPECT_EQ(v.MayEnter, c.may) << state.RaceId << " last " << c.last << " rest " << c.rest;
        EXPECT_EQ(v.Why, c.why) << state.RaceId;
    }
}

TEST(EntryRule, RestCodeColumnBlankOrZeroCountsFour) {
    std::string record(119, '0');
    record[39] = ' ';
    EXPECT_EQ(StableRestCode(record), 4);
    record[39] = '0';
    EXPECT_EQ(StableRestCode(record), 4);
    record[39] = '9';
    EXPECT_EQ(StableRestCode(record), 9);
}

// Horses 1..n in the file, owned in slots 1..n; horse k has started k times.
struct StableFixture {
    // Members are built in the order declared, and screens and presenter are built from the ones
    // above them, so they must stay last. Because screens keeps a reference to this state, a
    // copied fixture would still act on the original's.
    TempDir dir;
    FakePorts fakes;
    MeetingState state;
    ScriptedStableScreens screens{state};
    StablePresenter presenter{state, fakes.ports, screens};

    explicit StableFixture(int n) {
        auto horses = testing::PlainHorses(n);
        for (int k = 1; k <= n; ++k) {
            // Horse k gets 10 + k starts and 50,000 x k in earnings, so horse 2 has 12 starts and
            // $100,000. The prices and the summary expected in the tests below rest on these
            // figures.
            horses[static_cast<std::size_t>(k - 1)].Starts = static_cast<std::int16_t>(10 + k);
            horses[static_cast<std::size_t>(k - 1)].Earnings = 50000 * k;
            state.StableHorses[k] = static_cast<std::int16_t>(k);
        }
        testing::WriteHorseFile(dir, horses);
        state.AppDir = dir.path();
        state.HumanPlayers = 1;
        state.RaceId = "RACE00040";
        state.Purse = 20000;
        state.PlayerNames[1] = "Ann";
        state.PlayerCash[1] = 100000;
        // Comes last, when the horse file, the folder and the owned slots are in place; the
        // presenter was built before any of them was filled in.
        presenter.Load();
    }
};

TEST(StableEntry, FeeTakenAfterTheJockeyAndRefusedWithoutCash) {
    {
        StableFixture f(2);
        f.state.Purse = 68000;  // stakes purses cost 5,000
        // One dollar short. The jockey window is not opened at all, so the cash is checked before
        // it, though the fee is only taken after it.
        f.state.PlayerCash[1] = 4999;
        EXPECT_FALSE(f.presenter.PressEntry(1));
        ASSERT_EQ(f.fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.fakes.dialogs.shown[0].text,
                  "You do not have the $5,000 entry fee to enter this race!  Your available cash is only $4,999.");
        EXPECT_EQ(f.fakes.dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(f.screens.jockeys, 0);
        EXPECT_EQ(f.state.PlayerCash[1], 4999);
        EXPECT_EQ(f.state.EntryFee, 0);
        EXPECT_EQ(f.state.EnteredHorseNo, "");
    }
    {
        // OK with no choice made: "Try to win.", the 1,000 fee.
        StableFixture f(2);
        // Rows count from 0 and slots from 1, so row 1 is slot 2, horse 2.
        EXPECT_TRUE(f.presenter.PressEntry(1));
        EXPECT_EQ(f.state.JockeyOrders, 0);
        EXPECT_EQ(f.state.EnteredHorseNo, "002");
        EXPECT_EQ(f.state.EnteredHorseName, "Horse 2");
        EXPECT_EQ(f.state.PlayerCash[1], 99000);
        EXPECT_EQ(f.state.EntryFee, 1000);
        ASSERT_EQ(f.fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.fakes.dialogs.shown[0].text,
                  "Your horse, HORSE 2, is entered in this race.  The $1,000 entry fee has been deducted from "
                  "your cash balance.");
        EXPECT_EQ(f.fakes.dialogs.shown[0].icon, Icon::None);
    }
    {
        // Cancel keeps the window, charges nothing; None then leaves the fee at 0.
        StableFixture f(2);
        // ShowJockey returns nothing, so the presenter has to learn of the cancel from the state
        // before it charges the fee or enters the horse.
        f.screens.cancel = true;
        EXPECT_FALSE(f.presenter.PressEntry(0));
        EXPECT_EQ(f.state.JockeyOrders, kJockeyCancelled);
        EXPECT_EQ(f.state.PlayerCash[1], 100000);
        EXPECT_TRUE(f.fakes.dialogs.shown.empty());
        f.presenter.PressNone();
        EXPECT_EQ(f.state.EntryFee, 0);
        EXPECT_EQ(f.state.EnteredHorseNo, "");
    }
    {
        StableFixture f(1);
        f.screens.option = 0;
        EXPECT_TRUE(f.presenter.PressEntry(0));
        // Option numbers and stored orders differ: option 0 is kept as -1, while 0 is the order
        // that stands when nothing was clicked.
        EXPECT_EQ(f.state.JockeyOrders, -1);
    }
}

TEST(StableList, ClosesUpAfterTwoSalesAndCountsUnreadableHorses) {
    StableFixture f(6);
    // Horse 6's record carries another number: the field could not load it.
    std::string bytes = f.dir.ReadFile("HORSES.VD");
    // Records are 119 bytes with nothing between them, so the sixth starts at 5 x 119 = 595, and
    // its first three bytes are the horse number. Horse 6's place now holds a record that does not
    // match it.
    bytes.replace(5 * 119, 3, "002");
    f.dir.WriteFile("HORSES.VD", bytes);
    f.state.StableHorses[6] = 77;  // not in the file: counted, not shown
    f.presenter.UpdateStableList();
    EXPECT_EQ(f.state.StableCount, 6);
    EXPECT_FALSE(f.presenter.View().Rows[5].Visible);
    f.state.StableHorses[7] = 6;
    // Slot 7 holds horse 6, whose record cannot be used. It still adds the lowest value, $2,500,
    // so taking that off must give the value found once the slot is emptied below.
    const std::int64_t withoutSix = StableValue(f.state) - 2500;
    f.presenter.UpdateStableList();
    EXPECT_EQ(f.state.StableCount, 7);
    EXPECT_FALSE(f.presenter.View().Rows[6].Visible);
    EXPECT_FALSE(f.presenter.View().Rows[6].EntryButton);
    f.state.StableHorses[7] = 0;
    EXPECT_EQ(StableValue(f.state), withoutSix);

    // Three answers for each sale: a first box, the question and the result. That makes shown[1]
    // and shown[4] the questions and shown[2] the first price.
    f.fakes.dialogs.answers = {Answer::Ok, Answer::Yes, Answer::Ok, Answer::Ok, Answer::Yes, Answer::Ok};
    f.fakes.random.values = {0.5f, 0.0f};
    f.presenter.PressAuction();
    EXPECT_EQ(f.presenter.ArmedAction(), RowAction::Auction);
    f.presenter.ClickRow(1);  // horse 2: 12 starts, 100,000: c = 73,333, 109,999.5 to the even
    EXPECT_EQ(f.fakes.dialogs.shown[1].text, "Are you sure you want to auction-off your horse, HORSE 2?");
    EXPECT_EQ(f.fakes.dialogs.shown[2].text,
              "Your horse, HORSE 2, fetched $110,000 at the auction.  The sale price has been added to your "
              "cash balance.");
    EXPECT_EQ(f.state.PlayerCash[1], 100000 + 110000);
    f.presenter.PressAuction();
    f.presenter.ClickRow(1);  // now horse 3
    EXPECT_EQ(f.fakes.dialogs.shown[4].text, "Are you sure you want to auction-off your horse, HORSE 3?");

    // Horses 2 and 3 are gone and the rest have moved down in order, 77 with them. The count is 4
    // but only three rows show: a horse that is not in the file takes a slot and no visible row.
    std::vector<int> slots;
    for (int k = 1; k <= 10; ++k) slots.push_back(f.state.StableHorses[k]);
    EXPECT_EQ(slots, (std::vector<int>{1, 4, 5, 77, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.state.StableCount, 4);
    const auto& rows = f.presenter.View().Rows;
    EXPECT_EQ(rows[0].HorseNumber, 1);
    EXPECT_EQ(rows[1].HorseNumber, 4);
    EXPECT_EQ(rows[2].HorseNumber, 5);
    EXPECT_FALSE(rows[3].Visible);
    EXPECT_EQ(rows[1].Picture, 3 + 36);  // row 1's black horse

    // Answering No sells nothing and disarms: the next click shows past performances.
    f.fakes.dialogs.answers = {Answer::Ok, Answer::No};
    f.presenter.PressAuction();
    f.presenter.ClickRow(0);
    EXPECT_EQ(f.state.StableHorses[1], 1);
    f.presenter.ClickRow(0);
    EXPECT_EQ(f.screens.pastPerformances, std::vector<int>{1});
    EXPECT_EQ(f.state.PastPerfHorseNo, "001");
    EXPECT_EQ(f.state.PastPerfSummary, "(11-0-0-0-0) $50,000");
}

// Writes the numbers right-aligned over zeros: starts in the 4 characters from index 98, earnings
// in the 7 from index 41. 12 starts go in at 98 + 4 - 2 = 100 and read 0012. A number longer than
// its field would run into the columns before it.
std::string RecordWith(std::int32_t starts, std::int32_t earnings) {
    std::string record(119, '0');
    const std::string s = std::to_string(starts), e = std::to_string(earnings);
    record.replace(98 + 4 - s.size(), s.size(), s);
    record.replace(41 + 7 - e.size(), e.size(), e);
    return record;
}

TEST(HorseValue, AppraisalAndAuctionExamples) {
    struct Case {
        std::int32_t starts, earnings, appraisal, lowest, highest;
    };
    // The base c is earnings per start less 1,000, times 10; an auction brings from c up to 2c,
    // and the appraisal is 1.5c. For 12 starts and 60,000: 5,000 - 1,000 = 4,000, so c = 40,000
    // and the appraisal 60,000. With 4 starts and 20,000, c is again 40,000, less 20 % for the few
    // starts: 32,000. At 20 starts and 20,000 nothing is left after the 1,000, so the floor of
    // 2,500 holds, as it does for a horse with no starts.
    const Case cases[] = {
        {0, 0, 2500, 2500, 2500},
        {12, 60000, 60000, 40000, 80000},
        {4, 20000, 48000, 32000, 64000},
        {2, 4000, 12000, 8000, 16000},
        {20, 20000, 2500, 2500, 2500},
        {6, 9000, 6750, 4500, 9000},  // five to nine starts: 10 % off
    };
    for (const Case& c : cases) {
        const std::string record = RecordWith(c.starts, c.earnings);
        EXPECT_EQ(HorseAppraisal(record), c.appraisal) << c.starts << " " << c.earnings;
        // The high draw is just below 1, so the price can stop a little short of 2c; the checks
        // below allow a gap of 2.
        testing::ScriptedRandom low({0.0f}), high({0.99999994f});
        EXPECT_EQ(AuctionPrice(record, low), c.lowest) << c.starts;
        const std::int32_t top = AuctionPrice(record, high);
        EXPECT_LE(top, c.highest) << c.starts;
        EXPECT_GE(top, c.highest - 2) << c.starts;
    }
    EXPECT_EQ(HorseAppraisal("ZZZ"), 2500);
    // Halves to even: c = (2,000.25 - 1,000) x 10 = 10,002.5 -> 10,002; x 1.5 = 15,003.
    EXPECT_EQ(HorseAppraisal(RecordWith(12, 24003)), 15003);
}

TEST(NetWorth, OneOwnerAndTwoPlayers) {
    StableFixture f(1);  // horse 1: 11 starts, 50,000 -> appraised 53,182
    f.state.PlayerNames[2] = "Random Picks";
    f.state.PlayerNames[3] = "Automaton ";
    f.state.PlayerNames[4] = "Handicapper";
    f.state.PlayerCash[2] = 99;
    f.state.PlayerCash[3] = 12345678;
    f.state.PlayerCash[4] = 0;
    // Digits and leading blanks together fill eight places after the dollar sign and commas come
    // on top: 99 gets six blanks, 100,000 two and 12,345,678 none. Only the single owner has
    // stable and total lines: 100,000 + 53,182 = 153,182.
    EXPECT_EQ(NetWorthText(f.state),
              "Ann:\r\n"
              "$  100,000  Cash\r\n"
              "$   53,182  Stable\r\n"
              "-----------------\r\n"
              "$  153,182  Total\r\n"
              "\r\n"
              "Random Picks:\r\n"
              "$      99  Cash\r\n"
              "\r\n"
              "Automaton:\r\n"
              "$12,345,678  Cash\r\n"
              "\r\n"
              "Handicapper:\r\n"
              "$       0  Cash\r\n"
              "\r\n");
    // Horse 1 is still in slot 1, yet with two human players the stable and total lines are left
    // out.
    f.state.HumanPlayers = 2;
    ShowNetWorth(f.state, f.fakes.dialogs);
    ASSERT_FALSE(f.fakes.dialogs.shown.empty());
    EXPECT_EQ(f.fakes.dialogs.shown.back().title, "Net Worth");
    EXPECT_EQ(f.fakes.dialogs.shown.back().icon, Icon::None);
    EXPECT_TRUE(f.fakes.dialogs.shown.back().columns);
    EXPECT_EQ(f.fakes.dialogs.shown.back().text.substr(0, 30), "Ann:\r\n$  100,000  Cash\r\n\r\nRand");
}

}  // namespace
}  // namespace verdano
