// TICKETS.VD: the open daily double and pick 3 tickets of the saved games,
// with their pools, the card of races drawn for them and every exotic
// carry-over, beside SAVED.VD. A first line names the format; then one side
// record a line, keyed by the slot (1 to 8), each starting with the
// fingerprint of the SAVED.VD record it was saved with, so a kill between
// the two files' writes can never pair these tickets with another save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/saved_games.h"
#include "platform/ports.h"
#include "state/exotic_book.h"

namespace verdano {

inline constexpr const char* kTicketsFileName = "TICKETS.VD";
inline constexpr const char* kTicketsHeading = "VERDANO TICKETS 1";
inline constexpr const char* kTicketsWriteError = "There was an error writing TICKETS.VD!";
inline constexpr const char* kTicketsNewerText =
    "The tickets in TICKETS.VD were saved by a newer Verdano; this game is loaded without its open daily double "
    "and pick 3 tickets or its carry-overs.";
inline constexpr const char* kTicketsDamagedText =
    "Some of this game's open daily double and pick 3 tickets could not be read in TICKETS.VD; the tickets "
    "that could be read were refunded.";

// What a save keeps of the exotic book: the carry-overs, the card drawn
// ahead, the open multi-race pools and their tickets.
struct TicketsBlock {
    int Slot = 0;
    std::string Fingerprint;  // eight hexadecimal digits
    std::array<std::int64_t, kAllExoticPoolCount> CarryCents{};
    std::vector<RaceAhead> Ahead;
    std::vector<MultiRacePool> Multi;
    std::vector<ExoticTicket> Tickets;
    bool Whole = true;  // every record its heading counts was read

    bool operator==(const TicketsBlock&) const = default;
};

struct TicketsFile {
    bool NewerFormat = false;
    std::vector<TicketsBlock> Blocks;
    int Skipped = 0;  // records that did not prove themselves or could not be used
};

TicketsBlock TicketsBlockOf(const ExoticBook& book, int slot, std::string fingerprint);
std::string TicketsFileText(const std::vector<TicketsBlock>& blocks);
TicketsFile ParseTicketsFile(std::string_view bytes);
TicketsFile ReadTicketsFile(const std::filesystem::path& appDir);

// A save into slot: the new block beside the one of the slot's present
// record, every other block of the slot dropped, in one whole-file write.
std::error_code WriteTicketsForSave(const std::filesystem::path& appDir, int slot, std::string_view oldRecord,
                                    std::string_view newRecord, const ExoticBook& book);

// A load of slot: the book takes the block of its record (a whole one) or
// starts afresh; a block missing records gives back the tickets it holds.
// The book's ledger and last race are the loaded game's own: empty.
void LoadTicketsOfSavedGame(const TicketsFile& file, int slot, std::string_view record, ExoticBook& book,
                            Table<std::int32_t, 1, 4>& cash, Dialogs& dialogs);

// TICKETS.VD at Save Game and Load Game, after another side file's companion
// (the season's) when there is one.
class TicketsCompanion final : public SavedGameCompanion {
public:
    TicketsCompanion(MeetingState& state, Dialogs& dialogs, SavedGameCompanion* next = nullptr)
        : state_(state), dialogs_(dialogs), next_(next) {}
    bool BeforeSave(int slot, std::string_view oldRecord, std::string_view newRecord) override;
    void AfterLoad(int slot, std::string_view record) override;

private:
    MeetingState& state_;
    Dialogs& dialogs_;
    SavedGameCompanion* next_;
};

}  // namespace verdano
