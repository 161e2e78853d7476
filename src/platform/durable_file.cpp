/*
 * Replaces, flushes, cuts and removes files so that the result outlasts a crash. A replacement
 * goes through a new file beside the target: written, flushed, renamed over it, then the folder
 * flushed, and that order keeps the old bytes whole until the new ones are on the disk. Failures
 * travel through errno, which is cleared before the steps that LastError reports on. The names
 * OpenTemporaryBeside makes are the ones IsTemporaryName takes apart, so the two must change
 * together.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/descriptor.h"

namespace verdano {
namespace {

bool WriteAll(int fd, std::string_view bytes, const ByteWriter& writer) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writer(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was taken, so the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin forever; errno may then still be 0,
        // which is when LastError uses its fallback.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    // A bare file name has an empty parent, and an empty path cannot be opened.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Opens a new temporary file beside path of this writer's own: the name, the
// process number, a count within the process and ".new". One left by a
// killed process of the same number is never reused, only passed over.
int OpenTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> count{0};
    const std::string stem = path.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int tries = 0; tries < 1000; ++tries) {
        temporary = path;
        temporary.replace_filename(stem + std::to_string(++count) + ".new");
        errno = 0;
        // O_EXCL refuses a name that exists, so only that error is worth another count; any other
        // is returned at once.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
                                 const ByteWriter& writer, const FolderSyncer& syncFolder) {
    std::error_code ec;
    // A link is followed, so the file it names is the one replaced; anything
    // but a regular file (a folder, a device) is never replaced.
    const std::filesystem::path path = std::filesystem::weakly_canonical(link, ec);
    if (ec) return ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return std::make_error_code(std::errc::invalid_argument);
    std::filesystem::path temporary;
    {
        errno = 0;
        Descriptor f(OpenTemporaryBeside(path, temporary));
        if (f.fd < 0) return LastError(std::errc::permission_denied);
        errno = 0;
        // The bytes must be on the disk before the rename, or a power cut could leave the name on
        // an incomplete file.
        if (!WriteAll(f.fd, bytes, writer)) ec = LastError(std::errc::no_space_on_device);
        else if (::fsync(f.fd) != 0) ec = LastError(std::errc::io_error);
    }
    if (!ec) {
        // The new file keeps the old one's permissions.
        std::error_code ignored;
        // Read before the rename, after which path names the new file.
        const auto status = std::filesystem::status(path, ignored);
        if (!ignored && std::filesystem::exists(status))
            std::filesystem::permissions(temporary, status.permissions(), ignored);
        std::filesystem::rename(temporary, path, ec);
        if (!ec) {
            // The new name is on the disk only once the folder is.
            errno = 0;
            // The rename has used up the temporary name, so there is nothing to remove here.
            if (!syncFolder(FolderOf(path))) return LastError(std::errc::io_error);
            return {};
        }
    }
    // A separate error variable keeps the first failure in ec.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return ec;
}

bool CutFile(const std::filesystem::path& path, std::int64_t length) {
    Descriptor f(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (f.fd < 0 || length < 0) return false;
    struct stat st {};
    // ftruncate would lengthen a shorter file with zeros, so that case is refused first.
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

bool IsTemporaryName(std::string_view name, std::string_view of) {
    constexpr std::string_view kEnd = ".new";
    if (name.size() <= kEnd.size() || name.substr(name.size() - kEnd.size()) != kEnd) return false;
    std::string_view rest = name.substr(0, name.size() - kEnd.size());
    if (!of.empty() && rest == of) return true;  // an older game's one name for all writers
    // The name, then ".<process>.<count>".
    const std::size_t countDot = rest.rfind('.');
    // Read from the right, since the name may hold dots itself: a.dat.412.7.new gives count 7,
    // process 412 and name a.dat.
    if (countDot == std::string_view::npos || !AllDigits(rest.substr(countDot + 1))) return false;
    rest = rest.substr(0, countDot);
    const std::size_t processDot = rest.rfind('.');
    if (processDot == std::string_view::npos || processDot == 0 || !AllDigits(rest.substr(processDot + 1)))
        return false;
    return of.empty() || rest.substr(0, processDot) == of;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& olderOf) {
    std::error_code ec;
    bool removed = false;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Called without a name, this does not match a plain a.dat.new, hence the loop below.
        bool leftover = IsTemporaryName(name);
        for (const std::string& of : olderOf) leftover = leftover || name == of + ".new";
        std::error_code kind;
        // remove stands first in the ||, so an earlier success does not skip it.
        if (leftover && it->is_regular_file(kind)) removed = std::filesystem::remove(it->path(), kind) || removed;
    }
    // One flush after the loop covers all the removals.
    if (removed) SyncFolder(folder);
}

}  // namespace verdano
