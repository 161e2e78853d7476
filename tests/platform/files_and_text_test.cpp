#include <gtest/gtest.h>

#include "platform/latin1.h"
#include "platform/random.h"
#include "platform/record_file.h"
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

}  // namespace
}  // namespace verdano
