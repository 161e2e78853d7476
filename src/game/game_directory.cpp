#include "game/game_directory.h"

#include <fstream>
#include <system_error>

#include "game/main_window.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;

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

// Copies one stock file; a newer stock file (an upgraded game) replaces the
// copy. HORSES.VD is only ever copied into a folder that has none.
bool CopyStock(const fs::path& from, const fs::path& to, bool onlyWhenMissing) {
    std::error_code ec;
    if (!IsFile(from)) return IsFile(to);  // an earlier copy still serves
    if (onlyWhenMissing && fs::exists(to, ec)) return true;
    const auto playerMay = fs::perms::owner_read | fs::perms::owner_write;
    if (IsFile(to) && !Newer(from, to)) {
        fs::permissions(to, playerMay, fs::perm_options::add, ec);
        return !ec;
    }
    // The copy is made beside the file and renamed into place, so a copy cut
    // short (a full disk) leaves no half stable that a later start would keep.
    fs::path part = to;
    part += ".new";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    // The copy takes the installed file's modes; a read-only stock file
    // would give the player horses that no race could update.
    if (!ec) fs::permissions(part, playerMay, fs::perm_options::add, ec);
    if (!ec) fs::rename(part, to, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    return false;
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

GameDirectoryChoice ChooseGameDirectory(const fs::path& programDir, const fs::path& installed,
                                        const fs::path& userDir) {
    // An installed game never writes beside its executable, even where it
    // could (a root player, a prefix in the home folder): bin is no place
    // for a stable of horses.
    const bool isInstalled = !HoldsStock(programDir) && HoldsStock(installed);
    if (!isInstalled && CanWriteIn(programDir)) return {programDir, {}};

    const fs::path stock = isInstalled ? installed : programDir;
    if (userDir.empty())
        return {{}, "Verdano cannot keep its files: " + programDir.string() +
                        " cannot be written, and there is no folder for your own data."};
    std::error_code ec;
    fs::create_directories(userDir, ec);
    if (!fs::is_directory(userDir) || !CanWriteIn(userDir)) {
        std::string reason = ec ? " (" + ec.message() + ")" : std::string();
        return {{}, "Verdano cannot keep its files: the folder " + userDir.string() +
                        " cannot be made or written" + reason + "."};
    }

    std::string failed;
    for (const char* name : kStockFiles)
        if (!CopyStock(stock / name, userDir / name, false)) failed += std::string(failed.empty() ? "" : ", ") + name;
    if (!CopyStock(stock / "HORSES.VD", userDir / "HORSES.VD", true))
        failed += std::string(failed.empty() ? "" : ", ") + "HORSES.VD";
    if (!failed.empty())
        return {userDir, "Verdano could not copy " + failed + " from " + stock.string() + " into " +
                             userDir.string() + "."};
    return {userDir, {}};
}

bool OpenGameDirectory(GameState& state, const fs::path& programDir, const fs::path& installedStock,
                       const fs::path& userDir, Dialogs& dialogs) {
    const GameDirectoryChoice choice = ChooseGameDirectory(programDir, installedStock, userDir);
    if (!choice.Problem.empty()) dialogs.Message(choice.Problem, "File Write Error", Icon::Exclamation);
    if (choice.Dir.empty()) return false;
    StartProgram(state, choice.Dir);
    return true;
}

}  // namespace verdano
