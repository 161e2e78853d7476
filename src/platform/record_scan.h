// The one reader of the long record files (the race history, the horse
// file): the file mapped for the scan and visited over whole records,
// forward or backward, the visitor inlined. A trailing partial record is
// never visited. Each reader keeps its own test of a usable record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace verdano {

// A file's bytes in view for the length of one scan: mapped, so no copy
// of them is made, with hints to the kernel of what will be read next.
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

    // The whole file is about to be read front to back.
    void ReadingForward() const;
    // Bytes [offset, offset + length) will be read soon: the kernel starts
    // reading them while the scan works on the bytes after them.
    void WillNeed(std::int64_t offset, std::int64_t length) const;

private:
    int fd_ = -1;
    const char* data_ = nullptr;
    std::int64_t size_ = 0;
};

namespace scan_detail {
// Records handed to a block visitor at once going forward: small enough that
// a visitor's own work on the block stays in the cache.
inline std::int64_t ForwardBlockRecords(std::size_t recordLength) {
    return std::max<std::int64_t>(1, (std::int64_t{1} << 17) / static_cast<std::int64_t>(recordLength));
}
// Going backward, the bytes asked for ahead of the scan at a time.
inline constexpr std::int64_t kBackwardWindow = std::int64_t{4} << 20;
}  // namespace scan_detail

// Every complete record from the first on, handed over in blocks of whole
// records: visit(1-based number of the block's first record, its bytes).
// visit returns false to stop. False when the file cannot be opened.
template <typename VisitBlock>
bool ForEachRecordBlock(const std::filesystem::path& path, std::size_t recordLength, VisitBlock&& visit) {
    if (recordLength == 0) return false;
    MappedRecords file;
    if (!file.Open(path)) return false;
    const auto length = static_cast<std::int64_t>(recordLength);
    const std::int64_t records = file.Size() / length;
    if (records == 0) return true;
    file.ReadingForward();
    const std::int64_t perBlock = scan_detail::ForwardBlockRecords(recordLength);
    for (std::int64_t first = 0; first < records; first += perBlock) {
        const std::int64_t count = std::min(perBlock, records - first);
        const std::string_view block(file.Data() + first * length, static_cast<std::size_t>(count * length));
        if (!visit(first + 1, block)) return true;
    }
    return true;
}

// The same from the last complete record back to the first: blocks newest
// first, each block's bytes in file order. The bytes before each block are
// asked for while it is visited, so reading backward keeps the disk busy;
// a reader that wants only the latest records reads no further than it needs.
template <typename VisitBlock>
bool ForEachRecordBlockBackward(const std::filesystem::path& path, std::size_t recordLength,
                                VisitBlock&& visit) {
    if (recordLength == 0) return false;
    MappedRecords file;
    if (!file.Open(path)) return false;
    const auto length = static_cast<std::int64_t>(recordLength);
    const std::int64_t records = file.Size() / length;
    const std::int64_t perBlock = std::max<std::int64_t>(1, scan_detail::kBackwardWindow / length);
    std::int64_t end = records;
    if (end > 0) file.WillNeed(std::max<std::int64_t>(0, end - perBlock) * length, perBlock * length);
    while (end > 0) {
        const std::int64_t first = std::max<std::int64_t>(0, end - perBlock);
        if (first > 0) {
            const std::int64_t ahead = std::max<std::int64_t>(0, first - perBlock);
            file.WillNeed(ahead * length, (first - ahead) * length);
        }
        const std::string_view block(file.Data() + first * length, static_cast<std::size_t>((end - first) * length));
        if (!visit(first + 1, block)) return true;
        end = first;
    }
    return true;
}

// Every complete record in file order: visit(1-based record number, its
// bytes) returns false to stop. False when the file cannot be opened.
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
