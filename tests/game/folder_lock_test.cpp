// One folder, one game: who holds the folder's lock, and a journal or a
// temporary file of another writer left alone unless this process holds it.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "game/game_directory.h"
#include "game/race_result.h"
#include "horses/horse_record.h"
#include "platform/durable_file.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/held_folder.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::TempDir;

std::string HostName() {
    char host[HOST_NAME_MAX + 1] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

TEST(FolderLock, HeldOnlyByTheProcessItNames) {
    const std::string me = std::to_string(::getpid());
    struct Case {
        const char* what;
        std::string text;  // the lock file; none when empty
        bool held;
    };
    const Case cases[] = {
        {"no lock file", "", false},
        {"this process", me + "\nverdano\n" + HostName() + "\nid\nboot\n", true},
        {"as older QLockFiles wrote it", me + "\nverdano\n" + HostName() + "\n", true},
        {"no machine named", me + "\nverdano\n\n", true},
        {"another process", std::to_string(::getppid()) + "\nverdano\n" + HostName() + "\n", false},
        {"this number on another machine", me + "\nverdano\nsomewhere-else\n", false},
        {"a number that only begins like this one", me + "0\nverdano\n" + HostName() + "\n", false},
        {"no number", "\nverdano\n" + HostName() + "\n", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (!c.text.empty()) dir.WriteFile("VERDANO.LCK", c.text);
        EXPECT_EQ(HoldsFolderLock(dir.path()), c.held) << c.what;
    }
}

// A race on plain horses whose horse columns fail to go down after the
// block is in the history: the journal is left for a later start.
struct PendingRace {
    TempDir dir;
    std::string journal;
    PendingRace() {
        testing::WriteHorseFile(dir, testing::PlainHorses(16));
        for (int failFrom = 1; failFrom <= 40 && journal.empty(); ++failFrom) {
            fs::remove(dir / "RACES.VD");
            testing::WriteHorseFile(dir, testing::PlainHorses(16));
            MeetingState state;
            state.AppDir = dir.path();
            state.FieldSize = 12;
            state.RaceFurlongs = 8;
            state.Purse = 20000;
            state.EnteredHorseNo = "000";
            for (int e = 0; e < 12; ++e) {
                if (!LoadHorseRecord(dir.path(), e + 1, state.RaceField[e])) return;
                state.PoolAmounts(e, 1) = 100 + 10 * e;
                state.HorseFinishFrame[e] = static_cast<std::int16_t>(200 + e);
                state.RunningOrder[e] = static_cast<std::int16_t>(e);
            }
            state.WinPool = 3000;
            int calls = 0;
            const ByteWriter failing = [&calls, failFrom](int fd, const char* data, std::size_t count) -> long {
                if (++calls >= failFrom) {
                    errno = ENOSPC;
                    return -1;
                }
                return WriteToDescriptor(fd, data, count);
            };
            FakeDialogs quiet;
            RecordRaceResult(state, quiet, failing);
            if (fs::exists(RaceJournalPath(dir.path())) && dir.ReadFile("RACES.VD").size() == 12 * kRaceRecordLength)
                journal = TempDir::ReadFrom(RaceJournalPath(dir.path()));
        }
    }
    // The same journal made afresh, as another process would have made it.
    void AsAnotherWriters() const {
        fs::remove(RaceJournalPath(dir.path()));
        TempDir::WriteTo(RaceJournalPath(dir.path()), journal);
    }
};

TEST(FolderLock, AnotherWritersJournalIsKeptUnlessTheFolderIsHeld) {
    PendingRace race;
    ASSERT_FALSE(race.journal.empty()) << "no failure left the race in the history with its horses to write";
    const fs::path& dir = race.dir.path();
    race.AsAnotherWriters();
    race.dir.WriteFile("HORSES.VD.race.4242.1.new", "a journal being written");
    const std::string horses = race.dir.ReadFile("HORSES.VD");
    const std::string history = race.dir.ReadFile("RACES.VD");

    // Not held: another writer may be at work; its journal and its
    // temporary stay as they are, and no race is written over them.
    FakeDialogs dialogs;
    EXPECT_FALSE(CompleteInterruptedRace(dir, dialogs));
    MeetingState next;
    next.AppDir = dir;
    EXPECT_FALSE(RecordRaceResult(next, dialogs));
    EXPECT_EQ(TempDir::ReadFrom(RaceJournalPath(dir)), race.journal);
    EXPECT_TRUE(fs::exists(dir / "HORSES.VD.race.4242.1.new"));
    EXPECT_EQ(race.dir.ReadFile("HORSES.VD"), horses);
    EXPECT_EQ(race.dir.ReadFile("RACES.VD"), history);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, "File Write Error");

    // Held, as a start holds it: the killed writer's race is finished.
    testing::HoldFolder(dir);
    EXPECT_TRUE(FinishInterruptedWrites(dir, dialogs));
    EXPECT_FALSE(fs::exists(RaceJournalPath(dir)));
    EXPECT_TRUE(testing::TemporariesIn(dir).empty());
    EXPECT_NE(race.dir.ReadFile("HORSES.VD"), horses);
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST(FolderLock, ThisProcesssOwnJournalIsFinishedWithoutTheLock) {
    PendingRace race;
    ASSERT_FALSE(race.journal.empty());
    const std::string horses = race.dir.ReadFile("HORSES.VD");
    FakeDialogs dialogs;
    EXPECT_TRUE(CompleteInterruptedRace(race.dir.path(), dialogs));
    EXPECT_FALSE(fs::exists(RaceJournalPath(race.dir.path())));
    EXPECT_NE(race.dir.ReadFile("HORSES.VD"), horses);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace verdano
