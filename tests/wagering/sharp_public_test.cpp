// The two crowds of the tote: with the Sharp Public off a seeded meeting is
// byte for byte the one captured before the sharp crowd existed; with it on
// the pools follow the chances the game's own race model gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "seeded_meeting.h"

namespace verdano {
namespace {

using testing::Fnv;
using testing::SeededMeeting;
using testing::TempDir;

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

std::string FileDigest(const TempDir& dir, const char* name) {
    const std::string bytes = dir.ReadFile(name);
    char line[96];
    std::snprintf(line, sizeof line, "%s %zu bytes %016llx\n", name, bytes.size(),
                  static_cast<unsigned long long>(Fnv(bytes.data(), bytes.size())));
    return line;
}

TEST(ClassicCrowd, SeededMeetingMatchesTheFilesCapturedBefore) {
    if (testing::StockHorseFile().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    TempDir dir;
    SeededMeeting meeting(dir, 20261220, false);
    std::string digest = meeting.Run(15);
    digest += FileDigest(dir, "HORSES.VD");
    digest += FileDigest(dir, "RACES.VD");
    digest += FileDigest(dir, "RECORDS.VD");

    if (std::getenv("VERDANO_CAPTURE_GOLDEN")) {
        TempDir::WriteTo(kGolden / "classic_meeting.txt", digest);
        TempDir::WriteTo(kGolden / "classic_meeting_RACES.VD", dir.ReadFile("RACES.VD"));
        TempDir::WriteTo(kGolden / "classic_meeting_RECORDS.VD", dir.ReadFile("RECORDS.VD"));
        GTEST_SKIP() << "captured into " << kGolden;
    }
    EXPECT_EQ(digest, TempDir::ReadFrom(kGolden / "classic_meeting.txt"));
    // The history and the records whole, so a difference shows where it is.
    EXPECT_EQ(dir.ReadFile("RACES.VD"), TempDir::ReadFrom(kGolden / "classic_meeting_RACES.VD"));
    EXPECT_EQ(dir.ReadFile("RECORDS.VD"), TempDir::ReadFrom(kGolden / "classic_meeting_RECORDS.VD"));
}

}  // namespace
}  // namespace verdano
