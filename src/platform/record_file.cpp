#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/descriptor.h"

namespace verdano {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::filesystem::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode));
}

bool Seek(std::FILE* f, std::int64_t offset) {
    return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::int64_t> FileLength(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::int64_t pos,
                                     std::size_t count) {
    if (pos < 1 || !FileExists(path)) return std::nullopt;
    File f = Open(path, "rb");
    if (!f || !Seek(f.get(), pos - 1)) return std::nullopt;
    std::string out(count, '\0');
    if (count > 0 && std::fread(out.data(), 1, count, f.get()) != count) return std::nullopt;
    return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    auto len = FileLength(path);
    if (!len) return std::nullopt;
    if (*len == 0) return std::string();
    return ReadBytes(path, 1, static_cast<std::size_t>(*len));
}

long WriteToDescriptor(int fd, const char* data, std::size_t count) {
    return static_cast<long>(::write(fd, data, count));
}

namespace {

// The length of an open regular file; nothing for a device or a pipe.
std::optional<std::int64_t> RegularLength(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

// Every byte at offset, or false. No stdio buffer sits between the write and
// the file, so nothing is left to land after the file has been cut back.
bool WriteAll(int fd, std::int64_t offset, std::string_view bytes, const ByteWriter& writer) {
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    while (!bytes.empty()) {
        const long n = writer(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes at offset; on failure the file is cut back to restoreLength, so no
// part of the write stays past it. A device (no length) is left alone.
bool WriteRestoring(int fd, std::int64_t offset, std::string_view bytes, const ByteWriter& writer,
                    std::optional<std::int64_t> restoreLength) {
    if (WriteAll(fd, offset, bytes, writer)) return true;
    const int error = errno;
    if (restoreLength) {
        const auto now = RegularLength(fd);
        // Nothing more can be done if even this fails.
        if (now && *now != *restoreLength && ::ftruncate(fd, static_cast<off_t>(*restoreLength)) != 0) {
        }
    }
    errno = error;
    return false;
}

int OpenForWriting(const std::filesystem::path& path, bool create) {
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
}

}  // namespace

bool WriteBytes(const std::filesystem::path& path, std::int64_t pos, std::string_view bytes,
                CreateMode mode, const ByteWriter& writer) {
    if (pos < 1) return false;
    const bool exists = FileExists(path);
    if (!exists && mode == CreateMode::MustExist) return false;
    Descriptor f(OpenForWriting(path, !exists));
    if (f.fd < 0) return false;
    const auto length = RegularLength(f.fd);
    // The bytes the write covers inside the file, put back when it fails, so
    // a record rewritten on a full disk keeps its old self, not half of each.
    std::optional<std::string> old;
    if (length && pos - 1 < *length)
        old = ReadBytes(path, pos, static_cast<std::size_t>(
                                       std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), *length - (pos - 1))));
    if (WriteRestoring(f.fd, pos - 1, bytes, writer, length)) return true;
    const int error = errno;
    // Overwriting bytes the file already holds needs no more room.
    if (old) WriteAll(f.fd, pos - 1, *old, WriteToDescriptor);
    errno = error;
    return false;
}

bool AppendRecords(const std::filesystem::path& path, std::size_t recordLength,
                   std::string_view block, const ByteWriter& writer) {
    if (recordLength == 0) return false;
    Descriptor f(OpenForWriting(path, true));
    if (f.fd < 0) return false;
    auto whole = RegularLength(f.fd);
    if (whole) *whole -= *whole % static_cast<std::int64_t>(recordLength);
    return WriteRestoring(f.fd, whole.value_or(0), block, writer, whole);
}

// Bytes are records one byte long: the end is always on a boundary.
bool AppendBytes(const std::filesystem::path& path, std::string_view bytes,
                 const ByteWriter& writer) {
    return AppendRecords(path, 1, bytes, writer);
}

bool RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

}  // namespace verdano
