// TICKETS.VD: the open daily doubles and pick 3s kept with a saved game,
// read back whole, a damaged record skipped, a double settled after a save
// and a load, and a kill between the two files' writes never pairing the
// tickets with another save.
#include "game/tickets_file.h"

#include <gtest/gtest.h>

#include "game/season_file.h"
#include "platform/side_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/multi_race_pools.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using Legs = std::array<std::vector<int>, 4>;
constexpr ExoticPool DD = ExoticPool::DailyDouble, P3 = ExoticPool::PickThree;

RaceAhead Ahead(std::int32_t race, int field) {
    RaceAhead r;
    r.Race = race;
    r.FieldSize = static_cast<std::int16_t>(field);
    r.RaceFurlongs = 6;
    r.RaceClassCode = 3;
    r.Purse = 12000;
    for (int i = 0; i < field; ++i) r.Horses.push_back(race * 20 % 900 + i + 1);
    r.DistanceText = "6 Furlongs";
    r.ConditionsText = "Claiming $10,000\r\nThree year olds and up";
    r.TrackRecordText = "Track Record: 1:09.40";
    return r;
}

// Race 10 of a card of 10, 11 and 12 (fields 6, 8, 5), the pools open.
MeetingState AtRace10(const testing::TempDir& dir) {
    MeetingState s = testing::RaceOf(6);
    s.AppDir = dir.path();
    s.ExoticWagers = true;
    s.RaceId = "RACE00010";
    s.Exotics.Ahead = {Ahead(10, 6), Ahead(11, 8), Ahead(12, 5)};
    for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 0;
    SeeMultiRaceLeg(s, 10);
    return s;
}

const std::string kRecordA(161, 'A'), kRecordB(161, 'B');

TEST(TicketsFile, ABlockReadsBackAsItWasWritten) {
    testing::TempDir dir;
    MeetingState s = AtRace10(dir);
    FakeDialogs dialogs;
    for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 10 * (i + 1);
    s.Exotics.Multi.clear();
    SeeMultiRaceLeg(s, 10);  // chances seen for the first leg, a fraction each
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{0, 5}, {2, 7}}, "3"));
    ASSERT_TRUE(PlaceMulti(s, dialogs, 4, P3, Legs{std::vector{1}, {0}, {4}}, "2"));
    s.Exotics.CarryCents = {150, 0, 2225, 91};
    s.Exotics.Ahead[2].EnteredHorse = 44;
    s.Exotics.Ahead[2].EntryFee = 750;
    const TicketsBlock block = TicketsBlockOf(s.Exotics, 3, SavedRecordFingerprint(kRecordA));
    const std::string text = TicketsFileText({block});
    EXPECT_EQ(text.substr(0, 19), "VERDANO TICKETS 1\r\n");
    const TicketsFile read = ParseTicketsFile(text);
    EXPECT_EQ(read.Skipped, 0);
    ASSERT_EQ(read.Blocks.size(), 1u);
    EXPECT_EQ(read.Blocks[0], block);
    EXPECT_EQ(read.Blocks[0].Ahead[1].ConditionsText, "Claiming $10,000\r\nThree year olds and up");

    // One record of the block damaged: it is skipped, the block is not whole,
    // and a load gives back the tickets it still holds instead of settling them.
    std::string damaged = text;
    const std::size_t ticket = damaged.find(" T 4 ");
    ASSERT_NE(ticket, std::string::npos);
    damaged[ticket + 3] = '3';
    const TicketsFile hurt = ParseTicketsFile(damaged);
    EXPECT_EQ(hurt.Skipped, 1);
    ASSERT_EQ(hurt.Blocks.size(), 1u);
    EXPECT_FALSE(hurt.Blocks[0].Whole);
    ExoticBook book;
    Table<std::int32_t, 1, 4> cash{};
    LoadTicketsOfSavedGame(hurt, 3, kRecordA, book, cash, dialogs);
    EXPECT_EQ(cash[1], 12);  // Ann's $3 on four doubles
    EXPECT_TRUE(book.MultiTickets.empty() && book.Ahead.empty());
    EXPECT_EQ(book.CarryCents[2], 2225);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kTicketsDamagedText);

    // A newer game's file is read as nothing of ours.
    EXPECT_TRUE(ParseTicketsFile("VERDANO TICKETS 2\r\n").NewerFormat);
}

// Ann's $2 on 1/3 and Random Picks' $5 wheel 1,2/3,4 over race 10 won by 1;
// saved, a new game, loaded: race 11 won by 3 pays the double at $6.40.
TEST(TicketsFile, ADoubleSettledAfterASaveAndALoad) {
    testing::TempDir dir;
    FakeDialogs dialogs;
    MeetingState s = AtRace10(dir);
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{0}, {2}}, "2"));
    ASSERT_TRUE(PlaceMulti(s, dialogs, 2, DD, Legs{std::vector{0, 1}, {2, 3}}, "5"));
    ASSERT_TRUE(PlaceMulti(s, dialogs, 3, DD, Legs{std::vector{1}, {3}}, "8"));
    SettleMultiRace(s, 0, 10);
    s.Exotics.Ahead.push_back(Ahead(13, 7));
    TicketsCompanion save(s, dialogs);
    ASSERT_TRUE(save.BeforeSave(2, "", kRecordA));

    MeetingState loaded = testing::RaceOf(8);
    loaded.AppDir = dir.path();
    loaded.ExoticWagers = true;
    for (int seat = 1; seat <= 4; ++seat) loaded.PlayerCash[seat] = s.PlayerCash[seat];
    TicketsCompanion load(loaded, dialogs);
    load.AfterLoad(2, kRecordA);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(loaded.Exotics.Restored);
    EXPECT_EQ(loaded.Exotics.Ahead, s.Exotics.Ahead);
    EXPECT_EQ(loaded.Exotics.Multi, s.Exotics.Multi);
    EXPECT_EQ(loaded.Exotics.MultiTickets, s.Exotics.MultiTickets);

    loaded.RaceId = "RACE00011";
    loaded.FieldSize = 8;
    SeeMultiRaceLeg(loaded, 11);
    SettleMultiRace(loaded, 2, 11);
    const ExoticPoolLine& line = loaded.Exotics.LastRace.at(0);
    EXPECT_EQ(line.Pool, DD);
    EXPECT_EQ(line.PriceDimes, 64);
    EXPECT_EQ(line.Breakage, 10);
    EXPECT_EQ(loaded.PlayerCash[1], s.PlayerCash[1] + 6);
    EXPECT_EQ(loaded.PlayerCash[2], s.PlayerCash[2] + 16);
    EXPECT_EQ(loaded.PlayerCash[3], s.PlayerCash[3]);

    // Loaded with the option off, the tickets cannot be settled: they go back.
    MeetingState off = testing::RaceOf(8);
    off.AppDir = dir.path();
    FakeDialogs offDialogs;
    TicketsCompanion offLoad(off, offDialogs);
    offLoad.AfterLoad(2, kRecordA);
    EXPECT_EQ(off.PlayerCash[2], 10000 + 20);
    EXPECT_TRUE(off.Exotics.MultiTickets.empty());
    ASSERT_EQ(offDialogs.shown.size(), 1u);
    EXPECT_EQ(offDialogs.shown[0].title, kMultiRefundTitle);
}

// Slot 2 saved with Ann's double (record A); saved again with another ticket
// (record B), killed before SAVED.VD was written: SAVED.VD still holds A, and
// A's load brings back A's ticket, never B's. The next save drops the stale one.
TEST(TicketsFile, AKillBetweenTheWritesNeverPairsTicketsWithAnotherSave) {
    testing::TempDir dir;
    FakeDialogs dialogs;
    MeetingState s = AtRace10(dir);
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{0}, {2}}, "2"));
    TicketsCompanion save(s, dialogs);
    ASSERT_TRUE(save.BeforeSave(2, "", kRecordA));
    const auto first = s.Exotics.MultiTickets;
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{1}, {1}}, "4"));
    ASSERT_TRUE(save.BeforeSave(2, kRecordA, kRecordB));  // ... and the kill

    MeetingState a = testing::RaceOf(8);
    a.AppDir = dir.path();
    a.ExoticWagers = true;
    TicketsCompanion loadA(a, dialogs);
    loadA.AfterLoad(2, kRecordA);
    EXPECT_EQ(a.Exotics.MultiTickets, first);
    MeetingState b = testing::RaceOf(8);
    b.AppDir = dir.path();
    b.ExoticWagers = true;
    TicketsCompanion loadB(b, dialogs);
    loadB.AfterLoad(2, kRecordB);
    EXPECT_EQ(b.Exotics.MultiTickets.size(), 2u);
    // Another slot's record never matches.
    MeetingState other = testing::RaceOf(8);
    other.AppDir = dir.path();
    TicketsCompanion loadOther(other, dialogs);
    loadOther.AfterLoad(5, kRecordA);
    EXPECT_FALSE(other.Exotics.Restored);

    ASSERT_TRUE(save.BeforeSave(2, kRecordB, std::string(161, 'C')));
    const TicketsFile file = ReadTicketsFile(dir.path());
    ASSERT_EQ(file.Blocks.size(), 2u);  // B (SAVED.VD's now) and C
    EXPECT_EQ(file.Blocks[0].Fingerprint, SavedRecordFingerprint(kRecordB));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace verdano
