#include "game/game_directory.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "game/main_window.h"
#include "game/race_result.h"
#include "game/reset_horses.h"
#include "platform/durable_file.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHorseFile = "HORSES.VD";

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The stock files sit next to the program when it is played in place.
bool HoldsStock(const fs::path& dir) { return IsFile(dir / "VD.HLP"); }

bool Newer(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    const auto ta = fs::last_write_time(a, ea);
    const auto tb = fs::last_write_time(b, eb);
    return ea || eb || ta > tb;
}

// A folder as the player can find it: absolute, without "bin/..".
std::string Shown(const fs::path& dir) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(dir, ec);
    if (ec) real = fs::absolute(dir, ec).lexically_normal();
    return real.string();
}

// A whole copy put in place in one step, so a copy cut short (a full disk)
// leaves no half file that a later start would keep as the player's stable.
// The copy is always the player's to change.
std::error_code CopyWhole(const fs::path& from, const fs::path& to, const ByteWriter& writer) {
    errno = 0;
    const auto bytes = ReadWholeFile(from);
    if (!bytes) return LastError(std::errc::io_error);
    if (const std::error_code ec = ReplaceWholeFile(to, *bytes, writer)) return ec;
    std::error_code ignored;
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
    return {};
}

// Copies one stock file; a newer stock file (an upgraded game) replaces the
// copy. HORSES.VD is only ever copied into a folder that has none.
std::error_code CopyStock(const fs::path& from, const fs::path& to, bool onlyWhenMissing,
                          const ByteWriter& writer) {
    std::error_code ec;
    if (!IsFile(from))  // an earlier copy still serves
        return IsFile(to) ? std::error_code() : std::make_error_code(std::errc::no_such_file_or_directory);
    if (onlyWhenMissing && fs::exists(to, ec)) return {};
    if (IsFile(to) && !Newer(from, to)) {
        // A copy made from a read-only install by an older game: the player
        // must be able to change it.
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        return ec;
    }
    return CopyWhole(from, to, writer);
}

struct Failure {
    std::string Name;
    std::error_code Reason;
};

// Fills userDir from stock: every stock file, and HORSES.VD when missing.
std::vector<Failure> FillFromStock(const fs::path& stock, const fs::path& userDir, const ByteWriter& writer) {
    std::vector<Failure> failed;
    for (const char* name : kStockFiles)
        if (auto ec = CopyStock(stock / name, userDir / name, false, writer)) failed.push_back({name, ec});
    if (auto ec = CopyStock(stock / kHorseFile, userDir / kHorseFile, true, writer))
        failed.push_back({kHorseFile, ec});
    return failed;
}

std::string FailureText(const std::vector<Failure>& failed, const fs::path& stock, const fs::path& userDir) {
    std::string text = "Verdano could not copy its stock files from " + Shown(stock) + " into " +
                       Shown(userDir) + ":\r\n";
    bool horses = false;
    for (const Failure& f : failed) {
        text += "\r\n" + f.Name + ": " + f.Reason.message();
        horses = horses || f.Name == kHorseFile;
    }
    if (horses)
        text += "\r\n\r\nWithout HORSES.VD there are no horses to race; the copy is tried again the next "
                "time they are needed.";
    return text;
}

}  // namespace

bool CanWriteIn(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    const fs::path probe = dir / ".verdano-write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out || !(out << 'x') || !out.flush()) {
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

std::string AlreadyRunningText(const fs::path& dir) {
    return "Verdano is already running with this folder:\r\n\r\n" + Shown(dir) +
           "\r\n\r\nOne folder serves one game at a time. Go on playing in the window of the game "
           "that is running; this one ends without touching a file.";
}

GameDirectoryChoice ChooseGameDirectory(const fs::path& programDir, const fs::path& installed,
                                        const fs::path& userDir, const ByteWriter& writer, FolderLock* lock) {
    // The lock is taken before a file is written; without one the folder is tried with a probe.
    auto claim = [lock](const fs::path& dir) {
        if (lock) return lock->Take(dir);
        return CanWriteIn(dir) ? FolderLock::Outcome::Taken : FolderLock::Outcome::CannotLock;
    };
    // An installed game never writes beside its executable, even where it
    // could (a root player, a prefix in the home folder): bin is no place
    // for a stable of horses.
    const bool isInstalled = !HoldsStock(programDir) && HoldsStock(installed);
    if (!isInstalled) {
        const FolderLock::Outcome inPlace = claim(programDir);
        if (inPlace == FolderLock::Outcome::Taken) return {programDir, {}, {}, {}};
        if (inPlace == FolderLock::Outcome::HeldByAnother) return {{}, {}, AlreadyRunningText(programDir), programDir};
    }

    const fs::path stock = isInstalled ? installed : programDir;
    if (userDir.empty())
        return {{}, {}, "Verdano cannot keep its files: " + Shown(programDir) +
                            " cannot be written, and there is no folder for your own data.", {}};
    std::error_code ec;
    fs::create_directories(userDir, ec);
    std::error_code ignored;
    const auto cannot = [&] {
        std::string reason = ec ? " (" + ec.message() + ")" : std::string();
        return GameDirectoryChoice{{}, {}, "Verdano cannot keep its files: the folder " + Shown(userDir) +
                                               " cannot be made or written" + reason + ".", {}};
    };
    if (!fs::is_directory(userDir, ignored)) return cannot();
    // The stock is never copied over itself, nor the lock made among it.
    if (fs::equivalent(stock, userDir, ignored))
        return {{}, {}, "Verdano cannot keep its files: the folder " + Shown(userDir) +
                            " holds the installed stock files, and your own files cannot live there.", {}};
    const FolderLock::Outcome own = claim(userDir);
    if (own == FolderLock::Outcome::HeldByAnother) return {{}, {}, AlreadyRunningText(userDir), userDir};
    if (own != FolderLock::Outcome::Taken) return cannot();

    const std::vector<Failure> failed = FillFromStock(stock, userDir, writer);
    if (!failed.empty()) return {userDir, stock, FailureText(failed, stock, userDir), {}};
    return {userDir, stock, {}, {}};
}

bool OpenGameDirectory(MeetingState& state, const fs::path& programDir, const fs::path& installedStock,
                       const fs::path& userDir, Dialogs& dialogs, const ByteWriter& writer, FolderLock* lock) {
    const GameDirectoryChoice choice = ChooseGameDirectory(programDir, installedStock, userDir, writer, lock);
    if (!choice.Busy.empty()) {
        // The running copy first comes forward, so this box stands over it.
        lock->CallHolder(choice.Busy);
        dialogs.Message(choice.Problem, "Verdano", Icon::Exclamation);
        return false;
    }
    if (!choice.Problem.empty()) dialogs.Message(choice.Problem, "File Write Error", Icon::Exclamation);
    if (choice.Dir.empty()) return false;
    StartProgram(state, choice.Dir);
    state.StockDir = choice.Stock;
    return true;
}

bool EnsureStockFiles(const MeetingState& state, Dialogs& dialogs, const ByteWriter& writer) {
    if (state.StockDir.empty() || IsFile(state.AppDir / kHorseFile)) return true;
    const std::vector<Failure> failed = FillFromStock(state.StockDir, state.AppDir, writer);
    if (failed.empty()) return true;
    dialogs.Message(FailureText(failed, state.StockDir, state.AppDir), "File Write Error", Icon::Exclamation);
    return IsFile(state.AppDir / kHorseFile);
}

bool FinishInterruptedWrites(const std::filesystem::path& appDir, Dialogs& dialogs) {
    // What killed writers left: journals never finished, whose races were not begun, and the like.
    if (HoldsFolderLock(appDir)) RemoveLeftoverTemporaries(appDir, {RaceJournalPath(appDir).filename().string()});
    // A reset first: a race journal older than it belongs to a history it deleted.
    return CompleteInterruptedReset(appDir, dialogs) && CompleteInterruptedRace(appDir, dialogs);
}

bool ReadyHorseFileForChange(const MeetingState& state, Dialogs& dialogs) {
    if (!EnsureStockFiles(state, dialogs) || !FinishInterruptedWrites(state.AppDir, dialogs)) return false;
    // A race's journal goes without a flush of the folder; it must stay gone
    // before a horse is changed, or a power cut would bring it back over the change.
    SyncFolder(state.AppDir);
    return true;
}

}  // namespace verdano
