// A whole file put in place in one step: writers that never share a
// temporary file, a folder that cannot be flushed told as a failure, and the
// temporaries a killed writer leaves removed by the folder's holder only.
#include "platform/durable_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST(ReplaceWholeFile, WritersAtOnceEachKeepATemporaryOfTheirOwn) {
    // Four processes replace one file over and over at the same time; each
    // write must succeed and leave the file whole, one writer's bytes.
    TempDir dir;
    const fs::path file = dir / "SAVED.VD";
    constexpr int kWriters = 4, kWrites = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string bytes(8192, static_cast<char>('a' + w));
            int failed = 0;
            for (int k = 0; k < kWrites; ++k) failed += ReplaceWholeFile(file, bytes) ? 1 : 0;
            ::_exit(failed == 0 ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's replace failed";
    }
    const std::string bytes = dir.ReadFile("SAVED.VD");
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes, std::string(8192, bytes[0]));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"SAVED.VD"});
}

TEST(ReplaceWholeFile, AFolderThatCannotBeFlushedIsAFailure) {
    TempDir dir;
    dir.WriteFile("SAVED.VD", "old");
    const FolderSyncer failing = [](const fs::path&) {
        errno = EIO;
        return false;
    };
    const std::error_code ec = ReplaceWholeFile(dir / "SAVED.VD", "new", WriteToDescriptor, failing);
    EXPECT_EQ(ec, std::make_error_code(std::errc::io_error));
    // The bytes are in place all the same, only not sure to outlast a power cut.
    EXPECT_EQ(dir.ReadFile("SAVED.VD"), "new");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"SAVED.VD"});
}

TEST(ReplaceWholeFile, TemporaryNames) {
    struct Case {
        const char* name;
        const char* of;
        bool temporary;
    };
    const Case cases[] = {
        {"HORSES.VD.race.1234.7.new", "HORSES.VD.race", true},
        {"HORSES.VD.race.new", "HORSES.VD.race", true},  // an older game's
        {"HORSES.VD.race.1234.7.new", "HORSES.VD", false},
        {"HORSES.VD.1234.7.new", "HORSES.VD.race", false},
        {"HORSES.VD.1234.7.new", "", true},
        {"HORSES.VD.new", "", false},  // an older game's are known by name only
        {"notes.new", "", false},
        {".1.2.new", "", false},
        {"SAVED.VD.12a.7.new", "", false},
        {"SAVED.VD.12.7.tmp", "", false},
        {"SAVED.VD.12..new", "", false},
        {"SAVED.VD.12.7.new.bak", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name, c.of), c.temporary) << c.name << " of " << c.of;
    // What the writer makes is a temporary of the file it replaces.
    TempDir dir;
    std::set<std::string> seen;
    const ByteWriter spy = [&](int fd, const char* data, std::size_t count) {
        for (const std::string& name : Names(dir.path())) seen.insert(name);
        return WriteToDescriptor(fd, data, count);
    };
    ASSERT_FALSE(ReplaceWholeFile(dir / "RECORDS.VD", "x", spy));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(IsTemporaryName(*seen.begin(), "RECORDS.VD")) << *seen.begin();
}

TEST(ReplaceWholeFile, LeftoverTemporariesGoAndNothingElse) {
    TempDir dir;
    for (const char* name : {"HORSES.VD", "HORSES.VD.race", "HORSES.VD.race.77.1.new", "HORSES.VD.race.new",
                             "HORSES.VD.77.2.new", "SAVED.VD.78.1.new", "SAVED.VD.new", "notes.new"})
        dir.WriteFile(name, "x");
    fs::create_directory(dir / "FOLDER.VD.1.2.new");
    RemoveLeftoverTemporaries(dir.path(), {"HORSES.VD.race"});
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"HORSES.VD", "HORSES.VD.race", "SAVED.VD.new", "notes.new",
                                                        "FOLDER.VD.1.2.new"}));
    RemoveLeftoverTemporaries(dir / "missing");  // no folder, nothing to do
}

}  // namespace
}  // namespace verdano
