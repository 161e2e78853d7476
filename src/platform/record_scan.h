// The one reader of the long record files (the race history, the horse
// file): the file mapped for the scan and visited over whole records,
// forward or backward, the visitor inlined. A trailing partial record is
// never visited. Each reader keeps its own test of a usable record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

namespace verdano {

// A file's bytes in view for the length of one scan: a long file mapped, so
// no copy of it is made, with hints to the kernel of what will be read
// next; a short one read whole into an aligned buffer kept for the run.
class MappedRecords {
public:
    MappedRecords() = default;
    ~MappedRecords();
    MappedRecords(const MappedRecords&) = delete;
    MappedRecords& operator=(const MappedRecords&) = delete;

    // False when the path is no regular file or cannot be opened or mapped;
    // errno then says why (an empty file is open, with no bytes).
    bool Open(const std::filesystem::path& path);

    const char* Data() const { return data_; }
    std::int64_t Size() const { return size_; }

    // Bytes [offset, offset + length) are about to be read front to back.
    void ReadingForward(std::int64_t offset, std::int64_t length) const;
    // Bytes [offset, offset + length) will be read soon: the kernel starts
    // reading them while the scan works on the bytes after them.
    void WillNeed(std::int64_t offset, std::int64_t length) const;

private:
    enum class Whole { Read, Failed, NoBuffer };
    Whole ReadWhole();

    int fd_ = -1;
    const char* data_ = nullptr;
    std::int64_t size_ = 0;
};

// Records [First, End) of a file, counted from 0; an End past the last
// whole record stops at it.
struct RecordSpan {
    std::int64_t First = 0;
    std::int64_t End = std::numeric_limits<std::int64_t>::max();
};

namespace scan_detail {
// Records handed to a block visitor at once going forward: small enough that
// a visitor's own work on the block stays in the cache.
inline std::int64_t ForwardBlockRecords(std::size_t recordLength) {
    return std::max<std::int64_t>(1, (std::int64_t{1} << 17) / static_cast<std::int64_t>(recordLength));
}
// Going backward the blocks grow from the first to the last size, as the
// kernel's own readahead does going forward: a reader that wants only the
// latest records asks for little, one that goes on keeps the disk busy.
inline constexpr std::int64_t kBackwardFirstBytes = std::int64_t{256} << 10;
inline constexpr std::int64_t kBackwardLastBytes = std::int64_t{8} << 20;
}  // namespace scan_detail

// Every complete record of the span in file order, handed over in blocks of
// whole records: visit(1-based number of the block's first record, its
// bytes) returns false to stop. False when the file cannot be opened.
template <typename VisitBlock>
bool ForEachRecordBlock(const std::filesystem::path& path, std::size_t recordLength, VisitBlock&& visit,
                        RecordSpan span = {}) {
    if (recordLength == 0) return false;
    MappedRecords file;
    if (!file.Open(path)) return false;
    const auto length = static_cast<std::int64_t>(recordLength);
    const std::int64_t end = std::min(span.End, file.Size() / length);
    const std::int64_t start = std::max<std::int64_t>(span.First, 0);
    if (start >= end) return true;
    file.ReadingForward(start * length, (end - start) * length);
    const std::int64_t perBlock = scan_detail::ForwardBlockRecords(recordLength);
    for (std::int64_t first = start; first < end; first += perBlock) {
        const std::int64_t count = std::min(perBlock, end - first);
        const std::string_view block(file.Data() + first * length, static_cast<std::size_t>(count * length));
        if (!visit(first + 1, block)) return true;
    }
    return true;
}

// The same from the span's last complete record back to its first: blocks
// newest first, each block's bytes in file order. The bytes of the block
// before each one are asked for while it is visited, so reading backward
// keeps the disk busy, which its own readahead does not.
template <typename VisitBlock>
bool ForEachRecordBlockBackward(const std::filesystem::path& path, std::size_t recordLength,
                                VisitBlock&& visit, RecordSpan span = {}) {
    if (recordLength == 0) return false;
    MappedRecords file;
    if (!file.Open(path)) return false;
    const auto length = static_cast<std::int64_t>(recordLength);
    const std::int64_t stop = std::max<std::int64_t>(span.First, 0);
    std::int64_t end = std::min(span.End, file.Size() / length);
    std::int64_t perBlock = std::max<std::int64_t>(1, scan_detail::kBackwardFirstBytes / length);
    const std::int64_t mostPerBlock = std::max<std::int64_t>(1, scan_detail::kBackwardLastBytes / length);
    std::int64_t asked = end;  // the records from here to the end are asked for
    auto askFrom = [&](std::int64_t record) {
        if (record >= asked) return;
        file.WillNeed(record * length, (asked - record) * length);
        asked = record;
    };
    while (end > stop) {
        const std::int64_t first = std::max(stop, end - perBlock);
        askFrom(first);
        perBlock = std::min(perBlock * 2, mostPerBlock);
        askFrom(std::max(stop, first - perBlock));
        const std::string_view block(file.Data() + first * length, static_cast<std::size_t>((end - first) * length));
        if (!visit(first + 1, block)) return true;
        end = first;
    }
    return true;
}

// A scan that looks at a few bytes of each record calls this at each one:
// the memory a little way on is asked for while the record is read, which
// the processor's own prefetching does not do across the pages of a mapping.
// The address is only a hint, so it may lie past either end of the file.
inline constexpr std::uintptr_t kReadAheadBytes = 2048;
inline void ReadAheadOf(const char* record) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(record) + kReadAheadBytes));
}
// The same for a scan that goes from the end back.
inline void ReadBackOf(const char* record) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(record) - kReadAheadBytes));
}

// Every complete record in file order: visit(1-based record number, its
// bytes) returns false to stop. False when the file cannot be opened.
template <typename Visit>
bool ForEachRecord(const std::filesystem::path& path, std::size_t recordLength, Visit&& visit) {
    return ForEachRecordBlock(path, recordLength, [&](std::int64_t first, std::string_view block) {
        const char* p = block.data();
        const char* const end = p + block.size();
        for (std::int64_t n = first; p != end; p += recordLength, ++n) {
            ReadAheadOf(p);
            if (!visit(n, std::string_view(p, recordLength))) return false;
        }
        return true;
    });
}

}  // namespace verdano
