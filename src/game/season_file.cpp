/*
 * Keeps the season and contest that belong to each saved game in one file of fixed-length sealed
 * text records. A block is tied to its game by the slot and a checksum of the saved record, and
 * both must match before a load takes it up. SeasonFileText writes a block as its season heading
 * (G), each race (R) with its place in the history (L), then the contest (K); SeasonReader
 * rebuilds blocks from the same records and needs G before R and R before L. SeasonCompanion
 * drives both: it rewrites the file before a save and looks the block up after a load.
 */
#include "game/season_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/checksum.h"
#include "platform/durable_file.h"
#include "platform/record_file.h"
#include "platform/record_scan.h"
#include "platform/sealed_file.h"
#include "racing/race_history.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

constexpr std::size_t kBody = kSeasonRecordLength - 10;  // before the checksum and CR LF

// Keeps each column at its exact width, as the reader finds fields by offset. In width 5, 42
// becomes "00042", a negative becomes "00000" and 123456 becomes "99999".
std::string Digits(std::int64_t value, int width) {
    std::string text = std::to_string(std::max<std::int64_t>(value, 0));
    if (static_cast<int>(text.size()) > width) text = std::string(static_cast<std::size_t>(width), '9');
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Digits only, or nothing.
std::optional<std::int64_t> ReadDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The widest field read here has 10 digits, so the value stays far inside 64 bits.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool HexText(std::string_view text) {
    // Capitals are refused; PlaceLine prints its checksum in lower case.
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string Sealed(std::string body) { return SealedRecord(std::move(body), kSeasonRecordLength); }

std::string HeadingLine() {
    return Sealed(std::string(kSeasonFormat) + " " + std::to_string(kSeasonVersion));
}

std::string BlockHead(const SeasonBlock& b) {
    // The slot takes one character and the fingerprint eight, so the figures start at offset 10:
    // ten days of eight races end the body with "1008". Heading reads these same offsets, so the
    // two change together.
    return "G" + std::to_string(b.Slot) + b.Fingerprint + Digits(b.Kept.Days, 2) + Digits(b.Kept.RacesPerDay, 2);
}

std::string RaceLine(const SeasonBlock& b, const SeasonRace& r) {
    // Offsets as RaceRecord reads them: number at 10, purse at 15, leg at 22, settled at 23, then
    // four seats of 28 characters from 24 to 135. A leg or pool out of range is written as '-',
    // which reads back as -1.
    std::string body = "R" + std::to_string(b.Slot) + b.Fingerprint + Digits(r.RaceNumber, 5) + Digits(r.Purse, 7) +
                       (r.Leg >= 0 && r.Leg <= 2 ? static_cast<char>('0' + r.Leg) : '-') + (r.Settled ? 'Y' : 'N');
    for (const SeatRaceMoney& m : r.Seats)
        body += Digits(m.Bet, 10) + Digits(m.Returned, 10) + Digits(m.BestPrice, 7) +
                (m.BestPool >= 0 && m.BestPool <= 4 ? static_cast<char>('0' + m.BestPool) : '-');
    return body;
}

// A race's place in the history, in a record of its own after the race's:
// the race's number again, its first record, its starters and their checksum.
bool Placed(const SeasonRace& r) {
    // The bounds are what the ten and two digit columns can hold. Past them Digits would write
    // nines, a place that looks real but is wrong; such a race gets no L record and reads back
    // with HistoryAt -1.
    return r.HistoryAt >= 0 && r.HistoryAt <= 9'999'999'999 && r.Starters >= 1 && r.Starters <= 99;
}

std::string PlaceLine(const SeasonBlock& b, const SeasonRace& r) {
    // Eight hex digits and the closing zero.
    char print[9];
    std::snprintf(print, sizeof print, "%08x", static_cast<unsigned>(r.Print));
    return "L" + std::to_string(b.Slot) + b.Fingerprint + Digits(r.RaceNumber, 5) + Digits(r.HistoryAt, 10) +
           Digits(r.Starters, 2) + print;
}

// Builds the file's blocks from the records the sealed file's visitor hands over.
class SeasonReader {
public:
    explicit SeasonReader(SeasonFile& out) : out_(out) {}

    // Whether the record could be used.
    bool Record(std::string_view r) {
        const char kind = r[0];
        const int slot = r[1] - '0';
        const std::string_view fingerprint = r.substr(2, 8);
        // A character below '0' makes the slot negative and is refused here too.
        if (slot < 0 || slot >= kSaveSlotCount || !HexText(fingerprint)) return false;
        if (kind == 'G') return Heading(r, slot, fingerprint);
        if (kind == 'K') return ContestRecord(r, slot, fingerprint);
        if (kind == 'L') return PlaceRecord(r, slot, fingerprint);
        if (kind != 'R') return false;
        return RaceRecord(r, slot, fingerprint);
    }

private:
    static std::string_view Trim(std::string_view t) {
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    }

    // The pointer goes into out_.Blocks and may dangle after a push_back, so it is looked up
    // afresh for each record and not kept.
    SeasonBlock* BlockOf(int slot, std::string_view fingerprint) {
        for (SeasonBlock& b : out_.Blocks)
            if (b.Slot == slot && b.Fingerprint == fingerprint) return &b;
        return nullptr;
    }

    bool Heading(std::string_view r, int slot, std::string_view fingerprint) {
        const auto days = ReadDigits(r.substr(10, 2));
        const auto perDay = ReadDigits(r.substr(12, 2));
        // Columns past the known fields must be blank; anything there refuses the record. Lengths
        // of 3 days or more pass even when they are not among kSeasonDays.
        if (!days || !perDay || *days < 3 || *perDay < 1 || Trim(r.substr(14, kBody - 14)).size() != 0) return false;
        // The block can exist already when its contest record came first; the heading then fills
        // in the season half and leaves the contest alone.
        if (SeasonBlock* had = BlockOf(slot, fingerprint)) {
            if (had->Kept.Active) return false;  // a second heading of one block
            had->Kept = StartSeason(static_cast<int>(*days));
            // StartSeason takes just the days, so the races per day are set after it. TotalRaces,
            // which caps the races read later, depends on both.
            had->Kept.RacesPerDay = static_cast<int>(*perDay);
            return true;
        }
        SeasonBlock b;
        b.Slot = slot;
        b.Fingerprint = std::string(fingerprint);
        b.Kept = StartSeason(static_cast<int>(*days));
        b.Kept.RacesPerDay = static_cast<int>(*perDay);
        out_.Blocks.push_back(std::move(b));
        return true;
    }

    bool RaceRecord(std::string_view r, int slot, std::string_view fingerprint) {
        SeasonBlock* block = BlockOf(slot, fingerprint);
        // A race needs its heading first: without one there is no season to hold it or to say how
        // many races fit.
        if (!block || !block->Kept.Active) return false;
        SeasonRace race;
        const auto number = ReadDigits(r.substr(10, 5));
        const auto purse = ReadDigits(r.substr(15, 7));
        const char leg = r[22];
        const char settled = r[23];
        if (!number || *number < 1 || !purse || (leg != '-' && (leg < '0' || leg > '2')) ||
            (settled != 'Y' && settled != 'N'))
            return false;
        race.RaceNumber = static_cast<std::int32_t>(*number);
        race.Purse = static_cast<std::int32_t>(*purse);
        race.Leg = leg == '-' ? -1 : leg - '0';
        race.Settled = settled == 'Y';
        std::size_t at = 24;
        for (SeatRaceMoney& m : race.Seats) {
            const auto bet = ReadDigits(r.substr(at, 10));
            const auto returned = ReadDigits(r.substr(at + 10, 10));
            const auto price = ReadDigits(r.substr(at + 20, 7));
            const char pool = r[at + 27];
            // The race joins the block after every check has passed, so one bad seat drops the
            // whole race and never leaves half of it.
            if (!bet || !returned || !price || (pool != '-' && (pool < '0' || pool > '4'))) return false;
            m = {*bet, *returned, static_cast<std::int32_t>(*price), pool == '-' ? -1 : pool - '0'};
            at += 28;
        }
        if (Trim(r.substr(at, kBody - at)).size() != 0) return false;
        // No more races than the season has: with ten days of eight, the 81st is refused.
        if (static_cast<int>(block->Kept.Races.size()) >= block->Kept.TotalRaces()) return false;
        // File order becomes the order run, and PlaceRecord counts on the newest race being last.
        block->Kept.Races.push_back(race);
        return true;
    }

    // The place of the block's last race, once.
    bool PlaceRecord(std::string_view r, int slot, std::string_view fingerprint) {
        SeasonBlock* block = BlockOf(slot, fingerprint);
        if (!block || !block->Kept.Active || block->Kept.Races.empty()) return false;
        SeasonRace& race = block->Kept.Races.back();
        const auto number = ReadDigits(r.substr(10, 5));
        const auto at = ReadDigits(r.substr(15, 10));
        const auto starters = ReadDigits(r.substr(25, 2));
        const std::string_view print = r.substr(27, 8);
        // The number must be that of the last race read. If that race's own record was refused,
        // its place would otherwise land on the race before it. A race that already has a place
        // keeps the first one.
        if (!number || *number != race.RaceNumber || race.HistoryAt >= 0 || !at || !starters || *starters < 1 ||
            !HexText(print) || Trim(r.substr(35, kBody - 35)).size() != 0)
            return false;
        race.HistoryAt = *at;
        race.Starters = static_cast<int>(*starters);
        // HexText has passed the eight digits, so stoul cannot throw and the value fits 32 bits.
        race.Print = static_cast<std::uint32_t>(std::stoul(std::string(print), nullptr, 16));
        return true;
    }

    bool ContestRecord(std::string_view r, int slot, std::string_view fingerprint) {
        const auto races = ReadDigits(r.substr(10, 3));
        const auto run = ReadDigits(r.substr(13, 3));
        // A contest cannot have run more races than it has, nor, below, may a seat have more hits
        // than races run.
        if (!races || *races < 1 || !run || *run > *races) return false;
        Contest contest = StartContest(static_cast<int>(*races));
        contest.RacesRun = static_cast<int>(*run);
        std::size_t at = 16;
        // Four seats of 12 characters, nine for the score and three for the hits, from offset 16
        // to 63.
        for (std::size_t s = 0; s < 4; ++s, at += 12) {
            const auto score = ReadDigits(r.substr(at, 9));
            const auto hits = ReadDigits(r.substr(at + 9, 3));
            if (!score || !hits || *hits > *run) return false;
            contest.Score[s] = *score;
            contest.Hits[s] = static_cast<int>(*hits);
        }
        // The first and last race scored; blank in a file written before they were kept.
        if (Trim(r.substr(at, 10)).size() != 0) {
            const auto first = ReadDigits(r.substr(at, 5));
            const auto last = ReadDigits(r.substr(at + 5, 5));
            // ContestLine writes these two numbers once a race has been run, so finding them with
            // none run marks the record as wrong.
            if (!first || !last || *run == 0) return false;
            contest.FirstRace = static_cast<std::int32_t>(*first);
            contest.LastRace = static_cast<std::int32_t>(*last);
        }
        // The ten columns are passed over whether filled or blank, so the blank check starts at
        // offset 74 either way.
        at += 10;
        if (Trim(r.substr(at, kBody - at)).size() != 0) return false;
        SeasonBlock* block = BlockOf(slot, fingerprint);
        if (block && block->Game.Active) return false;
        // A contest without a season has no G record, so its block is made here with an inactive
        // season. The pointer is taken after the push_back, which may move the blocks.
        if (!block) {
            out_.Blocks.push_back({slot, std::string(fingerprint), Season{}, Contest{}});
            block = &out_.Blocks.back();
        }
        block->Game = contest;
        return true;
    }

    SeasonFile& out_;
};

std::string ContestLine(const SeasonBlock& b) {
    std::string body = "K" + std::to_string(b.Slot) + b.Fingerprint + Digits(b.Game.Races, 3) + Digits(b.Game.RacesRun, 3);
    for (std::size_t s = 0; s < 4; ++s) body += Digits(b.Game.Score[s], 9) + Digits(b.Game.Hits[s], 3);
    // Left off before the first race; ContestRecord then finds blanks there and keeps the
    // contest's starting values.
    if (b.Game.RacesRun > 0) body += Digits(b.Game.FirstRace, 5) + Digits(b.Game.LastRace, 5);
    return body;
}

}  // namespace

// Taken over the whole saved record, so a season goes with the exact record it was saved with and
// not merely with the slot.
std::string SavedRecordFingerprint(std::string_view record) { return Crc32Text(record); }

std::string SeasonFileText(const std::vector<SeasonBlock>& blocks) {
    std::string text = HeadingLine();
    for (const SeasonBlock& b : blocks) {
        if (b.Kept.Active) {
            text += Sealed(BlockHead(b));
            for (const SeasonRace& r : b.Kept.Races) {
                text += Sealed(RaceLine(b, r));
                // Directly after its race, since the reader gives a place to the last race it has
                // read.
                if (Placed(r)) text += Sealed(PlaceLine(b, r));
            }
        }
        // Outside the season's branch, so a contest is written even when the block has no season.
        if (b.Game.Active) text += Sealed(ContestLine(b));
    }
    return text;
}

SeasonFile ParseSeasonFile(std::string_view bytes) {
    SeasonFile out;
    SeasonReader reader(out);
    const SealedRead read = ForEachSealedRecordIn(bytes, kSeasonFormat, kSeasonVersion, kSeasonRecordLength,
                                                  [&](std::string_view r) { return reader.Record(r); });
    out.NewerFormat = read.NewerFormat;
    out.Skipped = read.Skipped;
    // Blocks of a newer format are dropped whole, so nothing half understood reaches a game.
    if (out.NewerFormat) out.Blocks.clear();
    return out;
}

SeasonFile ReadSeasonFile(const std::filesystem::path& appDir) {
    SeasonFile out;
    SeasonReader reader(out);
    const SealedRead read = ForEachSealedRecord(appDir / kSeasonFileName, kSeasonFormat, kSeasonVersion,
                                                kSeasonRecordLength, [&](std::string_view r) { return reader.Record(r); });
    out.NewerFormat = read.NewerFormat;
    out.Skipped = read.Skipped;
    if (out.NewerFormat) out.Blocks.clear();
    return out;
}

std::error_code WriteSeasonForSave(const std::filesystem::path& appDir, int slot, std::string_view oldRecord,
                                   std::string_view newRecord, const Season& season, const Contest& contest) {
    SeasonFile file = ReadSeasonFile(appDir);
    // Must come before any writing: the blocks of a newer file were cleared on reading, and
    // replacing the file now would wipe them out.
    if (file.NewerFormat) return std::make_error_code(std::errc::operation_not_supported);
    const std::string oldPrint = SavedRecordFingerprint(oldRecord);
    const std::string newPrint = SavedRecordFingerprint(newRecord);
    std::vector<SeasonBlock> kept;
    // Other slots keep their blocks. In this slot the block of the record being replaced stays
    // too, so that the old game still finds its season if the save itself then fails. Saving C
    // over B, with A left from earlier, keeps B and C and drops A. When both prints are equal the
    // old block goes, as the new one has the same key.
    for (SeasonBlock& b : file.Blocks)
        if (b.Slot != slot || (b.Fingerprint == oldPrint && oldPrint != newPrint)) kept.push_back(std::move(b));
    if (season.Active || contest.Active) {
        SeasonBlock b{slot, newPrint, season, contest};
        b.Game.Picks = Contest{}.Picks;  // picks belong to a race, never to a save
        // A race on the track is not part of the game saved.
        std::erase_if(b.Kept.Races, [](const SeasonRace& r) { return !r.Settled; });
        kept.push_back(std::move(b));
    }
    return ReplaceWholeFile(appDir / kSeasonFileName, SeasonFileText(kept));
}

std::optional<Season> SeasonOfSavedGame(const SeasonFile& file, int slot, std::string_view record) {
    const std::string print = SavedRecordFingerprint(record);
    for (const SeasonBlock& b : file.Blocks)
        if (b.Slot == slot && b.Fingerprint == print && b.Kept.Active) {
            Season season = b.Kept;
            // WriteSeasonForSave already leaves out unsettled races, but a file may still mark one
            // 'N'; dropping it here keeps it out of the loaded season.
            std::erase_if(season.Races, [](const SeasonRace& r) { return !r.Settled; });
            return season;
        }
    return std::nullopt;
}

std::optional<Contest> ContestOfSavedGame(const SeasonFile& file, int slot, std::string_view record) {
    const std::string print = SavedRecordFingerprint(record);
    for (const SeasonBlock& b : file.Blocks)
        if (b.Slot == slot && b.Fingerprint == print && b.Game.Active) return b.Game;
    return std::nullopt;
}

// Returns true when the file is written or not needed, and false once the player has been told
// that writing failed.
bool SeasonCompanion::BeforeSave(int slot, std::string_view oldRecord, std::string_view newRecord) {
    const SeasonFile file = ReadSeasonFile(appDir_);
    // An open meeting saved over a slot that had no season needs no file.
    const Contest none;
    const Contest& contest = contest_ ? *contest_ : none;
    bool any = season_.Active || contest.Active;
    // A block left in this slot forces a rewrite even when the game saved has neither season nor
    // contest, so that outdated blocks are cleared away.
    for (const SeasonBlock& b : file.Blocks) any = any || b.Slot == slot;
    // A newer file goes on to WriteSeasonForSave, which refuses it, so the player gets the error
    // message.
    if (!any && !file.NewerFormat) return true;
    // An error code tests true when it holds an error, so this branch is the failure.
    if (WriteSeasonForSave(appDir_, slot, oldRecord, newRecord, season_, contest)) {
        dialogs_.Message(kSeasonWriteError, "File Write Error", Icon::Exclamation);
        return false;
    }
    return true;
}

void SeasonCompanion::AfterLoad(int slot, std::string_view record) {
    const SeasonFile file = ReadSeasonFile(appDir_);
    // Cleared before any return, so the contest of the game played until now cannot carry over
    // into the one loaded.
    if (contest_) *contest_ = Contest{};
    if (file.NewerFormat) {
        season_ = Season{};
        dialogs_.Message(kSeasonNewerText, "Verdano", Icon::Exclamation);
        return;
    }
    const auto season = SeasonOfSavedGame(file, slot, record);
    const auto contest = ContestOfSavedGame(file, slot, record);
    // With no match the season becomes inactive and the loaded game is an open meeting.
    season_ = season.value_or(Season{});
    if (contest_ && contest) *contest_ = *contest;
    if (season || contest) return;
    // A slot that had a season, but not of this record: say it was lost.
    for (const SeasonBlock& b : file.Blocks)
        if (b.Slot == slot) {
            // Shown once, however many blocks the slot has. A slot with none stays silent, as
            // nothing was kept for it.
            dialogs_.Message(kSeasonLostText, "Verdano", Icon::Exclamation);
            return;
        }
}

}  // namespace verdano
