// Replays: a seeded meeting's every race rebuilt from REPLAYS.VD alone,
// frame for frame as it was shown, also after more races and an edit of the
// horses; a record that does not prove itself or whose digest differs does
// not play; and the record's text read back as written.
#include "racing/replays.h"

#include "racing/replay_view.h"

#include <gtest/gtest.h>

#include "game/saved_games.h"

#include <cstring>
#include <map>

#include "horses/horse_record.h"
#include "platform/side_file.h"
#include "racing/simulation.h"
#include "racing/race_history.h"
#include "support/temp_dir.h"
#include "wagering/seeded_meeting.h"

namespace verdano {
namespace {

struct Shown {
    RaceRun run;
    int field = 0;
};

// Runs races one by one, keeping each race's run as the track showed it.
void RunAndKeep(testing::SeededMeeting& meeting, int races, std::map<std::int32_t, Shown>& shown) {
    for (int r = 0; r < races; ++r) {
        meeting.Run(1);
        const std::int32_t race = ParseInt(meeting.state.RaceId.substr(4));
        if (race > 0) shown[race] = {meeting.state.Run(), meeting.state.FieldSize};
    }
}

void ExpectSameRun(const RaceRun& got, const Shown& want, std::int32_t race) {
    ASSERT_EQ(got.FrameTotal, want.run.FrameTotal) << race;
    for (int e = 0; e < want.field; ++e) EXPECT_EQ(got.HorseFinishFrame[e], want.run.HorseFinishFrame[e]) << race;
    for (int f = 1; f <= want.run.FrameTotal; ++f)
        for (int e = 0; e < want.field; ++e) {
            ASSERT_EQ(got.RunX(f, e), want.run.RunX(f, e)) << "race " << race << " frame " << f;
            ASSERT_EQ(got.RunSprite(f, e), want.run.RunSprite(f, e)) << "race " << race << " frame " << f;
        }
}

void ExpectEveryReplay(const testing::TempDir& dir, const std::map<std::int32_t, Shown>& shown) {
    const std::vector<std::int32_t> races = ReplayRaces(dir.path());
    ASSERT_EQ(races.size(), shown.size());
    for (const auto& [race, want] : shown) {
        const FindReplayResult found = FindReplay(dir.path(), race);
        ASSERT_TRUE(found.Record) << race;
        EXPECT_EQ(found.Record->Digest, RunDigest(want.run, want.field)) << race;
        const RebuiltReplay rebuilt = RebuildReplay(*found.Record);
        ASSERT_TRUE(rebuilt.Run) << race;
        ExpectSameRun(*rebuilt.Run, want, race);
    }
}

TEST(Replays, ASeededMeetingReplaysFrameForFrameAfterMoreRacesAndAnEdit) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 2027, false);
    std::map<std::int32_t, Shown> shown;
    RunAndKeep(meeting, 40, shown);
    ASSERT_GT(shown.size(), 30u);
    ExpectEveryReplay(dir, shown);

    // The horses race on, and one is edited: the old races replay as they ran.
    RunAndKeep(meeting, 20, shown);
    HorseRecord horse;
    ASSERT_TRUE(LoadHorseRecord(dir.path(), 7, horse));
    for (int j = 1; j <= 8; ++j) horse.Furlong8f[j] = 1;
    ASSERT_TRUE(WriteHorseColumns(dir.path(), 7, 1, FormatHorseRecord(horse).substr(0, kHorseRecordLength - 2)));
    ExpectEveryReplay(dir, shown);

    // Replaying draws nothing from the game's generator: the next race is the one it would have been.
    testing::TempDir twin;
    testing::SeededMeeting again(twin, 2027, false);
    std::map<std::int32_t, Shown> same;
    RunAndKeep(again, 60, same);
    for (const auto& [race, want] : same) EXPECT_EQ(RunDigest(want.run, want.field), RunDigest(shown[race].run, shown[race].field)) << race;
}

// A game saved and loaded again, into a game of its own, races on; every
// race run before and after the load still replays as it ran.
TEST(Replays, ASavedAndLoadedGameReplaysItsRaces) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 31, false);
    std::map<std::int32_t, Shown> shown;
    RunAndKeep(meeting, 12, shown);
    ASSERT_EQ(WriteSavedGame(meeting.state, 2, "Replays"), SaveOutcome::Saved);
    // Loaded into the seats as a new start of the game would.
    ASSERT_TRUE(ReadSaveSlots(meeting.state));
    ApplySavedGame(meeting.state, meeting.state.SaveSlots[2]);
    RunAndKeep(meeting, 12, shown);
    ASSERT_GT(shown.size(), 20u);
    ExpectEveryReplay(dir, shown);
}

// A file of the first version reads as it is, and takes the second
// version's heading, in place, before the next race's record joins it; the
// races of either version replay, and so do races run with Racing Luck.
TEST(Replays, AFileOfTheFirstVersionReadsOnAndRacingLuckReplays) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 77, false);
    std::map<std::int32_t, Shown> shown;
    RunAndKeep(meeting, 6, shown);
    std::string first = std::string(kReplaysHeadingV1) + "\r\n";
    for (const auto& [race, want] : shown) {
        const auto record = FindReplay(dir.path(), race).Record;
        ASSERT_TRUE(record) << race;
        first += SideRecordLine(race, ReplayTextV1(*record)) + "\r\n";
    }
    dir.WriteFile(kReplaysFileName, first);
    ExpectEveryReplay(dir, shown);
    EXPECT_EQ(FirstReplayRace(dir.path()), shown.begin()->first);

    meeting.state.RacingLuck = true;
    RunAndKeep(meeting, 6, shown);
    const std::string now = dir.ReadFile(kReplaysFileName);
    EXPECT_EQ(now.substr(0, now.find('\r')), kReplaysHeading);
    EXPECT_EQ(now.substr(std::strlen(kReplaysHeading), first.size() - std::strlen(kReplaysHeading)),
              first.substr(std::strlen(kReplaysHeading)));
    EXPECT_NE(now.find(" VW"), std::string::npos);  // Racing Luck's draws, kept whole
    ExpectEveryReplay(dir, shown);
    // An older game's reader sees a later version's file.
    EXPECT_EQ(CheckSideHeading(kReplaysHeading, kReplaysHeadingV1), SideHeading::Newer);
    // Nothing to bring forward a second time, nor without a file.
    EXPECT_TRUE(BringReplaysForward(dir.path()));
    EXPECT_EQ(dir.ReadFile(kReplaysFileName).substr(0, 19), now.substr(0, 19));
    testing::TempDir none;
    EXPECT_TRUE(BringReplaysForward(none.path()));
    EXPECT_FALSE(std::filesystem::exists(ReplaysPath(none.path())));
}

TEST(Replays, ARecordReadsBackAndADifferentRaceDoesNotPlay) {
    RaceInputs inputs;
    inputs.FieldSize = 3;
    inputs.RaceFurlongs = 6;
    inputs.TrackSurface = Surface::Turf;
    for (int e = 0; e < 3; ++e) {
        inputs.GaitPhase[e] = static_cast<std::int16_t>(e);
        for (int j = 0; j < 6; ++j) inputs.FurlongRating(j, e) = static_cast<std::int16_t>(12 + e - j);
    }
    inputs.FurlongRating(2, 1) = -20;  // a hand-edited horse
    std::vector<float> draws;
    ClockRandom generator(9);
    RecordingRandom recording(generator, draws);
    const RaceRun run = SimulateRace(inputs, recording);
    const auto record = MakeReplayRecord(77, inputs, run, draws);
    ASSERT_TRUE(record);
    const std::string line = ReplayLine(*record);
    const SideRecord side = ReadSideRecordLine(line);
    ASSERT_EQ(side.Race, 77);
    const auto back = ReadReplayText(77, side.Text);
    ASSERT_TRUE(back);
    // Kept as the steps the model made of its draws: smaller than the draws, the same race.
    const std::string compact(side.Text), whole = ReplayText(*record, false);
    EXPECT_EQ(compact.substr(0, 2), "VS");
    EXPECT_LT(compact.size() * 3, whole.size());
    EXPECT_EQ(ReadReplayText(77, whole)->Draws, draws);
    // The first version's texts still read, as the same race, and take more room.
    for (bool steps : {true, false}) {
        const std::string first = ReplayTextV1(*record, steps);
        EXPECT_EQ(first[first.rfind(' ') + 1], steps ? 'S' : 'T');
        EXPECT_GT(first.size(), (steps ? compact : whole).size());
        const auto old = ReadReplayText(77, first);
        ASSERT_TRUE(old);
        ASSERT_TRUE(RebuildReplay(*old).Run);
        EXPECT_TRUE(*RebuildReplay(*old).Run == run);
    }
    EXPECT_TRUE(back->FurlongRating == record->FurlongRating);
    ASSERT_TRUE(RebuildReplay(*back).Run);
    EXPECT_TRUE(*RebuildReplay(*back).Run == run);

    // Draws that are no 24-bit values (a scripted source) keep their whole bits.
    ReplayRecord scripted = *record;
    for (float& d : scripted.Draws) d = d * 0.999f + 1e-7f;
    const auto exact = ReadReplayText(77, ReplayText(scripted, false));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->Draws, scripted.Draws);

    // Another draw, or a digest that is not the race's: it does not play.
    ReplayRecord changed = *record;
    changed.Draws[5] = changed.Draws[5] < 0.5f ? 0.99f : 0.01f;
    EXPECT_FALSE(RebuildReplay(changed).Run);
    ReplayRecord short_ = *record;
    short_.Draws.pop_back();
    EXPECT_FALSE(RebuildReplay(short_).Run);

    // A long file is halved to find a race; out of race order, it is read through.
    for (bool ordered : {true, false}) {
        testing::TempDir dir;
        std::string file = std::string(kReplaysHeading) + "\r\n";
        for (int k = 1; k <= 1200; ++k) {
            ReplayRecord other = *record;
            other.Race = ordered ? k : 1201 - k;
            file += ReplayLine(other) + "\r\n";
        }
        dir.WriteFile(kReplaysFileName, file);
        ASSERT_GT(file.size(), 4u * 64 * 1024);
        for (int race : {1, 2, 599, 600, 1199, 1200}) {
            const FindReplayResult found = FindReplay(dir.path(), race);
            ASSERT_TRUE(found.Record) << race << (ordered ? " in order" : " out of order");
            EXPECT_EQ(found.Record->Race, race);
            EXPECT_TRUE(RebuildReplay(*found.Record).Run);
        }
        EXPECT_FALSE(FindReplay(dir.path(), 1201).Record);
    }

    const std::string text(side.Text);
    for (const std::string& bad : {text.substr(0, text.size() - 1), std::string("13") + text.substr(2),
                                   text.substr(0, 3) + "7" + text.substr(4), std::string(), text + "!!!!"})
        EXPECT_FALSE(ReadReplayText(77, bad)) << bad.substr(0, 20);
}

// The replay's controls over a race of a seeded meeting, and what it will not play.
TEST(ReplayControls, PolesSpeedsSlowMotionAndNothingWritten) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 99, false);
    std::map<std::int32_t, Shown> shown;
    RunAndKeep(meeting, 6, shown);
    ASSERT_FALSE(shown.empty());
    const auto& [race, want] = *shown.rbegin();
    const auto before = std::vector<std::string>{dir.ReadFile("RACES.VD"), dir.ReadFile("REPLAYS.VD"),
                                                 dir.ReadFile("HORSES.VD"), dir.ReadFile("CLASSES.VD")};

    ReplayPresenter replay(dir.path(), race);
    ASSERT_TRUE(replay.Playable()) << replay.Problem();
    EXPECT_EQ(replay.Caption(), "Replay: Race #" + std::to_string(race));
    EXPECT_EQ(replay.DigestLine(), "Digest " + DigestText(RunDigest(want.run, want.field)));
    // A jump to the second pole: the first frame the leader is past it, paused, with its call.
    replay.JumpToPole(2);
    EXPECT_EQ(replay.Speed(), ReplaySpeed::Paused);
    const int f = replay.Frame();
    int leader = 0, before2 = 0;
    for (int e = 0; e < want.field; ++e) {
        leader = std::max<int>(leader, want.run.RunX(f, e));
        before2 = std::max<int>(before2, want.run.RunX(f - 1, e));
    }
    EXPECT_GE(leader, 2 * kFurlongPixels);
    EXPECT_LT(before2, 2 * kFurlongPixels);
    EXPECT_EQ(replay.LastCall().substr(0, 22), "At the 2 furlong pole:");
    EXPECT_FALSE(replay.Tick());  // paused
    EXPECT_EQ(replay.Frame(), f);
    replay.SetSpeed(ReplaySpeed::Quadruple);
    replay.Tick();
    EXPECT_EQ(replay.Frame(), f + 4);
    // The last furlong: a frame every second tick.
    replay.JumpToPole(want.run.FrameTotal > 0 ? (replay.Furlongs() - 1) : 0);
    replay.SetSpeed(ReplaySpeed::Quadruple);
    const int slow = replay.Frame();
    replay.Tick();
    replay.Tick();
    EXPECT_EQ(replay.Frame(), slow + 1);
    while (!replay.Finished()) replay.Tick();
    EXPECT_EQ(replay.Frame(), want.run.FrameTotal);
    EXPECT_EQ(replay.LastCall().substr(0, 11), "The finish:");
    EXPECT_EQ((std::vector<std::string>{dir.ReadFile("RACES.VD"), dir.ReadFile("REPLAYS.VD"), dir.ReadFile("HORSES.VD"),
                                        dir.ReadFile("CLASSES.VD")}),
              before);

    EXPECT_EQ(ReplayPresenter(dir.path(), 9999).Problem(), "No replay of Race #9999 is kept.");
    // A record whose digest is not its frames', sealed again under its own checksum.
    std::string file = dir.ReadFile("REPLAYS.VD");
    const std::size_t start = file.rfind("\r\n", file.size() - 3) + 2;
    const std::string lastLine = file.substr(start, file.size() - start - 2);
    const SideRecord last = ReadSideRecordLine(lastLine);
    std::string text(last.Text);
    const std::size_t digest = text.rfind(' ') - 16;
    text[digest] = text[digest] == '0' ? '1' : '0';
    dir.WriteFile("REPLAYS.VD", file.substr(0, start) + SideRecordLine(last.Race, text) + "\r\n");
    ReplayPresenter differs(dir.path(), last.Race);
    EXPECT_FALSE(differs.Playable());
    EXPECT_NE(differs.Problem().find("is not the race that was run"), std::string::npos) << differs.Problem();
    EXPECT_FALSE(differs.Tick());
}

}  // namespace
}  // namespace verdano
