#include "game/state_readout.h"

#include <gtest/gtest.h>

#include "game/end_of_race.h"
#include "game/main_window.h"
#include "platform/text_format.h"
#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/odds.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

struct NoScreens : PlaybackScreens {
    void RepaintTrack() override {}
    void ShowResults() override {}
};

struct ReadoutRace : ::testing::Test {
    ReadoutRace() {
        state.AppDir = dir.path();
        testing::WriteHorseFile(dir, testing::MixedHorses(8));
        state.HumanPlayers = 2;
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = "Seat " + std::to_string(s) + "   ";
            state.PlayerCash[s] = 100000;
        }
        testing::SetUpField(state, testing::MixedHorses(8), 6);
        state.RaceId = "RACE00004";
        ClockRandom random(41);
        SeedCrowdMoney(state, random);
        RecordBet(state, 1, 10, 1, 2);   // $10 to win on 3
        RecordBet(state, 1, 20, 12, 4);  // an exacta, 1 over 5
        RecordBet(state, 2, 5, 3, 0);    // $5 to show on 1
        ComputeFurlongRatings(state, random);
        PutRaceOnTrack(state, SimulateRace(state, random));
    }
    testing::TempDir dir;
    MeetingState state;
    testing::FakePorts fakes;
};

TEST_F(ReadoutRace, BeforeTheRace) {
    EXPECT_EQ(CashReadout(state, 1), "Seat 1 has $99,970.");
    EXPECT_EQ(TicketsReadout(state, 1), "Seat 1 holds 2 tickets: $10 to win on 3; $20 exacta 1 and 5.");
    EXPECT_EQ(TicketsReadout(state, 3), "Seat 3 holds no tickets on this race.");
    EXPECT_EQ(PoolsReadout(state).rfind("Pools: win $", 0), 0u);
    const std::string runner = RunnerReadout(state, 2, 1);
    EXPECT_EQ(runner.rfind("3, " + Trim(state.RaceField[2].Name) + ", " + WinOddsText(state, 2) + "; $", 0), 0u)
        << runner;
    EXPECT_NE(runner.find(" to win. Record: "), std::string::npos) << runner;
    EXPECT_EQ(OrderReadout(state), "The race has not started.");
    EXPECT_EQ(WinningsReadout(state, 1), "Nothing is settled until the race is run.");
    // Out of the field or the seats: nothing to say, never a read past the tables.
    EXPECT_EQ(RunnerReadout(state, 8, 1), "");
    EXPECT_EQ(CashReadout(state, 5), "");
}

TEST_F(ReadoutRace, ExoticTicketsAreReadWithTheRest) {
    ExoticTicket ticket;
    ticket.Seat = 1;
    ticket.Pool = ExoticPool::Trifecta;
    ticket.Legs = {std::vector<int>{2, 4}, std::vector<int>{0}, std::vector<int>{1, 3, 5}, std::vector<int>{}};
    ticket.Unit = 1;
    ticket.Combinations = 6;
    ticket.Cost = 6;
    state.Exotics.Tickets.push_back(ticket);
    EXPECT_EQ(TicketsReadout(state, 1), "Seat 1 holds 3 tickets: $10 to win on 3; $20 exacta 1 and 5; "
                                        "$1 trifecta, 3 or 5, then 1, then 2, 4 or 6.");
    state.View.ResultsButtonVisible = true;  // the race run: the ticket paid $45
    state.Exotics.Tickets.back().Payout = 45;
    EXPECT_EQ(WinningsReadout(state, 1).rfind("Seat 1 collected $45 on $36 bet", 0), 0u) << WinningsReadout(state, 1);
    // A daily double placed on an earlier race is read while it is open.
    ExoticTicket dd;
    dd.Seat = 1;
    dd.Pool = ExoticPool::DailyDouble;
    dd.FirstRace = 11;
    dd.Legs = {std::vector<int>{0, 1}, std::vector<int>{6}, {}, {}};
    dd.Unit = 2;
    state.Exotics.MultiTickets.push_back(dd);
    const std::string tickets = TicketsReadout(state, 1);
    EXPECT_NE(tickets.find("holds 4 tickets"), std::string::npos) << tickets;
    EXPECT_NE(tickets.find("; $2 daily double from race 11, 1 or 2, then 7."), std::string::npos) << tickets;
}

TEST_F(ReadoutRace, DuringAndAfterTheRace) {
    NoScreens screens;
    while (state.View.Timer1Enabled) StartSequenceTick(state, fakes.sound);
    while (state.CallNo < 2) PlaybackTick(state, fakes.ports, screens);
    const std::string during = OrderReadout(state);
    EXPECT_EQ(during.rfind("At 2 furlongs: " + std::to_string(state.RunningOrder[0] + 1) + ", ", 0), 0u) << during;
    while (!PlaybackTick(state, fakes.ports, screens)) {
    }
    const std::string after = OrderReadout(state);
    EXPECT_EQ(after.rfind("Official order: " + std::to_string(state.RunningOrder[0] + 1) + ", ", 0), 0u) << after;
    // The winnings are the payouts the settlement made.
    std::int64_t paid = 0;
    for (int k = 0; k < state.BetCount; ++k)
        if (state.BetSlips[k][0] == '1') paid += state.BetPayouts[k];
    const std::string cash = "$" + FormatNumber(static_cast<double>(state.PlayerCash[1]), "#,###,##0");
    if (paid > 0)
        EXPECT_EQ(WinningsReadout(state, 1), "Seat 1 collected $" + FormatNumber(static_cast<double>(paid), "#,###,##0") +
                                                 " on $30 bet on this race and has " + cash + ".");
    else
        EXPECT_EQ(WinningsReadout(state, 1), "Seat 1 lost $30 on this race and has " + cash + ".");
    EXPECT_EQ(WinningsReadout(state, 3).rfind("Seat 3 had no bets on this race and has $100,000.", 0), 0u);
}

}  // namespace
}  // namespace verdano
