// Raw access to the game's fixed-width files: bytes at 1-based positions,
// the file opened and closed within each call on every path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record_scan.h"

namespace verdano {

bool FileExists(const std::filesystem::path& path);

// Length in bytes, or nothing when the file is missing or cannot be measured.
std::optional<std::int64_t> FileLength(const std::filesystem::path& path);

// count bytes from 1-based position pos. Nothing when the file is missing,
// cannot be opened, or holds fewer bytes there (a short read is a failure).
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::int64_t pos,
                                     std::size_t count);

// The whole file, or nothing.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

enum class CreateMode { MustExist, CreateIfMissing };

// Hands bytes to an open file descriptor the way ::write does: the count
// written, which may be short, or -1 with errno set. The game writes through
// ::write; tests pass one that fails partway, as a full disk does.
using ByteWriter = std::function<long(int fd, const char* data, std::size_t count)>;

// The plain ::write.
long WriteToDescriptor(int fd, const char* data, std::size_t count);

// Writes bytes at 1-based position pos in one call. A file that must exist
// is never created. Returns false when the file cannot be opened or written;
// a write that fails leaves the file no longer than it was, and the bytes
// it covered as they were.
bool WriteBytes(const std::filesystem::path& path, std::int64_t pos, std::string_view bytes,
                CreateMode mode, const ByteWriter& writer = WriteToDescriptor);

// Appends bytes at the end in one call (creating the file if missing). A
// write that fails cuts the file back to its length before it.
bool AppendBytes(const std::filesystem::path& path, std::string_view bytes,
                 const ByteWriter& writer = WriteToDescriptor);

// Appends a block of whole records of recordLength bytes in one call: after
// the last whole record, over a torn one at the end, so every record stays on
// its boundary (creating the file if missing). When the write fails the file
// is cut back to the whole records it held, and none of the block is left.
bool AppendRecords(const std::filesystem::path& path, std::size_t recordLength,
                   std::string_view block, const ByteWriter& writer = WriteToDescriptor);

// The scans of whole records, forward and backward: platform/record_scan.h.

bool RemoveFile(const std::filesystem::path& path);


}  // namespace verdano
