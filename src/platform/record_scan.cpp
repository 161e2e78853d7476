#include "platform/record_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace verdano {

namespace {

constexpr std::int64_t kPage = 4096;
// The most read at once going backward, as the benchmarks' plain read does.
constexpr std::int64_t kChunkBytes = std::int64_t{1} << 20;
// Going forward a read of this much leaves the bytes in the processor's
// cache for the visitor; the kernel's readahead keeps the disk busy anyway.
constexpr std::int64_t kForwardChunkBytes = std::int64_t{256} << 10;
// Going backward the first read is small and each one after it twice the
// last up to a whole chunk, as the kernel's own readahead grows going forward.
constexpr std::int64_t kBackwardFirstBytes = std::int64_t{128} << 10;
// Going backward the disk is asked for this much before the chunk being
// read, growing from two chunks, in pieces of at least half of it (the
// kernel reads no more than its readahead window for one request).
constexpr std::int64_t kBackwardMostAheadBytes = std::int64_t{8} << 20;
// Going backward from a span whose first chunk is not all in the cache,
// its last chunks, this much in all, are asked for at once, newest first
// and each twice the size of the one after it: the disk reads the first
// block while the ones before it queue behind, where asking only once a
// block was read left it idle in between.
constexpr std::int64_t kBackwardFirstAskBytes = std::int64_t{2} << 20;

std::int64_t PageDown(std::int64_t n) { return n / kPage * kPage; }
std::int64_t PageUp(std::int64_t n) { return (n + kPage - 1) / kPage * kPage; }

}  // namespace

// Page-aligned bytes: a margin of at least one record on each side of a
// chunk's read area, for the part of a record read with the chunk before.
struct Buffer {
    char* bytes = nullptr;
    std::size_t capacity = 0;
    bool inUse = false;
    ~Buffer() { std::free(bytes); }
    bool Reserve(std::size_t size) {
        if (size <= capacity) return true;
        char* grown = static_cast<char*>(std::aligned_alloc(kPage, size));
        if (!grown) return false;
        std::free(bytes);
        bytes = grown;
        capacity = size;
        return true;
    }
};

namespace {

// This thread's buffers: the first serves every scan, a second one a scan
// inside another's visitor, and so on.
thread_local std::vector<std::unique_ptr<Buffer>> buffers;

Buffer* TakeBuffer(std::size_t size) {
    Buffer* free = nullptr;
    for (auto& b : buffers)
        if (!b->inUse) {
            free = b.get();
            break;
        }
    if (!free) free = buffers.emplace_back(std::make_unique<Buffer>()).get();
    if (!free->Reserve(size)) return nullptr;
    free->inUse = true;
    return free;
}

}  // namespace

RecordReader::~RecordReader() {
    const int error = errno;  // a caller may still report why the scan failed
    if (buffer_) buffer_->inUse = false;
    if (fd_ >= 0) ::close(fd_);
    errno = error;
}

bool RecordReader::Fail(int error) {
    failed_ = true;
    errno = error;
    return false;
}

bool RecordReader::Open(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    records_ = static_cast<std::int64_t>(st.st_size) / length_;
    if (records_ == 0) return true;
    buffer_ = TakeBuffer(static_cast<std::size_t>(2 * PageUp(length_) + kChunkBytes));
    if (!buffer_) {
        errno = ENOMEM;
        return false;
    }
    return true;
}

void RecordReader::Forward(RecordSpan span) {
    backward_ = false;
    const std::int64_t end = std::min(span.End, records_);
    const std::int64_t start = std::max<std::int64_t>(span.First, 0);
    if (start >= end) return;  // next_ == stop_: nothing to read
    const std::int64_t from = start * length_;
    next_ = PageDown(from);
    skip_ = from - next_;
    stop_ = end * length_;
    if (next_ > 0 && ::lseek(fd_, static_cast<off_t>(next_), SEEK_SET) < 0) Fail(errno);
}

void RecordReader::Backward(RecordSpan span) {
    backward_ = true;
    const std::int64_t end = std::min(span.End, records_);
    firstWanted_ = std::max<std::int64_t>(span.First, 0);
    firstDone_ = std::max(end, firstWanted_);
    readFrom_ = firstDone_ * length_;
    chunk_ = kBackwardFirstBytes;
    asked_ = std::numeric_limits<std::int64_t>::max();
    // The kernel's readahead would read on past each chunk, into the bytes
    // already visited; the chunks before are asked for instead.
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
    probed_ = false;
}

void RecordReader::AskLastChunks() {
    const std::int64_t lowest = PageDown(firstWanted_ * length_);
    std::int64_t askFrom = readFrom_;
    for (std::int64_t piece = kBackwardFirstBytes; askFrom > lowest && readFrom_ - askFrom < kBackwardFirstAskBytes;
         piece *= 2) {
        const std::int64_t from = std::max(lowest, PageDown(askFrom - piece));
        ::posix_fadvise(fd_, static_cast<off_t>(from), static_cast<off_t>(askFrom - from), POSIX_FADV_WILLNEED);
        askFrom = from;
    }
    if (askFrom < readFrom_) {
        asked_ = askFrom;
        ahead_ = 2 * kBackwardFirstAskBytes;
    }
}

bool RecordReader::Next(std::string_view& block, std::int64_t& first) {
    if (failed_) return false;
    return backward_ ? NextBackward(block, first) : NextForward(block, first);
}

bool RecordReader::NextForward(std::string_view& block, std::int64_t& first) {
    if (next_ >= stop_) return cutShort_ ? Fail(ENODATA) : false;
    char* const area = buffer_->bytes + PageUp(length_);
    // The start of a record the last chunk ended in goes before this one's
    // bytes, now that its block has been visited.
    if (carried_ > 0) std::memmove(area - carried_, area + leftAt_, static_cast<std::size_t>(carried_));
    const char* const begin = carried_ > 0 ? area - carried_ : area + skip_;
    const std::int64_t beginsAt = carried_ > 0 ? next_ - carried_ : next_ + skip_;
    skip_ = 0;
    const std::int64_t want = std::min(kForwardChunkBytes, stop_ - next_);
    std::int64_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd_, area + got, static_cast<std::size_t>(want - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(errno);
        if (n == 0) break;  // cut short since it was measured
        got += n;
    }
    next_ += got;
    if (got < want) {
        stop_ = next_;  // the whole records read are handed over, then the scan fails
        cutShort_ = true;
    }
    const std::int64_t bytes = area + got - begin;
    const std::int64_t whole = bytes > 0 ? bytes / length_ * length_ : 0;
    if (whole == 0) return Fail(ENODATA);  // only a file cut short reads no whole record
    first = beginsAt / length_;
    carried_ = bytes - whole;
    leftAt_ = begin + whole - area;
    block = std::string_view(begin, static_cast<std::size_t>(whole));
    return true;
}

bool RecordReader::NextBackward(std::string_view& block, std::int64_t& first) {
    if (firstDone_ <= firstWanted_) return false;
    char* const area = buffer_->bytes + PageUp(length_);
    const std::int64_t lowest = PageDown(firstWanted_ * length_);
    const std::int64_t from = std::max(lowest, PageUp(readFrom_ - chunk_));
    const std::int64_t size = readFrom_ - from;
    // The part of the block's last record that the chunk after it held.
    const std::int64_t tail = firstDone_ * length_ - readFrom_;
    if (tail > 0) std::memmove(area + size, area, static_cast<std::size_t>(tail));
    std::int64_t got = 0;
    if (!probed_) {
        // The first chunk is taken from the cache if it is all there; if
        // not, the span is on the disk, and its last chunks are asked for.
        probed_ = true;
        iovec io{area, static_cast<std::size_t>(size)};
        const ssize_t n = ::preadv2(fd_, &io, 1, static_cast<off_t>(from), RWF_NOWAIT);
        if (n > 0) got = n;
        if (got < size) AskLastChunks();
    }
    while (got < size) {
        const ssize_t n = ::pread(fd_, area + got, static_cast<std::size_t>(size - got), static_cast<off_t>(from + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(errno);
        if (n == 0) return Fail(ENODATA);  // cut short since it was measured
        got += n;
    }
    first = std::max(firstWanted_, (from + length_ - 1) / length_);
    block = std::string_view(area + (first * length_ - from), static_cast<std::size_t>((firstDone_ - first) * length_));
    firstDone_ = first;
    readFrom_ = from;
    chunk_ = std::min(chunk_ * 2, kChunkBytes);
    // The chunks before this one are asked of the disk while this block is
    // visited, so it reads on as it does going forward.
    if (firstDone_ > firstWanted_) {
        if (asked_ > readFrom_) {
            asked_ = readFrom_;
            ahead_ = 2 * chunk_;
        }
        const std::int64_t wanted = std::max(lowest, PageDown(readFrom_ - ahead_));
        if (asked_ - wanted >= ahead_ / 2 || (wanted == lowest && asked_ > lowest)) {
            ::posix_fadvise(fd_, static_cast<off_t>(wanted), static_cast<off_t>(asked_ - wanted), POSIX_FADV_WILLNEED);
            asked_ = wanted;
            ahead_ = std::min(ahead_ * 2, kBackwardMostAheadBytes);
        }
    }
    return true;
}

}  // namespace verdano
