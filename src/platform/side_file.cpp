#include "platform/side_file.h"

#include <algorithm>
#include <array>

#include "platform/checksum.h"
#include "platform/durable_file.h"
#include "platform/numbers.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

constexpr std::size_t kSumLength = 8;
// Longer than any record a side file keeps.
constexpr std::int64_t kTailBytes = 64 * 1024;

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The heading's name and version: "VERDANO CLASSES" and 1.
bool SplitHeading(std::string_view heading, std::string_view& name, std::int32_t& version) {
    const std::size_t blank = heading.rfind(' ');
    if (blank == std::string_view::npos || !Digits(heading.substr(blank + 1)) || heading.size() - blank > 6) return false;
    name = heading.substr(0, blank);
    version = ParseInt(heading.substr(blank + 1));
    return true;
}

}  // namespace

std::string SideRecordLine(std::int32_t race, std::string_view text) {
    std::string line = ZeroPad(race, 5) + " " + std::string(text) + " ";
    return line + Crc32Text(line);
}

SideRecord ReadSideRecordLine(std::string_view line) {
    if (line.size() < 5 + 1 + 1 + kSumLength || line[5] != ' ' || line[line.size() - kSumLength - 1] != ' ')
        return {};
    const std::string_view digits = line.substr(0, 5);
    if (!Digits(digits)) return {};
    const std::string_view sum = line.substr(line.size() - kSumLength);
    if (sum != Crc32Text(line.substr(0, line.size() - kSumLength))) return {};
    const std::int32_t race = ParseInt(digits);
    if (race < 1) return {};
    return {race, line.substr(6, line.size() - 6 - kSumLength - 1)};
}

SideHeading CheckSideHeading(std::string_view firstLine, std::string_view heading) {
    if (firstLine == heading) return SideHeading::Ours;
    std::string_view ourName, name;
    std::int32_t ourVersion = 0, version = 0;
    if (SplitHeading(heading, ourName, ourVersion) && SplitHeading(firstLine, name, version) && name == ourName &&
        version > ourVersion)
        return SideHeading::Newer;
    return SideHeading::Foreign;
}

namespace side_detail {
SideFileRead OpenBody(std::string_view bytes, std::string_view heading, std::string_view& body) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
        // A heading cut short is a file that was being made: it holds nothing yet.
        const std::string full = std::string(heading) + "\r\n";
        if (std::string_view(full).substr(0, bytes.size()) == bytes) {
            body = {};
            return SideFileRead::Read;
        }
        return SideFileRead::Foreign;
    }
    std::string_view first = bytes.substr(0, end);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    switch (CheckSideHeading(first, heading)) {
        case SideHeading::Ours: break;
        case SideHeading::Newer: return SideFileRead::Newer;
        case SideHeading::Foreign: return SideFileRead::Foreign;
    }
    body = bytes.substr(end + 1);
    return SideFileRead::Read;
}
}  // namespace side_detail

bool PutSideRecord(const std::filesystem::path& path, std::string_view heading, std::string_view line,
                   const ByteWriter& writer) {
    const SideRecord record = ReadSideRecordLine(line);
    if (record.Race < 1) return false;  // never write a record that cannot be read back
    const std::string bytes = std::string(line) + "\r\n";
    const std::string head = std::string(heading) + "\r\n";
    const auto length = FileExists(path) ? FileLength(path) : std::optional<std::int64_t>(0);
    if (!length) return false;
    if (*length == 0) {
        if (!AppendBytes(path, head + bytes, writer)) return false;
        return SyncFile(path) && SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
    }
    // The heading, then the tail of the file: enough for its last record
    // and a torn one after it, so a long file is never read whole.
    const auto first = ReadBytes(path, 1, static_cast<std::size_t>(std::min<std::int64_t>(*length, head.size() + 16)));
    if (!first) return false;
    std::string_view body;
    const SideFileRead opened = side_detail::OpenBody(*first, heading, body);
    if (opened == SideFileRead::Newer || opened == SideFileRead::Foreign) return true;
    if (first->find('\n') == std::string::npos) {
        // Only part of our heading: the file is made again whole.
        if (static_cast<std::int64_t>(first->size()) == *length) return WriteFileDurably(path, head + bytes, writer);
        return true;  // a first line longer than any heading: not ours
    }
    const std::int64_t tailLength = std::min<std::int64_t>(*length, kTailBytes);
    const auto tail = ReadBytes(path, *length - tailLength + 1, static_cast<std::size_t>(tailLength));
    if (!tail) return false;
    const std::string_view text = *tail;
    if (text.rfind('\n') == std::string_view::npos) return false;  // no line ends in the tail: not a side file's
    const std::size_t kept = text.rfind('\n') + 1;
    const std::int64_t keptLength = *length - tailLength + static_cast<std::int64_t>(kept);
    if (keptLength < *length && !CutFile(path, keptLength)) return false;
    // Its last whole line: of this race already, the record is there.
    if (keptLength > static_cast<std::int64_t>(head.size())) {
        std::string_view last = text.substr(0, kept - 1);
        last = last.substr(last.rfind('\n') + 1);
        if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
        if (ReadSideRecordLine(last).Race == record.Race) return true;
    }
    if (!AppendBytes(path, bytes, writer)) return false;
    return SyncFileData(path);
}

bool IsSideFileName(std::string_view name) {
    if (name.size() < 4 || name.size() > 12 || name.substr(name.size() - 3) != ".VD") return false;
    const std::string_view stem = name.substr(0, name.size() - 3);
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
        return false;
    constexpr std::array<std::string_view, 4> kOwn = {"HORSES", "RACES", "RECORDS", "SAVED"};
    return std::find(kOwn.begin(), kOwn.end(), stem) == kOwn.end();
}

}  // namespace verdano
