/*
 * Saves and restores the exotic wagers that run over several races: the open tickets, their pools,
 * the races ahead and the carry-overs. Each saved game has a block of text records, a heading (B)
 * with the number of records to follow and then its races (A), pools (P) and tickets (T), tied to
 * the game by its slot and the fingerprint of its saved record. Reading drops a damaged record and
 * goes on, and the heading's counts then show that the block is incomplete. Loading puts a
 * complete block into the book, while an incomplete one yields only its carry-overs and a refund
 * of its tickets.
 */
#include "game/tickets_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "game/season_file.h"
#include "platform/durable_file.h"
#include "platform/side_file.h"
#include "wagering/multi_race_pools.h"

namespace verdano {
namespace {

// Words of a record, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    // The words are views into text and live only as long as it does. Several blanks in a row give
    // no empty word, so a writer must put something in the place of an empty field.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The number must fill the whole word and lie within low and high, so "", "+5" and "12x" all fail.
// On failure value may already be overwritten ("12x" leaves 12), so callers must go by the result.
bool Whole(std::string_view word, std::int64_t& value, std::int64_t low, std::int64_t high) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= low && value <= high;
}

// Reads the words in turn; any that fails marks the record unusable.
class Reader {
public:
    explicit Reader(std::vector<std::string_view> words) : words_(std::move(words)) {}
    // One failure is remembered for the rest of the record, and from then on low comes back, so
    // callers can read a run of fields and test once at the end. What they cast meanwhile still
    // lies within the range they asked for.
    std::int64_t Next(std::int64_t low, std::int64_t high) {
        std::int64_t v = 0;
        if (at_ >= words_.size() || !Whole(words_[at_++], v, low, high)) ok_ = false;
        return ok_ ? v : low;
    }
    double Chance() {
        double v = 0;
        if (at_ >= words_.size()) {
            ok_ = false;
            return 0;
        }
        const std::string_view w = words_[at_++];
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), v);
        // Written as a negated range so that "nan", which from_chars accepts, is refused as well:
        // every comparison with it is false.
        if (error != std::errc{} || end != w.data() + w.size() || !(v >= 0.0 && v <= 1.0)) ok_ = false;
        return ok_ ? v : 0.0;
    }
    std::string_view Word() {
        if (at_ >= words_.size()) {
            ok_ = false;
            return {};
        }
        return words_[at_++];
    }
    // Words left over fail the record just as missing ones do. Ok is the test for halfway, before
    // the values read so far are used.
    bool Done() const { return ok_ && at_ == words_.size(); }
    bool Ok() const { return ok_; }

private:
    std::vector<std::string_view> words_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

constexpr std::int64_t kMaxDollars = std::numeric_limits<std::int32_t>::max();
// A quarter of the range, so that even four such amounts can be added without overflow.
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max() / 4;

std::string ChanceText(double v) {
    char buffer[40];
    // Without a precision to_chars writes the shortest text that reads back as the same double, so
    // a chance comes back from the file exactly as it was.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc{} ? std::string(buffer, end) : "0";
}

// A board text in one word: blanks as "_", CR LF as "|", "-" for none.
std::string OneWord(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The pair is tested before the single characters, and the extra step passes over the line
        // feed, so one "|" stands for both.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '|';
            ++i;
        } else if (c == ' ') {
            out += '_';
        } else if (c == '_' || c == '|' || c == '\r' || c == '\n' || c == '\t' || c == '-' || c == '~') {
            out += '~';  // never in the game's own texts
        } else {
            out += c;
        }
    }
    // An empty text still needs a word of its own: two blanks side by side would be read as one
    // gap and every later field would move up by one.
    return out.empty() ? "-" : out;
}

std::string FromOneWord(std::string_view word) {
    if (word == "-") return {};
    std::string out;
    for (char c : word) {
        if (c == '_') out += ' ';
        else if (c == '|') out += "\r\n";
        else out += c;
    }
    return out;
}

std::string LegsText(const ExoticTicket& t) {
    std::string text;
    for (int k = 0; k < MultiLegs(t.Pool); ++k) {
        if (k) text += '/';
        std::string leg;
        for (int r : t.Legs[static_cast<std::size_t>(k)]) leg += (leg.empty() ? "" : ",") + std::to_string(r);
        // Runners are written as held, from 0: a first leg of 0 and 4 and a second of 2 give
        // "0,4/2". The "x" keeps an empty leg's place in the text; ReadLegs refuses it, as it is
        // not a number.
        text += leg.empty() ? "x" : leg;
    }
    return text;
}

// Appends to t.Legs, so the ticket must come with empty legs and its Pool already set, which fixes
// how many are wanted. On failure the legs read so far stay in t, and the caller must throw the
// ticket away.
bool ReadLegs(std::string_view text, ExoticTicket& t) {
    int k = 0;
    std::size_t i = 0;
    while (k < MultiLegs(t.Pool)) {
        // With no further slash find gives npos, which min turns into the end of the text; the
        // search for commas below works the same way.
        const std::size_t end = std::min(text.find('/', i), text.size());
        std::string_view leg = text.substr(i, end - i);
        auto& runners = t.Legs[static_cast<std::size_t>(k)];
        std::size_t j = 0;
        while (j < leg.size()) {
            const std::size_t comma = std::min(leg.find(',', j), leg.size());
            std::int64_t r = 0;
            if (!Whole(leg.substr(j, comma - j), r, 0, 11)) return false;
            // Runners must rise strictly within a leg, which also rules out duplicates: "0,4"
            // passes, "4,0" and "4,4" do not.
            if (!runners.empty() && r <= runners.back()) return false;
            runners.push_back(static_cast<int>(r));
            j = comma + 1;
        }
        if (runners.empty()) return false;
        ++k;
        // A text that ends too soon leaves k short of the pool's legs, and the return below
        // refuses it.
        if (end == text.size()) break;
        i = end + 1;
    }
    return k == MultiLegs(t.Pool) && text.find('/', i) == std::string_view::npos;
}

std::string HeadRecord(const TicketsBlock& b) {
    std::string text = b.Fingerprint + " B";
    for (std::int64_t c : b.CarryCents) text += " " + std::to_string(c);
    // These counts are the only way to tell later that a record of the block was lost;
    // ParseTicketsFile compares them with what it could read.
    return text + " " + std::to_string(b.Ahead.size()) + " " + std::to_string(b.Multi.size()) + " " +
           std::to_string(b.Tickets.size());
}

std::string AheadRecord(const TicketsBlock& b, const RaceAhead& r) {
    std::string text = b.Fingerprint + " A " + std::to_string(r.Race) + " " + std::to_string(r.FieldSize) + " " +
                       std::to_string(r.RaceFurlongs) + " " + std::to_string(r.SurfaceCode) + " " +
                       std::to_string(r.RaceClassCode) + " " + std::to_string(r.Purse) + " " +
                       std::to_string(r.EnteredHorse) + " " + std::to_string(r.EntryFee);
    // The number of horses is not written: ReadAhead takes FieldSize of them, so the two must
    // agree or the texts after them are read as horses.
    for (std::int32_t h : r.Horses) text += " " + std::to_string(h);
    return text + " " + OneWord(r.DistanceText) + " " + OneWord(r.ConditionsText) + " " + OneWord(r.TrackRecordText);
}

std::string PoolRecord(const TicketsBlock& b, const MultiRacePool& p) {
    std::string text = b.Fingerprint + " P " + std::to_string(static_cast<int>(p.Pool));
    for (std::int32_t r : p.Races) text += " " + std::to_string(r);
    for (int f : p.Fields) text += " " + std::to_string(f);
    text += " " + std::to_string(p.CrowdDollars) + " " + std::to_string(p.LegsSeen) + " " + (p.CrowdIn ? "1" : "0") +
            " " + std::to_string(p.LegsRun);
    for (int w : p.Winners) text += " " + std::to_string(w);
    // Only legs already seen have chances, one for each starter. The reader knows how many to
    // expect from LegsSeen and Fields, which therefore stand earlier in the record.
    for (int k = 0; k < p.LegsSeen && k < 3; ++k)
        for (int i = 0; i < p.Fields[static_cast<std::size_t>(k)]; ++i)
            text += " " + ChanceText(p.Chances[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]);
    // Only combinations with money are written, as a count and then pairs of cell and amount:
    // money of 0, 5, 0, 7 becomes "2 1 5 3 7".
    int backed = 0;
    for (std::int32_t m : p.Money) backed += m > 0;
    text += " " + std::to_string(backed);
    for (std::size_t c = 0; c < p.Money.size(); ++c)
        if (p.Money[c] > 0) text += " " + std::to_string(c) + " " + std::to_string(p.Money[c]);
    return text;
}

std::string TicketRecord(const TicketsBlock& b, const ExoticTicket& t) {
    return b.Fingerprint + " T " + std::to_string(t.Seat) + " " + std::to_string(static_cast<int>(t.Pool)) + " " +
           std::to_string(t.FirstRace) + " " + std::to_string(t.Unit) + " " + std::to_string(t.Combinations) + " " +
           std::to_string(t.Cost) + " " + LegsText(t);
}

bool ReadAhead(Reader& in, RaceAhead& r) {
    r.Race = static_cast<std::int32_t>(in.Next(1, 99999));
    r.FieldSize = static_cast<std::int16_t>(in.Next(5, 12));
    r.RaceFurlongs = static_cast<std::int16_t>(in.Next(6, 8));
    r.SurfaceCode = static_cast<int>(in.Next(0, 1));
    r.RaceClassCode = static_cast<int>(in.Next(0, 5));
    r.Purse = static_cast<std::int32_t>(in.Next(0, kMaxDollars));
    r.EnteredHorse = static_cast<std::int32_t>(in.Next(0, 999));
    r.EntryFee = static_cast<std::int16_t>(in.Next(0, 32767));
    if (!in.Ok()) return false;
    for (int i = 0; i < r.FieldSize; ++i) {
        const auto h = static_cast<std::int32_t>(in.Next(1, 999));
        // The same horse twice in one field makes the whole record unusable.
        if (std::find(r.Horses.begin(), r.Horses.end(), h) != r.Horses.end()) return false;
        r.Horses.push_back(h);
    }
    r.DistanceText = FromOneWord(in.Word());
    r.ConditionsText = FromOneWord(in.Word());
    r.TrackRecordText = FromOneWord(in.Word());
    return in.Done();
}

bool ReadPool(Reader& in, MultiRacePool& p) {
    const auto pool = in.Next(2, 3);
    p.Pool = static_cast<ExoticPool>(pool);
    const int legs = MultiLegs(p.Pool);
    // Three places are read whatever the pool; a pool of two legs must carry 0 as its third race,
    // which the checks below enforce.
    for (auto& r : p.Races) r = static_cast<std::int32_t>(in.Next(0, 99999));
    for (auto& f : p.Fields) f = static_cast<int>(in.Next(0, 12));
    p.CrowdDollars = in.Next(0, kMaxDollars);
    p.LegsSeen = static_cast<int>(in.Next(0, legs));
    p.CrowdIn = in.Next(0, 1) == 1;
    p.LegsRun = static_cast<int>(in.Next(0, legs - 1));  // a pool whose every leg ran is settled
    for (auto& w : p.Winners) w = static_cast<int>(in.Next(-1, 11));
    // The checks and loops below use these values as counts and indexes, so a failed field ends
    // the reading here.
    if (!in.Ok()) return false;
    // The fields must agree with each other, not just lie in range: each leg of the pool has a
    // race and at least five starters, and exactly the legs already run have a winner, who must be
    // in the field. A two-leg pool with one leg run passes with races 4 5 0, fields 8 9 0 and
    // winners 2 -1 -1.
    for (int k = 0; k < 3; ++k) {
        const bool leg = k < legs;
        if (leg != (p.Races[static_cast<std::size_t>(k)] > 0) || leg != (p.Fields[static_cast<std::size_t>(k)] >= 5))
            return false;
        if ((k < p.LegsRun) != (p.Winners[static_cast<std::size_t>(k)] >= 0)) return false;
        if (p.Winners[static_cast<std::size_t>(k)] >= p.Fields[static_cast<std::size_t>(k)] && k < legs) return false;
    }
    // The crowd's money is in exactly when the chances of every leg are known; either one without
    // the other is refused.
    if (p.CrowdIn != (p.LegsSeen == legs)) return false;
    for (int k = 0; k < p.LegsSeen; ++k)
        for (int i = 0; i < p.Fields[static_cast<std::size_t>(k)]; ++i)
            p.Chances[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = in.Chance();
    const int slots = MultiCombinationSlots(p.Pool);
    p.Money.assign(static_cast<std::size_t>(slots), 0);
    const auto backed = in.Next(0, slots);
    std::int64_t last = -1;
    for (std::int64_t n = 0; n < backed && in.Ok(); ++n) {
        // Cells must come in rising order, as PoolRecord writes them. Starting the range at last +
        // 1 refuses a repeated cell, and after the final slot the range is empty, so a further
        // pair fails too.
        const auto cell = in.Next(last + 1, slots - 1);
        const auto money = in.Next(1, kMaxDollars);
        if (!in.Ok()) return false;
        p.Money[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(money);
        last = cell;
    }
    return in.Done();
}

bool ReadTicket(Reader& in, std::string_view& legs, ExoticTicket& t) {
    t.Seat = static_cast<int>(in.Next(1, 4));
    t.Pool = static_cast<ExoticPool>(in.Next(2, 3));
    t.FirstRace = static_cast<std::int32_t>(in.Next(1, 99999));
    t.Unit = static_cast<int>(in.Next(kMultiMinimumUnit, kExoticMaximumCost));
    t.Combinations = static_cast<int>(in.Next(1, 1728));
    t.Cost = static_cast<int>(in.Next(1, kExoticMaximumCost));
    legs = in.Word();
    // The product is taken in 64 bits so that it cannot overflow before the comparison. A unit of
    // 2 on 6 combinations must have cost 12; the cost matters because it is what a refund pays
    // back.
    if (!in.Done() || static_cast<std::int64_t>(t.Unit) * t.Combinations != t.Cost) return false;
    return ReadLegs(legs, t);
}

// What a heading promised, kept outside the block until all records are read; entry i belongs to
// file.Blocks[i].
struct Counts {
    std::int64_t ahead = 0, pools = 0, tickets = 0;
};

}  // namespace

// Copies the book and leaves it untouched, so play goes on with the same tickets after a save. The
// fingerprint must be that of the record being saved, or a later load will not find the block.
TicketsBlock TicketsBlockOf(const ExoticBook& book, int slot, std::string fingerprint) {
    TicketsBlock b;
    b.Slot = slot;
    b.Fingerprint = std::move(fingerprint);
    b.CarryCents = book.CarryCents;
    b.Ahead = book.Ahead;
    b.Multi = book.Multi;
    b.Tickets = book.MultiTickets;
    return b;
}

std::string TicketsFileText(const std::vector<TicketsBlock>& blocks) {
    std::string text = std::string(kTicketsHeading) + "\r\n";
    for (const TicketsBlock& b : blocks) {
        // Slots count from 0 but record keys from 1; ParseTicketsFile takes the 1 off again. The
        // heading must come before its other records, because the parser adds those to the last
        // heading it met.
        const std::int32_t key = b.Slot + 1;
        text += SideRecordLine(key, HeadRecord(b)) + "\r\n";
        for (const RaceAhead& r : b.Ahead) text += SideRecordLine(key, AheadRecord(b, r)) + "\r\n";
        for (const MultiRacePool& p : b.Multi) text += SideRecordLine(key, PoolRecord(b, p)) + "\r\n";
        for (const ExoticTicket& t : b.Tickets) text += SideRecordLine(key, TicketRecord(b, t)) + "\r\n";
    }
    return text;
}

TicketsFile ParseTicketsFile(std::string_view bytes) {
    TicketsFile file;
    std::vector<Counts> counts;
    const SideFileRead read = ForEachSideRecordIn(bytes, kTicketsHeading, [&](const SideRecord& record) {
        if (record.Race < 1 || record.Race > kSaveSlotCount) {
            ++file.Skipped;
            return;
        }
        const int slot = record.Race - 1;
        std::vector<std::string_view> words = Words(record.Text);
        // Each text opens with the fingerprint of eight characters and a kind of one letter; the
        // Reader below starts after these two.
        if (words.size() < 2 || words[0].size() != 8 || words[1].size() != 1) {
            ++file.Skipped;
            return;
        }
        const std::string print(words[0]);
        const char kind = words[1][0];
        Reader in(std::vector<std::string_view>(words.begin() + 2, words.end()));
        if (kind == 'B') {
            TicketsBlock b;
            b.Slot = slot;
            b.Fingerprint = print;
            for (auto& c : b.CarryCents) c = in.Next(0, kMaxCents);
            Counts n;
            n.ahead = in.Next(0, 3);
            n.pools = in.Next(0, 6);
            n.tickets = in.Next(0, 10000);
            // A heading that fails opens no block, so the records after it are not taken into a
            // block of another slot or save but skipped below.
            if (!in.Done()) {
                ++file.Skipped;
                return;
            }
            // Block and counts are added together, and only here, which keeps the two lists in
            // step.
            file.Blocks.push_back(std::move(b));
            counts.push_back(n);
            return;
        }
        // Every other record belongs to the last heading of its slot and save.
        if (file.Blocks.empty() || file.Blocks.back().Slot != slot || file.Blocks.back().Fingerprint != print) {
            ++file.Skipped;
            return;
        }
        TicketsBlock& b = file.Blocks.back();
        bool ok = false;
        if (kind == 'A') {
            // Each record is read into a local and added only when all of it proved good, so a
            // block never holds half a record. A kind not known here leaves ok false and is
            // skipped.
            RaceAhead r;
            ok = ReadAhead(in, r);
            if (ok) b.Ahead.push_back(std::move(r));
        } else if (kind == 'P') {
            MultiRacePool p;
            ok = ReadPool(in, p);
            if (ok) b.Multi.push_back(std::move(p));
        } else if (kind == 'T') {
            ExoticTicket t;
            std::string_view legs;
            ok = ReadTicket(in, legs, t);
            if (ok) b.Tickets.push_back(std::move(t));
        }
        if (!ok) ++file.Skipped;
    });
    if (read == SideFileRead::Newer) file.NewerFormat = true;
    // A line that did not prove itself was never visited: it counts as skipped.
    if (read == SideFileRead::Read) {
        // Every line after the first should be either a record kept or one already counted as
        // skipped, and the difference is what the side file reader passed over. With 6 lines, 4
        // records kept and 1 skipped in the callback, visited is 5 and Skipped rises to 2.
        std::int64_t lines = 0, visited = 0;
        const std::size_t first = bytes.find('\n');
        for (std::size_t i = first + 1; first != std::string_view::npos && i < bytes.size(); ++i) lines += bytes[i] == '\n';
        visited = file.Skipped;
        for (const TicketsBlock& b : file.Blocks)
            visited += 1 + static_cast<std::int64_t>(b.Ahead.size() + b.Multi.size() + b.Tickets.size());
        // The floor of 0 covers a last line without a line feed, which can be visited without
        // being counted.
        file.Skipped += static_cast<int>(std::max<std::int64_t>(0, lines - visited));
    }
    for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
        TicketsBlock& b = file.Blocks[i];
        // One record lost from any of the three lists is enough to make the block incomplete;
        // LoadTicketsOfSavedGame then gives the money back instead of restoring it.
        b.Whole = static_cast<std::int64_t>(b.Ahead.size()) == counts[i].ahead &&
                  static_cast<std::int64_t>(b.Multi.size()) == counts[i].pools &&
                  static_cast<std::int64_t>(b.Tickets.size()) == counts[i].tickets;
    }
    return file;
}

TicketsFile ReadTicketsFile(const std::filesystem::path& appDir) {
    const auto path = appDir / kTicketsFileName;
    // No file is the normal state before any such wager was saved, and gives a result without
    // blocks and without an error.
    if (!FileExists(path)) return {};
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {};
    return ParseTicketsFile(*bytes);
}

std::error_code WriteTicketsForSave(const std::filesystem::path& appDir, int slot, std::string_view oldRecord,
                                    std::string_view newRecord, const ExoticBook& book) {
    TicketsFile file = ReadTicketsFile(appDir);
    const std::string oldPrint = SavedRecordFingerprint(oldRecord);
    const std::string newPrint = SavedRecordFingerprint(newRecord);
    std::vector<TicketsBlock> kept;
    // The block of the slot's present record stays until SAVED.VD holds the new one.
    for (TicketsBlock& b : file.Blocks)
        if (b.Slot != slot || (b.Fingerprint == oldPrint && oldPrint != newPrint)) kept.push_back(std::move(b));
    kept.push_back(TicketsBlockOf(book, slot, newPrint));
    return ReplaceWholeFile(appDir / kTicketsFileName, TicketsFileText(kept));
}

void LoadTicketsOfSavedGame(const TicketsFile& file, int slot, std::string_view record, ExoticBook& book,
                            Table<std::int32_t, 1, 4>& cash, Dialogs& dialogs) {
    const std::string print = SavedRecordFingerprint(record);
    for (const TicketsBlock& b : file.Blocks) {
        // Slot and fingerprint must both match. When no block does, the book is left as the caller
        // had it and Restored is not set here.
        if (b.Slot != slot || b.Fingerprint != print) continue;
        // The whole book is replaced, so nothing open in the game played before the load carries
        // over into this one.
        book = ExoticBook{};
        book.CarryCents = b.CarryCents;
        book.Restored = true;
        // Each ticket needs its pool and its pool the card; a block missing a
        // record could settle a ticket against a pool that lost money, so it
        // keeps only its carry-overs and gives the tickets it holds back.
        bool whole = b.Whole;
        for (const ExoticTicket& t : b.Tickets) {
            bool pooled = false;
            // A ticket's pool is the one of the same kind that starts at the same race: a ticket
            // from race 4 needs a pool whose first race is 4.
            for (const MultiRacePool& p : b.Multi) pooled = pooled || (p.Pool == t.Pool && p.Races[0] == t.FirstRace);
            whole = whole && pooled;
        }
        if (!whole) {
            // The cost goes back to the seat, added in 64 bits and held at the largest 32-bit
            // amount instead of wrapping round. The book gets no tickets on this path, so nobody
            // holds both the money and the ticket.
            for (const ExoticTicket& t : b.Tickets)
                cash[t.Seat] = static_cast<std::int32_t>(
                    std::min<std::int64_t>(std::int64_t{cash[t.Seat]} + t.Cost, std::numeric_limits<std::int32_t>::max()));
            dialogs.Message(kTicketsDamagedText, "Verdano", Icon::Exclamation);
            return;
        }
        book.Ahead = b.Ahead;
        book.Multi = b.Multi;
        book.MultiTickets = b.Tickets;
        return;
    }
}

bool TicketsCompanion::BeforeSave(int slot, std::string_view oldRecord, std::string_view newRecord) {
    // The next companion goes first, and its refusal ends the save step before the tickets file is
    // touched.
    if (next_ && !next_->BeforeSave(slot, oldRecord, newRecord)) return false;
    const TicketsFile file = ReadTicketsFile(state_.AppDir);
    const ExoticBook& book = state_.Exotics;
    bool any = !book.MultiTickets.empty() || !book.Ahead.empty() || !book.Multi.empty();
    for (std::int64_t c : book.CarryCents) any = any || c != 0;
    // A block already stored for the slot forces a write even when the book is empty, so that the
    // new save's block takes its place beside or instead of the old one.
    for (const TicketsBlock& b : file.Blocks) any = any || b.Slot == slot;
    // A game with nothing open saved over a slot that had nothing needs no file.
    if (!any && !file.NewerFormat) return true;
    if (file.NewerFormat) return true;  // a later game's file is left as it is
    // The error code tests true on failure; the player is told and false is returned, just as a
    // refusal from the next companion is.
    if (WriteTicketsForSave(state_.AppDir, slot, oldRecord, newRecord, book)) {
        dialogs_.Message(kTicketsWriteError, "File Write Error", Icon::Exclamation);
        return false;
    }
    return true;
}

// Refunds are added to PlayerCash, so the loaded game's cash must already be in the state when
// this runs, or they would go to the wrong amounts.
void TicketsCompanion::AfterLoad(int slot, std::string_view record) {
    if (next_) next_->AfterLoad(slot, record);
    const TicketsFile file = ReadTicketsFile(state_.AppDir);
    if (file.NewerFormat) {
        dialogs_.Message(kTicketsNewerText, "Verdano", Icon::Exclamation);
        // Nothing is restored from a newer file, and the book stays as it was.
        return;
    }
    LoadTicketsOfSavedGame(file, slot, record, state_.Exotics, state_.PlayerCash, dialogs_);
    // Without the exotic wagers the tickets cannot be settled: they go back.
    if (state_.Exotics.Restored && !state_.ExoticWagers) RefundMultiRaceTickets(state_, dialogs_);
}

}  // namespace verdano
