#include "platform/record_file.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <algorithm>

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

bool WriteBytes(const std::filesystem::path& path, std::int64_t pos, std::string_view bytes,
                CreateMode mode) {
    if (pos < 1) return false;
    bool exists = FileExists(path);
    if (!exists && mode == CreateMode::MustExist) return false;
    File f = Open(path, exists ? "r+b" : "w+b");
    if (!f || !Seek(f.get(), pos - 1)) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return false;
    return std::fflush(f.get()) == 0;
}

bool AppendBytes(const std::filesystem::path& path, std::string_view bytes) {
    File f = Open(path, "ab");
    if (!f) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return false;
    return std::fflush(f.get()) == 0;
}

bool ForEachRecord(const std::filesystem::path& path, std::size_t recordLength,
                   const std::function<bool(std::int64_t, std::string_view)>& visit) {
    if (recordLength == 0 || !FileExists(path)) return false;
    auto length = FileLength(path);
    File f = Open(path, "rb");
    if (!f || !length) return false;
    // Blocks of up to 1 MB of whole records; a small file takes one block of its own size.
    std::size_t perBlock = std::max<std::size_t>(1, (1 << 20) / recordLength);
    perBlock = std::min<std::size_t>(perBlock, static_cast<std::size_t>(*length) / recordLength + 1);
    const std::size_t blockBytes = perBlock * recordLength;
    std::unique_ptr<char[]> storage(new char[blockBytes]);
    std::string_view block(storage.get(), blockBytes);
    std::int64_t number = 0;
    for (;;) {
        std::size_t got = std::fread(storage.get(), 1, blockBytes, f.get());
        std::size_t whole = got / recordLength;
        for (std::size_t k = 0; k < whole; ++k) {
            if (!visit(++number, block.substr(k * recordLength, recordLength)))
                return true;
        }
        if (got < blockBytes) return std::ferror(f.get()) == 0;
    }
}

bool RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

}  // namespace verdano
