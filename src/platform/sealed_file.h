// Sealed record files (SEASON.VD, HALL.VD): fixed-length records, each its
// body, the checksum of the body in eight hexadecimal digits and CR LF. The
// first record names the format and its version ("VERDANO SEASON 1"). One
// visitor reads them all alike: a first record that names no version of
// the format makes every record untrusted (each is counted as skipped), a
// later version stops the read at once (the game says so rather than
// misread it), and a record that is not sealed or that the file's own
// reader cannot use is skipped. A torn last record is no record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/record_file.h"
#include "platform/record_scan.h"

namespace verdano {

// The record of body (cut or padded with blanks) sealed to length bytes.
std::string SealedRecord(std::string body, std::size_t length);
// Whether r is a whole record of length bytes whose checksum proves its body.
bool IsSealedRecord(std::string_view r, std::size_t length);

// What the visit found of the file as a whole.
struct SealedRead {
    bool NewerFormat = false;  // a later game's file: nothing of it was read
    int Skipped = 0;           // records passed over, the heading's included
};

// Hands each record after a good heading to take(record), which says
// whether it could use it.
class SealedRecordVisitor {
public:
    // format: "VERDANO SEASON"; version: the latest this game reads.
    SealedRecordVisitor(std::string_view format, int version, std::size_t length)
        : format_(format), version_(version), length_(length) {}

    // Record number (1-based) and its bytes; false once the rest of the
    // file is not to be read.
    template <typename Take>
    bool Visit(std::int64_t number, std::string_view r, Take&& take) {
        const bool sealed = IsSealedRecord(r, length_);
        if (number == 1) return Heading(r, sealed);
        if (!heading_ || !sealed || !take(r)) ++read_.Skipped;
        return true;
    }
    const SealedRead& Read() const { return read_; }

private:
    bool Heading(std::string_view r, bool sealed);

    std::string format_;
    int version_;
    std::size_t length_;
    bool heading_ = true;
    SealedRead read_;
};

// Every whole record of the bytes, or of the file (a missing file reads as
// an empty one), through the visitor.
template <typename Take>
SealedRead ForEachSealedRecordIn(std::string_view bytes, std::string_view format, int version, std::size_t length,
                                 Take&& take) {
    SealedRecordVisitor visitor(format, version, length);
    for (std::size_t k = 0; length > 0 && (k + 1) * length <= bytes.size(); ++k)
        if (!visitor.Visit(static_cast<std::int64_t>(k) + 1, bytes.substr(k * length, length), take)) break;
    return visitor.Read();
}

template <typename Take>
SealedRead ForEachSealedRecord(const std::filesystem::path& path, std::string_view format, int version,
                               std::size_t length, Take&& take) {
    SealedRecordVisitor visitor(format, version, length);
    if (!FileExists(path)) return visitor.Read();
    ForEachRecord(path, length, [&](std::int64_t n, std::string_view r) { return visitor.Visit(n, r, take); });
    return visitor.Read();
}

}  // namespace verdano
