#include "game/season_file.h"

#include <gtest/gtest.h>

#include "platform/checksum.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;

Season SeasonOfRaces(int days, int races, bool lastOnTrack = false) {
    Season s = StartSeason(days);
    for (int k = 0; k < races; ++k) {
        SeasonRace r;
        r.RaceNumber = 500 + k;
        r.Purse = 20000 + 1000 * k;
        r.Leg = s.LegAt(k);
        r.Settled = !(lastOnTrack && k == races - 1);
        r.Seats[k % 4] = {10 * k + 2, 7 * k, 40 + k, k % 5};
        s.Races.push_back(r);
    }
    return s;
}

const std::string kOldRecord(161, 'o');
const std::string kNewRecord(161, 'n');

TEST(SeasonFile, FirstLineNamesTheFormatAndBlocksReadBack) {
    std::vector<SeasonBlock> blocks{{2, SavedRecordFingerprint(kOldRecord), SeasonOfRaces(3, 24), Contest{}},
                                    {5, SavedRecordFingerprint(kNewRecord), SeasonOfRaces(10, 3), Contest{}}};
    const std::string text = SeasonFileText(blocks);
    EXPECT_EQ(text.substr(0, 17), "VERDANO SEASON 1 ");
    EXPECT_EQ(text.size(), kSeasonRecordLength * (1 + 1 + 24 + 1 + 3));
    const SeasonFile read = ParseSeasonFile(text);
    EXPECT_EQ(read.Blocks, blocks);
    EXPECT_EQ(read.Skipped, 0);
    // A series race keeps its leg.
    EXPECT_EQ(read.Blocks[0].Kept.Races[7].Leg, 0);
    EXPECT_EQ(read.Blocks[0].Kept.Races[23].Leg, 2);
}

// A race's place in the history follows its record; a place that does not
// follow its own race is damage, and a race without one (a file written
// before places were kept) reads as before, to be looked for by its number.
TEST(SeasonFile, ARacesPlaceFollowsItAndAnOlderFileReadsWithout) {
    Season season = SeasonOfRaces(3, 3);
    season.Races[0].HistoryAt = 12;
    season.Races[0].Starters = 9;
    season.Races[0].Print = 0xfedcba98u;
    season.Races[2].HistoryAt = 0;
    season.Races[2].Starters = 12;
    season.Races[2].Print = 7;
    const std::vector<SeasonBlock> blocks{{3, SavedRecordFingerprint(kOldRecord), season, Contest{}}};
    const std::string text = SeasonFileText(blocks);
    ASSERT_EQ(text.size(), kSeasonRecordLength * (1 + 1 + 3 + 2));
    const std::size_t place = kSeasonRecordLength * 3;  // heading line, block heading, race 1
    EXPECT_EQ(text.substr(place, 35), "L3" + SavedRecordFingerprint(kOldRecord) + "00500000000001209fedcba98");
    EXPECT_EQ(ParseSeasonFile(text).Blocks, blocks);

    // Without the place records: the races, unplaced.
    std::string older;
    for (std::size_t at = 0; at < text.size(); at += kSeasonRecordLength)
        if (text[at] != 'L') older += text.substr(at, kSeasonRecordLength);
    const SeasonFile read = ParseSeasonFile(older);
    ASSERT_EQ(read.Blocks.size(), 1u);
    EXPECT_EQ(read.Skipped, 0);
    for (const SeasonRace& r : read.Blocks[0].Kept.Races) EXPECT_EQ(r.HistoryAt, -1);

    // A place after the wrong race, or a second place of one race.
    const std::string line = text.substr(place, kSeasonRecordLength);
    const std::string race2 = text.substr(place + kSeasonRecordLength, kSeasonRecordLength);
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t firstAt;
    } cases[] = {
        {"after the wrong race", older.substr(0, kSeasonRecordLength * 3) + race2 + line, -1},
        {"a second time", text.substr(0, place + kSeasonRecordLength) + line, 12},
    };
    for (const Case& c : cases) {
        const SeasonFile bad = ParseSeasonFile(c.bytes);
        EXPECT_EQ(bad.Skipped, 1) << c.what;
        ASSERT_EQ(bad.Blocks.size(), 1u) << c.what;
        EXPECT_EQ(bad.Blocks[0].Kept.Races[0].HistoryAt, c.firstAt) << c.what;
    }
}

// Each damage costs the record it touches and nothing more; a file of a
// later version is read not at all.
TEST(SeasonFile, DamageSkipsTheRecordItTouches) {
    const std::vector<SeasonBlock> blocks{{1, SavedRecordFingerprint(kOldRecord), SeasonOfRaces(5, 4), Contest{}}};
    const std::string good = SeasonFileText(blocks);
    const std::size_t race2 = kSeasonRecordLength * 3;  // heading line, block heading, race 1
    struct Case {
        const char* what;
        std::size_t at;
        char byte;
        std::size_t races;
        int skipped;
    } cases[] = {
        {"a digit of a purse", race2 + 17, '7', 3, 1},
        {"a letter in the money", race2 + 40, 'x', 3, 1},
        {"the line end", race2 + kSeasonRecordLength - 1, ' ', 3, 1},
        {"the block's heading", kSeasonRecordLength + 11, '0', 0, 5},
        {"the format's name", 2, 'X', 0, 6},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        bytes[c.at] = c.byte;
        const SeasonFile read = ParseSeasonFile(bytes);
        const std::size_t races = read.Blocks.empty() ? 0 : read.Blocks[0].Kept.Races.size();
        EXPECT_EQ(races, c.races) << c.what;
        EXPECT_EQ(read.Skipped, c.skipped) << c.what;
    }
    // A torn last record is not read, and is no damage.
    const SeasonFile torn = ParseSeasonFile(good.substr(0, good.size() - 20));
    ASSERT_EQ(torn.Blocks.size(), 1u);
    EXPECT_EQ(torn.Blocks[0].Kept.Races.size(), 3u);
    EXPECT_EQ(torn.Skipped, 0);

    std::string newer = SeasonFileText({});
    newer.replace(0, 16, "VERDANO SEASON 2");
    newer.replace(kSeasonRecordLength - 10, 8, Crc32Text(newer.substr(0, kSeasonRecordLength - 10)));
    newer += good.substr(kSeasonRecordLength);
    const SeasonFile later = ParseSeasonFile(newer);
    EXPECT_TRUE(later.NewerFormat);
    EXPECT_TRUE(later.Blocks.empty());
}

// Save Game writes SEASON.VD before SAVED.VD: a kill between the two leaves
// the slot's old record with its own old season, and the new season only
// with the new record.
TEST(SeasonFile, AKillBetweenTheTwoFilesNeverPairsASeasonWithAnotherSave) {
    TempDir dir;
    const Season first = SeasonOfRaces(10, 8);
    const Season later = SeasonOfRaces(10, 16, true);
    ASSERT_FALSE(WriteSeasonForSave(dir.path(), 3, std::string(161, 'd'), kOldRecord, first));
    // The next save of the slot; killed before SAVED.VD is written.
    ASSERT_FALSE(WriteSeasonForSave(dir.path(), 3, kOldRecord, kNewRecord, later));
    const SeasonFile file = ReadSeasonFile(dir.path());
    EXPECT_EQ(SeasonOfSavedGame(file, 3, kOldRecord), first);
    const auto saved = SeasonOfSavedGame(file, 3, kNewRecord);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->RacesRun(), 15);
    EXPECT_EQ(saved->Races.size(), 15u);  // the race on the track is not part of the save
    EXPECT_FALSE(SeasonOfSavedGame(file, 4, kNewRecord));
    // Once SAVED.VD holds the new record, the next save drops the oldest season.
    const std::string third(161, 't');
    ASSERT_FALSE(WriteSeasonForSave(dir.path(), 3, kNewRecord, third, first));
    EXPECT_EQ(ReadSeasonFile(dir.path()).Blocks.size(), 2u);
    EXPECT_FALSE(SeasonOfSavedGame(ReadSeasonFile(dir.path()), 3, kOldRecord));
    EXPECT_EQ(SeasonOfSavedGame(ReadSeasonFile(dir.path()), 3, third), first);
    // An open meeting saved into the slot leaves no season of its own there.
    ASSERT_FALSE(WriteSeasonForSave(dir.path(), 3, third, kNewRecord, Season{}));
    EXPECT_EQ(ReadSeasonFile(dir.path()).Blocks.size(), 1u);  // the present record's, until SAVED.VD changes
    EXPECT_FALSE(SeasonOfSavedGame(ReadSeasonFile(dir.path()), 3, kNewRecord));
    EXPECT_TRUE(testing::TemporariesIn(dir.path()).empty());
}

// A contest is kept beside the seasons, by the same slot and fingerprint:
// its scores and races come back, never the picks of a race.
TEST(SeasonFile, AContestIsSavedAndLoadedWithItsGame) {
    TempDir dir;
    testing::FakePorts fakes;
    MeetingState state;
    state.AppDir = dir.path();
    for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = 500;
    Season season;
    Contest contest = StartContest(10);
    contest.RacesRun = 4;
    contest.Score = {126, 0, 640, 42};
    contest.Hits = {1, 0, 2, 1};
    contest.Picks = {3, 1, 1, 1};
    contest.FirstRace = 99998;  // across the wrap
    contest.LastRace = 2;
    SeasonCompanion companion(season, dir.path(), fakes.dialogs, &contest);
    SaveLoadForm save(state, fakes.ports, SaveLoadForm::Mode::Save);
    save.Companion = &companion;
    ASSERT_TRUE(save.Load());
    save.PressSlot(0);
    save.EditName("Contest");
    save.PressAction();
    ASSERT_TRUE(save.Closed);
    Contest expected = contest;
    expected.Picks = Contest{}.Picks;
    contest = Contest{};
    SaveLoadForm load(state, fakes.ports, SaveLoadForm::Mode::Load);
    load.Companion = &companion;
    ASSERT_TRUE(load.Load());
    load.PressSlot(0);
    load.PressAction();
    EXPECT_EQ(contest, expected);
    EXPECT_FALSE(season.Active);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    const SeasonFile file = ReadSeasonFile(dir.path());
    EXPECT_EQ(file.Skipped, 0);
    EXPECT_EQ(ParseSeasonFile(SeasonFileText(file.Blocks)).Blocks, file.Blocks);

    // A contest's record written before its races were kept: blank there, read without them.
    std::string text = SeasonFileText(file.Blocks);
    const std::size_t k = text.find("\r\nK") + 2;
    text.replace(k + 64, 10, std::string(10, ' '));
    text.replace(k + kSeasonRecordLength - 10, 8, Crc32Text(text.substr(k, kSeasonRecordLength - 10)));
    const SeasonFile older = ParseSeasonFile(text);
    ASSERT_EQ(older.Blocks.size(), 1u);
    EXPECT_EQ(older.Skipped, 0);
    EXPECT_EQ(older.Blocks[0].Game.LastRace, 0);
    EXPECT_EQ(older.Blocks[0].Game.Score, expected.Score);
}

// Through the SaveLoad form, as the windows do: the season comes back with
// the game, a failed season write refuses the save, and a load whose
// season cannot be found says so and plays an open meeting.
TEST(SeasonFile, SaveAndLoadKeepTheSeasonWithTheGame) {
    TempDir dir;
    testing::FakePorts fakes;
    MeetingState state;
    state.AppDir = dir.path();
    for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = 1000 * seat;
    Season season = SeasonOfRaces(5, 12);
    const Season played = season;
    SeasonCompanion companion(season, dir.path(), fakes.dialogs);

    SaveLoadForm save(state, fakes.ports, SaveLoadForm::Mode::Save);
    save.Companion = &companion;
    ASSERT_TRUE(save.Load());
    save.PressSlot(6);
    save.EditName("Spring");
    save.PressAction();
    ASSERT_TRUE(save.Closed);

    season = Season{};
    SaveLoadForm load(state, fakes.ports, SaveLoadForm::Mode::Load);
    load.Companion = &companion;
    ASSERT_TRUE(load.Load());
    load.PressSlot(6);
    load.PressAction();
    ASSERT_TRUE(load.Loaded);
    EXPECT_EQ(season, played);
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    // SAVED.VD changed behind the season's back (another copy, a hand edit).
    std::string saved = dir.ReadFile("SAVED.VD");
    saved[6 * kSavedGameLength + 2] = 'X';
    dir.WriteFile("SAVED.VD", saved);
    SaveLoadForm lost(state, fakes.ports, SaveLoadForm::Mode::Load);
    lost.Companion = &companion;
    ASSERT_TRUE(lost.Load());
    lost.PressSlot(6);
    lost.PressAction();
    EXPECT_FALSE(season.Active);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, kSeasonLostText);

    // A folder where SEASON.VD belongs: the save is refused and SAVED.VD unchanged.
    std::filesystem::remove(dir / kSeasonFileName);
    std::filesystem::create_directory(dir / kSeasonFileName);
    season = played;
    const std::string before = dir.ReadFile("SAVED.VD");
    SaveLoadForm refused(state, fakes.ports, SaveLoadForm::Mode::Save);
    refused.Companion = &companion;
    ASSERT_TRUE(refused.Load());
    refused.PressSlot(1);
    refused.EditName("Summer");
    refused.PressAction();
    EXPECT_FALSE(refused.Closed);
    EXPECT_EQ(fakes.dialogs.shown.back().text, kSeasonWriteError);
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
}

}  // namespace
}  // namespace verdano
