// One data folder serves one game at a time: the folder's lock file, which
// the game and the headless meeting take with QLockFile at start and hold
// until they end, and what the rules need to know of it.
#pragma once

#include <filesystem>

namespace verdano {

// The lock file, VERDANO.LCK in the folder. It is QLockFile's: the holder's
// process number on its first line, its program's name on the second, its
// machine's name on the third, then the machine's and the boot's ids.
std::filesystem::path FolderLockPath(const std::filesystem::path& dir);

// True when this process holds the lock of dir: no other writer is at work
// there, so what a killed writer left behind (a journal, a temporary file)
// is the holder's to finish or remove.
bool HoldsFolderLock(const std::filesystem::path& dir);

// A file this process has just put in place, and whether the file at that
// path is still the one it put there (not one another writer made since).
void NoteOwnFile(const std::filesystem::path& path);
bool IsOwnFile(const std::filesystem::path& path);

// Takes a folder's lock for the program. The windows and the headless
// meeting use QLockFile; the tests a fake.
class FolderLock {
public:
    enum class Outcome {
        Taken,          // held until the program ends; a stale lock of a killed copy is taken over
        HeldByAnother,  // another copy, still running, holds it; no file was touched
        CannotLock,     // the folder cannot be written: no lock file could be made
    };
    virtual ~FolderLock() = default;
    virtual Outcome Take(const std::filesystem::path& dir) = 0;
    // Asks the copy that holds dir to bring its window forward, where the
    // desktop allows it.
    virtual void CallHolder(const std::filesystem::path& dir) { (void)dir; }
};

}  // namespace verdano
