// The side files: data the fixed-width files have no room for, kept in a
// file of its own beside them and keyed by race number. A first line names
// the format and its version ("VERDANO CLASSES 1"); then one line a record:
// the race's five digits, a blank, the record's text, a blank and the
// checksum of everything before it on the line, then CR LF. A record that
// does not prove itself is skipped; a torn last line is no record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace verdano {

// The record's line without its CR LF; the text holds no CR, LF or tab.
std::string SideRecordLine(std::int32_t race, std::string_view text);

// The race and text of a line that proves itself, or race 0.
struct SideRecord {
    std::int32_t Race = 0;
    std::string_view Text;
};
SideRecord ReadSideRecordLine(std::string_view line);

// What a side file's first line says of it against the heading this game
// writes ("VERDANO CLASSES 1"): of this format, of a later version, or not
// a file of this format at all.
enum class SideHeading { Ours, Newer, Foreign };
SideHeading CheckSideHeading(std::string_view firstLine, std::string_view heading);

enum class SideFileRead { Missing, Read, Newer, Foreign, Unreadable };

// Every record of the bytes after their heading, in file order:
// visit(record). Damaged lines are skipped. The heading decides first.
template <typename Visit>
SideFileRead ForEachSideRecordIn(std::string_view bytes, std::string_view heading, Visit&& visit);

// The same over the file, read whole.
template <typename Visit>
SideFileRead ForEachSideRecord(const std::filesystem::path& path, std::string_view heading, Visit&& visit);

// Puts the line of a race's record at the end of the side file, once: the
// file is made with its heading when it is not there, a torn last line is
// cut off first, and a file whose last record is of the same race already
// holds it, so putting it again writes nothing. The file is flushed. A file
// of another format or a later version is left alone (true: the game plays
// on without it). False when a write failed.
bool PutSideRecord(const std::filesystem::path& path, std::string_view heading, std::string_view line,
                   const ByteWriter& writer = WriteToDescriptor);

// Whether name can be a side file's: capitals and digits, ".VD", and none of
// the game's own files.
bool IsSideFileName(std::string_view name);

// ---- templates ----

namespace side_detail {
SideFileRead OpenBody(std::string_view bytes, std::string_view heading, std::string_view& body);
}

template <typename Visit>
SideFileRead ForEachSideRecordIn(std::string_view bytes, std::string_view heading, Visit&& visit) {
    std::string_view body;
    const SideFileRead opened = side_detail::OpenBody(bytes, heading, body);
    if (opened != SideFileRead::Read) return opened;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos) break;  // torn: no record
        std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const SideRecord record = ReadSideRecordLine(line);
        if (record.Race > 0) visit(record);
    }
    return SideFileRead::Read;
}

template <typename Visit>
SideFileRead ForEachSideRecord(const std::filesystem::path& path, std::string_view heading, Visit&& visit) {
    if (!FileExists(path)) return SideFileRead::Missing;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return SideFileRead::Unreadable;
    return ForEachSideRecordIn(*bytes, heading, std::forward<Visit>(visit));
}

}  // namespace verdano
