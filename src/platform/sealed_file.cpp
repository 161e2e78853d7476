#include "platform/sealed_file.h"

#include "platform/checksum.h"

namespace verdano {
namespace {

constexpr std::size_t kSealLength = 10;  // the checksum and CR LF

std::string_view TrimmedRight(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

}  // namespace

std::string SealedRecord(std::string body, std::size_t length) {
    body.resize(length - kSealLength, ' ');
    return body + Crc32Text(body) + "\r\n";
}

bool IsSealedRecord(std::string_view r, std::size_t length) {
    if (length <= kSealLength || r.size() != length || r.substr(length - 2) != "\r\n") return false;
    const std::size_t body = length - kSealLength;
    return r.substr(body, 8) == Crc32Text(r.substr(0, body));
}

bool SealedRecordVisitor::Heading(std::string_view r, bool sealed) {
    const std::string prefix = format_ + " ";
    const std::size_t body = length_ - kSealLength;
    std::string_view digits;
    if (sealed && r.substr(0, prefix.size()) == prefix) digits = TrimmedRight(r.substr(prefix.size(), body - prefix.size()));
    bool ok = !digits.empty();
    for (char c : digits) ok = ok && c >= '0' && c <= '9';
    if (!ok) {
        // No heading of the format: nothing in the file can be trusted.
        heading_ = false;
        ++read_.Skipped;
        return true;
    }
    // More digits than any version this game knows is a later one too.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    std::int64_t version = 0;
    for (char c : digits.substr(0, 10)) version = version * 10 + (c - '0');
    if (digits.size() > 10 || version > version_) {
        read_.NewerFormat = true;
        return false;
    }
    return true;
}

}  // namespace verdano
