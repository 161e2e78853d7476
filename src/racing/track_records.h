// Track records of Elmwood Downs (RECORDS.VD): six furlongs, one mile on
// dirt and one mile on turf, each a 30-byte record of holder and frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr std::size_t kTrackRecordLength = 30;
inline constexpr const char* kDefaultRecordHolder = "Nom de Plume";

// AppDir / "RECORDS.VD".
std::filesystem::path TrackRecordsPath(const std::filesystem::path& appDir);

// 1-based byte position of the record for the current distance and surface:
// 1 six furlongs (whatever the surface), 31 one mile on dirt, 61 on turf.
std::int64_t TrackRecordPosition(const MeetingState& state);

// One record as stored: holder, time in frames, line end.
struct TrackRecordEntry {
    std::string Holder = std::string(25, ' ');
    int Frames = 0;
};
TrackRecordEntry ParseTrackRecord(std::string_view bytes);
std::string FormatTrackRecord(const TrackRecordEntry& entry);

// The three records a new track starts with (90 bytes).
std::string DefaultTrackRecords();

// Shows the record for the current distance and surface on the board; the
// board is empty while there is no records file. A file that cannot be read
// also empties it; this form tells nobody.
void ShowTrackRecord(MeetingState& state);
// The same, telling the player when the file cannot be read. False then.
bool ShowTrackRecord(MeetingState& state, Dialogs& dialogs);

// After a race: a winner as fast as the record or faster holds it now, and
// is announced (with sound 4 when sound is on). True when the record was
// set or tied.
bool CheckTrackRecord(MeetingState& state, Ports& ports);

}  // namespace verdano
