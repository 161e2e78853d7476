// Claiming races: the owner's claim and its refusals, the rival claims and
// the report after the race.
#include "stable/claims.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakePorts;

// A claiming race of six runners, horses 11 to 16; the owner, Ann, has
// entered horse 13 and owns horses 3 and 13.
MeetingState ClaimingRace() {
    // The horse number is 11 plus the entry number, so entry 2 is the owner's entered horse 13,
    // entry 0 is horse 11 and entry 4 is horse 15. Ann's name ends in a blank, yet the report is
    // expected to read "(from Ann)", so the code under test has to trim it.
    MeetingState s;
    s.HumanPlayers = 1;
    s.RaceCondition = RaceClass::Claiming;
    s.FieldSize = 6;
    s.PlayerNames[1] = "Ann ";
    s.PlayerCash[1] = 120000;
    s.EnteredHorseNo = "013";
    s.StableHorses[1] = 3;
    s.StableHorses[2] = 13;
    s.StableCount = 2;
    for (int i = 0; i < 6; ++i) s.RaceField[i] = testing::MakeHorse(11 + i, "Runner " + std::to_string(11 + i));
    return s;
}

// The first five cases also break a rule that is checked later, so the text that appears proves
// which check comes first. "Two players", for one, is also an allowance race with the owner's own
// horse selected.
TEST(OwnerClaim, RefusalsInTheirOrder) {
    struct Case {
        const char* why;
        void (*set)(MeetingState&);
        int entry;
        const char* text;
        Icon icon;
    };
    // Cash of 49,999 is one dollar short of the price. The ten horse rule is tried from both
    // sides: a count of 10 with two slots filled, then ten slots filled with the count still 2.
    // Either is enough to refuse. Those slots hold horses 1 to 10, so horse 11 at entry 0 is not
    // the owner's own.
    const Case cases[] = {
        {"two players", [](MeetingState& s) { s.HumanPlayers = 2; s.RaceCondition = RaceClass::Allowance; }, 2,
         "You are in 2 player mode.  Owning horses is only available when there is only 1 human player.",
         Icon::Information},
        {"allowance", [](MeetingState& s) { s.RaceCondition = RaceClass::Allowance; s.PlayerCash[1] = 0; }, 2,
         "This is not a Claiming Race!", Icon::Exclamation},
        {"own horse", [](MeetingState& s) { s.PlayerCash[1] = 0; s.StableCount = 10; }, 2,
         "You cannot claim your own horse!", Icon::Exclamation},
        {"cash", [](MeetingState& s) { s.PlayerCash[1] = 49999; s.StableCount = 10; }, 0,
         "You do not have enough cash to claim a horse!", Icon::Exclamation},
        {"ten horses", [](MeetingState& s) { s.StableCount = 10; s.RaceField[0].ClaimFlag = 3; }, 0,
         "You already own ten horses--the maximum number allowed!", Icon::Exclamation},
        {"ten slots, stale count",
         [](MeetingState& s) { for (int k = 1; k <= 10; ++k) s.StableHorses[k] = static_cast<std::int16_t>(k); }, 0,
         "You already own ten horses--the maximum number allowed!", Icon::Exclamation},
        {"claimed", [](MeetingState& s) { s.RaceField[0].ClaimFlag = 3; }, 0, "This horse has already been claimed!",
         Icon::Exclamation},
    };
    for (const Case& c : cases) {
        MeetingState state = ClaimingRace();
        c.set(state);
        // Copied after the case has made its changes, so the checks compare with the cash and
        // slots the claim started from.
        const MeetingState before = state;
        FakePorts fakes;
        EXPECT_FALSE(ClaimSelectedRunner(state, fakes.dialogs, c.entry)) << c.why;
        ASSERT_EQ(fakes.dialogs.shown.size(), 1u) << c.why;
        EXPECT_EQ(fakes.dialogs.shown[0].text, c.text) << c.why;
        EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
        EXPECT_EQ(fakes.dialogs.shown[0].icon, c.icon) << c.why;
        EXPECT_EQ(state.PlayerCash[1], before.PlayerCash[1]);
        EXPECT_EQ(state.StableHorses, before.StableHorses);
    }
}

TEST(OwnerClaim, YesTakesThePriceAndTheFirstFreeSlot) {
    MeetingState state = ClaimingRace();
    state.RaceCondition = RaceClass::ClaimingMaiden;
    state.StableHorses[1] = 0;  // sold since the stable window: slot 1 is free
    // Only slot 2 is filled, yet the count says 2. It is expected to be 2 again after the claim,
    // for horses 15 and 13: the slots are counted anew, where adding one would give 3.
    state.StableCount = 2;
    FakePorts fakes;
    fakes.dialogs.answers = {Answer::No};
    EXPECT_FALSE(ClaimSelectedRunner(state, fakes.dialogs, 4));
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Do you wish to claim RUNNER 15 for $25,000?");
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(state.PlayerCash[1], 120000);

    // The same claim goes through after the No, so the refusal left no flag or slot behind.
    // 120,000 - 25,000 = 95,000.
    EXPECT_TRUE(ClaimSelectedRunner(state, fakes.dialogs, 4));
    EXPECT_EQ(state.PlayerCash[1], 95000);
    EXPECT_EQ(state.StableHorses[1], 15);
    EXPECT_EQ(state.StableHorses[2], 13);
    EXPECT_EQ(state.StableCount, 2);
    EXPECT_EQ(state.RaceField[4].ClaimFlag, 1);
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              "Congratulations!  You have just claimed RUNNER 15.  $25,000 has been deducted from your cash "
              "balance.  However, ownership does not occur until after this race.  Therefore, you do not have to "
              "pay the entry fee for this race, nor do you get any winnings should this horse finish in the money.");
    EXPECT_EQ(fakes.dialogs.shown.back().icon, Icon::Information);

    // Up to ten, never more.
    for (int k = 3; k <= 9; ++k) state.StableHorses[k] = static_cast<std::int16_t>(100 + k);
    // Slots 1 and 2 hold horses 15 and 13, so slot 10 is the only one free. Horse 11 takes it and
    // leaves 70,000 in cash, enough for another claim: the next refusal is due to the ten horses
    // alone.
    state.StableCount = 9;
    EXPECT_TRUE(ClaimSelectedRunner(state, fakes.dialogs, 0));
    EXPECT_EQ(state.StableHorses[10], 11);
    EXPECT_FALSE(ClaimSelectedRunner(state, fakes.dialogs, 1));
    EXPECT_EQ(fakes.dialogs.shown.back().text, "You already own ten horses--the maximum number allowed!");
}

TEST(RivalClaims, ByWinShareNeverUndoingTheOwnersClaim) {
    MeetingState state = ClaimingRace();
    state.WinPool = 1000;
    // A runner is claimed when its draw is below its win money over the win pool. Entry 0: 0.49 is
    // below 0.5, claimed. Entry 2: 0.5 is not below 0.5, left. Entry 5: 0.24 is below 0.25,
    // claimed. Entries 1 and 4 have no win money, so even a draw of 0.0 leaves them.
    const std::int32_t money[6] = {500, 0, 500, 1000, 0, 250};
    for (int i = 0; i < 6; ++i) state.PoolAmounts(i, 1) = money[i];
    state.PoolAmounts(1, 2) = 5000;  // place money is no win money
    // With a share of 1 this runner would surely be claimed if it were drawn for. It must be
    // passed over without using up a draw, or entry 4 would get the wrong value.
    state.RaceField[3].ClaimFlag = 1;  // the owner's
    // One draw per runner not yet claimed: 0, 1, 2, 4, 5.
    testing::ScriptedRandom random({0.49f, 0.0f, 0.5f, 0.0f, 0.24f});
    random.strict = true;
    DrawRivalClaims(state, random);
    EXPECT_EQ(random.draws, 5);
    const int flags[6] = {3, 0, 0, 1, 0, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(state.RaceField[i].ClaimFlag, flags[i]) << i;

    // The owner's entered horse (13, entry 2) is claimed away.
    MeetingState again = ClaimingRace();
    again.WinPool = 1000;
    again.PoolAmounts(2, 1) = 600;
    testing::ScriptedRandom low(std::vector<float>(6, 0.1f));
    DrawRivalClaims(again, low);
    EXPECT_EQ(again.RaceField[2].ClaimFlag, 2);
    EXPECT_EQ(again.RaceField[0].ClaimFlag, 0);

    // No pool, or no claiming race: nothing drawn, nothing claimed.
    for (auto set : {+[](MeetingState& s) { s.WinPool = 0; }, +[](MeetingState& s) { s.RaceCondition = RaceClass::Stakes; }}) {
        // Each runner has a share of 1, so any draw below 1 would claim it and show in the flags.
        // The case's own change comes last, or the pool set here would overwrite its zero.
        MeetingState none = ClaimingRace();
        none.WinPool = 1000;
        for (int i = 0; i < 6; ++i) none.PoolAmounts(i, 1) = 1000;
        set(none);
        testing::ScriptedRandom never;
        never.strict = true;
        DrawRivalClaims(none, never);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(none.RaceField[i].ClaimFlag, 0);
    }
}

TEST(ClaimReport, EveryFlagAndTheOwnerPaidForTheHorseClaimedAway) {
    // Flags, slot and price are set by hand, so the cash starts at 120,000 and only the payment
    // for horse 13 moves it, to 170,000. The report lists the horses in field order, not by flag.
    MeetingState state = ClaimingRace();
    state.StableHorses[3] = 15;  // claimed by the owner before the race
    state.RaceField[4].ClaimFlag = 1;
    state.RaceField[2].ClaimFlag = 2;
    state.RaceField[0].ClaimFlag = 3;
    state.ClaimedPrice = 50000;
    FakePorts fakes;
    ReportClaims(state, fakes.dialogs);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "The Following Horses were Claimed for $50,000:\r\n"
              "\r\nRunner 11"
              "\r\nRunner 13 (from Ann)"
              "\r\nRunner 15 (by Ann)\r\n");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::None);
    EXPECT_EQ(state.PlayerCash[1], 170000);
    EXPECT_EQ(state.StableHorses[1], 3);
    // The horse claimed away leaves a zero in its slot; the report does not close the gap, and
    // horse 15 stays in slot 3.
    EXPECT_EQ(state.StableHorses[2], 0);
    EXPECT_EQ(state.StableHorses[3], 15);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(state.RaceField[i].ClaimFlag, 0);

    // Reported once: the results window opened again shows nothing.
    ReportClaims(state, fakes.dialogs);
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(state.PlayerCash[1], 170000);

    // A maiden claiming race's price; a horse listed twice is paid for once.
    MeetingState maiden = ClaimingRace();
    maiden.RaceCondition = RaceClass::ClaimingMaiden;
    // Horse 13 now stands in slots 2 and 5. One payment gives 145,000, where one per slot would
    // give 170,000.
    maiden.StableHorses[5] = 13;
    maiden.RaceField[2].ClaimFlag = 2;
    maiden.ClaimedPrice = 25000;
    ReportClaims(maiden, fakes.dialogs);
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              "The Following Horses were Claimed for $25,000:\r\n\r\nRunner 13 (from Ann)\r\n");
    EXPECT_EQ(maiden.PlayerCash[1], 145000);
    EXPECT_EQ(maiden.StableHorses[5], 0);
}

TEST(ClaimReport, PaysThePriceTheClaimsWereMadeAtWhateverTheRaceTypeIsNow) {
    for (RaceClass type : {RaceClass::Claiming, RaceClass::ClaimingMaiden}) {
        MeetingState state = ClaimingRace();
        state.RaceCondition = type;
        // Used for the expected values only. The test does not set ClaimedPrice, so the calls
        // before the report have to store it.
        const std::int32_t price = type == RaceClass::Claiming ? 50000 : 25000;
        FakePorts fakes;
        fakes.dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(ClaimSelectedRunner(state, fakes.dialogs, 4));  // the owner takes horse 15
        state.WinPool = 1000;
        state.PoolAmounts(2, 1) = 1000;  // all the money on the owner's horse 13
        testing::ScriptedRandom low(std::vector<float>(6, 0.5f));
        DrawRivalClaims(state, low);
        ASSERT_EQ(state.RaceField[2].ClaimFlag, 2);
        // The race type is another by the time the report is made.
        state.RaceCondition = RaceClass::Allowance;
        // Read after Ann has paid for horse 15, so only the report's payment is measured: in the
        // plain claiming race from 70,000 back to 120,000.
        const std::int32_t cash = state.PlayerCash[1];
        ReportClaims(state, fakes.dialogs);
        EXPECT_EQ(fakes.dialogs.shown.back().text, "The Following Horses were Claimed for $" +
                                                       std::string(price == 50000 ? "50,000" : "25,000") +
                                                       ":\r\n\r\nRunner 13 (from Ann)\r\nRunner 15 (by Ann)\r\n");
        EXPECT_EQ(state.PlayerCash[1], cash + price);
    }
}

// Records the player button on show when each box opens.
class ButtonWatchingDialogs : public testing::FakeDialogs {
public:
    using Dialogs::Message;
    // The button is read before the call is passed on, so each entry is what the window showed as
    // that box opened.
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override {
        if (presenter) buttonAtBox.push_back(presenter->View().PlayerButton);
        return FakeDialogs::Message(text, title, icon, buttons, defaultButton);
    }
    // Borrowed, and null until the test sets it: the presenter is built from ports that already
    // hold these dialogs. Boxes opened before then are not recorded.
    const EntriesPresenter* presenter = nullptr;
    std::vector<std::string> buttonAtBox;
};

TEST(OwnerClaim, FromTheEntriesWindowTheButtonShowsTheOwnerBeforeTheBox) {
    testing::TempDir dir;
    MeetingState s = testing::RaceOf(8);
    s.AppDir = dir.path();
    s.RaceCondition = RaceClass::ClaimingMaiden;
    s.PlayerCash[1] = 30000;
    FakePorts fakes;
    ButtonWatchingDialogs dialogs;
    Ports ports{dialogs, fakes.sound, fakes.printer, fakes.help, fakes.random};
    EntriesPresenter p(s, ports);
    p.Load();
    dialogs.presenter = &p;
    int shown = 0;
    p.SetShowState([&] { ++shown; });
    // Two passes make Automaton the current player, so the claim has to bring the button back to
    // Ann, whose cash pays: 30,000 - 25,000 = 5,000.
    p.PassToNextPlayer();
    p.PassToNextPlayer();
    p.SelectRunner(5);
    dialogs.answers = {Answer::Yes};
    p.ClickRunnerName();
    EXPECT_EQ(s.RaceField[5].ClaimFlag, 1);
    EXPECT_EQ(s.CurrentPlayer, 1);
    ASSERT_EQ(dialogs.buttonAtBox.size(), 2u);
    EXPECT_EQ(dialogs.buttonAtBox[0], "Automaton: $10,000");  // the question
    EXPECT_EQ(dialogs.buttonAtBox[1], "Ann: $5,000");         // the congratulations
    // The callback was in place before the passes and the selection, so one call is the total for
    // all these steps.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace verdano
