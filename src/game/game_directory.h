// Where the game keeps its files, decided once at start. A game played where
// it was built keeps them next to the executable; an installed game (or one
// whose folder cannot be written) keeps them in the player's own data
// folder, filled from the installed stock files on its first start, and
// again whenever the horse file is needed and still missing there.
#pragma once

#include <filesystem>
#include <string>

#include "state/game_state.h"
#include "platform/folder_lock.h"
#include "platform/ports.h"
#include "platform/record_file.h"

namespace verdano {

// The stock files that come with the game. HORSES.VD is the player's stable
// of record once it is there, so it is copied only when missing.
inline constexpr const char* kStockFiles[] = {"VD001.WAV", "VD002.WAV", "VD003.WAV", "VD004.WAV",
                                              "VD005.WAV", "VD.HLP"};

struct GameDirectoryChoice {
    std::filesystem::path Dir;    // empty when there is nowhere to keep the files
    std::filesystem::path Stock;  // what the player's folder is filled from; empty when played in place
    std::string Problem;          // what went wrong, for the player; empty when nothing did
    std::filesystem::path Busy;   // the folder another running copy holds; empty when none does
};

// What a second copy on one folder tells the player before it ends.
std::string AlreadyRunningText(const std::filesystem::path& dir);

// True when a file can be made in dir (tried, not guessed from the modes).
bool CanWriteIn(const std::filesystem::path& dir);

// The game directory: programDir when the game is played in place and the
// folder can be written; otherwise userDir, made when missing and filled
// from the stock files (installedStock, where an installed game keeps them,
// or those next to the program). writer stands in for the disk in tests.
// With a lock, the folder's lock is taken before anything is written there
// (making the lock file is then the test that the folder can be written),
// and a folder another copy holds is left untouched: Busy names it.
GameDirectoryChoice ChooseGameDirectory(const std::filesystem::path& programDir,
                                        const std::filesystem::path& installedStock,
                                        const std::filesystem::path& userDir,
                                        const ByteWriter& writer = WriteToDescriptor,
                                        FolderLock* lock = nullptr);

// The start of the program: chooses the game directory, takes its lock and
// sets the game up in it. When there is nowhere to keep the files the player
// is told so in a box and false is returned; a stock file that could not be
// copied is told too, and the game goes on. When another copy holds the
// folder, that copy is asked to come forward, the player is told that
// Verdano is already running with this folder, and false is returned
// without a file touched.
bool OpenGameDirectory(MeetingState& state, const std::filesystem::path& programDir,
                       const std::filesystem::path& installedStock,
                       const std::filesystem::path& userDir, Dialogs& dialogs,
                       const ByteWriter& writer = WriteToDescriptor, FolderLock* lock = nullptr);

// Called before a command that needs the horse file: when HORSES.VD is
// missing from the player's folder (a full disk at the first start), the
// missing stock files are copied again, so freeing space is enough to play.
// False, after a box saying where and why, when the horse file is still not
// there; the command is then given up. A game played in place has no stock
// to copy from and is left to its own messages (true).
bool EnsureStockFiles(const MeetingState& state, Dialogs& dialogs,
                      const ByteWriter& writer = WriteToDescriptor);

// At start, before each race and before a change to the horses: a reset or
// a race whose writing a kill or a power cut cut off is finished (or the
// race undone), so the horses stand in step with the history; the holder
// of the folder's lock also removes the temporary files killed writers
// left. False after the "File Write Error" box when the files could not be
// put in step.
bool FinishInterruptedWrites(const std::filesystem::path& appDir, Dialogs& dialogs);

// Before the horse editor or the reset: the stock as above, then a race whose
// writing was cut off finished or undone, so that neither works on horses out
// of step with the history and no later start writes the race over an edit.
// False, after its box, when the command is to be given up.
bool ReadyHorseFileForChange(const MeetingState& state, Dialogs& dialogs);

}  // namespace verdano
