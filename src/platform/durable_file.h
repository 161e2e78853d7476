// Writes that survive a kill or a power cut: a whole file put in place in one
// step, the flushes that order one write before the next, and cutting a file
// back to a length it had.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/record_file.h"

namespace verdano {

// Flushes the folder's entries (a file made, renamed or removed).
bool SyncFolder(const std::filesystem::path& folder);

// What flushes a folder for ReplaceWholeFile: SyncFolder, or one that fails in tests.
using FolderSyncer = std::function<bool(const std::filesystem::path& folder)>;

// Puts bytes in place of the whole file, or makes it: they go to a temporary
// file beside it of this writer's own (the name, the process number, a count
// and ".new", so two writers never share one), flushed to the disk, then
// renamed over it, and the folder is flushed. The file holds all its old
// bytes or all the new ones, and keeps its permissions; on failure no
// temporary file is left, and a file that was not there is still not there.
// A link is followed; a folder or a device in the file's place is left alone
// and the write fails. The reason when it fails, none when the file is in
// place for good: when the folder cannot be flushed the new bytes are in
// place but may not survive a power cut, and that is a failure too.
std::error_code ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes,
                                 const ByteWriter& writer = WriteToDescriptor,
                                 const FolderSyncer& syncFolder = SyncFolder);

// The same, true when the file is in place.
inline bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes,
                             const ByteWriter& writer = WriteToDescriptor) {
    return !ReplaceWholeFile(path, bytes, writer);
}

// The reason of the call that has just failed (errno), or otherwise when it
// set none (a writer that stopped short).
std::error_code LastError(std::errc otherwise);

// Flushes what was written to an existing file to the disk.
bool SyncFile(const std::filesystem::path& path);

// Flushes the bytes written in place to an existing file to the disk, and
// its length, but not its times: cheaper where no size changed.
bool SyncFileData(const std::filesystem::path& path);

// Cuts the file to its first length bytes and flushes it. False when the file
// is missing, already shorter or cannot be cut.
bool CutFile(const std::filesystem::path& path, std::int64_t length);

// Removes the file, if there is one, and flushes its folder. False only when a
// file is there and cannot be removed.
bool RemoveFileDurably(const std::filesystem::path& path);

// Whether name is a temporary file of ReplaceWholeFile: of the file named
// `of` (its own plain ".new" of older games included), or of any file when
// `of` is empty.
bool IsTemporaryName(std::string_view name, std::string_view of = {});

// Removes the temporary files that writers killed mid-write left in the
// folder, and the plain ".new" that older games left beside the files named
// in olderOf. Only for the folder's holder, who knows no writer is at work.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& olderOf = {});

}  // namespace verdano
