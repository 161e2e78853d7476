// SEASON.VD: the seasons of the saved games, beside SAVED.VD. A first line
// names the format; then fixed-width records, each with a checksum of its
// own: a block's heading (the slot, the saved record it belongs to, the
// season's length) and one record per race of the season (its number and
// purse, its series leg, the seats' money) followed by its place in the
// history (its first record, its starters and their checksum), or a
// contest's record (its length, the races scored, each seat's score). The
// horses' side of each race is never kept here: it is read from RACES.VD at
// the race's place. An older file's race without a place is read by its
// number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/contest.h"
#include "game/saved_games.h"
#include "game/season.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr const char* kSeasonFileName = "SEASON.VD";
inline constexpr const char* kSeasonFormat = "VERDANO SEASON";
inline constexpr int kSeasonVersion = 1;
inline constexpr std::size_t kSeasonRecordLength = 146;  // CR LF included
inline constexpr const char* kSeasonNewerText =
    "The seasons in SEASON.VD were saved by a newer Verdano; this game is loaded as an open meeting.";
inline constexpr const char* kSeasonWriteError = "There was an error writing SEASON.VD!";
inline constexpr const char* kSeasonLostText =
    "The season of this saved game could not be found in SEASON.VD; it is loaded as an open meeting.";

// One saved game's season: its slot and the fingerprint of the SAVED.VD
// record it was saved with, so a kill between the two files' writes can
// never pair a season with another save of the slot.
struct SeasonBlock {
    int Slot = 0;
    std::string Fingerprint;  // eight hexadecimal digits
    Season Kept;
    Contest Game;  // a handicapping contest, when the game was one

    bool operator==(const SeasonBlock&) const = default;
};

struct SeasonFile {
    bool NewerFormat = false;  // a later game's file: read nothing of it
    std::vector<SeasonBlock> Blocks;
    int Skipped = 0;  // damaged records passed over
};

// The fingerprint of a saved record's columns 1-161.
std::string SavedRecordFingerprint(std::string_view record);

// The file's bytes for these blocks.
std::string SeasonFileText(const std::vector<SeasonBlock>& blocks);

// The file read from its bytes, and from the data folder (a missing file
// holds no blocks). A damaged record is skipped, and a race record whose
// block has no heading with it.
SeasonFile ParseSeasonFile(std::string_view bytes);
SeasonFile ReadSeasonFile(const std::filesystem::path& appDir);

// A save into slot: the new block put in beside the one of the slot's
// present record, every other block of the slot dropped, in one whole-file
// write. An open meeting (an inactive season) writes no block of its own.
// The reason when the write failed.
std::error_code WriteSeasonForSave(const std::filesystem::path& appDir, int slot, std::string_view oldRecord,
                                   std::string_view newRecord, const Season& season, const Contest& contest = {});

// The season a load of slot brings back: the block of its record, or none.
// A race that was on the track, never settled, is not part of it.
std::optional<Season> SeasonOfSavedGame(const SeasonFile& file, int slot, std::string_view record);
// The same for a contest: its block's contest, or none.
std::optional<Contest> ContestOfSavedGame(const SeasonFile& file, int slot, std::string_view record);

// The season's file at Save Game and Load Game.
class SeasonCompanion final : public SavedGameCompanion {
public:
    SeasonCompanion(Season& season, const std::filesystem::path& appDir, Dialogs& dialogs, Contest* contest = nullptr)
        : season_(season), appDir_(appDir), dialogs_(dialogs), contest_(contest) {}
    bool BeforeSave(int slot, std::string_view oldRecord, std::string_view newRecord) override;
    void AfterLoad(int slot, std::string_view record) override;

private:
    Season& season_;
    std::filesystem::path appDir_;
    Dialogs& dialogs_;
    Contest* contest_;
};

}  // namespace verdano
