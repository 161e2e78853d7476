// Raw access to the game's fixed-width files: bytes at 1-based positions,
// the file opened and closed within each call on every path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Writes bytes at 1-based position pos in one call. A file that must exist
// is never created. Returns false when the file cannot be opened or written.
bool WriteBytes(const std::filesystem::path& path, std::int64_t pos, std::string_view bytes,
                CreateMode mode);

// Appends bytes at the end in one call (creating the file if missing).
bool AppendBytes(const std::filesystem::path& path, std::string_view bytes);

// Reads every complete record of recordLength bytes in large blocks and
// hands each to visit (1-based record number, its bytes). A trailing partial
// record is not visited. visit returns false to stop early. Returns false
// when the file cannot be opened or read.
bool ForEachRecord(const std::filesystem::path& path, std::size_t recordLength,
                   const std::function<bool(std::int64_t, std::string_view)>& visit);

bool RemoveFile(const std::filesystem::path& path);

}  // namespace verdano
