// A race's write survives a kill at any moment: the child writing it is
// killed at every system call of the write that changes a file (each write
// also torn in half), and the files are checked after the next start and the
// next race:
// every horse's statistics are the stock's plus what its history records say.
#include "game/race_result.h"

#include <cerrno>

#include <gtest/gtest.h>

#if defined(__linux__) && defined(__x86_64__)
#include <sys/ptrace.h>
#include <sys/user.h>
#define VERDANO_CAN_TRACE 1
#endif
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>

#include "game/game_directory.h"
#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_classes.h"
#include "support/fakes.h"
#include "support/held_folder.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::TempDir;

constexpr int kHorses = 16;
constexpr int kField = 12;
constexpr int kEntered = 3;  // the owner's horse, whenever it runs

// What the race numbered `race` is run for, so the check can tell from the
// history alone: its purse, the owner's orders to the jockey.
std::int32_t PurseOf(std::int32_t race) { return 10000 + 1000 * (race % 7); }
std::int16_t OrdersOf(std::int32_t race) { return static_cast<std::int16_t>(race % 3 - 1); }
char RestCodeOf(std::int16_t orders) { return orders == -1 ? '1' : orders == 1 ? '9' : '4'; }

std::vector<HorseRecord> Stock() {
    std::vector<HorseRecord> horses = testing::PlainHorses(kHorses);
    for (int k = 0; k < kHorses; ++k) {
        // Some history of their own before this meeting.
        horses[static_cast<std::size_t>(k)].Starts = static_cast<std::int16_t>(k % 4 * 3);
        horses[static_cast<std::size_t>(k)].Firsts = static_cast<std::int16_t>(k % 4);
        horses[static_cast<std::size_t>(k)].Earnings = 1001 * (k % 4);
        // Last races of an older history (the player removed RACES.VD): the
        // new races 1 to 3 share their numbers.
        horses[static_cast<std::size_t>(k)].LastRaceNo = k % 3 + 1;
    }
    return horses;
}

// The next race as the race card would draw it from the horse file: twelve of
// the sixteen, a finishing order and distance that change from race to race.
void ReadyNextRace(MeetingState& state, const std::filesystem::path& dir) {
    const std::int32_t race = NextRaceNumber(ReadLastRaceNumber(dir).value_or(0));
    state.AppDir = dir;
    state.FieldSize = kField;
    state.RaceFurlongs = static_cast<std::int16_t>(race % 2 == 0 ? 6 : 8);
    state.Purse = PurseOf(race);
    state.JockeyOrders = OrdersOf(race);
    state.EnteredHorseNo = "000";
    for (int e = 0; e < kField; ++e) {
        const int n = (race * 5 + e) % kHorses + 1;
        ASSERT_TRUE(LoadHorseRecord(dir, n, state.RaceField[e]));
        if (n == kEntered) state.EnteredHorseNo = ZeroPad(n, 3);
        state.PoolAmounts(e, 1) = 100 + 10 * e;
        state.HorseFinishFrame[e] = static_cast<std::int16_t>(200 + e);
    }
    for (int p = 0; p < kField; ++p) state.RunningOrder[p] = static_cast<std::int16_t>((p * 5 + race) % kField);
    state.WinPool = 3000;
}

// Every horse's statistics against the stock plus the whole races of the
// history, and the class file against the history (a record for each whole
// race, with its purse, and none for a race the history does not hold);
// "" when they agree, else what differs first.
std::string OutOfStep(const TempDir& dir) {
    const std::vector<HorseRecord> stock = Stock();
    std::map<int, HorseRecord> expected;
    std::map<int, char> restCode;
    for (const HorseRecord& h : stock) expected[ParseInt(h.Number)] = h;
    const std::string history = dir.ReadFile("RACES.VD");
    const std::size_t records = history.size() / kRaceRecordLength;
    const RaceClasses classes = ReadRaceClasses(dir.path()).Classes;
    int races = 0;
    for (std::size_t first = 0; first < records;) {
        auto raceOf = [&](std::size_t k) { return history.substr(k * kRaceRecordLength + 7, 5); };
        std::size_t end = first;
        while (end < records && raceOf(end) == raceOf(first)) ++end;
        const int field = static_cast<int>(end - first);
        const std::int32_t race = ParseInt(raceOf(first));
        if (field != kField) return "race " + std::to_string(race) + " has " + std::to_string(field) + " records";
        ++races;
        const RaceClassRecord* raceClass = classes.Find(race);
        if (!raceClass || raceClass->Purse != PurseOf(race))
            return "race " + std::to_string(race) + ": its class record is " + RaceClassText(raceClass);
        for (int p = 0; p < field; ++p) {
            const std::string record = history.substr((first + static_cast<std::size_t>(p)) * kRaceRecordLength, kRaceRecordLength);
            const int n = ParseInt(record.substr(0, 3));
            HorseRecord& h = expected[n];
            ++h.Starts;
            std::int16_t* counts[4] = {&h.Firsts, &h.Seconds, &h.Thirds, &h.Fourths};
            if (p < 4) ++*counts[p];
            h.Earnings = static_cast<std::int32_t>(EarningsAfterPlace(h.Earnings, PurseOf(race), p));
            h.LastRaceNo = race;
            (record.substr(13, 2) == "6f" ? h.LastFinish6f : h.LastFinish8f) = ZeroPad(p + 1, 2) + "/" + ZeroPad(field, 2);
            if (n == kEntered) restCode[n] = RestCodeOf(OrdersOf(race));
        }
        first = end;
    }
    if (classes.Count() != races) return "the class file holds " + std::to_string(classes.Count()) + " races";
    const std::string horses = dir.ReadFile("HORSES.VD");
    for (auto& [n, want] : expected) {
        const std::string record = horses.substr(static_cast<std::size_t>(n - 1) * kHorseRecordLength, kHorseRecordLength);
        HorseRecord got = ParseHorseRecord(record);
        got.ClaimFlag = want.ClaimFlag;
        if (!(got == want)) return "horse " + std::to_string(n) + ": " + record.substr(39, 80);
        if (record[39] != (restCode.count(n) ? restCode[n] : ' ')) return "horse " + std::to_string(n) + " rest code";
    }
    return "";
}

TEST(RaceResultJournal, ThreeRacesCountedOnceEach) {
    TempDir dir;
    testing::WriteHorseFile(dir, Stock());
    FakeDialogs dialogs;
    for (int r = 0; r < 3; ++r) {
        MeetingState state;
        ReadyNextRace(state, dir.path());
        ASSERT_TRUE(RecordRaceResult(state, dialogs));
        EXPECT_EQ(OutOfStep(dir), "");
        // Nothing left to finish: the start changes nothing.
        const std::string horses = dir.ReadFile("HORSES.VD");
        ASSERT_TRUE(CompleteInterruptedRace(dir.path(), dialogs));
        EXPECT_EQ(dir.ReadFile("HORSES.VD"), horses);
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(RaceJournalPath(dir.path())));
}

#ifdef VERDANO_CAN_TRACE

// Runs race `state` in a child traced system call by system call, and kills
// it at the entry of call number `stopAt` (counting from 1); with `tear`, a
// write there hands over only half its bytes before the kill.
struct Traced {
    bool traceable = true;  // false where the system lets no process trace another
    int calls = 0;
    bool killed = false;
    // The calls that change a file: writes (true) and the rest (false), by number.
    std::vector<std::pair<int, bool>> changes;
    int syncs = 0;  // the calls that wait for the disk
};

// Whether the call at its entry changes what a file holds or which files
// there are; a kill at any other call leaves the files as a kill at the next
// one of these does.
std::optional<bool> ChangesFiles(const user_regs_struct& regs) {
    switch (regs.orig_rax) {
        case 1: case 18: case 20: case 296: return true;                  // write, pwrite64, writev, pwritev
        case 76: case 77: case 82: case 264: case 316: case 87: case 263:  // truncate, ftruncate, renames, unlinks
            return false;
        case 2: if (regs.rsi & (O_CREAT | O_TRUNC)) return false; break;   // open
        case 257: if (regs.rdx & (O_CREAT | O_TRUNC)) return false; break; // openat
        default: break;
    }
    return std::nullopt;
}

Traced RunRaceKilledAt(MeetingState& state, int stopAt, bool tear) {
    Traced traced;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
        ::raise(SIGSTOP);
        FakeDialogs quiet;
        RecordRaceResult(state, quiet);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        traced.traceable = false;
        return traced;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    bool entry = true;
    bool killAtExit = false;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        signal = 0;
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal goes on to it
            continue;
        }
        if (!entry) {
            entry = true;
            if (killAtExit) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                traced.killed = true;
                break;
            }
            continue;
        }
        entry = false;
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        if (const auto change = ChangesFiles(regs)) traced.changes.emplace_back(traced.calls + 1, *change);
        // fsync, fdatasync, sync, syncfs, sync_file_range
        if (regs.orig_rax == 74 || regs.orig_rax == 75 || regs.orig_rax == 162 || regs.orig_rax == 306 ||
            regs.orig_rax == 277)
            ++traced.syncs;
        if (++traced.calls != stopAt) continue;
        const bool write = regs.orig_rax == 1 || regs.orig_rax == 18;  // write, pwrite64
        if (tear && write && regs.rdx > 1) {
            regs.rdx /= 2;
            ::ptrace(PTRACE_SETREGS, child, nullptr, &regs);
            killAtExit = true;
            continue;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        traced.killed = true;
        break;
    }
    return traced;
}

// A race whose horse columns failed to go down (the disk gave out) is
// finished before the editor or the reset can change a horse, so the next
// start never writes the race over what the player edited.
TEST(RaceResultJournal, APendingRaceIsFinishedBeforeTheHorsesCanBeEdited) {
    bool pending = false;
    for (int failFrom = 1; failFrom <= 12 && !pending; ++failFrom) {
        TempDir dir;
        testing::WriteHorseFile(dir, Stock());
        FakeDialogs dialogs;
        MeetingState state;
        ReadyNextRace(state, dir.path());
        int calls = 0;
        const ByteWriter failing = [&calls, failFrom](int fd, const char* data, std::size_t count) -> long {
            if (++calls >= failFrom) {
                errno = ENOSPC;
                return -1;
            }
            return WriteToDescriptor(fd, data, count);
        };
        const MeetingState before = state;
        EXPECT_FALSE(RecordRaceResult(state, dialogs, failing));
        const std::string history = dir.ReadFile("RACES.VD");
        if (history.empty()) {
            // No race in the history: the field in memory does not count it either.
            for (int e = 0; e < kField; ++e) EXPECT_TRUE(state.RaceField[e] == before.RaceField[e]) << e;
        }
        if (!std::filesystem::exists(RaceJournalPath(dir.path())) || history.size() != kField * kRaceRecordLength)
            continue;  // the write failed before the race was in the history
        pending = true;
        EXPECT_NE(OutOfStep(dir), "");

        state.StockDir.clear();
        ASSERT_TRUE(ReadyHorseFileForChange(state, dialogs));
        EXPECT_EQ(OutOfStep(dir), "");
        EXPECT_FALSE(std::filesystem::exists(RaceJournalPath(dir.path())));

        // The player's edit of a starter's wins stays through the next start.
        const int starter = ParseInt(state.RaceField[state.RunningOrder[0]].Number);
        ASSERT_TRUE(WriteHorseColumns(dir.path(), starter, 49, "042"));
        ASSERT_TRUE(CompleteInterruptedRace(dir.path(), dialogs));
        EXPECT_EQ(dir.ReadFile("HORSES.VD").substr(static_cast<std::size_t>(starter - 1) * kHorseRecordLength + 48, 3),
                  "042");
    }
    EXPECT_TRUE(pending) << "no failure left the race in the history with its horses to write";
}

TEST(RaceResultJournal, AKillAtAnyMomentOfTheWriteLeavesTheHorsesInStepWithTheHistory) {
    // Two races on file, and the third killed at every system call of its write.
    TempDir base;
    testing::WriteHorseFile(base, Stock());
    FakeDialogs dialogs;
    for (int r = 0; r < 2; ++r) {
        MeetingState state;
        ReadyNextRace(state, base.path());
        ASSERT_TRUE(RecordRaceResult(state, dialogs));
    }
    const std::string horses = base.ReadFile("HORSES.VD");
    const std::string history = base.ReadFile("RACES.VD");
    const std::string classes = base.ReadFile(kClassesFileName);
    auto fresh = [&](TempDir& dir) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        dir.WriteFile("HORSES.VD", horses);
        dir.WriteFile("RACES.VD", history);
        dir.WriteFile(kClassesFileName, classes);
    };

    TempDir dir;
    fresh(dir);
    MeetingState probe;
    ReadyNextRace(probe, dir.path());
    const Traced whole = RunRaceKilledAt(probe, 1 << 30, false);
    if (!whole.traceable) GTEST_SKIP() << "no process may trace another here";
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.calls, 20);
    ASSERT_EQ(OutOfStep(dir), "") << "the race run to the end";
    // A race waits for the disk only where a power cut needs it: the journal
    // (its bytes, then its name in the folder), the history before the
    // horses, and the horses and the class file (there since the first
    // race) before the journal goes.
    EXPECT_EQ(whole.syncs, 5);

    ASSERT_GT(whole.changes.size(), 10u);

    int tried = 0, outOfStepAtKill = 0, outOfStepAfterStart = 0, outOfStepAfterNextRace = 0;
    std::string firstFault;
    for (const auto& [stopAt, write] : whole.changes) {
        for (bool tear : {false, true}) {
            if (tear && !write) continue;
            fresh(dir);
            MeetingState state;
            ReadyNextRace(state, dir.path());
            if (!RunRaceKilledAt(state, stopAt, tear).killed) continue;
            ++tried;
            if (!OutOfStep(dir).empty()) ++outOfStepAtKill;
            // The next start holds the folder, as the game does, and puts the files in step.
            testing::HoldFolder(dir.path());
            EXPECT_TRUE(FinishInterruptedWrites(dir.path(), dialogs));
            if (const std::string why = OutOfStep(dir); !why.empty()) {
                ++outOfStepAfterStart;
                if (firstFault.empty()) firstFault = "call " + std::to_string(stopAt) + (tear ? " torn" : "") + ": " + why;
            }
            // And the next race builds on them.
            MeetingState next;
            ReadyNextRace(next, dir.path());
            EXPECT_TRUE(RecordRaceResult(next, dialogs));
            if (!OutOfStep(dir).empty()) ++outOfStepAfterNextRace;
            EXPECT_FALSE(std::filesystem::exists(RaceJournalPath(dir.path())));
            EXPECT_TRUE(testing::TemporariesIn(dir.path()).empty());
        }
    }
    std::printf("kill points tried %d: out of step at the kill %d, after the next start %d, after the next race %d\n",
                tried, outOfStepAtKill, outOfStepAfterStart, outOfStepAfterNextRace);
    EXPECT_GT(tried, 40);
    EXPECT_GT(outOfStepAtKill, 0) << "no kill fell inside the write";
    EXPECT_EQ(outOfStepAfterStart, 0) << firstFault;
    EXPECT_EQ(outOfStepAfterNextRace, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

#endif

}  // namespace
}  // namespace verdano
