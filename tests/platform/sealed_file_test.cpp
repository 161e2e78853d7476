// The sealed record files' one visitor: the heading decides whether the
// file is read, each record proves itself, the file's reader says what it
// can use, and a file read from disk reads as its bytes do.
#include "platform/sealed_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace verdano {
namespace {

constexpr std::size_t kLength = 30;

// Records of one length stand back to back with the heading first, so the cases below can damage
// or cut a record by its offset.
std::string FileOf(std::string heading, std::vector<std::string> bodies) {
    std::string bytes = SealedRecord(std::move(heading), kLength);
    for (std::string& b : bodies) bytes += SealedRecord(std::move(b), kLength);
    return bytes;
}

TEST(SealedFile, HeadingThenEachRecordProvesItself) {
    const std::string good = FileOf("TEST FORMAT 2", {"A one", "B two", "A three"});
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> taken;  // the records' first words handed over
        // Counts whole records that were not used, whether damaged or refused by the reader. A
        // foreign or missing version counts the heading too, so "another format" gives 3; a newer
        // format counts none and sets the flag instead. A torn tail is not counted: the 1 there is
        // the refused B.
        int skipped;
        bool newer;
    } cases[] = {
        {"a good file; the reader refuses B", good, {"A one", "A three"}, 1, false},
        {"an older version", FileOf("TEST FORMAT 1", {"A one"}), {"A one"}, 0, false},
        {"a version of leading zeros", FileOf("TEST FORMAT 0002", {"A one"}), {"A one"}, 0, false},
        {"a later version", FileOf("TEST FORMAT 3", {"A one"}), {}, 0, true},
        {"a version past any number", FileOf("TEST FORMAT 99999999999999999999999", {"A one"}), {}, 0, true},
        {"another format", FileOf("OTHER FORMAT 1", {"A one", "A two"}), {}, 3, false},
        {"no version", FileOf("TEST FORMAT", {"A one"}), {}, 2, false},
        {"a damaged body", good.substr(0, kLength + 1) + "x" + good.substr(kLength + 2), {"A three"}, 2, false},
        {"a torn last record", good.substr(0, good.size() - 3), {"A one"}, 1, false},
        {"empty", "", {}, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> taken;
        const SealedRead read = ForEachSealedRecordIn(c.bytes, "TEST FORMAT", 2, kLength, [&](std::string_view r) {
            // Returning false refuses the record, which adds one to Skipped without ending the
            // read: "A three" still arrives after "B two".
            if (r[0] != 'A') return false;
            // The text ends at the first pair of blanks, so the single blank inside "A one" is
            // kept and the padding is dropped.
            taken.emplace_back(r.substr(0, r.find("  ")));
            return true;
        });
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(read.Skipped, c.skipped) << c.what;
        EXPECT_EQ(read.NewerFormat, c.newer) << c.what;

        testing::TempDir dir;
        // The empty case writes no file, so it also checks that a missing file reads as empty
        // bytes: nothing taken, skipped or newer.
        if (!c.bytes.empty()) dir.WriteFile("T.VD", c.bytes);
        std::vector<std::string> fromFile;
        const SealedRead onDisk = ForEachSealedRecord(dir.path() / "T.VD", "TEST FORMAT", 2, kLength, [&](std::string_view r) {
            if (r[0] != 'A') return false;
            fromFile.emplace_back(r.substr(0, r.find("  ")));
            return true;
        });
        EXPECT_EQ(fromFile, c.taken) << c.what << " (file)";
        EXPECT_EQ(onDisk.Skipped, c.skipped) << c.what << " (file)";
        EXPECT_EQ(onDisk.NewerFormat, c.newer) << c.what << " (file)";
    }
    EXPECT_TRUE(IsSealedRecord(SealedRecord("A body", kLength), kLength));
    // The length is part of the proof: an intact record fails when a different length is expected.
    EXPECT_FALSE(IsSealedRecord(SealedRecord("A body", kLength), kLength + 1));
}

}  // namespace
}  // namespace verdano
