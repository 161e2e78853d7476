#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "platform/latin1.h"
#include "platform/random.h"
#include "platform/record_file.h"
#include "platform/screens_first.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;

TEST(RecordFile, ReadsAndWritesAtOneBasedPositions) {
    TempDir dir;
    auto path = dir / "DATA.VD";
    EXPECT_FALSE(ReadBytes(path, 1, 3));
    EXPECT_FALSE(WriteBytes(path, 1, "abc", CreateMode::MustExist));
    EXPECT_FALSE(FileExists(path));
    ASSERT_TRUE(WriteBytes(path, 1, "abcdef", CreateMode::CreateIfMissing));
    ASSERT_TRUE(WriteBytes(path, 3, "XY", CreateMode::MustExist));
    EXPECT_EQ(*ReadBytes(path, 1, 6), "abXYef");
    EXPECT_FALSE(ReadBytes(path, 5, 4));  // a short read is a failure
    ASSERT_TRUE(AppendBytes(path, "gh"));
    EXPECT_EQ(*FileLength(path), 8);
    ASSERT_TRUE(WriteBytes(path, 11, "Z", CreateMode::MustExist));  // past the end: a hole of zeros
    EXPECT_EQ(*FileLength(path), 11);
}

TEST(RecordFile, VisitsWholeRecordsInBlocks) {
    TempDir dir;
    std::string bytes;
    for (int k = 0; k < 30000; ++k) bytes += std::string(93, char('a' + k % 26)) + "\n";
    dir.WriteFile("R.VD", bytes + "tail");
    std::int64_t count = 0;
    bool same = true;
    ASSERT_TRUE(ForEachRecord(dir / "R.VD", 94, [&](std::int64_t n, std::string_view r) {
        same = same && r[0] == char('a' + (n - 1) % 26) && r.size() == 94;
        ++count;
        return true;
    }));
    EXPECT_EQ(count, 30000);
    EXPECT_TRUE(same);
    EXPECT_FALSE(ForEachRecord(dir / "NONE.VD", 94, [](std::int64_t, std::string_view) { return true; }));
}

// Backward over the whole file or a span of it, the blocks cover the same
// records as a forward pass, newest block first and each in file order, up
// to a block of several megabytes; a torn tail is no record, an empty file
// has none, and a missing file or a folder cannot be read.
TEST(RecordFile, BackwardBlocksCoverTheRecordsAForwardPassVisits) {
    TempDir dir;
    std::string bytes;
    const int kRecords = 200000;  // about 19 MB: blocks grow to their largest
    for (int k = 0; k < kRecords; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%07d", k + 1);
        bytes += std::string(number) + std::string(85, ' ') + "\r\n";
    }
    dir.WriteFile("R.VD", bytes + "torn");
    const RecordSpan spans[] = {{}, {0, 5}, {12345, 150000}, {199999, 400000}, {7, 7}};
    for (const RecordSpan& span : spans) {
        std::vector<std::int64_t> forward, backward;
        ASSERT_TRUE(ForEachRecordBlock(dir / "R.VD", 94, [&](std::int64_t first, std::string_view block) {
            for (std::size_t at = 0; at < block.size(); at += 94, ++first) {
                EXPECT_EQ(std::stoll(std::string(block.substr(at, 7))), first);
                forward.push_back(first);
            }
            return true;
        }, span));
        std::int64_t expectEnd = std::min<std::int64_t>(span.End, kRecords) + 1;
        ASSERT_TRUE(ForEachRecordBlockBackward(dir / "R.VD", 94, [&](std::int64_t first, std::string_view block) {
            EXPECT_EQ(block.size() % 94, 0u);
            EXPECT_EQ(first + static_cast<std::int64_t>(block.size() / 94), expectEnd);  // newest first, no gap
            expectEnd = first;
            for (std::size_t at = 0; at < block.size(); at += 94, ++first) {
                EXPECT_EQ(std::stoll(std::string(block.substr(at, 7))), first);
                backward.push_back(first);
            }
            return true;
        }, span));
        std::sort(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward);
        const std::int64_t expected = std::max<std::int64_t>(0, std::min<std::int64_t>(span.End, kRecords) - span.First);
        EXPECT_EQ(static_cast<std::int64_t>(forward.size()), expected);
    }
    // Stopping early reads no further.
    int blocks = 0;
    ASSERT_TRUE(ForEachRecordBlockBackward(dir / "R.VD", 94, [&](std::int64_t, std::string_view) { return ++blocks < 2; }));
    EXPECT_EQ(blocks, 2);

    dir.WriteFile("EMPTY.VD", "");
    int visits = 0;
    auto count = [&](std::int64_t, std::string_view) { return ++visits, true; };
    EXPECT_TRUE(ForEachRecordBlock(dir / "EMPTY.VD", 94, count));
    EXPECT_TRUE(ForEachRecordBlockBackward(dir / "EMPTY.VD", 94, count));
    EXPECT_EQ(visits, 0);
    std::filesystem::create_directory(dir / "DIR.VD");
    for (const char* name : {"NONE.VD", "DIR.VD"}) {
        EXPECT_FALSE(ForEachRecordBlock(dir / name, 94, count)) << name;
        EXPECT_FALSE(ForEachRecordBlockBackward(dir / name, 94, count)) << name;
        EXPECT_FALSE(ForEachRecord(dir / name, 94, count)) << name;
    }
    EXPECT_EQ(visits, 0);
}

// Records of 94 bytes numbered from 1 in their first seven.
std::string NumberedRecords(int count) {
    std::string bytes;
    for (int k = 0; k < count; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%07d", k + 1);
        bytes += std::string(number) + std::string(85, '.') + "\r\n";
    }
    return bytes;
}

bool IsRecordNumber(std::string_view record, std::int64_t n) {
    char number[16];
    std::snprintf(number, sizeof number, "%07lld", static_cast<long long>(n));
    return record.size() == 94 && record.substr(0, 7) == number && record.substr(92) == "\r\n";
}

// A history cut short by another program while it is scanned ends the scan
// with false, after whole records of what was there: never a fault, never a
// record made of bytes past the end.
TEST(RecordFile, AFileCutShortWhileScannedEndsTheScan) {
    TempDir dir;
    const int kRecords = 40000;  // about 3.8 MB: several reads either way
    const std::string bytes = NumberedRecords(kRecords);
    struct Case { bool backward; std::uintmax_t cutTo; };
    const Case cases[] = {{false, 0}, {false, 15000 * 94 + 50}, {true, 0}, {true, 20000 * 94 + 3}};
    for (const Case& c : cases) {
        dir.WriteFile("R.VD", bytes);
        const auto path = dir / "R.VD";
        int blocks = 0;
        std::int64_t records = 0, intact = 0;
        auto visit = [&](std::int64_t first, std::string_view block) {
            if (++blocks == 1) std::filesystem::resize_file(path, c.cutTo);
            for (std::size_t at = 0; at < block.size(); at += 94, ++first, ++records)
                intact += IsRecordNumber(block.substr(at, 94), first);
            return true;
        };
        errno = 0;
        const bool read = c.backward ? ForEachRecordBlockBackward(path, 94, visit) : ForEachRecordBlock(path, 94, visit);
        EXPECT_FALSE(read) << c.backward << " " << c.cutTo;
        EXPECT_EQ(errno, ENODATA);
        EXPECT_EQ(intact, records);
        EXPECT_LT(records, kRecords);
    }
    // Cut and grown again from a second thread while scans run: each scan
    // ends either way, and every record it visits is whole, or holds the
    // zeros a cut leaves in a page being read at that moment (the kernel
    // zeroes a cut page's tail after a read has checked the length), which
    // the readers' own record test then skips.
    dir.WriteFile("R.VD", bytes);
    const auto path = dir / "R.VD";
    std::atomic<bool> done{false};
    std::thread cutter([&] {
        std::mt19937 random(7);
        while (!done) {
            const auto cut = std::uniform_int_distribution<std::size_t>(0, bytes.size())(random);
            std::filesystem::resize_file(path, cut);
            std::FILE* f = std::fopen(path.c_str(), "r+b");
            if (!f) continue;
            std::fseek(f, static_cast<long>(cut), SEEK_SET);
            std::fwrite(bytes.data() + cut, 1, bytes.size() - cut, f);
            std::fclose(f);
        }
    });
    std::int64_t records = 0, intact = 0;
    auto visit = [&](std::int64_t first, std::string_view block) {
        for (std::size_t at = 0; at < block.size(); at += 94, ++first, ++records) {
            const std::string_view record = block.substr(at, 94);
            intact += IsRecordNumber(record, first) || record.find('\0') != std::string_view::npos;
        }
        return true;
    };
    for (int k = 0; k < 40; ++k) {
        ForEachRecordBlock(path, 94, visit);
        ForEachRecordBlockBackward(path, 94, visit);
    }
    done = true;
    cutter.join();
    EXPECT_EQ(intact, records);
}

// A backward scan of a file that is not in the cache asks the disk for its
// last chunks at once, and one whose first chunk is there reads on from the
// cache: either way the blocks are those of a forward pass, and a file cut
// short under the first block ends the scan after whole records.
TEST(RecordFile, BackwardFromTheDiskReadsAsFromTheCache) {
    TempDir dir;
    const int kRecords = 60000;  // about 5.6 MB: more than is asked for at once
    dir.WriteFile("R.VD", NumberedRecords(kRecords) + "torn");
    const auto path = dir / "R.VD";
    auto drop = [&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    };
    const RecordSpan spans[] = {{}, {0, 3}, {59990, 70000}, {1000, 41000}, {5, 5}};
    for (const bool cold : {true, false}) {
        for (const RecordSpan& span : spans) {
            if (cold) drop();
            std::int64_t expectEnd = std::min<std::int64_t>(span.End, kRecords), seen = 0;
            bool whole = true;
            ASSERT_TRUE(ForEachRecordBlockBackward(path, 94, [&](std::int64_t first, std::string_view block) {
                EXPECT_EQ(first - 1 + static_cast<std::int64_t>(block.size() / 94), expectEnd);
                expectEnd = first - 1;
                for (std::size_t at = 0; at < block.size(); at += 94, ++first, ++seen)
                    whole = whole && IsRecordNumber(block.substr(at, 94), first);
                return true;
            }, span)) << cold << " " << span.First;
            EXPECT_TRUE(whole);
            EXPECT_EQ(expectEnd, std::max<std::int64_t>(span.First, 0)) << cold << " " << span.First;
            EXPECT_EQ(seen, std::max<std::int64_t>(0, std::min<std::int64_t>(span.End, kRecords) - span.First));
        }
        // Cut to a torn record from the visitor of the first block.
        dir.WriteFile("R.VD", NumberedRecords(kRecords));
        if (cold) drop();
        int blocks = 0;
        std::int64_t records = 0, intact = 0;
        errno = 0;
        EXPECT_FALSE(ForEachRecordBlockBackward(path, 94, [&](std::int64_t first, std::string_view block) {
            if (++blocks == 1) std::filesystem::resize_file(path, 30000 * 94 + 17);
            for (std::size_t at = 0; at < block.size(); at += 94, ++first, ++records)
                intact += IsRecordNumber(block.substr(at, 94), first);
            return true;
        }));
        EXPECT_EQ(errno, ENODATA);
        EXPECT_EQ(intact, records);
        EXPECT_LT(records, kRecords);
        dir.WriteFile("R.VD", NumberedRecords(kRecords) + "torn");
    }
}

// A scan inside another's visitor reads its own file, and the outer scan's
// records stay as they were.
TEST(RecordFile, AScanInsideAScanReadsBothFiles) {
    TempDir dir;
    dir.WriteFile("A.VD", "a1\na2\na3\n");
    dir.WriteFile("B.VD", "b1\nb2\n");
    std::string seen;
    ASSERT_TRUE(ForEachRecord(dir / "A.VD", 3, [&](std::int64_t, std::string_view a) {
        seen += a.substr(0, 2);
        EXPECT_TRUE(ForEachRecord(dir / "B.VD", 3, [&](std::int64_t, std::string_view b) {
            seen += b.substr(0, 2);
            return true;
        }));
        seen += a.substr(0, 2);
        return true;
    }));
    EXPECT_EQ(seen, "a1b1b2a1a2b1b2a2a3b1b2a3");
}

// A disk that fills after `room` more bytes: the write that reaches the end
// lands in part, the next one fails, as a full disk does.
ByteWriter FillsAfter(std::size_t room, std::size_t chunk = 4096) {
    return [room, chunk](int fd, const char* data, std::size_t count) mutable -> long {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min({count, room, chunk});
        const long written = WriteToDescriptor(fd, data, n);
        if (written > 0) room -= static_cast<std::size_t>(written);
        return written;
    };
}

std::string Records(char fill, int count, std::size_t length = 94) {
    std::string out;
    for (int k = 0; k < count; ++k) out += std::string(length - 2, fill) + "\r\n";
    return out;
}

TEST(RecordFile, ABlockThatDoesNotFitLeavesWholeRecordsOnly) {
    TempDir dir;
    const auto file = dir / "RACES.VD";
    const std::string before = Records('a', 3);
    const std::string block = Records('b', 10);
    // Nine records and 28 bytes of the tenth fit; with and without a torn tail
    // left from before; in one piece or in small pieces.
    for (const std::string& tail : {std::string(), std::string("001RACE0")}) {
        for (std::size_t chunk : {std::size_t{4096}, std::size_t{50}}) {
            dir.WriteFile("RACES.VD", before + tail);
            EXPECT_FALSE(AppendRecords(file, 94, block, FillsAfter(9 * 94 + 28 - tail.size(), chunk)));
            EXPECT_EQ(dir.ReadFile("RACES.VD"), before) << tail.size() << " " << chunk;
            // Room again: the next race goes on the boundary.
            EXPECT_TRUE(AppendRecords(file, 94, block, FillsAfter(1 << 20, chunk)));
            EXPECT_EQ(dir.ReadFile("RACES.VD"), before + block);
        }
    }
    // No room at all, and a first race on a full disk: nothing stays.
    dir.WriteFile("RACES.VD", before);
    EXPECT_FALSE(AppendRecords(file, 94, block, FillsAfter(0)));
    EXPECT_EQ(dir.ReadFile("RACES.VD"), before);
    std::filesystem::remove(file);
    EXPECT_FALSE(AppendRecords(file, 94, block, FillsAfter(100)));
    EXPECT_EQ(dir.ReadFile("RACES.VD"), "");

    // The other writes are cut back to the length they found as well.
    dir.WriteFile("SAVED.VD", before);
    EXPECT_FALSE(AppendBytes(dir / "SAVED.VD", block, FillsAfter(200)));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
    EXPECT_FALSE(WriteBytes(dir / "SAVED.VD", 3 * 94 + 1, block, CreateMode::MustExist, FillsAfter(300)));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
    // A record rewritten in place, alone or running past the end, keeps its
    // old bytes when the write fails partway.
    EXPECT_FALSE(WriteBytes(dir / "SAVED.VD", 95, block.substr(0, 94), CreateMode::MustExist, FillsAfter(50, 7)));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
    EXPECT_FALSE(WriteBytes(dir / "SAVED.VD", 2 * 94 + 1, block.substr(0, 188), CreateMode::MustExist, FillsAfter(120)));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before);
    EXPECT_TRUE(WriteBytes(dir / "SAVED.VD", 95, block.substr(0, 94), CreateMode::MustExist, FillsAfter(94, 7)));
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), before.substr(0, 94) + block.substr(0, 94) + before.substr(188));
}

TEST(Latin1, TypedNamesKeepTheirWidth) {
    struct Case { std::string utf8, latin1; };
    const Case cases[] = {
        {"Plain", "Plain"},
        {"Caf\xC3\xA9", "Caf\xE9"},                 // é fits Latin-1
        {"\xE2\x82\xAC" "5", "?5"},                 // the euro sign does not
        {"Tab\tand\nnewline", "Tabandnewline"},    // control characters dropped
        {"\xF0\x9F\x90\x8E Horse", "? Horse"},      // an emoji is one '?'
        {"bad\xC3", "bad?"},                        // a cut sequence
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    EXPECT_EQ(Latin1ToUtf8("\xBD"), "\xC2\xBD");  // the half sign of the margins
}

TEST(Random, StaysBelowOne) {
    ClockRandom random(7);
    for (int k = 0; k < 200000; ++k) {
        float v = random.Next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

// A box that shows the screen first passes a columns box on as columns, so
// the net worth keeps its fixed pitch behind any sequence.
TEST(ScreensFirst, PassesColumnsBoxesOnAsColumns) {
    verdano::testing::FakeDialogs boxes;
    int refreshed = 0;
    ScreensFirstDialogs first(boxes, [&refreshed] { ++refreshed; });
    first.MessageInColumns("Ann:\r\n$  100,000  Cash", "Net Worth", Icon::None);
    first.Message("Plain", "Verdano", Icon::Information);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].columns);
    EXPECT_FALSE(boxes.shown[1].columns);
    EXPECT_EQ(refreshed, 2);
}

}  // namespace
}  // namespace verdano
