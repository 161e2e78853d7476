// A game directory that refuses: missing, folders where files should be, a
// full disk, a read-only directory or files. The race, the records and the
// save each end in the game's own message and leave the horses whole.
#include <gtest/gtest.h>

#include "racing/damaged_files.h"

namespace verdano {
namespace {

using namespace damaged_files;

// ------------------------------------------ a game directory that refuses

// Every file of the directory and its bytes.
std::map<std::string, std::string> DirectoryContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        out[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadWholeFile(entry.path()).value_or("?") : "<dir>";
    return out;
}

// A race drawn and computed in a good directory, then played out after the
// game directory has been swapped for `target`; then a save is tried.
// Returns every message of the end of the race and of the save.
std::vector<ShownMessage> FinishRaceAndSaveIn(Meeting& m, const fs::path& target) {
    m.dir.WriteFile("HORSES.VD", GoodHorseFile(12));
    NextRace(m.state, m.ports, m.settings, m.card);
    EXPECT_TRUE(m.state.View.Timer1Enabled) << Describe(m.fakes.dialogs.shown);
    m.fakes.dialogs.shown.clear();
    m.state.AppDir = target;
    StartSequenceTick(m.state, m.ports.sound);
    StartSequenceTick(m.state, m.ports.sound);
    bool ended = false;
    for (int tick = 0; tick <= m.state.FrameTotal + 1 && !ended; ++tick)
        ended = PlaybackTick(m.state, m.ports, m.results);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(m.results.shown);

    SaveLoadForm save(m.state, m.ports, SaveLoadForm::Mode::Save);
    if (save.Load()) {
        save.PressSlot(3);
        save.PressAction();
        // The window stays open exactly when the save was refused.
        EXPECT_EQ(save.Closed, m.fakes.dialogs.shown.empty() ||
                                   m.fakes.dialogs.shown.back().text != kSaveWriteError);
    } else {
        EXPECT_TRUE(save.Closed);
    }
    return m.fakes.dialogs.shown;
}

const char* const kHistoryWriteError = "There has been an error writing to RACES.VD";

TEST(UnwritableGameDirectory, MissingDirectoryFoldersForFilesOrAFullDisk) {
    {
        SCOPED_TRACE("the game directory is missing");
        Meeting m(4, kSettings[0], 5);
        const fs::path gone = m.dir / "gone";
        const auto shown = FinishRaceAndSaveIn(m, gone);
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_FALSE(fs::exists(gone));

        MeetingState state;
        state.AppDir = gone;
        FakePorts fakes;
        AcceptSettings settings;
        BettingCard card(state, fakes.ports);
        state.HumanPlayers = 4;
        NextRace(state, fakes.ports, settings, card);
        ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
        EXPECT_TRUE(Is(fakes.dialogs.shown[0], "There was an error opening HORSES.VD.  ",
                       "File Read Error"));
        EXPECT_EQ(WriteSavedGame(state, 0, "Name"), SaveOutcome::WriteFailed);
        EXPECT_FALSE(fs::exists(gone));
    }
    {
        // Folders where the files should be refuse every write, even to root.
        SCOPED_TRACE("folders in place of the data files");
        Meeting m(4, kSettings[0], 6);
        TempDir target;
        for (const char* name : {"RACES.VD", "RECORDS.VD", "SAVED.VD"})
            fs::create_directory(target / name);
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_EQ(DirectoryContents(target.path()), before);
    }
    {
        // The horse file gone by the end of the race: the history is written,
        // the statistics are not, and the horse file is not made anew.
        SCOPED_TRACE("the horse file removed during the race");
        Meeting m(4, kSettings[0], 9);
        TempDir target;
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_GE(shown.size(), 1u);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        for (std::size_t k = 1; k < shown.size(); ++k)
            EXPECT_TRUE(IsRaceAnnouncement(shown[k])) << Describe(shown);
        EXPECT_FALSE(FileExists(target / "HORSES.VD"));
        EXPECT_EQ(target.ReadFile("RACES.VD").size(), 12 * kRaceRecordLength);
    }
    if (fs::exists("/dev/full")) {
        // A full disk: every write of the data files fails when it is flushed.
        SCOPED_TRACE("a full disk");
        Meeting m(4, kSettings[0], 7);
        TempDir target;
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        for (const char* name : {"RACES.VD", "RECORDS.VD", "SAVED.VD"})
            fs::create_symlink("/dev/full", target / name);
        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_EQ(DirectoryContents(target.path()), before);
        EXPECT_EQ(target.ReadFile("HORSES.VD"), GoodHorseFile(12));
    }
}

// Restores a directory's permissions when the test ends, so it can be removed.
struct WritableAgain {
    std::vector<fs::path> paths;
    ~WritableAgain() {
        for (const fs::path& p : paths) ::chmod(p.c_str(), 0755);
    }
};

TEST(UnwritableGameDirectory, ReadOnlyDirectoryAndFiles) {
    struct Case {
        const char* name;
        bool withFiles;                     // RACES.VD, RECORDS.VD and SAVED.VD present
        bool directoryLocked;               // the directory itself read-only
        std::vector<std::string> expected;  // titles then texts, in order
    };
    const std::vector<Case> cases = {
        {"read-only directory, no data files yet",
         false,
         true,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveLoadError}},
        {"read-only directory and files",
         true,
         true,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveWriteError}},
        {"read-only files in a writable directory",
         true,
         false,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveWriteError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m(4, kSettings[0], 8);
        TempDir target;
        WritableAgain restore;
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        if (c.withFiles) {
            target.WriteFile("RACES.VD", GoodHistory(2, 8));
            // A record any winner beats, so the check has to write.
            std::string slow;
            for (int r = 0; r < 3; ++r) slow += FixedLeft("Slowcoach", 25) + "999\r\n";
            target.WriteFile("RECORDS.VD", slow);
            std::string saved;
            for (int s = 0; s < kSaveSlotCount; ++s) saved += DefaultSavedRecord(s);
            target.WriteFile("SAVED.VD", saved);
        }
        for (const auto& entry : fs::directory_iterator(target.path())) {
            ::chmod(entry.path().c_str(), 0444);
            restore.paths.push_back(entry.path());
        }
        if (c.directoryLocked) {
            ::chmod(target.path().c_str(), 0555);
            restore.paths.push_back(target.path());
        }
        // Root writes through any permission bits: nothing to see there.
        const fs::path probe = target / (c.withFiles ? "RACES.VD" : "probe");
        const int fd =
            ::open(probe.c_str(), O_WRONLY | O_APPEND | (c.withFiles ? 0 : O_CREAT), 0644);
        if (fd >= 0) {
            ::close(fd);
            if (!c.withFiles) fs::remove(probe);
            GTEST_SKIP() << "permission bits do not stop this user's writes (running as root)";
        }

        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_EQ(shown.size(), c.expected.size()) << Describe(shown);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(shown[k].text, c.expected[k]);
            EXPECT_EQ(shown[k].icon, Icon::Exclamation);
        }
        EXPECT_EQ(DirectoryContents(target.path()), before);
    }
}

}  // namespace
}  // namespace verdano
