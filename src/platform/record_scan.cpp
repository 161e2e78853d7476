#include "platform/record_scan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace verdano {

namespace {

// A file this small is read whole in one go: mapping it and taking the
// mapping down would cost more than copying it.
constexpr std::int64_t kReadWholeBytes = std::int64_t{1} << 20;

// The buffer small files are read into, page-aligned and kept for the run,
// so a scan never pays for fresh memory; a scan started inside another's
// visitor maps its file instead.
struct ReadBuffer {
    char* bytes = nullptr;
    std::size_t capacity = 0;
    bool inUse = false;
    ~ReadBuffer() { std::free(bytes); }
    bool Reserve(std::size_t size) {
        if (size <= capacity) return true;
        const std::size_t rounded = (size + 4095) / 4096 * 4096;
        char* grown = static_cast<char*>(std::aligned_alloc(4096, rounded));
        if (!grown) return false;
        std::free(bytes);
        bytes = grown;
        capacity = rounded;
        return true;
    }
};
thread_local ReadBuffer buffer;

}  // namespace

MappedRecords::~MappedRecords() {
    const int error = errno;  // a caller may still report why the scan failed
    if (data_ && data_ == buffer.bytes && buffer.inUse) buffer.inUse = false;
    else if (data_) ::munmap(const_cast<char*>(data_), static_cast<std::size_t>(size_));
    if (fd_ >= 0) ::close(fd_);
    errno = error;
}

MappedRecords::Whole MappedRecords::ReadWhole() {
    if (buffer.inUse || !buffer.Reserve(static_cast<std::size_t>(size_))) return Whole::NoBuffer;
    std::int64_t got = 0;
    while (got < size_) {
        const ssize_t n = ::read(fd_, buffer.bytes + got, static_cast<std::size_t>(size_ - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Whole::Failed;
        if (n == 0) break;  // cut short since it was measured: the bytes there are
        got += n;
    }
    buffer.inUse = true;
    data_ = buffer.bytes;
    size_ = got;
    return Whole::Read;
}

bool MappedRecords::Open(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    size_ = static_cast<std::int64_t>(st.st_size);
    if (size_ == 0) return true;
    if (size_ <= kReadWholeBytes) {
        const Whole whole = ReadWhole();
        if (whole != Whole::NoBuffer) return whole == Whole::Read;
    }
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (p == MAP_FAILED) {
        size_ = 0;
        return false;
    }
    data_ = static_cast<const char*>(p);
    return true;
}

void MappedRecords::ReadingForward(std::int64_t offset, std::int64_t length) const {
    if (!data_ || data_ == buffer.bytes || length <= 0) return;
    // madvise works on whole pages.
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    const std::int64_t from = offset / page * page;
    ::madvise(const_cast<char*>(data_) + from, static_cast<std::size_t>(offset + length - from), MADV_SEQUENTIAL);
}

void MappedRecords::WillNeed(std::int64_t offset, std::int64_t length) const {
    if (fd_ >= 0 && data_ != buffer.bytes && length > 0)
        ::posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

}  // namespace verdano
