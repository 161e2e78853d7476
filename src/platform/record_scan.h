// The one reader of the long record files (the race history, the horse
// file): the file read with read(2) into a page-aligned buffer kept for the
// run and visited over whole records, forward or backward, the visitor
// inlined. A trailing partial record is never visited. Each reader keeps its
// own test of a usable record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

namespace verdano {

// Records [First, End) of a file, counted from 0; an End past the last
// whole record stops at it.
struct RecordSpan {
    std::int64_t First = 0;
    std::int64_t End = std::numeric_limits<std::int64_t>::max();
};

// A file read for one scan, a chunk at a time, into a buffer of this
// thread's kept for the run (a scan inside another's visitor takes a second
// one). Nothing is mapped, so a file cut short by another program while it
// is read gives a short read, never a fault: the scan then ends with false.
class RecordReader {
public:
    explicit RecordReader(std::size_t recordLength) : length_(static_cast<std::int64_t>(recordLength)) {}
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // False when the path is no regular file or cannot be opened; errno then
    // says why. The whole records counted are those there at this moment.
    bool Open(const std::filesystem::path& path);
    std::int64_t Records() const { return records_; }

    // The span is read front to back, or back to front.
    void Forward(RecordSpan span);
    void Backward(RecordSpan span);

    // The next block of whole records in the direction chosen, its bytes in
    // file order and the 0-based number of its first record. False at the
    // end of the span and when a read fails or finds the file cut short;
    // Failed() then tells the two apart.
    bool Next(std::string_view& block, std::int64_t& first);
    bool Failed() const { return failed_; }

private:
    bool NextForward(std::string_view& block, std::int64_t& first);
    bool NextBackward(std::string_view& block, std::int64_t& first);
    bool Fail(int error);
    void AskLastChunks();

    struct Buffer* buffer_ = nullptr;
    int fd_ = -1;
    std::int64_t length_;
    std::int64_t records_ = 0;
    bool backward_ = false;
    bool failed_ = false;
    bool cutShort_ = false;
    // Forward: the next byte to read and the last to read; the bytes of a
    // record begun in the previous chunk sit just before the read area.
    std::int64_t next_ = 0, stop_ = 0, carried_ = 0, leftAt_ = 0, skip_ = 0;
    // Backward: the first record handed over so far and the first wanted;
    // the byte offset of the chunk last read, and the next chunk's size;
    // the first byte the disk has been asked for, and how far to ask ahead.
    std::int64_t firstDone_ = 0, firstWanted_ = 0, readFrom_ = 0, chunk_ = 0, asked_ = 0, ahead_ = 0;
    bool probed_ = false;  // whether the first chunk was looked for in the cache
};

// Every complete record of the span in file order, handed over in blocks of
// whole records: visit(1-based number of the block's first record, its
// bytes) returns false to stop. False when the file cannot be opened or read
// to the span's end (a file cut short while read ends the scan there).
template <typename VisitBlock>
bool ForEachRecordBlock(const std::filesystem::path& path, std::size_t recordLength, VisitBlock&& visit,
                        RecordSpan span = {}) {
    if (recordLength == 0) return false;
    RecordReader file(recordLength);
    if (!file.Open(path)) return false;
    file.Forward(span);
    std::string_view block;
    std::int64_t first = 0;
    while (file.Next(block, first))
        if (!visit(first + 1, block)) return true;
    return !file.Failed();
}

// The same from the span's last complete record back to its first: blocks
// newest first, each block's bytes in file order. The blocks grow from a
// small first one, so a reader that wants only the latest records reads
// little; when the first is not all in the cache, the last chunks are
// asked of the disk at once, and the chunks before each block while it is
// visited, which the kernel's own readahead does not do going backward.
template <typename VisitBlock>
bool ForEachRecordBlockBackward(const std::filesystem::path& path, std::size_t recordLength,
                                VisitBlock&& visit, RecordSpan span = {}) {
    if (recordLength == 0) return false;
    RecordReader file(recordLength);
    if (!file.Open(path)) return false;
    file.Backward(span);
    std::string_view block;
    std::int64_t first = 0;
    while (file.Next(block, first))
        if (!visit(first + 1, block)) return true;
    return !file.Failed();
}

// A scan that looks at a few bytes of each record may call this at each
// one: the memory a little way on is asked for while the record is read.
// The address is only a hint, so it may lie past either end of the block.
inline constexpr std::uintptr_t kReadAheadBytes = 2048;
inline void ReadAheadOf(const char* record) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(record) + kReadAheadBytes));
}
// The same for a scan that goes from the end back.
inline void ReadBackOf(const char* record) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(record) - kReadAheadBytes));
}

// Every complete record in file order: visit(1-based record number, its
// bytes) returns false to stop. False when the file cannot be opened or read.
template <typename Visit>
bool ForEachRecord(const std::filesystem::path& path, std::size_t recordLength, Visit&& visit) {
    return ForEachRecordBlock(path, recordLength, [&](std::int64_t first, std::string_view block) {
        const char* p = block.data();
        const char* const end = p + block.size();
        for (std::int64_t n = first; p != end; p += recordLength, ++n)
            if (!visit(n, std::string_view(p, recordLength))) return false;
        return true;
    });
}

}  // namespace verdano
