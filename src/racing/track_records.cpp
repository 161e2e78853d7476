/*
 * Keeps the fastest finish for each distance and surface in one small file, shows the current one
 * on the board, and replaces it after a race that equals or beats it. The race's furlongs and
 * surface choose a byte position, and reading, writing and the announcement's wording all follow
 * from it, so the state must still describe the race just run when CheckTrackRecord is called.
 * That check creates a missing file with default records, compares frames, writes, and then fills
 * the board by reading the file again.
 */
#include "racing/track_records.h"

#include <algorithm>
#include <optional>

#include "state/main_window_state.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/playback.h"

namespace verdano {
namespace {

constexpr const char* kReadError = "There was an error opening RECORDS.VD";
constexpr const char* kCheckError = "Error Opening RECORDS.VD";
constexpr int kMostFrames = 999;  // three digits in the record

const char* RecordName(std::int64_t position) {
    // These positions must stay in step with TrackRecordPosition; a value other than 1 or 61 is
    // announced as the plain mile.
    if (position == 1) return " Elmwood Downs Track Record for Six Furlongs! (";
    if (position == 61) return " Elmwood Downs Track Record for One Mile on Turf! (";
    return " Elmwood Downs Track Record for One Mile! (";
}

void ReportCheckError(Ports& ports) {
    ports.dialogs.Message(kCheckError, "File Read Error", Icon::Exclamation);
}

// Empty while there is no file; nothing when it cannot be read.
std::optional<std::string> RecordText(const MeetingState& state) {
    const auto path = TrackRecordsPath(state.AppDir);
    if (!FileExists(path)) return std::string();
    const auto bytes = ReadBytes(path, TrackRecordPosition(state), kTrackRecordLength);
    if (!bytes) return std::nullopt;
    const TrackRecordEntry entry = ParseTrackRecord(*bytes);
    return Trim(entry.Holder) + " (" + SplitTimeText(entry.Frames) + ")";
}

}  // namespace

std::filesystem::path TrackRecordsPath(const std::filesystem::path& appDir) {
    return appDir / "RECORDS.VD";
}

std::int64_t TrackRecordPosition(const MeetingState& state) {
    if (state.RaceFurlongs == 6) return 1;
    return state.TrackSurface == Surface::Turf ? 61 : 31;
}

TrackRecordEntry ParseTrackRecord(std::string_view bytes) {
    TrackRecordEntry entry;
    entry.Holder = FixedLeft(bytes.substr(0, std::min<std::size_t>(25, bytes.size())), 25);
    // The size test keeps substr from throwing on a short record. Such a record gets 0 frames,
    // which no positive finish time can tie or beat.
    entry.Frames = bytes.size() > 25 ? ParseInt(bytes.substr(25, 3)) : 0;
    return entry;
}

std::string FormatTrackRecord(const TrackRecordEntry& entry) {
    // 25 columns of holder, 3 of frames and 2 of line end make up kTrackRecordLength.
    return FixedLeft(entry.Holder, 25) + ZeroPad(entry.Frames, 3) + "\r\n";
}

std::string DefaultTrackRecords() {
    // The order must match TrackRecordPosition: six furlongs at byte 1, the dirt mile at 31, the
    // turf mile at 61.
    return FormatTrackRecord({kDefaultRecordHolder, 165}) +
           FormatTrackRecord({kDefaultRecordHolder, 225}) +
           FormatTrackRecord({kDefaultRecordHolder, 225});
}

void ShowTrackRecord(MeetingState& state) {
    state.View.TrackRecordText = RecordText(state).value_or(std::string());
}

bool ShowTrackRecord(MeetingState& state, Dialogs& dialogs) {
    const auto text = RecordText(state);
    state.View.TrackRecordText = text.value_or(std::string());
    if (!text) dialogs.Message(kReadError, "File Read Error", Icon::Exclamation);
    return text.has_value();
}

bool CheckTrackRecord(MeetingState& state, Ports& ports) {
    std::string verb = " has set a new";
    const auto path = TrackRecordsPath(state.AppDir);
    // The defaults are written only when the file is absent, so existing records are never reset
    // here.
    if (!FileExists(path) && !WriteBytes(path, 1, DefaultTrackRecords(), CreateMode::CreateIfMissing)) {
        ReportCheckError(ports);
        return false;
    }
    const std::int64_t position = TrackRecordPosition(state);
    const auto bytes = ReadBytes(path, position, kTrackRecordLength);
    if (!bytes) {
        ReportCheckError(ports);
        return false;
    }
    const int record = ParseTrackRecord(*bytes).Frames;
    const HorseRecord& winner = state.RaceField[state.RunningOrder[0]];
    const int time = state.HorseFinishFrame[state.RunningOrder[0]];
    // A time the three digits cannot hold never beats a record anyway.
    if (record < time || time > kMostFrames) return false;
    // Only times equal to or below the record get this far. With a record of 165, a 165 ties and a
    // 164 sets; either way the new winner replaces the old holder.
    if (record == time) verb = " has tied the";

    // Writes 28 of the record's 30 bytes, so the line end already in the file stays and the next
    // record is not touched.
    if (!WriteBytes(path, position, FixedLeft(winner.Name, 25) + ZeroPad(time, 3), CreateMode::MustExist)) {
        ReportCheckError(ports);
        return false;
    }
    if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, 4);
    // The board names the new holder before the box announces it.
    ShowTrackRecord(state);
    ports.dialogs.Message(Capitals(Trim(winner.Name)) + verb + RecordName(position) +
                              Trim(SplitTimeText(time)) + ").",
                          "New Track Record!", Icon::Exclamation);
    // The earlier call is silent about a failed read, while this one tells the player. The result
    // is still true, because the record has already been written.
    ShowTrackRecord(state, ports.dialogs);
    return true;
}

}  // namespace verdano
