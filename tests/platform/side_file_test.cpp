// The side files' one format: a heading that names it, one checksummed line
// a record, a damaged line skipped, a torn one no record; and the write that
// puts a race's record in once, whatever a kill left.
#include "platform/side_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;

constexpr const char* kHeading = "VERDANO TESTS 2";

std::vector<std::pair<int, std::string>> Records(std::string_view bytes, SideFileRead* how = nullptr) {
    std::vector<std::pair<int, std::string>> got;
    const SideFileRead read =
        ForEachSideRecordIn(bytes, kHeading, [&](const SideRecord& r) { got.emplace_back(r.Race, std::string(r.Text)); });
    if (how) *how = read;
    return got;
}

TEST(SideFile, ALineProvesItselfOrIsSkipped) {
    const std::string good = SideRecordLine(42, "A 12");
    EXPECT_EQ(good.substr(0, 11), "00042 A 12 ");
    const SideRecord read = ReadSideRecordLine(good);
    EXPECT_EQ(read.Race, 42);
    EXPECT_EQ(read.Text, "A 12");

    std::string flipped = good;
    flipped[6] = 'B';
    const std::string cases[] = {flipped, good.substr(0, good.size() - 1), "x" + good.substr(1), "",
                                 SideRecordLine(0, "A 12"), good + " "};
    for (const std::string& bad : cases) EXPECT_EQ(ReadSideRecordLine(bad).Race, 0) << bad;

    // In a file: the damaged line and the torn tail are skipped, the rest read in order.
    const std::string file = std::string(kHeading) + "\r\n" + SideRecordLine(1, "one") + "\r\n" + flipped + "\r\n" +
                             SideRecordLine(3, "three") + "\r\n" + SideRecordLine(4, "four").substr(0, 12);
    const std::vector<std::pair<int, std::string>> want = {{1, "one"}, {3, "three"}};
    EXPECT_EQ(Records(file), want);
}

TEST(SideFile, TheHeadingDecidesFirst) {
    struct Case {
        std::string bytes;
        SideFileRead want;
    } cases[] = {
        {std::string(kHeading) + "\r\n", SideFileRead::Read},
        {"VERDANO TES", SideFileRead::Read},  // a heading cut short: a file being made
        {"VERDANO TESTS 3\r\n" + SideRecordLine(1, "x") + "\r\n", SideFileRead::Newer},
        {"VERDANO TESTS 1\r\n" + SideRecordLine(1, "x") + "\r\n", SideFileRead::Foreign},
        {"VERDANO OTHER 9\r\n", SideFileRead::Foreign},
        {SideRecordLine(1, "x") + "\r\n", SideFileRead::Foreign},
    };
    for (const Case& c : cases) {
        SideFileRead how{};
        EXPECT_TRUE(Records(c.bytes, &how).empty()) << c.bytes;
        EXPECT_EQ(how, c.want) << c.bytes;
    }
}

TEST(SideFile, ARecordIsPutOnceOverWhateverAKillLeft) {
    TempDir dir;
    const auto path = dir / "TESTS.VD";
    const std::string head = std::string(kHeading) + "\r\n";
    const std::string one = SideRecordLine(1, "one") + "\r\n";
    const std::string two = SideRecordLine(2, "two") + "\r\n";
    // Made with its heading, then not again for the same race.
    ASSERT_TRUE(PutSideRecord(path, kHeading, SideRecordLine(1, "one")));
    ASSERT_TRUE(PutSideRecord(path, kHeading, SideRecordLine(1, "one")));
    EXPECT_EQ(dir.ReadFile("TESTS.VD"), head + one);
    // A torn record after it is cut off before the next goes on.
    dir.WriteFile("TESTS.VD", head + one + two.substr(0, 9));
    ASSERT_TRUE(PutSideRecord(path, kHeading, SideRecordLine(2, "two")));
    EXPECT_EQ(dir.ReadFile("TESTS.VD"), head + one + two);
    // A heading cut short is made again whole.
    dir.WriteFile("TESTS.VD", head.substr(0, 5));
    ASSERT_TRUE(PutSideRecord(path, kHeading, SideRecordLine(2, "two")));
    EXPECT_EQ(dir.ReadFile("TESTS.VD"), head + two);
    // A later game's file is left alone, and a line that is no record is never written.
    const std::string newer = "VERDANO TESTS 3\r\n" + one;
    dir.WriteFile("TESTS.VD", newer);
    EXPECT_TRUE(PutSideRecord(path, kHeading, SideRecordLine(2, "two")));
    EXPECT_EQ(dir.ReadFile("TESTS.VD"), newer);
    EXPECT_FALSE(PutSideRecord(path, kHeading, "00002 two"));
}

TEST(SideFile, OnlySideFileNamesAreSideFiles) {
    for (const char* name : {"CLASSES.VD", "REPLAYS.VD", "SEASON2.VD"}) EXPECT_TRUE(IsSideFileName(name)) << name;
    for (const char* name : {"HORSES.VD", "RACES.VD", "RECORDS.VD", "SAVED.VD", "../X.VD", "classes.vd", "X.VD.new",
                             ".VD", "A/B.VD"})
        EXPECT_FALSE(IsSideFileName(name)) << name;
}

}  // namespace
}  // namespace verdano
