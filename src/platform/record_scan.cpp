#include "platform/record_scan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace verdano {

MappedRecords::~MappedRecords() {
    const int error = errno;  // a caller may still report why the scan failed
    if (data_) ::munmap(const_cast<char*>(data_), static_cast<std::size_t>(size_));
    if (fd_ >= 0) ::close(fd_);
    errno = error;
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
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (p == MAP_FAILED) {
        size_ = 0;
        return false;
    }
    data_ = static_cast<const char*>(p);
    return true;
}

void MappedRecords::ReadingForward(std::int64_t offset, std::int64_t length) const {
    if (!data_ || length <= 0) return;
    // madvise works on whole pages.
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    const std::int64_t from = offset / page * page;
    ::madvise(const_cast<char*>(data_) + from, static_cast<std::size_t>(offset + length - from), MADV_SEQUENTIAL);
}

void MappedRecords::WillNeed(std::int64_t offset, std::int64_t length) const {
    if (fd_ >= 0 && length > 0)
        ::posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

}  // namespace verdano
