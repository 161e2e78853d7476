#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/descriptor.h"

namespace verdano {
namespace {

bool WriteAll(int fd, std::string_view bytes, const ByteWriter& writer) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writer(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::error_code LastError(std::errc otherwise) {
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(otherwise);
}

bool SyncFile(const std::filesystem::path& path) {
    Descriptor f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return f.fd >= 0 && ::fsync(f.fd) == 0;
}

bool SyncFileData(const std::filesystem::path& path) {
    Descriptor f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return f.fd >= 0 && ::fdatasync(f.fd) == 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
    Descriptor d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return d.fd >= 0 && ::fsync(d.fd) == 0;
}

std::error_code ReplaceWholeFile(const std::filesystem::path& link, std::string_view bytes,
                                 const ByteWriter& writer) {
    std::error_code ec;
    // A link is followed, so the file it names is the one replaced; anything
    // but a regular file (a folder, a device) is never replaced.
    const std::filesystem::path path = std::filesystem::weakly_canonical(link, ec);
    if (ec) return ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return std::make_error_code(std::errc::invalid_argument);
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        errno = 0;
        Descriptor f(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return LastError(std::errc::permission_denied);
        errno = 0;
        if (!WriteAll(f.fd, bytes, writer)) ec = LastError(std::errc::no_space_on_device);
        else if (::fsync(f.fd) != 0) ec = LastError(std::errc::io_error);
    }
    if (!ec) {
        // The new file keeps the old one's permissions.
        std::error_code ignored;
        const auto status = std::filesystem::status(path, ignored);
        if (!ignored && std::filesystem::exists(status))
            std::filesystem::permissions(temporary, status.permissions(), ignored);
        std::filesystem::rename(temporary, path, ec);
        if (!ec) {
            SyncFolder(FolderOf(path));
            return {};
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return ec;
}

bool CutFile(const std::filesystem::path& path, std::int64_t length) {
    Descriptor f(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (f.fd < 0 || length < 0) return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < length) return false;
    return ::ftruncate(f.fd, static_cast<off_t>(length)) == 0 && ::fsync(f.fd) == 0;
}

bool RemoveFileDurably(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    if (!std::filesystem::remove(path, ec) || ec) return false;
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace verdano
