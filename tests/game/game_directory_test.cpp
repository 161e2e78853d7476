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
#include <memory>

#include "game/game_directory.h"
#include "support/fakes.h"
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
    GameState state;
    FakeDialogs dialogs;
    ASSERT_TRUE(OpenGameDirectory(state, game.path(), game.path() / "none", user, dialogs));
    fs::remove(game.path() / "HORSES.VD");
    EXPECT_TRUE(EnsureStockFiles(state, dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(fs::exists(game.path() / "HORSES.VD"));
}

TEST(GameDirectory, InstalledGameFillsThePlayersFolderAndKeepsTheirHorses) {
    Install install;
    GameState state;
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
    GameState state;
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
    GameState state;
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
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD.new"));

    // Still full when the horses are needed: told again, nothing half written.
    EXPECT_FALSE(EnsureStockFiles(state, dialogs, DiskWithRoom(room)));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.shown[1].text.find("HORSES.VD: No space left on device"), std::string::npos);
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD"));
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD.new"));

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
    GameState state;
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
    EXPECT_FALSE(fs::exists(install.user / "HORSES.VD.new"));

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

}  // namespace
}  // namespace verdano
