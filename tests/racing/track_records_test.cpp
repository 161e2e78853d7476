/*
 * Races are reduced here to a winner, a distance, a surface and a finishing frame, so that the
 * record check can be tested without running the simulation. A shared fixture holds a temporary
 * game directory, a meeting state and fake ports; a win is fed through the check, and the results
 * are then read back from RECORDS.VD, the board text, the dialogs and the sounds. googletest
 * builds a new fixture for each test, so each starts with no record file, while wins inside one
 * test build on the file left by the win before.
 */
#include "racing/track_records.h"

#include <gtest/gtest.h>

#include "platform/record_file.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::MakeHorse;
using testing::TempDir;

// A race of five won by entry 3 in the given number of frames.
struct TrackRecordsTest : ::testing::Test {
    TrackRecordsTest() {
        state.AppDir = dir.path();
        state.FieldSize = 5;
        for (int e = 0; e < 5; ++e) state.RaceField[e] = MakeHorse(e + 1, "Horse " + std::to_string(e + 1));
        state.RaceField[3] = MakeHorse(4, "Belle \xE9toile");
        // The index is the finishing place and the value is the entry, so order[0] = 3 makes entry
        // 3 the winner. Win() has to set the finishing frame of that same entry.
        const int order[5] = {3, 0, 1, 2, 4};
        for (int p = 0; p < 5; ++p) state.RunningOrder[p] = static_cast<std::int16_t>(order[p]);
    }
    void Win(int frames, int furlongs, Surface surface) {
        state.RaceFurlongs = static_cast<std::int16_t>(furlongs);
        state.TrackSurface = surface;
        state.HorseFinishFrame[3] = static_cast<std::int16_t>(frames);
        CheckTrackRecord(state, fakes.ports);
    }
    // Takes a 1-based byte position. A record is 30 bytes: a name padded to 25, three digits of
    // frames and CR LF. The records therefore start at 1 for six furlongs, 31 for the mile on dirt
    // and 61 for the mile on turf.
    std::string Stored(int position) const { return dir.ReadFile("RECORDS.VD").substr(static_cast<std::size_t>(position - 1), 30); }

    TempDir dir;
    MeetingState state;
    FakePorts fakes;
};

TEST_F(TrackRecordsTest, NoFileThenTheDefaults) {
    ShowTrackRecord(state);
    EXPECT_EQ(state.View.TrackRecordText, "");

    Win(226, 8, Surface::Dirt);  // slower than the default: the file appears, nothing else
    EXPECT_EQ(dir.ReadFile("RECORDS.VD"), DefaultTrackRecords());
    EXPECT_EQ(DefaultTrackRecords(), "Nom de Plume             165\r\n"
                                     "Nom de Plume             225\r\n"
                                     "Nom de Plume             225\r\n");
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(fakes.sound.played.empty());

    ShowTrackRecord(state);
    // The expected times fit frames divided by 2.24 as seconds: 225 / 2.24 = 100.45, shown as
    // 1:40.45, and 165 / 2.24 = 73.66, shown as 1:13.66.
    EXPECT_EQ(state.View.TrackRecordText, "Nom de Plume (1:40.45)");
    state.RaceFurlongs = 6;
    ShowTrackRecord(state);
    EXPECT_EQ(state.View.TrackRecordText, "Nom de Plume (1:13.66)");
}

TEST_F(TrackRecordsTest, SetTiedAndSlower) {
    // There is no file yet, so this win has to create the defaults and beat their 225 in one call.
    Win(220, 8, Surface::Dirt);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "BELLE \xC9TOILE has set a new Elmwood Downs Track Record for One Mile! (1:38.21).");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "New Track Record!");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(fakes.sound.played, (std::vector<int>{4}));
    EXPECT_EQ(Stored(31), FixedLeft("Belle \xE9toile", 25) + "220\r\n");
    EXPECT_EQ(state.View.TrackRecordText, "Belle \xE9toile (1:38.21)");

    // The same time by another horse ties it and takes the name.
    state.RaceField[3].Name = FixedLeft("Second Wind", 25);
    // Muting must drop the sound but not the box, so the dialog count still rises to two while the
    // sound count stays at one.
    state.SoundOn = 0;
    Win(220, 8, Surface::Dirt);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(fakes.dialogs.shown[1].text,
              "SECOND WIND has tied the Elmwood Downs Track Record for One Mile! (1:38.21).");
    EXPECT_EQ(fakes.sound.played.size(), 1u);  // sound off
    EXPECT_EQ(Stored(31), FixedLeft("Second Wind", 25) + "220\r\n");

    // One frame slower changes nothing.
    const std::string before = dir.ReadFile("RECORDS.VD");
    Win(221, 8, Surface::Dirt);
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(dir.ReadFile("RECORDS.VD"), before);
}

// The announcement opens over a board that already names the new holder.
TEST_F(TrackRecordsTest, TheBoardShowsTheNewRecordBehindItsBox) {
    struct BoardWatcher : Dialogs {
        // Holds the state by reference, so each message reads the board as it stands at that
        // moment.
        explicit BoardWatcher(const MeetingState& s) : state(s) {}
        using Dialogs::Message;
        Answer Message(const std::string&, const std::string&, Icon, Buttons, Answer answer) override {
            boardAtBox.push_back(state.View.TrackRecordText);
            return answer;
        }
        const MeetingState& state;
        std::vector<std::string> boardAtBox;
    } watcher(state);
    Ports ports{watcher, fakes.sound, fakes.printer, fakes.help, fakes.random};
    state.RaceFurlongs = 8;
    state.TrackSurface = Surface::Dirt;
    // With no file the board starts blank, so a refresh made only after the box would be recorded
    // as an empty string.
    ShowTrackRecord(state);
    state.HorseFinishFrame[3] = 220;
    CheckTrackRecord(state, ports);  // a new record
    state.RaceField[3].Name = FixedLeft("Second Wind", 25);
    // The finishing frame is still 220, equal to the record just stored, which makes this a tie.
    CheckTrackRecord(state, ports);  // tied by another horse
    EXPECT_EQ(watcher.boardAtBox,
              (std::vector<std::string>{"Belle \xE9toile (1:38.21)", "Second Wind (1:38.21)"}));
    EXPECT_EQ(state.View.TrackRecordText, "Second Wind (1:38.21)");
}

TEST_F(TrackRecordsTest, EachDistanceAndSurfaceHasItsOwn) {
    Win(200, 8, Surface::Turf);
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              "BELLE \xC9TOILE has set a new Elmwood Downs Track Record for One Mile on Turf! (1:29.29).");
    EXPECT_EQ(Stored(61).substr(25, 3), "200");
    // The turf win must leave the dirt mile's record at its default.
    EXPECT_EQ(Stored(31).substr(0, 28), FixedLeft("Nom de Plume", 25) + "225");

    // Six furlongs is one record whatever the surface says.
    Win(160, 6, Surface::Turf);
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              "BELLE \xC9TOILE has set a new Elmwood Downs Track Record for Six Furlongs! (1:11.43).");
    EXPECT_EQ(Stored(1).substr(25, 3), "160");
    state.TrackSurface = Surface::Dirt;
    ShowTrackRecord(state);
    EXPECT_EQ(state.View.TrackRecordText, "Belle \xE9toile (1:11.43)");
    EXPECT_EQ(Stored(61).substr(25, 3), "200");
}

TEST_F(TrackRecordsTest, UnreadableFile) {
    // 45 bytes are one whole record and half of the second, so the dirt mile's record is cut
    // short.
    dir.WriteFile("RECORDS.VD", DefaultTrackRecords().substr(0, 45));
    // Old text on the board shows that a failed read blanks it rather than leaving it alone.
    state.View.TrackRecordText = "old";
    state.RaceFurlongs = 8;
    EXPECT_FALSE(ShowTrackRecord(state, fakes.dialogs));
    EXPECT_EQ(state.View.TrackRecordText, "");
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "There was an error opening RECORDS.VD");
    EXPECT_EQ(fakes.dialogs.shown[0].title, "File Read Error");

    // 100 frames would beat the default 225, so only the damaged file can hold the record back.
    // The check must report it and leave the 45 bytes as they are, not replace them with defaults.
    Win(100, 8, Surface::Dirt);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(fakes.dialogs.shown[1].text, "Error Opening RECORDS.VD");
    EXPECT_EQ(fakes.dialogs.shown[1].title, "File Read Error");
    EXPECT_EQ(dir.ReadFile("RECORDS.VD").size(), 45u);
}

}  // namespace
}  // namespace verdano
