// A race journal damaged on the disk or by hand, beside a race that the
// history holds and the horses do not count yet: the journal is never used,
// it is set aside, the horses get what the history tells of the race (never
// anything else), a box says what could not be restored, and the next race
// is recorded as usual.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "game/race_journal.h"
#include "game/race_result.h"
#include "horses/horse_record.h"
#include "platform/checksum.h"
#include "platform/numbers.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/held_folder.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::TempDir;

constexpr int kHorses = 16;
constexpr int kField = 8;

// The next race as the race card would draw it: eight of the sixteen, an
// order and a distance that change from race to race.
void ReadyNextRace(MeetingState& state, const std::filesystem::path& dir) {
    const std::int32_t race = NextRaceNumber(ReadLastRaceNumber(dir).value_or(0));
    state.AppDir = dir;
    state.FieldSize = kField;
    state.RaceFurlongs = static_cast<std::int16_t>(race % 2 == 0 ? 6 : 8);
    state.Purse = 12000;
    state.JockeyOrders = 1;
    state.EnteredHorseNo = "000";
    for (int e = 0; e < kField; ++e) {
        const int n = (race * 3 + e) % kHorses + 1;
        ASSERT_TRUE(LoadHorseRecord(dir, n, state.RaceField[e]));
        if (n == 5) state.EnteredHorseNo = "005";
        state.PoolAmounts(e, 1) = 100 + 10 * e;
        state.HorseFinishFrame[e] = static_cast<std::int16_t>(200 + e);
    }
    for (int p = 0; p < kField; ++p) state.RunningOrder[p] = static_cast<std::int16_t>((p * 3 + race) % kField);
    state.WinPool = 3000;
}

// One race on file, and a second whose horses' side was cut off after its
// block reached the history: the journal is there, the horses lack the race.
// The start that finishes a journal holds the folder, as the game's start does.
bool CompleteAsTheHolder(const std::filesystem::path& dir, Dialogs& dialogs) {
    testing::HoldFolder(dir);
    return CompleteInterruptedRace(dir, dialogs);
}

struct PendingRace {
    std::string horsesBefore, history, journal;
    std::string horsesAfter;  // the horses once the sound journal is applied
};

void WritePending(const TempDir& dir, const PendingRace& pending, const std::string& journal) {
    dir.WriteFile("HORSES.VD", pending.horsesBefore);
    dir.WriteFile("RACES.VD", pending.history);
    dir.WriteFile("HORSES.VD.race", journal);
}

PendingRace MakePending() {
    TempDir dir;
    testing::WriteHorseFile(dir, testing::PlainHorses(kHorses));
    FakeDialogs dialogs;
    MeetingState first;
    ReadyNextRace(first, dir.path());
    EXPECT_TRUE(RecordRaceResult(first, dialogs));
    MeetingState second;
    ReadyNextRace(second, dir.path());
    PendingRace pending;
    pending.horsesBefore = dir.ReadFile("HORSES.VD");
    // The journal and the block go down; the first horse write fails.
    int calls = 0;
    const ByteWriter failing = [&calls](int fd, const char* data, std::size_t count) -> long {
        if (++calls >= 3) {
            errno = EIO;
            return -1;
        }
        return WriteToDescriptor(fd, data, count);
    };
    EXPECT_FALSE(RecordRaceResult(second, dialogs, failing));
    pending.history = dir.ReadFile("RACES.VD");
    pending.journal = dir.ReadFile("HORSES.VD.race");
    EXPECT_EQ(pending.history.size(), 2 * kField * kRaceRecordLength);
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), pending.horsesBefore);
    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    pending.horsesAfter = dir.ReadFile("HORSES.VD");
    EXPECT_NE(pending.horsesAfter, pending.horsesBefore);
    return pending;
}

const PendingRace& Pending() {
    static const PendingRace pending = MakePending();
    return pending;
}

// The journal's checksum made good again, so only the other proofs can catch the damage.
std::string Reseal(std::string text) {
    const std::size_t check = text.rfind("CHECK ");
    if (check == std::string::npos) return text;
    text.resize(check);
    return text + "CHECK " + Crc32Text(text) + "\n";
}

// The k-th write line (0-based) of the journal, after its two heading lines.
std::size_t LineStart(const std::string& text, int k) {
    std::size_t at = 0;
    for (int skip = 0; skip < k + 2; ++skip) at = text.find('\n', at) + 1;
    return at;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first write line at the column.
std::size_t LineOfColumn(const std::string& text, int column) {
    return text.find(" " + ZeroPad(column, 3) + " ", LineStart(text, 0)) - 3;
}

// The horses as the history alone can put them: the whole race but for the
// columns the history does not hold (the rest code, the earnings).
std::string HorsesFromHistory(const PendingRace& p) {
    std::string horses = p.horsesAfter;
    for (std::size_t r = 0; r * kHorseRecordLength < horses.size(); ++r)
        horses.replace(r * kHorseRecordLength + 39, 9, p.horsesBefore.substr(r * kHorseRecordLength + 39, 9));
    return horses;
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    const char* told;  // what the box says of the journal
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedJournal : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedJournal, IsSetAsideAndTheHistoryPutsTheHorsesInStep) {
    const PendingRace& p = Pending();
    const DamageCase& c = GetParam();
    const std::string damaged = c.damage(p.journal);
    ASSERT_NE(damaged, p.journal);
    TempDir dir;
    WritePending(dir, p, damaged);
    FakeDialogs dialogs;

    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    EXPECT_EQ(dir.ReadFile("RACES.VD"), p.history) << "the race the history holds stays";
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), HorsesFromHistory(p));
    EXPECT_FALSE(std::filesystem::exists(RaceJournalPath(dir.path())));
    EXPECT_EQ(dir.ReadFile("HORSES.VD.race.damaged-1"), damaged);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Information);
    EXPECT_NE(dialogs.shown[0].text.find(std::string("is damaged: ") + c.told + ". It was not used, and it has "
                                         "been set aside as HORSES.VD.race.damaged-1."),
              std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find("Race 2 is in the race history, but 8 of its 8 starters did not count it "
                                         "yet. Their starts, places, last race and last finish were restored"),
              std::string::npos)
        << dialogs.shown[0].text;

    // Once in step, the next start says nothing and the next race is recorded.
    const std::string horses = dir.ReadFile("HORSES.VD");
    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), horses);
    MeetingState next;
    ReadyNextRace(next, dir.path());
    EXPECT_TRUE(RecordRaceResult(next, dialogs));
    EXPECT_EQ(dir.ReadFile("RACES.VD").size(), 3 * kField * kRaceRecordLength);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

const DamageCase kDamage[] = {
    {"HorsePastTheEnd", [](const std::string& j) { return Reseal(std::string(j).replace(LineStart(j, 0), 3, "999")); },
     "it names horse 999, which is not in the horse file"},
    // One digit of a column changed: the start count and last race would land in a name.
    {"AColumnTheRaceNeverWrites",
     [](const std::string& j) { return Reseal(std::string(j).replace(LineOfColumn(j, 99) + 4, 3, "001")); },
     "it writes column 1, which a race never writes"},
    {"ANonDigitValue",
     [](const std::string& j) { return Reseal(std::string(j).replace(LineOfColumn(j, 42) + 9, 1, "x")); },
     "its value for column 42 is not of that column's form"},
    {"AFinishThatIsNoPlace",
     [](const std::string& j) { return Reseal(std::string(j).replace(LineOfColumn(j, 108) + 10, 1, "-")); },
     "its value for column 108 is not of that column's form"},
    {"CutShort", [](const std::string& j) { return j.substr(0, j.size() / 2); }, "it is cut short"},
    {"CutAtALineEnd", [](const std::string& j) { return j.substr(0, LineStart(j, 5)); }, "it is cut short"},
    {"Empty", [](const std::string&) { return std::string(); }, "it is empty"},
    // A ninth starter the history's block does not have.
    {"TooManyStarters",
     [](const std::string& j) {
         std::string d = ReplaceAll(ReplaceAll(j, "RACE 00002 08", "RACE 00002 09"), "/08\n", "/09\n");
         d.insert(d.rfind("CHECK "), "016 108 09/09\n016 099 000100002\n");
         return Reseal(d);
     },
     "it names 9 starters where the race history has 8"},
    {"AFieldOfItsOwn",
     [](const std::string& j) { return Reseal(ReplaceAll(j, "RACE 00002 08", "RACE 00002 07")); },
     "its finishing places do not fit a field of 7"},
    {"ADigitChangedUnderTheChecksum",
     [](const std::string& j) {
         std::string d = j;
         char& digit = d[LineOfColumn(j, 42) + 14];
         digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
         return d;
     },
     "its bytes do not match its checksum"},
    {"AStarterTheHistoryDoesNotHold",
     [](const std::string& j) { return Reseal(ReplaceAll(j, "\n" + j.substr(LineStart(j, 0), 3) + " ", "\n016 ")); },
     "its finishing order is not the race history's"},
    {"AnotherDistance", [](const std::string& j) { return Reseal(ReplaceAll(j, " 108 ", " 113 ")); },
     "its distance is not the race history's"},
    {"AnotherRace", [](const std::string& j) { return Reseal(ReplaceAll(j, "00002", "00007")); },
     "it is of race 7, which is neither the race history's last race nor the next"},
    // A side record of another race, sealed under its own checksum, and one for a file of the game's own.
    {"ASideRecordOfAnotherRace",
     [](const std::string& j) {
         const std::size_t at = j.rfind('\t') + 1;
         const std::size_t end = j.find('\n', at);
         return Reseal(std::string(j).replace(at, end - at, SideRecordLine(3, "A 0000000 0012000 000 -")));
     },
     "its record for CLASSES.VD is not one of its race"},
    {"ASideRecordForTheHorseFile", [](const std::string& j) { return Reseal(ReplaceAll(j, "CLASSES.VD", "HORSES.VD")); },
     "a side record of it cannot be read"},
    {"ANewerGamesJournal", [](const std::string& j) { return Reseal(ReplaceAll(j, "JOURNAL 3", "JOURNAL 4")); },
     "it is not a race journal this game can read"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedJournal, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// The older game's journal, without a checksum: it was written whole and
// renamed into place, so it is used when it passes every other proof (the
// race's earnings are in no other file), and set aside when it does not.
std::string OldFormat(const std::string& journal) {
    std::string old = "VERDANO RACE 00002 8\n";
    // It kept the horses' columns only, never a side file's record.
    const std::size_t side = journal.find("SIDE\t");
    const std::size_t end = side != std::string::npos ? side : journal.rfind("CHECK ");
    old += journal.substr(LineStart(journal, 0), end - LineStart(journal, 0));
    return old + "END\n";
}

TEST(OldJournal, IsUsedWhenItProvesItselfOtherwise) {
    const PendingRace& p = Pending();
    TempDir dir;
    WritePending(dir, p, OldFormat(p.journal));
    FakeDialogs dialogs;
    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), p.horsesAfter);
    EXPECT_FALSE(std::filesystem::exists(RaceJournalPath(dir.path())));
    EXPECT_TRUE(dialogs.shown.empty());

    const std::string old = OldFormat(p.journal);
    WritePending(dir, p, std::string(old).replace(old.find('\n') + 1, 3, "999"));
    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), HorsesFromHistory(p));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("horse 999"), std::string::npos) << dialogs.shown[0].text;
}

// Where the history cannot tell of a race, nothing is written to the horses.
TEST(DamagedJournalElsewhere, TheHistoryAloneDecides) {
    const PendingRace& p = Pending();
    const std::string damaged = p.journal.substr(0, 40);
    FakeDialogs dialogs;
    {
        // The race never reached the history: the horses count its last one.
        TempDir dir;
        WritePending(dir, p, damaged);
        dir.WriteFile("RACES.VD", p.history.substr(0, kField * kRaceRecordLength));
        EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
        EXPECT_EQ(dir.ReadFile("HORSES.VD"), p.horsesBefore);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown.back().text.find("Race 1, the last race in the race history, is counted by every one "
                                                 "of its starters, so nothing was lost."),
                  std::string::npos)
            << dialogs.shown.back().text;
    }
    {
        // Part of its block reached the history: that part goes, and no horse counts it.
        TempDir dir;
        WritePending(dir, p, damaged);
        dir.WriteFile("RACES.VD", p.history.substr(0, (kField + 3) * kRaceRecordLength + 40));
        EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
        EXPECT_EQ(dir.ReadFile("RACES.VD"), p.history.substr(0, kField * kRaceRecordLength));
        EXPECT_EQ(dir.ReadFile("HORSES.VD"), p.horsesBefore);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_NE(dialogs.shown.back().text.find("Race 2 was only partly in the race history"), std::string::npos);
    }
    {
        // No history at all; a second damaged journal gets a name of its own.
        TempDir dir;
        WritePending(dir, p, damaged);
        std::filesystem::remove(dir / "RACES.VD");
        dir.WriteFile("HORSES.VD.race.damaged-1", "older");
        EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
        EXPECT_EQ(dir.ReadFile("HORSES.VD"), p.horsesBefore);
        EXPECT_EQ(dir.ReadFile("HORSES.VD.race.damaged-1"), "older");
        EXPECT_EQ(dir.ReadFile("HORSES.VD.race.damaged-2"), damaged);
        ASSERT_EQ(dialogs.shown.size(), 3u);
        EXPECT_NE(dialogs.shown.back().text.find("The race history holds no race"), std::string::npos);
    }
}

// A starter the history names that is no longer a usable record is left
// alone; the others are brought in step.
TEST(DamagedJournalElsewhere, AStarterWhoseRecordIsDamagedIsLeftAlone) {
    const PendingRace& p = Pending();
    TempDir dir;
    WritePending(dir, p, "");
    const int winner = ParseInt(p.history.substr(kField * kRaceRecordLength, 3));
    std::string horses = p.horsesBefore;
    horses.replace(static_cast<std::size_t>(winner - 1) * kHorseRecordLength, 3, "abc");
    dir.WriteFile("HORSES.VD", horses);
    FakeDialogs dialogs;
    EXPECT_TRUE(CompleteAsTheHolder(dir.path(), dialogs));
    std::string expected = HorsesFromHistory(p);
    const std::size_t at = static_cast<std::size_t>(winner - 1) * kHorseRecordLength;
    expected.replace(at, kHorseRecordLength, horses.substr(at, kHorseRecordLength));
    EXPECT_EQ(dir.ReadFile("HORSES.VD"), expected);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("7 of its 8 starters did not count it yet"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("1 of its starters is no longer in the horse file and was left alone."), std::string::npos);
}

}  // namespace
}  // namespace verdano
