// Writes that survive a kill or a power cut: a whole file put in place in one
// step, the flushes that order one write before the next, and cutting a file
// back to a length it had.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/record_file.h"

namespace verdano {

// Puts bytes in place of the whole file, or makes it: they go to a temporary
// file beside it (the name and ".new"), flushed to the disk, then renamed
// over it, and the folder is flushed. The file holds all its old bytes or all
// the new ones, and keeps its permissions; on failure no temporary file is
// left, and a file that was not there is still not there. A link is
// followed; a folder or a device in the file's place is left alone and the
// write fails. The reason when it fails, none when the file is in place.
std::error_code ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes,
                                 const ByteWriter& writer = WriteToDescriptor);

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

// Flushes the folder's entries (a file made, renamed or removed).
bool SyncFolder(const std::filesystem::path& folder);

// Cuts the file to its first length bytes and flushes it. False when the file
// is missing, already shorter or cannot be cut.
bool CutFile(const std::filesystem::path& path, std::int64_t length);

// Removes the file, if there is one, and flushes its folder. False only when a
// file is there and cannot be removed.
bool RemoveFileDurably(const std::filesystem::path& path);

}  // namespace verdano
