/*
 * Turns the changes a race makes to the horse file and side files into a journal text, reads such
 * a text back, proves it and carries it out. The caller keeps the order: ReadJournal checks form,
 * JournalFault holds the result against the horse count and what ReadLastRaceOfHistory found, then
 * ApplyJournal and ApplySideWrites write. Horse writes carry finished column texts, so repeating
 * them leaves the same bytes. BringHorsesInStep needs no journal: it works from the history and
 * adds to counts, so it first looks whether a horse already has the race.
 */
#include "game/race_journal.h"

#include <algorithm>
#include <map>
#include <set>

#include "horses/horse_record.h"
#include "platform/checksum.h"
#include "platform/durable_file.h"
#include "platform/numbers.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"

namespace verdano {
namespace {

constexpr std::string_view kHeading2 = "VERDANO RACE JOURNAL 2";
// The same with the race's side records after the writes.
constexpr std::string_view kHeading = "VERDANO RACE JOURNAL 3";
constexpr std::string_view kSideLine = "SIDE\t";
constexpr std::string_view kRaceLine = "RACE ";
constexpr std::string_view kCheckLine = "CHECK ";
// The older game's journal: "VERDANO RACE 00042 8", the writes, "END".
constexpr std::string_view kOldHeading = "VERDANO RACE ";
constexpr std::string_view kOldEnd = "END";

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Lower case only, and true for empty text; ReadJournal checks the length itself.
bool HexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsPlaceColumn(int column) {
    return std::find(std::begin(kPlaceColumns), std::end(kPlaceColumns), column) != std::end(kPlaceColumns);
}

// "pp/ff": a place and a field, both of two digits.
bool IsFinishText(std::string_view text) {
    return text.size() == 5 && Digits(text.substr(0, 2)) && text[2] == '/' && Digits(text.substr(3, 2));
}

// Whether the text has the form the race writes at this column.
bool HasColumnForm(int column, std::string_view text, std::string_view raceDigits) {
    if (column == kRestColumn) return text == "1" || text == "4" || text == "9";
    if (column == kEarningsColumn) return text.size() == 7 && Digits(text);
    if (IsPlaceColumn(column)) return text.size() == 3 && Digits(text);
    // Four digits of starts and the race's five go in as one text: a tenth start, in race 00042,
    // is "001000042".
    if (column == kStartsColumn) return text.size() == 9 && Digits(text) && text.substr(4) == raceDigits;
    if (column == kFinishColumn6f || column == kFinishColumn8f) return IsFinishText(text);
    return false;  // a column the race never writes
}

// The lines are views into the text, which must outlive them. Anything after the last newline is
// dropped and clears whole.
std::vector<std::string_view> SplitLines(std::string_view text, bool& whole) {
    std::vector<std::string_view> lines;
    whole = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            whole = false;  // cut short inside a line
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::string JournalText(const RaceJournal& journal) {
    std::string text = std::string(journal.Sides.empty() ? kHeading2 : kHeading) + "\n";
    text += std::string(kRaceLine) + journal.RaceDigits + " " + ZeroPad(journal.Starters, 2) + "\n";
    for (const HorseWrite& w : journal.Writes)
        text += ZeroPad(w.Horse, 3) + " " + ZeroPad(w.Column, 3) + " " + w.Text + "\n";
    for (const SideWrite& s : journal.Sides)
        text += std::string(kSideLine) + s.File + "\t" + s.Heading + "\t" + s.Line + "\n";
    // The sum covers everything above the CHECK line, newlines included; ReadJournal cuts off the
    // same bytes before it compares.
    return text + std::string(kCheckLine) + Crc32Text(text) + "\n";
}

// Gives a journal or a Fault in words. The journal is built apart and moved into the result only
// at the end, so a failed read never hands over half of one. Only form is judged here;
// JournalFault judges whether it fits the horses and the history.
ReadJournalResult ReadJournal(std::string_view text) {
    ReadJournalResult result;
    const auto fail = [&result](std::string why) {
        result.Fault = std::move(why);
        return result;
    };
    if (text.empty()) return fail("it is empty");
    bool whole = false;
    const std::vector<std::string_view> lines = SplitLines(text, whole);
    const bool sides = !lines.empty() && lines.front() == kHeading;
    const bool current = sides || (!lines.empty() && lines.front() == kHeading2);
    // The old heading needs five digits right after its words, which "VERDANO RACE JOURNAL 3"
    // lacks, then at least a space and one digit: seven characters more.
    const bool old = !lines.empty() && !current && lines.front().substr(0, kOldHeading.size()) == kOldHeading &&
                     lines.front().size() >= kOldHeading.size() + 7 && Digits(lines.front().substr(kOldHeading.size(), 5));
    // A text shorter than a heading and without a closing newline may be a journal broken off
    // early, so it goes on to be called cut short. Whatever else has no known heading is refused
    // here, so past the next check the journal is either current or old.
    if (!current && !old && (whole || text.size() >= kHeading.size()))
        return fail("it is not a race journal this game can read");
    if (!whole || lines.size() < 2) return fail("it is cut short");

    RaceJournal journal;
    std::size_t firstWrite = 0;
    if (current) {
        // The last line holds the checksum of every byte before it.
        const std::string_view check = lines.back();
        if (lines.size() < 3 || check.size() != kCheckLine.size() + 8 || check.substr(0, kCheckLine.size()) != kCheckLine)
            return fail("it is cut short");
        const std::string_view sum = check.substr(kCheckLine.size());
        // The extra 1 is the newline that closes the check line.
        if (!HexDigits(sum) || sum != Crc32Text(text.substr(0, text.size() - check.size() - 1)))
            return fail("its bytes do not match its checksum");
        const std::string_view race = lines[1];
        // Five digits, a space and two digits, such as "00042 08": eight characters, the space at
        // offset 5. The first five are tested as digits further down, together with the old
        // format's.
        if (race.size() != kRaceLine.size() + 8 || race.substr(0, kRaceLine.size()) != kRaceLine ||
            race[kRaceLine.size() + 5] != ' ' || !Digits(race.substr(kRaceLine.size() + 6)))
            return fail("its race line cannot be read");
        journal.RaceDigits = std::string(race.substr(kRaceLine.size(), 5));
        journal.Starters = ParseInt(race.substr(kRaceLine.size() + 6));
        firstWrite = 2;
    } else {
        // A journal an older game left: no checksum, so it is held to every other proof.
        const std::string_view heading = lines.front();
        if (lines.back() != kOldEnd) return fail("it is cut short");
        const std::string_view starters = heading.substr(kOldHeading.size() + 5);
        if (starters.size() < 2 || starters.size() > 3 || starters[0] != ' ' || !Digits(starters.substr(1)))
            return fail("its heading cannot be read");
        journal.RaceDigits = std::string(heading.substr(kOldHeading.size(), 5));
        journal.Starters = ParseInt(starters.substr(1));
        firstWrite = 1;
        result.OldFormat = true;
    }
    if (!Digits(journal.RaceDigits) || ParseInt(journal.RaceDigits) < 1 || journal.Starters < 1 ||
        journal.Starters > 12)
        return fail("its race or its field cannot be read");
    for (std::size_t k = firstWrite; k + 1 < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (sides && line.substr(0, kSideLine.size()) == kSideLine) {
            // "SIDE", the file, its heading, the record: of this race, in a file of its own.
            const std::string_view rest = line.substr(kSideLine.size());
            // Split at the first two tabs only, so the record itself may hold tabs.
            const std::size_t a = rest.find('\t');
            const std::size_t b = a == std::string_view::npos ? a : rest.find('\t', a + 1);
            if (b == std::string_view::npos) return fail("a side record of it cannot be read");
            SideWrite s{std::string(rest.substr(0, a)), std::string(rest.substr(a + 1, b - a - 1)),
                        std::string(rest.substr(b + 1))};
            if (!IsSideFileName(s.File) || s.Heading.empty()) return fail("a side record of it cannot be read");
            journal.Sides.push_back(std::move(s));
            continue;
        }
        // Three digits, a space, three digits, a space and at least one character of value make
        // nine. "017 049 003" puts 003 at column 49 of horse 17.
        if (line.size() < 9 || !Digits(line.substr(0, 3)) || line[3] != ' ' || !Digits(line.substr(4, 3)) ||
            line[7] != ' ')
            return fail("a line of it cannot be read");
        HorseWrite w{ParseInt(line.substr(0, 3)), ParseInt(line.substr(4, 3)), std::string(line.substr(8))};
        // HasColumnForm refuses both a strange column and a bad value in a known one; the long
        // condition below only picks which of the two to report.
        if (!HasColumnForm(w.Column, w.Text, journal.RaceDigits))
            return fail(w.Column == kRestColumn || w.Column == kEarningsColumn || IsPlaceColumn(w.Column) ||
                                w.Column == kStartsColumn || w.Column == kFinishColumn6f || w.Column == kFinishColumn8f
                            ? "its value for column " + IntText(w.Column) + " is not of that column's form"
                            : "it writes column " + IntText(w.Column) + ", which a race never writes");
        journal.Writes.push_back(std::move(w));
    }
    result.Journal = std::move(journal);
    return result;
}

// Nullopt means the history could not be read. A history that does not exist is no failure: it
// gives an empty result, which HorsesFault takes as no race run yet.
std::optional<LastRaceOfHistory> ReadLastRaceOfHistory(const std::filesystem::path& history) {
    LastRaceOfHistory last;
    if (!FileExists(history)) return last;
    const auto length = FileLength(history);
    if (!length) return std::nullopt;
    last.WholeLength = *length / static_cast<std::int64_t>(kRaceRecordLength) * static_cast<std::int64_t>(kRaceRecordLength);
    bool more = true, fieldsAgree = true, distancesAgree = true;
    const bool read = ForEachRecordBlockBackward(history, kRaceRecordLength, [&](std::int64_t, std::string_view block) {
        // Runs from the block's end to its start, so the newest record comes first. The first
        // record of another race ends the search here and, through more, in the blocks before it.
        for (std::size_t end = block.size(); more && end >= kRaceRecordLength; end -= kRaceRecordLength) {
            const std::string_view record = block.substr(end - kRaceRecordLength, kRaceRecordLength);
            const std::string_view digits = record.substr(7, 5);
            if (last.RaceDigits.empty()) last.RaceDigits = std::string(digits);
            else if (digits != last.RaceDigits) {
                more = false;
                break;
            }
            last.Horses.push_back(ParseInt(record.substr(0, 3)));
            // "p/ff" right-justified in five columns.
            const std::string_view post = record.substr(40, 5);
            const std::size_t slash = post.find('/');
            const int field = slash == std::string_view::npos ? 0 : ParseInt(post.substr(slash + 1));
            const std::string_view distance = record.substr(13, 2);
            const int furlongs = distance == "6f" ? 6 : distance == "1M" ? 8 : 0;
            if (last.Horses.size() == 1) {
                last.Field = field;
                last.Furlongs = furlongs;
            }
            fieldsAgree = fieldsAgree && field == last.Field && field > 0;
            distancesAgree = distancesAgree && furlongs == last.Furlongs && furlongs > 0;
        }
        return more;
    });
    if (!read) return std::nullopt;
    // Zero stands for unknown: HorsesFault then leaves that comparison out, and BringHorsesInStep
    // does nothing without a distance.
    if (!fieldsAgree) last.Field = 0;
    if (!distancesAgree) last.Furlongs = 0;
    // Collected last to first; once turned round, index k is the horse placed k + 1, as
    // HorsesFault and BringHorsesInStep read it.
    std::reverse(last.Horses.begin(), last.Horses.end());
    return last;
}

namespace {

// Tests each write, then each starter's set of writes, then the race against the history; empty
// when nothing is wrong. It relies on ReadJournal's form checks, for it cuts up the texts without
// testing them again.
std::string HorsesFault(const RaceJournal& journal, int horseCount, const LastRaceOfHistory& last) {
    struct Starter {
        int Starts = 0, Finishes = 0, Place = 0, PlaceWrites = 0, EarningsWrites = 0;
        int PlaceColumn = 0;
    };
    std::map<int, Starter> starters;
    std::set<int> places;
    int finishColumn = 0, rests = 0;
    for (const HorseWrite& w : journal.Writes) {
        if (w.Horse < 1 || w.Horse > horseCount)
            return "it names horse " + IntText(w.Horse) + ", which is not in the horse file";
        Starter& s = starters[w.Horse];
        if (w.Column == kStartsColumn) ++s.Starts;
        else if (w.Column == kEarningsColumn) ++s.EarningsWrites;
        else if (w.Column == kRestColumn) ++rests;
        else if (IsPlaceColumn(w.Column)) {
            ++s.PlaceWrites;
            s.PlaceColumn = w.Column;
        } else {
            // Only the two finish columns get this far, as ReadJournal lets no others through.
            // "03/08" is third in a field of eight: the field must be the journal's own, and no
            // place may come twice.
            if (finishColumn != 0 && w.Column != finishColumn) return "it gives the race two distances";
            finishColumn = w.Column;
            ++s.Finishes;
            s.Place = ParseInt(w.Text.substr(0, 2));
            if (ParseInt(w.Text.substr(3, 2)) != journal.Starters || s.Place < 1 || s.Place > journal.Starters ||
                !places.insert(s.Place).second)
                return "its finishing places do not fit a field of " + IntText(journal.Starters);
        }
    }
    // With as many horses as starters, one finish each (tested below) and no place twice, the
    // places must run from 1 to the size of the field without a gap.
    if (static_cast<int>(starters.size()) != journal.Starters || rests > 1)
        return "it does not hold " + IntText(journal.Starters) + " starters";
    for (const auto& [horse, s] : starters) {
        const bool placed = s.Place >= 1 && s.Place <= 4;
        // The first four have one write to their own place's column and one of earnings, the
        // others neither: a third needs kPlaceColumns[2], a fifth must have no such write.
        if (s.Starts != 1 || s.Finishes != 1 || s.PlaceWrites != (placed ? 1 : 0) ||
            s.EarningsWrites != (placed ? 1 : 0) || (placed && s.PlaceColumn != kPlaceColumns[s.Place - 1]))
            return "horse " + IntText(horse) + "'s columns are not those of a starter";
    }
    if (last.RaceDigits != journal.RaceDigits) {
        // A race that never reached the history is the one after its last.
        const std::int32_t next = NextRaceNumber(last.RaceDigits.empty() ? 0 : ParseInt(last.RaceDigits));
        if (ParseInt(journal.RaceDigits) == next) return "";
        return "it is of race " + IntText(ParseInt(journal.RaceDigits)) + ", which is neither the race history's " +
               "last race nor the next";
    }
    if (last.Field > 0 && last.Field != journal.Starters)
        return "it names " + IntText(journal.Starters) + " starters where the race history has " + IntText(last.Field);
    if (last.Furlongs > 0 && (last.Furlongs == 6 ? kFinishColumn6f : kFinishColumn8f) != finishColumn)
        return "its distance is not the race history's";
    // A history that holds only the start of the race still passes: three horses out of eight must
    // then be the journal's first three, in order.
    for (std::size_t k = 0; k < last.Horses.size(); ++k) {
        const auto s = starters.find(last.Horses[k]);
        if (s == starters.end() || s->second.Place != static_cast<int>(k) + 1)
            return "its finishing order is not the race history's";
    }
    return "";
}

// Each side record proves itself and is of the journal's race, once in each file.
std::string SidesFault(const RaceJournal& journal) {
    std::set<std::string> files;
    for (const SideWrite& s : journal.Sides) {
        if (ReadSideRecordLine(s.Line).Race != ParseInt(journal.RaceDigits))
            return "its record for " + s.File + " is not one of its race";
        if (!files.insert(s.File).second) return "it holds two records for " + s.File;
    }
    return "";
}

}  // namespace

// An empty text means no fault was found. Side records are looked at only once the horse writes
// hold.
std::string JournalFault(const RaceJournal& journal, int horseCount, const LastRaceOfHistory& last) {
    std::string fault = HorsesFault(journal, horseCount, last);
    return fault.empty() ? SidesFault(journal) : fault;
}

// Stops at the first write that fails and leaves the earlier ones in place; the same journal can
// be applied again, since its texts are final values, not additions. JournalFault has to come
// first: it is what refuses horse numbers below 1.
bool ApplyJournal(const std::filesystem::path& dir, const RaceJournal& journal, bool onlyMissing,
                  const ByteWriter& writer) {
    const auto horses = HorseFilePath(dir);
    const std::int16_t count = CountHorses(dir);
    for (const HorseWrite& w : journal.Writes) {
        // Columns are changed only inside a whole record that is there.
        if (w.Horse > count || w.Column - 1 + w.Text.size() > kHorseRecordLength) return false;
        const std::int64_t pos = HorseRecordPosition(w.Horse) - 1 + w.Column;
        // Bytes that differ, or that cannot be read, are written; those already as the journal
        // wants are left alone.
        if (onlyMissing && ReadBytes(horses, pos, w.Text.size()) == w.Text) continue;
        if (!WriteBytes(horses, pos, w.Text, CreateMode::MustExist, writer)) return false;
    }
    // Written in place, the file's length never changes: its bytes are what must reach the disk.
    return SyncFileData(horses);
}

// Gives the horses of the history's last race the start, place count and finish they lack. Written
// also stays true when there is nothing to do, as when the race is not whole or its distance is
// unknown.
HorsesInStep BringHorsesInStep(const std::filesystem::path& dir, const LastRaceOfHistory& last,
                               const ByteWriter& writer) {
    HorsesInStep step;
    step.Written = true;
    if (!last.Whole() || last.Furlongs == 0) return step;
    const auto horses = HorseFilePath(dir);
    const int finishColumn = last.Furlongs == 6 ? kFinishColumn6f : kFinishColumn8f;
    // Columns 49 (first places) to 117 (the mile's last finish), written at once.
    constexpr int kFirst = kPlaceColumns[0];
    constexpr int kLast = kFinishColumn8f + 4;
    for (std::size_t k = 0; k < last.Horses.size(); ++k) {
        const int n = last.Horses[k];
        const int place = static_cast<int>(k) + 1;
        const auto record = n >= 1 && n <= kMaxHorses ? ReadBytes(horses, HorseRecordPosition(n), kHorseRecordLength)
                                                      : std::nullopt;
        if (!record || !IsUsableHorseRecord(n, *record)) {
            ++step.NotInFile;
            continue;
        }
        const std::string finish = ZeroPad(place, 2) + "/" + ZeroPad(last.Field, 2);
        const auto at = [](int column) { return static_cast<std::size_t>(column - 1); };
        // The counts below are added to, so without this test each run would give the horse
        // another start.
        if (record->substr(at(kLastRaceColumn), 5) == last.RaceDigits && record->substr(at(finishColumn), 5) == finish)
            continue;  // it counts the race already
        // Whatever is not replaced goes back as read. Columns 49 to 117 make 69 characters, and a
        // column's offset among them is its number less 49.
        std::string span = record->substr(at(kFirst), static_cast<std::size_t>(kLast - kFirst + 1));
        const auto put = [&](int column, const std::string& text) { span.replace(at(column) - at(kFirst), text.size(), text); };
        const auto count = [&](int column, std::size_t width) {
            return ParseInt(std::string_view(*record).substr(at(column), width));
        };
        // A second place takes the count at kPlaceColumns[1] from 4 to 5; from fifth down only the
        // starts go up.
        if (place <= 4) put(kPlaceColumns[place - 1], ColumnDigits(count(kPlaceColumns[place - 1], 3) + 1, 3));
        put(kStartsColumn, ColumnDigits(count(kStartsColumn, 4) + 1, 4));
        put(kLastRaceColumn, last.RaceDigits);
        put(finishColumn, finish);
        // One write carries the counts together with the race number that marks them as counted.
        // If it fails, the horses already done stay done, and another run passes over them.
        if (!WriteBytes(horses, HorseRecordPosition(n) - 1 + kFirst, span, CreateMode::MustExist, writer)) {
            step.Written = false;
            return step;
        }
        ++step.Restored;
    }
    if (step.Restored > 0 && !SyncFile(horses)) step.Written = false;
    return step;
}

// Stops at the first record that cannot be put; those put before it stay.
bool ApplySideWrites(const std::filesystem::path& dir, const RaceJournal& journal, const ByteWriter& writer) {
    for (const SideWrite& s : journal.Sides)
        if (!PutSideRecord(dir / s.File, s.Heading, s.Line, writer)) return false;
    return true;
}

// Gives the new path, or nullopt when the rename failed or none of the 999 names could be used.
std::optional<std::filesystem::path> SetJournalAside(const std::filesystem::path& journal) {
    for (int k = 1; k <= 999; ++k) {
        auto aside = journal;
        aside += ".damaged-" + IntText(k);
        std::error_code ec;
        // A name in use, or one that cannot be looked up, is passed over, since a rename may
        // replace a file already there, such as a journal set aside earlier.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(journal, aside, ec);
        if (ec) return std::nullopt;
        // The new name lives in the folder, so the folder is synced too; a bare file name has an
        // empty parent, which means the current folder.
        SyncFolder(journal.parent_path().empty() ? std::filesystem::path(".") : journal.parent_path());
        return aside;
    }
    return std::nullopt;
}

}  // namespace verdano
