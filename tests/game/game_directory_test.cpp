// Where the game keeps its files: beside a game played in place, in the
// player's own folder for an installed one (filled from the stock files,
// the player's horses never overwritten, a copy that a full disk cut short
// made again when the horses are next needed), and a box when neither will do.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "game/game_directory.h"
#include "support/fakes.h"
#include "support/held_folder.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::TempDir;

// The stock files as the build or the install lays them out.
void PutStock(const fs::path& dir, const std::string& horses = "stock horses\r\n") {
    fs::create_directories(dir);
    for (const char* name : kStockFiles) testing::TempDir::WriteTo(dir / name, std::string("stock ") + name);
    testing::TempDir::WriteTo(dir / "HORSES.VD", horses);
}

// An install whose stock files are read-only, as a system install leaves them.
struct Install {
    TempDir root;
    fs::path bin = root.path() / "prefix" / "bin";
    fs::path stock = root.path() / "prefix" / "share" / "verdano" / "stock";
    fs::path user = root.path() / "home" / ".local" / "share" / "verdano";
    Install() {
        fs::create_directories(bin);
        PutStock(stock);
        for (const auto& f : fs::directory_iterator(stock))
            fs::permissions(f.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
};

TEST(GameDirectory, PlayedInPlaceKeepsItsFilesBesideTheProgram) {
    TempDir game;
    PutStock(game.path());
    const fs::path user = game.path() / "never-made";
    const GameDirectoryChoice choice = ChooseGameDirectory(game.path(), game.path() / "none", user);
    EXPECT_EQ(choice.Dir, game.path());
    EXPECT_EQ(choice.Problem, "");
    EXPECT_FALSE(fs::exists(user));
    EXPECT_FALSE(fs::exists(game.path() / ".verdano-write-test"));

    // No stock to fill from: a missing horse file is the commands' own to tell.
    MeetingState state;
    FakeDialogs dialogs;
    ASSERT_TRUE(OpenGameDirectory(state, game.path(), game.path() / "none", user, dialogs));
    fs::remove(game.path() / "HORSES.VD");
    EXPECT_TRUE(EnsureStockFiles(state, dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(fs::exists(game.path() / "HORSES.VD"));
}

TEST(GameDirectory, InstalledGameFillsThePlayersFolderAndKeepsTheirHorses) {
    Install install;
    MeetingState state;
    FakeDialogs dialogs;
    ASSERT_TRUE(OpenGameDirectory(state, install.bin, install.stock, install.user, dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.AppDir, install.user);
    EXPECT_EQ(state.SoundFiles[3], install.user / "VD003.WAV");
    for (const char* name : kStockFiles) EXPECT_TRUE(fs::exists(install.user / name)) << name;
    EXPECT_EQ(TempDir::ReadFrom(install.user / "HORSES.VD"), "stock horses\r\n");
    // The copies are the player's to change, whatever the install's modes.
    for (const char* name : {"HORSES.VD", "VD.HLP"})
        EXPECT_NE(fs::status(install.user / name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
    // Nothing lands beside the installed executable.
    EXPECT_TRUE(fs::is_empty(install.bin));

    // The player's horses race on: a later start never puts the stock back.
    TempDir::WriteTo(install.user / "HORSES.VD", "my own horses\r\n");
    fs::remove(install.user / "VD.HLP");
    const GameDirectoryChoice again = ChooseGameDirectory(install.bin, install.stock, install.user);
    EXPECT_EQ(again.Dir, install.user);
    EXPECT_EQ(again.Problem, "");
    EXPECT_EQ(TempDir::ReadFrom(install.user / "HORSES.VD"), "my own horses\r\n");
    EXPECT_TRUE(fs::exists(install.user / "VD.HLP"));
}

TEST(GameDirectory, NowhereToKeepTheFilesIsToldInABox) {
    Install install;
    // The player's folder would have to be made inside a file.
    TempDir::WriteTo(install.root.path() / "home", "not a folder");
    MeetingState state;
    FakeDialogs dialogs;
    EXPECT_FALSE(OpenGameDirectory(state, install.bin, install.stock, install.user, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "File Write Error");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_NE(dialogs.shown[0].text.find(install.user.string()), std::string::npos) << dialogs.shown[0].text;
    EXPECT_TRUE(state.AppDir.empty());

    FakeDialogs none;
    EXPECT_FALSE(OpenGameDirectory(state, install.bin, install.stock, "", none));
    EXPECT_EQ(none.shown.size(), 1u);

    // The installed stock is never the player's folder.
    const GameDirectoryChoice onStock = ChooseGameDirectory(install.bin, install.stock, install.stock);
    EXPECT_TRUE(onStock.Dir.empty());
    EXPECT_NE(onStock.Problem, "");
}

// A disk that holds `room` more bytes for every file written to it; the test
// frees space by raising it.
ByteWriter DiskWithRoom(std::shared_ptr<std::size_t> room) {
    return [room](int fd, const char* data, std::size_t count) -> long {
        if (*room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const long written = WriteToDescriptor(fd, data, std::min(count, *room));
        if (written > 0) *room -= static_cast<std::size_t>(written);
        return written;
    };
}

TEST(GameDirectory, AFullDiskAtFirstStartIsToldAndTheCopyIsMadeOnceThereIsRoom) {
    Install install;
    const std::string horses(8 * 1024, 'h');
    fs::remove(install.stock / "HORSES.VD");
    TempDir::WriteTo(install.stock / "HORSES.VD", horses);
    // Room for the sounds and the help, not for the horses.
    auto room = std::make_shared<std::size_t>(1024);
    MeetingState state;
    FakeDialogs dialogs;
    // The stock as the installed game finds it, from its own folder.
    const fs::path fromBin = install.bin / ".." / "share" / "verdano" / "stock";
    ASSERT_TRUE(OpenGameDirectory(state, install.bin, fromBin, install.user, dialogs, DiskWithRoom(room)));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string told = dialogs.shown[0].text;
    EXPECT_EQ(dialogs.shown[0].title, "File Write Error");
    EXPECT_NE(told.find("from " + fs::canonical(install.stock).string() + " into "), std::string::npos) << told;
    EXPECT_EQ(told.find(".."), std::string::npos) << told;
    EXPECT_NE(told.find("HORSES.VD: No space left on device"), std::string::npos) << told;
    EXPECT_EQ(state.AppDir, install.user);
    EXPECT_TRUE(fs::exists(install.user / "VD.HLP"));
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD"));
    EXPECT_TRUE(testing::TemporariesIn(install.user).empty());

    // Still full when the horses are needed: told again, nothing half written.
    EXPECT_FALSE(EnsureStockFiles(state, dialogs, DiskWithRoom(room)));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.shown[1].text.find("HORSES.VD: No space left on device"), std::string::npos);
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD"));
    EXPECT_TRUE(testing::TemporariesIn(install.user).empty());

    // Space freed: the next command that needs the horses has them.
    *room = horses.size();
    EXPECT_TRUE(EnsureStockFiles(state, dialogs, DiskWithRoom(room)));
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(TempDir::ReadFrom(install.user / "HORSES.VD") == horses);
    EXPECT_NE(fs::status(install.user / "HORSES.VD").permissions() & fs::perms::owner_write, fs::perms::none);

    // From then on the horses are the player's.
    TempDir::WriteTo(install.user / "HORSES.VD", "my own horses\r\n");
    EXPECT_TRUE(EnsureStockFiles(state, dialogs));
    EXPECT_EQ(TempDir::ReadFrom(install.user / "HORSES.VD"), "my own horses\r\n");
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST(GameDirectory, MissingStockFileIsToldAndTheGameGoesOn) {
    Install install;
    fs::remove(install.stock / "VD004.WAV");
    MeetingState state;
    FakeDialogs dialogs;
    ASSERT_TRUE(OpenGameDirectory(state, install.bin, install.stock, install.user, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("VD004.WAV"), std::string::npos) << dialogs.shown[0].text;
    EXPECT_EQ(state.AppDir, install.user);
    EXPECT_TRUE(fs::exists(install.user / "HORSES.VD"));
}

TEST(GameDirectory, ACopyCutShortByAFullDiskIsMadeAgainNextStart) {
    Install install;
    const std::string horses(64 * 1024, 'h');
    fs::remove(install.stock / "HORSES.VD");
    TempDir::WriteTo(install.stock / "HORSES.VD", horses);
    // A file size limit stands in for a disk that fills during the copy.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const GameDirectoryChoice cut = ChooseGameDirectory(install.bin, install.stock, install.user);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(cut.Problem.find("HORSES.VD"), std::string::npos) << cut.Problem;
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD"));
    EXPECT_TRUE(testing::TemporariesIn(install.user).empty());

    const GameDirectoryChoice again = ChooseGameDirectory(install.bin, install.stock, install.user);
    EXPECT_EQ(again.Problem, "");
    EXPECT_TRUE(TempDir::ReadFrom(install.user / "HORSES.VD") == horses);
}

TEST(GameDirectory, ReadOnlyGameFolderPlayedInPlaceMovesToThePlayersFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    TempDir game;
    PutStock(game.path(), "built horses\r\n");
    const fs::path user = game.path().parent_path() / (game.path().filename().string() + "-user");
    ASSERT_EQ(::chmod(game.path().c_str(), 0555), 0);
    const GameDirectoryChoice choice = ChooseGameDirectory(game.path(), game.path() / "none", user);
    ::chmod(game.path().c_str(), 0755);
    EXPECT_EQ(choice.Dir, user);
    EXPECT_EQ(TempDir::ReadFrom(user / "HORSES.VD"), "built horses\r\n");
    fs::remove_all(user);
}

// A folder's lock as a script gives it, recording what is asked of it.
class ScriptedLock : public FolderLock {
public:
    std::map<fs::path, Outcome> outcomes;  // Taken where none is given
    std::vector<std::string> calls;
    Outcome Take(const fs::path& dir) override {
        calls.push_back("take " + dir.string());
        const auto it = outcomes.find(dir);
        return it == outcomes.end() ? Outcome::Taken : it->second;
    }
    void CallHolder(const fs::path& dir) override { calls.push_back("call " + dir.string()); }
};

// Every file under dir with its bytes, so a test can tell nothing was touched.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(dir))
        files[fs::relative(f.path(), dir).string()] = f.is_regular_file() ? TempDir::ReadFrom(f.path()) : "<folder>";
    return files;
}

TEST(GameDirectory, TheFoldersLockIsTakenBeforeAFileIsWritten) {
    using Outcome = FolderLock::Outcome;
    {
        // Played in place: the lock beside the program is the test that it can be written.
        TempDir game;
        PutStock(game.path());
        ScriptedLock lock;
        MeetingState state;
        FakeDialogs dialogs;
        ASSERT_TRUE(OpenGameDirectory(state, game.path(), game.path() / "none", game / "user", dialogs,
                                      WriteToDescriptor, &lock));
        EXPECT_EQ(lock.calls, std::vector<std::string>{"take " + game.path().string()});
        EXPECT_EQ(state.AppDir, game.path());
        EXPECT_FALSE(fs::exists(game.path() / ".verdano-write-test"));
    }
    {
        // A folder the lock cannot be made in is one the game cannot write: the player's own serves.
        TempDir game;
        PutStock(game.path(), "built horses\r\n");
        ScriptedLock lock;
        lock.outcomes[game.path()] = Outcome::CannotLock;
        const GameDirectoryChoice choice =
            ChooseGameDirectory(game.path(), game.path() / "none", game / "user", WriteToDescriptor, &lock);
        EXPECT_EQ(choice.Dir, game / "user");
        EXPECT_EQ(lock.calls, (std::vector<std::string>{"take " + game.path().string(),
                                                        "take " + (game / "user").string()}));
        EXPECT_EQ(TempDir::ReadFrom(game / "user" / "HORSES.VD"), "built horses\r\n");
    }
    {
        // An installed game takes the player's folder's lock, never one beside the executable.
        Install install;
        ScriptedLock lock;
        const GameDirectoryChoice choice =
            ChooseGameDirectory(install.bin, install.stock, install.user, WriteToDescriptor, &lock);
        EXPECT_EQ(choice.Dir, install.user);
        EXPECT_EQ(lock.calls, std::vector<std::string>{"take " + install.user.string()});
        EXPECT_TRUE(fs::is_empty(install.bin));
    }
}

TEST(GameDirectory, ASecondCopyOnTheFolderSaysSoAndTouchesNoFile) {
    using Outcome = FolderLock::Outcome;
    struct Case {
        const char* what;
        bool installed;
    };
    for (const Case c : {Case{"played in place", false}, Case{"installed", true}}) {
        SCOPED_TRACE(c.what);
        Install install;
        TempDir game;
        PutStock(game.path());
        const fs::path programDir = c.installed ? install.bin : game.path();
        const fs::path held = c.installed ? install.user : game.path();
        if (c.installed) {
            // The first copy's folder lacks a stock file and holds an older one:
            // a start that got the folder would copy both.
            ASSERT_TRUE(ChooseGameDirectory(install.bin, install.stock, install.user).Problem.empty());
            fs::remove(install.user / "VD.HLP");
            fs::last_write_time(install.user / "VD001.WAV",
                                fs::last_write_time(install.stock / "VD001.WAV") - std::chrono::hours(1));
        }
        const auto before = Snapshot(held);
        ScriptedLock lock;
        lock.outcomes[held] = Outcome::HeldByAnother;
        MeetingState state;
        FakeDialogs dialogs;
        EXPECT_FALSE(OpenGameDirectory(state, programDir, install.stock, install.user, dialogs, WriteToDescriptor,
                                       &lock));
        // The running copy is asked forward first, then the box stands over it.
        ASSERT_FALSE(lock.calls.empty());
        EXPECT_EQ(lock.calls.back(), "call " + held.string());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, AlreadyRunningText(held));
        EXPECT_NE(dialogs.shown[0].text.find("Verdano is already running with this folder"), std::string::npos);
        EXPECT_NE(dialogs.shown[0].text.find(fs::canonical(held).string()), std::string::npos);
        EXPECT_EQ(dialogs.shown[0].title, "Verdano");
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_TRUE(state.AppDir.empty());
        EXPECT_EQ(Snapshot(held), before);
    }
}

TEST(GameDirectory, AFolderWhoseStateCannotBeReadIsToldInABox) {
    // A name too long to look up: asking whether it is a folder fails
    // outright, and the start must tell it rather than end.
    Install install;
    const fs::path user = install.root.path() / std::string(300, 'x') / "verdano";
    MeetingState state;
    FakeDialogs dialogs;
    bool opened = true;
    EXPECT_NO_THROW(opened = OpenGameDirectory(state, install.bin, install.stock, user, dialogs));
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "File Write Error");
    EXPECT_NE(dialogs.shown[0].text.find("File name too long"), std::string::npos) << dialogs.shown[0].text;
}

TEST(GameDirectory, TheHolderRemovesTheTemporariesOfKilledWritersAndNoOneElseDoes) {
    TempDir dir;
    for (const char* name : {"SAVED.VD.4242.1.new", "HORSES.VD.4242.2.new", "HORSES.VD.reset.4242.3.new"})
        dir.WriteFile(name, "cut short");
    FakeDialogs dialogs;
    EXPECT_TRUE(FinishInterruptedWrites(dir.path(), dialogs));
    EXPECT_EQ(testing::TemporariesIn(dir.path()).size(), 3u) << "another writer may still be at work";
    testing::HoldFolder(dir.path());
    EXPECT_TRUE(FinishInterruptedWrites(dir.path(), dialogs));
    EXPECT_TRUE(testing::TemporariesIn(dir.path()).empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace verdano
