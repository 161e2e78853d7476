/*
 * Runs the steps from Next Race to the end of a race against horse and race files in a temporary
 * folder, with fakes for the dialogs and sound. SelectEligibleHorses reads HORSES.VD, puts the
 * candidates' numbers and sort keys in SortPairs and, with at least five candidates, draws a field
 * into FieldOffsets. NextRace wraps that in the settings, stable and entries windows, which
 * scripted screens answer by changing the same MeetingState. The tests read results from that
 * state, the recorded dialogs and the bytes on disk. Where race numbers matter, RaceId is set
 * before selecting, because a key depends on the race about to be run.
 */
#include "game/end_of_race.h"
#include "game/next_race.h"
#include "racing/race_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "horses/horse_record.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/playback.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::MakeHorse;
using testing::PlainHorses;
using testing::TempDir;
using testing::WriteHorseFile;

// The settings window accepted as it stands.
class AcceptSettings : public SettingsScreens {
public:
    // Leaves the state untouched, so the race runs on the settings the test made. The count shows
    // whether Next Race got as far as opening the window.
    void ShowRaceType() override { ++shown; }
    int shown = 0;
};

// The stable and entries windows, scripted: Start Race or Cancel.
class ScriptedCard : public RaceCardScreens {
public:
    // Keeps references, so the state and ports must outlive the card, and the state must be the
    // one passed to NextRace or the scripted choices would go unseen.
    ScriptedCard(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}
    void ShowStable() override {
        // The pointer is noted at the moment the window opens, because by the time NextRace
        // returns it is back to normal.
        events.push_back(busy ? "stable (busy)" : "stable");
        // A null enterHorse opens the window without entering a horse. Otherwise the fee leaves
        // player 1's cash at once and is kept in EntryFee, so a race refused later has an amount
        // to give back.
        if (enterHorse) {
            state_.EnteredHorseNo = enterHorse;
            state_.EntryFee = 1000;
            state_.PlayerCash[1] -= 1000;
        }
    }
    void ShowEntries() override {
        events.push_back(busy ? "entries (busy)" : "entries");
        // The entries are loaded before either choice, so cancelling also starts from a loaded
        // card.
        LoadEntries(state_, ports_);
        if (cancel) CancelEntries(state_);
        else StartRaceFromEntries(state_, ports_);
    }
    void SetBusyPointer(bool on) override { busy = on; }

    bool cancel = false;
    const char* enterHorse = nullptr;
    bool busy = false;
    std::vector<std::string> events;

private:
    MeetingState& state_;
    Ports& ports_;
};

// Playback needs screens to call. These do nothing, so a race can be run to its end in a plain
// loop.
class NoScreens : public PlaybackScreens {
public:
    void RepaintTrack() override {}
    void ShowResults() override {}
};

// Wins and starts are narrowed to 16 bits, so keep them under 32,768. Earnings and the last race
// number are passed on whole, which the cases with $9,000,000 and race 40,000 need.
HorseRecord Raced(int number, int firsts, int starts, int earnings, int lastRace = 0) {
    HorseRecord h = MakeHorse(number, "Horse " + std::to_string(number));
    h.Firsts = static_cast<std::int16_t>(firsts);
    h.Starts = static_cast<std::int16_t>(starts);
    h.Earnings = earnings;
    h.LastRaceNo = lastRace;
    return h;
}

// Turns the drawn byte offsets back into horse numbers, in post order. Offsets count from 1 and a
// record takes 119 bytes, so offset 239 gives 238 / 119 + 1 = horse 3. This takes horse n to be
// the nth record of the file.
std::vector<int> DrawnHorses(const MeetingState& state) {
    std::vector<int> out;
    for (int k = 0; k < state.FieldSize; ++k)
        out.push_back(static_cast<int>((state.FieldOffsets[k] - 1) / 119 + 1));
    return out;
}

struct RaceCardTest : ::testing::Test {
    RaceCardTest() {
        state.AppDir = dir.path();
        // With two players NextRace goes to the entries without the stable window. Tests that need
        // a horse entered through that window set this to 1.
        state.HumanPlayers = 2;
        fakes.random.fallback = 0.37f;
    }
    TempDir dir;
    MeetingState state;
    FakePorts fakes;
};

// The key is the last race number less a bonus for winners, and lower keys are drawn first. In an
// allowance race 3 wins in 10 starts take off 4 (50 becomes 46), 2 in 10 take off 3 and 1 in 10
// takes off 2. A claiming winner gets 2 off whatever the ratio, so 3 wins in 5 give 48. The stakes
// winner here keeps the plain 50.
TEST_F(RaceCardTest, EligibilityAndKeyByRaceType) {
    struct Case {
        RaceClass type;
        int firsts, starts, earnings, lastRace;
        bool eligible;
        int key;
    };
    const Case cases[] = {
        {RaceClass::AllowanceMaiden, 0, 9, 9000, 50, true, 50},
        {RaceClass::AllowanceMaiden, 1, 9, 9000, 50, false, 0},
        {RaceClass::ClaimingMaiden, 0, 3, 0, 50, true, 50},
        {RaceClass::ClaimingMaiden, 2, 3, 0, 50, false, 0},
        {RaceClass::Stakes, 2, 10, 25000, 50, true, 50},
        {RaceClass::Stakes, 2, 10, 24999, 50, false, 0},
        {RaceClass::Stakes, 1, 10, 90000, 50, false, 0},
        // Claiming keeps out six starts at $5,000 a start, admits five at any money.
        {RaceClass::Claiming, 0, 6, 30000, 50, false, 0},
        {RaceClass::Claiming, 0, 6, 29999, 50, true, 50},
        {RaceClass::Claiming, 3, 5, 9000000, 50, true, 48},
        {RaceClass::Allowance, 0, 6, 30000, 50, true, 50},
        // Allowance winners by win ratio: 0.3 and more, 0.15 and more, less.
        {RaceClass::Allowance, 3, 10, 0, 50, true, 46},
        {RaceClass::Allowance, 2, 10, 0, 50, true, 47},
        {RaceClass::Allowance, 3, 20, 0, 50, true, 47},
        {RaceClass::Allowance, 1, 10, 0, 50, true, 48},
        // Past the old 16-bit range the key still counts.
        {RaceClass::Allowance, 3, 10, 0, 40000, true, 39996},
        // Wins but no starts on file: no division, the best ratio.
        {RaceClass::Allowance, 1, 0, 0, 50, true, 46},
    };
    // The next race lies after the highest last race in the table, 40,000, so no key is shifted
    // for a new numbering cycle.
    state.RaceId = RaceIdText(40001);
    for (const Case& c : cases) {
        WriteHorseFile(dir, {Raced(1, c.firsts, c.starts, c.earnings, c.lastRace)});
        state.RaceCondition = c.type;
        // True means the file was read, not that a race can be held: with one horse or none it
        // still returns true, and the caller has to look at EligibleCount.
        ASSERT_TRUE(SelectEligibleHorses(state, fakes.ports));
        EXPECT_EQ(state.EligibleCount, c.eligible ? 1 : 0) << c.firsts << "/" << c.starts;
        if (c.eligible) {
            // Row 0 of SortPairs holds the horse number and row 1 its key.
            EXPECT_EQ(state.SortPairs(0, 0), 1);
            EXPECT_EQ(state.SortPairs(1, 0), c.key) << c.firsts << "/" << c.starts;
        }
    }
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// Stakes and both maiden classes open with their rule and a blank line, while allowance and
// claiming go straight to the count. The count reads "No horses" for 0 and takes the singular for
// 1.
TEST(TooFewHorsesText, CountsAndRules) {
    const std::string tail =
        " qualified for ths type of race.  You need at least 5 eligible horses for a sanctioned "
        "Elmwood Downs race!";
    EXPECT_EQ(TooFewHorsesText(RaceClass::Allowance, 0), "No horses" + tail);
    EXPECT_EQ(TooFewHorsesText(RaceClass::Claiming, 1), "Only 1 horse" + tail);
    EXPECT_EQ(TooFewHorsesText(RaceClass::Stakes, 4),
              "For a horse to qualify for a Stakes race, the horse must have won at least two races "
              "and earned at least $25,000 in total winnings.\r\n\r\nOnly 4 horses" + tail);
    const std::string maiden =
        "For a horse to qualify for a Maiden race, the horse must be a non-winner.\r\n\r\n";
    EXPECT_EQ(TooFewHorsesText(RaceClass::AllowanceMaiden, 2), maiden + "Only 2 horses" + tail);
    EXPECT_EQ(TooFewHorsesText(RaceClass::ClaimingMaiden, 0), maiden + "No horses" + tail);
}

TEST_F(RaceCardTest, TooFewHorsesRefusesTheRaceAndGivesTheFeeBack) {
    // Four stakes horses among maidens; one player with a horse entered.
    std::vector<HorseRecord> horses = PlainHorses(9);
    // Indexes 1, 3, 5 and 7 become horses 2, 4, 6 and 8. Four is one short of the least field of
    // five.
    for (int k : {1, 3, 5, 7}) horses[k] = Raced(k + 1, 2, 8, 40000);
    WriteHorseFile(dir, horses);
    const std::string before = dir.ReadFile("HORSES.VD");
    state.RaceCondition = RaceClass::Stakes;
    state.HumanPlayers = 1;
    state.PlayerCash[1] = 50000;
    AcceptSettings settings;
    ScriptedCard card(state, fakes.ports);
    // Horse 9 is one of the maidens, so entering it does not make up the missing fifth stakes
    // horse.
    card.enterHorse = "009";
    NextRace(state, fakes.ports, settings, card);

    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, TooFewHorsesText(RaceClass::Stakes, 4));
    EXPECT_EQ(fakes.dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(state.EligibleCount, 4);
    EXPECT_EQ(state.PlayerCash[1], 50000);  // the fee came back
    // The stable window opens before the horses are counted, which is why a fee can already be
    // paid when the race is refused. The entries window is never reached.
    EXPECT_EQ(card.events, (std::vector<std::string>{"stable (busy)"}));
    EXPECT_EQ(fakes.sound.played, (std::vector<int>{4}));
    EXPECT_FALSE(card.busy);
    EXPECT_TRUE(state.View.MenusEnabled);
    // Nothing written anywhere.
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), before);
    EXPECT_FALSE(FileExists(dir / "RACES.VD"));
    EXPECT_FALSE(FileExists(dir / "RECORDS.VD"));
}

TEST_F(RaceCardTest, ShortFieldShrinksTheFieldForLaterRaces) {
    WriteHorseFile(dir, PlainHorses(7));
    ASSERT_TRUE(SelectEligibleHorses(state, fakes.ports));
    // Once a field is drawn EligibleCount is 99 and no longer a count. Below five horses it stays
    // the true number, as the 4 in the refused stakes race.
    EXPECT_EQ(state.EligibleCount, 99);
    EXPECT_EQ(state.FieldSize, 7);
    std::vector<int> drawn = DrawnHorses(state);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // More horses later: the field stays at 7 until the player picks another.
    WriteHorseFile(dir, PlainHorses(11));
    ASSERT_TRUE(SelectEligibleHorses(state, fakes.ports));
    EXPECT_EQ(state.FieldSize, 7);
}

// Six horses that never ran and are not in the stable, 7, 9, 10, 11, 13 and 14, exactly fill the
// field of six. The drawn set is therefore fixed whatever the shuffle does, and only the posts may
// differ.
TEST_F(RaceCardTest, RestedHorsesFirstOwnedNeverEnteredAlwaysLast) {
    // Horses 1-6 ran in race 500, horses 7-14 never ran; the player owns 8 and 12.
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= 14; ++k) horses.push_back(Raced(k, 0, 4, 0, k <= 6 ? 500 : 0));
    WriteHorseFile(dir, horses);
    state.StableHorses[1] = 8;
    state.StableHorses[4] = 12;
    state.FieldSize = 6;
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        // A seeded generator takes the place of the fixture's fixed value, so each turn shuffles
        // differently while the other ports stay the same fakes.
        ClockRandom random(seed);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        // "000" stands for no horse entered. It is set on each turn because the second half of the
        // loop leaves "012" behind.
        state.EnteredHorseNo = "000";
        ASSERT_TRUE(SelectEligibleHorses(state, ports));
        std::set<int> drawn;
        for (int n : DrawnHorses(state)) drawn.insert(n);
        EXPECT_EQ(drawn, (std::set<int>{7, 9, 10, 11, 13, 14})) << seed;

        state.EnteredHorseNo = "012";
        ASSERT_TRUE(SelectEligibleHorses(state, ports));
        const std::vector<int> withEntry = DrawnHorses(state);
        // The entered horse takes the last post, index 5 in a field of six, and one of the rested
        // horses gives way. Owned horse 8 stays out because it was not entered.
        EXPECT_EQ(withEntry.back(), 12) << seed;
        EXPECT_EQ(state.SortPairs(0, 5), 12);
        EXPECT_EQ(std::count(withEntry.begin(), withEntry.end(), 8), 0);
    }
}

// Keys across the restart are the last race less 99,999, so races 99,990 to 99,993 become -9 to
// -6, under the 2 to 5 of horses 5-8. Comparing raw race numbers would put horses 1-4 behind those
// that ran a few races ago.
TEST_F(RaceCardTest, HorsesThatRanBeforeTheNumbersStartAgainCountAsLatest) {
    // Race 6 of the new cycle: horses 1-4 ran races 99,990-99,993, horses 5-8 races 2-5
    // and horses 9-10 never ran. The longest rested are 9 and 10, then 1-4.
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= 4; ++k) horses.push_back(Raced(k, 0, 4, 0, 99989 + k));
    for (int k = 5; k <= 8; ++k) horses.push_back(Raced(k, 0, 4, 0, k - 3));
    for (int k = 9; k <= 10; ++k) horses.push_back(Raced(k, 0, 0, 0, 0));
    WriteHorseFile(dir, horses);
    state.RaceId = RaceIdText(6);
    state.FieldSize = 6;
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        ClockRandom random(seed);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        state.EnteredHorseNo = "000";
        ASSERT_TRUE(SelectEligibleHorses(state, ports));
        const std::vector<int> drawn = DrawnHorses(state);
        // The shuffle may swap horses whose keys lie close together, so each group is compared as
        // a set. The boundary between the groups, after the second post, has to hold for each
        // seed.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 2), (std::set<int>{9, 10})) << seed;
        EXPECT_EQ(std::set<int>(drawn.begin() + 2, drawn.end()), (std::set<int>{1, 2, 3, 4})) << seed;
    }
}

// Key 0 for a horse that never ran is low enough only while no horse on file carries a race number
// from the previous cycle. One such horse, say 99,990 before race 6, moves the never-raced key
// down to 6 - kNeverRan, below the other's -9.
TEST_F(RaceCardTest, NeverRacedHorsesAreKeyedAtZeroUntilTheNumbersStartAgain) {
    struct Case {
        int nextRace;
        // The last race number comes first in each pair, then the wins. Each horse gets 3 starts,
        // so in this claiming race one win lowers the key by 2, as in the first case's -2.
        std::vector<std::pair<int, int>> lastRaceAndWins;  // one per horse
        std::vector<int> keys;                              // in horse order
    };
    const Case cases[] = {
        // The first races: a horse that never ran ties with one that ran race 1.
        {2, {{0, 0}, {1, 0}, {0, 1}}, {0, 1, -2}},
        {500, {{0, 0}, {499, 0}, {37, 0}}, {0, 499, 37}},
        {99999, {{0, 0}, {99998, 0}}, {0, 99998}},
        // After the restart a horse from the last cycle is keyed at or below 0,
        // so a horse that never ran goes a whole cycle lower.
        {6, {{0, 0}, {99990, 0}, {3, 0}}, {6 - kNeverRan, -9, 3}},
        {1, {{0, 0}, {99999, 0}}, {1 - kNeverRan, 0}},
        // Once every horse has run in the new cycle, the keys are plain again.
        {6, {{0, 0}, {5, 0}, {3, 0}}, {0, 5, 3}},
    };
    state.RaceCondition = RaceClass::Claiming;
    for (const Case& c : cases) {
        std::vector<HorseRecord> horses;
        for (const auto& [lastRace, wins] : c.lastRaceAndWins)
            horses.push_back(Raced(static_cast<int>(horses.size()) + 1, wins, 3, 0, lastRace));
        WriteHorseFile(dir, horses);
        state.RaceId = RaceIdText(c.nextRace);
        ASSERT_TRUE(SelectEligibleHorses(state, fakes.ports));
        // Two or three horses are too few for a draw, so the count is exact and SortPairs keeps
        // file order, with horse k + 1 in column k. After a draw the columns follow the posts
        // instead.
        ASSERT_EQ(state.EligibleCount, static_cast<int>(horses.size()));
        for (std::size_t k = 0; k < horses.size(); ++k) {
            EXPECT_EQ(state.SortPairs(0, static_cast<int>(k)), static_cast<int>(k) + 1);
            EXPECT_EQ(state.SortPairs(1, static_cast<int>(k)), c.keys[k]) << "race " << c.nextRace << " horse " << k + 1;
        }
    }
}

// Guards against sorting strictly by key: key 0 for the never-raced horses and 1 for the others
// would then fill each field of five from the six and leave horses 1-3 out.
TEST_F(RaceCardTest, RaceTwoOftenDrawsAHorseThatRanRaceOne) {
    // 6 never-raced horses and 3 that ran race 1: all keys lie within 2, so the shuffle
    // decides, and most fields of 5 hold a horse from race 1.
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= 9; ++k) horses.push_back(Raced(k, 0, k <= 3 ? 1 : 0, 0, k <= 3 ? 1 : 0));
    WriteHorseFile(dir, horses);
    state.RaceId = RaceIdText(2);
    state.RaceCondition = RaceClass::Allowance;
    int withRaceOne = 0;
    constexpr int kFields = 400;
    for (std::uint32_t seed = 1; seed <= kFields; ++seed) {
        ClockRandom random(seed);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        state.FieldSize = 5;
        state.EnteredHorseNo = "000";
        ASSERT_TRUE(SelectEligibleHorses(state, ports));
        const std::vector<int> drawn = DrawnHorses(state);
        withRaceOne += std::any_of(drawn.begin(), drawn.end(), [](int n) { return n <= 3; });
    }
    // 1 - C(6,5)/C(9,5) = 95% of the fields.
    EXPECT_GT(withRaceOne, kFields * 90 / 100);
    // At least one field has to come from the never-raced horses alone, so horses from race 1 are
    // not forced in either.
    EXPECT_LT(withRaceOne, kFields);
}

TEST_F(RaceCardTest, ARecordWithADamagedNumberIsNeverDrawn) {
    // Horse 3 never ran, so it would be first in every draw; the others ran race 40.
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= 9; ++k) horses.push_back(Raced(k, 0, 4, 0, k == 3 ? 0 : 40));
    state.RaceId = RaceIdText(41);
    // Eight is the number of undamaged horses, so the expected field is the same for each seed and
    // any place given to horse 3 would show.
    state.FieldSize = 8;
    for (const char* number : {"abc", "   ", "000", "999"}) {
        WriteHorseFile(dir, horses);
        std::string file = dir.ReadFile("HORSES.VD");
        // The horse number is the first three columns of a record, and the third record starts at
        // byte 2 * 119 = 238. Putting in exactly three characters keeps the later records at their
        // offsets.
        file.replace(2 * 119, 3, number);
        dir.WriteFile("HORSES.VD", file);
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            ClockRandom random(seed);
            Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
            state.EnteredHorseNo = "000";
            ASSERT_TRUE(SelectEligibleHorses(state, ports)) << number;
            ASSERT_EQ(state.EligibleCount, 99);
            const std::vector<int> drawn = DrawnHorses(state);
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9}))
                << number << " seed " << seed;
            // Reading the drawn field back must also work, with no dialog raised over the damaged
            // record.
            EXPECT_TRUE(LoadRaceField(state, fakes.dialogs)) << number;
        }
    }
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(RaceCardTest, ReadNextRaceIdFromTheLastRecord) {
    // Builds records with just the horse number and race number filled in: 92 columns and a line
    // end make 94 bytes. Eight starters give the 752 bytes checked below.
    auto history = [](int races, int starters) {
        std::string bytes;
        for (int r = 1; r <= races; ++r)
            for (int s = 0; s < starters; ++s)
                bytes += FixedLeft("001" + RaceIdText(r), 92) + "\r\n";
        return bytes;
    };
    // A number left from before shows that the function sets RaceId afresh even when there is no
    // file to read.
    state.RaceId = "RACE00077";
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00001");  // no history yet

    dir.WriteFile("RACES.VD", "");
    state.RaceId = "RACE00077";
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00001");

    const std::string oneRace = history(1, 8);
    ASSERT_EQ(oneRace.size(), 752u);
    dir.WriteFile("RACES.VD", oneRace);
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00002");

    // A torn write at the end is no record; the last whole one counts.
    dir.WriteFile("RACES.VD", history(41, 5) + "001RACE0009");
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00042");

    // Under 104 bytes the history counts as none, even with a record in it.
    const std::string lone = FixedLeft("001" + RaceIdText(41), 92) + "\r\n";
    for (const std::string& bytes : {lone, lone + "001RACE00"}) {  // 94 and 103
        dir.WriteFile("RACES.VD", bytes);
        state.RaceId = "RACE00077";
        ReadNextRaceId(state);
        EXPECT_EQ(state.RaceId, "RACE00001") << bytes.size();
    }
    // The tail carries number 42 itself, but the answer comes from the whole record of race 41
    // plus one. Taking the tail for a record would give 43.
    dir.WriteFile("RACES.VD", lone + "001RACE00042");
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00042");  // 106 bytes: the record is read
}

// Two failures at different points: first there is no horse file to select from, then the
// selection has to place a horse the file does not hold. Each shows one dialog and ends before the
// entries window opens.
TEST_F(RaceCardTest, HorseFileErrorsEndTheCard) {
    AcceptSettings settings;
    ScriptedCard card(state, fakes.ports);
    NextRace(state, fakes.ports, settings, card);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "There was an error opening HORSES.VD.  ");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "File Read Error");
    EXPECT_FALSE(FileExists(dir / "HORSES.VD"));  // never created

    // The entered horse is not in the file.
    WriteHorseFile(dir, PlainHorses(8));
    state.HumanPlayers = 1;
    state.PlayerCash[1] = 5000;
    // The file ends at horse 8, so record 20 cannot be read. The $1,000 paid in the stable window
    // must come back, leaving the cash at 5,000.
    card.enterHorse = "020";
    NextRace(state, fakes.ports, settings, card);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(fakes.dialogs.shown[1].text, "Error Opening the HORSES DATABASE!");
    EXPECT_EQ(fakes.dialogs.shown[1].title, "File Read Error");
    EXPECT_EQ(state.PlayerCash[1], 5000);
    EXPECT_EQ(std::count(card.events.begin(), card.events.end(), "entries"), 0);
}

// Cancelling comes after the draw, so the drawn field has to be undone in the state: EligibleCount
// goes from 99 back to 0, no frames are computed and the start timer stays off.
TEST_F(RaceCardTest, CancelledEntriesWriteNothing) {
    WriteHorseFile(dir, PlainHorses(10));
    const std::string before = dir.ReadFile("HORSES.VD");
    AcceptSettings settings;
    ScriptedCard card(state, fakes.ports);
    card.cancel = true;
    NextRace(state, fakes.ports, settings, card);
    EXPECT_EQ(card.events, (std::vector<std::string>{"entries"}));
    EXPECT_EQ(state.EligibleCount, 0);
    EXPECT_TRUE(state.View.MenusEnabled);
    EXPECT_FALSE(state.View.Timer1Enabled);
    EXPECT_EQ(state.FrameTotal, 0);
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), before);
    EXPECT_FALSE(FileExists(dir / "RACES.VD"));
    EXPECT_FALSE(FileExists(dir / "RECORDS.VD"));
    // The horses stay drawn at the start.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(state.View.Image2[i].Visible);
}

TEST_F(RaceCardTest, NextRaceEndToEnd) {
    std::vector<HorseRecord> horses = PlainHorses(12);
    const char colours[] = "GBRGBRGBRGBR";
    for (int k = 0; k < 12; ++k) {
        // The coats repeat green, bay-coded B and R by horse number, so after a random draw the
        // post alone does not tell which pictures belong there.
        horses[static_cast<std::size_t>(k)].Colour = std::string(1, colours[k]);
        horses[static_cast<std::size_t>(k)].Furlong8f[1] = static_cast<std::int16_t>(6 + k);
    }
    WriteHorseFile(dir, horses);
    ClockRandom random(2024);
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
    state.FieldSize = 9;
    // The photo button and a board number are left as if from an earlier race, to show that Next
    // Race clears them.
    state.View.PhotoButtonVisible = true;
    state.View.BoardNumbers[0] = "4";
    AcceptSettings settings;
    ScriptedCard card(state, ports);
    NextRace(state, ports, settings, card);

    EXPECT_EQ(settings.shown, 1);
    EXPECT_EQ(card.events, (std::vector<std::string>{"entries"}));  // opened under the normal pointer
    EXPECT_FALSE(card.busy);
    EXPECT_EQ(state.RaceId, "RACE00001");
    EXPECT_EQ(state.EnteredHorseNo, "000");
    EXPECT_EQ(state.EligibleCount, 99);
    EXPECT_EQ(fakes.sound.played, (std::vector<int>{3}));
    EXPECT_FALSE(state.View.PhotoButtonVisible);
    EXPECT_EQ(state.View.BoardNumbers[0], "");
    // Nine different horses, each at its post with its own coat's pictures.
    std::set<std::string> numbers;
    for (int e = 0; e < 9; ++e) {
        const HorseRecord& h = state.RaceField[e];
        numbers.insert(h.Number);
        // Each coat has 36 pictures, three for each of twelve posts, starting at 0, 36 or 72. An R
        // horse at index 4 uses 72 + 3 * 4 = 84 to 86.
        const int first = h.Colour == "G" ? 0 : h.Colour == "B" ? 36 : 72;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(state.View.Image1Art[e * 10 + g], first + 3 * e + g);
        // The lanes share 108 units of height, so nine horses stand 12 apart, starting at 8.
        EXPECT_EQ(state.View.Image2[e].Top, 12 * e + 8);
        EXPECT_EQ(state.View.Image2[e].Left, 0);
        EXPECT_TRUE(state.View.Image2[e].Visible);
    }
    EXPECT_EQ(numbers.size(), 9u);
    EXPECT_FALSE(state.View.Image2[9].Visible);
    // The race is computed and the start sequence waits; the menus are off.
    EXPECT_FALSE(state.View.MenusEnabled);
    EXPECT_TRUE(state.View.Timer1Enabled);
    EXPECT_GT(state.FrameTotal, 0);

    // Run it to the end: the history and the records are written.
    NoScreens screens;
    // The test takes the timer's place: it passes over the start sequence and calls the ticks
    // itself until one returns true, by which time the history is written.
    state.View.Timer1Enabled = false;
    while (!PlaybackTick(state, ports, screens)) {}
    const std::string races = dir.ReadFile("RACES.VD");
    // One 94-byte record for each of the nine starters, with the race number in the nine columns
    // after the horse number.
    ASSERT_EQ(races.size(), 9u * 94u);
    for (int p = 0; p < 9; ++p) EXPECT_EQ(races.substr(p * 94 + 3, 9), "RACE00001");
    EXPECT_TRUE(FileExists(dir / "RECORDS.VD"));

    // The next race is number 2, and a race in progress ignores Next Race.
    ReadNextRaceId(state);
    EXPECT_EQ(state.RaceId, "RACE00002");
    // Disabled menus are what marks a race in progress. Next Race must return before opening the
    // settings window, so its count stays at 1.
    state.View.MenusEnabled = false;
    NextRace(state, ports, settings, card);
    EXPECT_EQ(settings.shown, 1);
}

}  // namespace
}  // namespace verdano
