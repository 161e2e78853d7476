// The card drawn ahead for the daily double and the pick 3: with Exotic
// Wagers on, this race and the next two are drawn at the first race by the
// same rules, no horse in two of them; each later race runs as it was drawn
// while the settings accepted go to the race drawn at the end of the card;
// a card of other races is refunded at Next Race.
#include <gtest/gtest.h>

#include <set>

#include "game/next_race.h"
#include "platform/random.h"
#include "racing/race_card.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/multi_race_pools.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::MakeHorse;
using testing::TempDir;
using testing::WriteHorseFile;

class Card : public RaceCardScreens {
public:
    void ShowStable() override {}
    void ShowEntries() override {}
};

class Accept : public SettingsScreens {
public:
    void ShowRaceType() override {}
};

struct CardAhead : ::testing::Test {
    CardAhead() {
        std::vector<HorseRecord> horses;
        for (int k = 1; k <= 40; ++k) horses.push_back(MakeHorse(k, "Horse " + std::to_string(k)));
        WriteHorseFile(dir, horses);
    }
    MeetingState Fresh(bool on) const {
        MeetingState s;
        s.AppDir = dir.path();
        s.HumanPlayers = 4;
        s.SoundOn = 0;
        s.ExoticWagers = on;
        s.RaceId = RaceIdText(1);
        s.EnteredHorseNo = "000";
        s.FieldSize = 6;
        for (int seat = 1; seat <= 4; ++seat) s.PlayerCash[seat] = 10000;
        return s;
    }
    std::vector<std::int32_t> Field(const MeetingState& s) const {
        std::vector<std::int32_t> numbers;
        for (int i = 0; i < s.FieldSize; ++i) numbers.push_back(ParseInt(s.RaceField[i].Number));
        return numbers;
    }
    TempDir dir;
    FakeDialogs dialogs;
    testing::FakeSound sound;
    testing::FakePrinter printer;
    testing::FakeHelp help;
};

TEST_F(CardAhead, ThreeRacesDrawnAtTheFirstEachRunAsDrawn) {
    ClockRandom classicRandom(77), aheadRandom(77);
    MeetingState classic = Fresh(false), s = Fresh(true);
    Ports classicPorts{dialogs, sound, printer, help, classicRandom}, ports{dialogs, sound, printer, help, aheadRandom};
    Card card;
    ASSERT_TRUE(PrepareRaceCard(classic, classicPorts, card));
    ASSERT_TRUE(PrepareRaceCard(s, ports, card));
    EXPECT_TRUE(classic.Exotics.Ahead.empty());
    // The first race of the card is drawn first, as the classic game draws it.
    EXPECT_EQ(Field(s), Field(classic));
    ASSERT_EQ(s.Exotics.Ahead.size(), 3u);
    std::set<std::int32_t> seen;
    for (int k = 0; k < 3; ++k) {
        const RaceAhead& r = s.Exotics.Ahead[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.Race, k + 1);
        EXPECT_EQ(r.FieldSize, 6);
        for (std::int32_t h : r.Horses) EXPECT_TRUE(seen.insert(h).second) << "horse " << h << " twice on the card";
    }
    EXPECT_EQ(Field(s), s.Exotics.Ahead[0].Horses);
    EXPECT_TRUE(MultiPoolOpen(s, ExoticPool::DailyDouble) && MultiPoolOpen(s, ExoticPool::PickThree));

    // Race 1 is over; the players accept a field of 9 for the race drawn now.
    SettleMultiRace(s, 0, 1);
    const std::vector<std::int32_t> second = s.Exotics.Ahead[0].Horses;
    s.RaceId = RaceIdText(2);
    s.FieldSize = 9;
    ASSERT_TRUE(PrepareRaceCard(s, ports, card));
    EXPECT_EQ(s.FieldSize, 6);  // race 2 as drawn
    EXPECT_EQ(Field(s), second);
    ASSERT_EQ(s.Exotics.Ahead.size(), 3u);
    EXPECT_EQ(s.Exotics.Ahead[2].Race, 4);
    EXPECT_EQ(s.Exotics.Ahead[2].FieldSize, 9);
    for (std::int32_t h : s.Exotics.Ahead[2].Horses)
        EXPECT_TRUE(std::find(second.begin(), second.end(), h) == second.end() &&
                    std::find(s.Exotics.Ahead[1].Horses.begin(), s.Exotics.Ahead[1].Horses.end(), h) ==
                        s.Exotics.Ahead[1].Horses.end());
    EXPECT_TRUE(dialogs.shown.empty());
}

// The single owner enters a horse when the card is already full (race 1
// cancelled and called again): no race is drawn for it, so its fee comes
// back and race 1 runs as it was drawn, without it.
TEST_F(CardAhead, AnEntryWithNoRaceDrawnForItGetsItsFeeBack) {
    ClockRandom random(9);
    Ports ports{dialogs, sound, printer, help, random};
    MeetingState s = Fresh(true);
    s.HumanPlayers = 1;
    Card card;
    ASSERT_TRUE(PrepareRaceCard(s, ports, card));
    const std::vector<std::int32_t> first = Field(s);
    s.StableHorses[1] = 40;
    s.EnteredHorseNo = "040";
    s.EntryFee = 1000;
    s.PlayerCash[1] -= 1000;
    ASSERT_TRUE(PrepareRaceCard(s, ports, card));
    EXPECT_EQ(s.PlayerCash[1], 10000);
    EXPECT_EQ(s.EnteredHorseNo, "000");
    EXPECT_EQ(Field(s), first);
    for (const RaceAhead& r : s.Exotics.Ahead) EXPECT_EQ(r.EnteredHorse, 0);
}

// A saved card of races 7 to 9 loaded after the history moved elsewhere:
// Next Race gives its tickets back in a box and draws a card of its own.
TEST_F(CardAhead, ACardOfOtherRacesIsRefundedAtNextRace) {
    ClockRandom random(5);
    Ports ports{dialogs, sound, printer, help, random};
    MeetingState s = Fresh(true);
    s.View.MenusEnabled = true;
    for (int k = 0; k < 3; ++k) {
        RaceAhead r;
        r.Race = 7 + k;
        r.FieldSize = 5;
        r.Horses = {1, 2, 3, 4, 5};
        s.Exotics.Ahead.push_back(r);
    }
    s.RaceId = RaceIdText(7);
    s.FieldSize = 5;
    SeeMultiRaceLeg(s, 7);
    ASSERT_TRUE(PlaceMulti(s, dialogs, 2, ExoticPool::DailyDouble, {std::vector{0, 1}, {3}}, "10"));
    EXPECT_EQ(s.PlayerCash[2], 10000 - 20);
    Accept settings;
    Card card;
    NextRace(s, ports, settings, card);
    EXPECT_EQ(s.PlayerCash[2], 10000);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].title, kMultiRefundTitle);
    EXPECT_EQ(dialogs.shown[0].text,
              "The open daily double or pick 3 ticket was refunded ($20): the races it names will be drawn again.");
    ASSERT_EQ(s.Exotics.Ahead.size(), 3u);
    EXPECT_EQ(s.Exotics.Ahead[0].Race, 1);
}

}  // namespace
}  // namespace verdano
