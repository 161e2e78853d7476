#include "reports/top_horses.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/screens_first.h"
#include "platform/record_file.h"
#include "platform/record_scan.h"
#include "platform/text_format.h"
#include "racing/playback.h"
#include "racing/track_records.h"
#include "platform/text_format.h"
#include "reports/past_performances_report.h"

namespace verdano {
namespace {

constexpr const char* kRankingError = "There was an error opening HORSES.VD";
constexpr const char* kSearchError = "There has been an error opening HORSES.VD";
constexpr const char* kRecordsError = "Error Opening RECORDS.VD";
constexpr const char* kReportTitle = "     TOP HORSES AT ELMWOOD DOWNS";
constexpr int kLinesPerPage = 52;
constexpr std::size_t kNameShown = 23;

// The value of a column of digits; false when any byte there is no digit.
bool Digits(std::string_view record, int column, int width, std::int32_t& value) {
    // Columns count from 1, so column 42 with width 7 reads bytes 41 to 47. The caller must have
    // made sure that the record reaches that far. On failure value holds the digits read so far
    // and is not to be used.
    value = 0;
    for (int k = 0; k < width; ++k) {
        // A byte below '0' wraps round to a huge unsigned number, so the one test d > 9 refuses
        // bytes on both sides of the digits. A blank in a number is refused too.
        const unsigned d = static_cast<unsigned char>(record[static_cast<std::size_t>(column - 1 + k)]) - '0';
        if (d > 9) return false;
        value = value * 10 + static_cast<std::int32_t>(d);
    }
    return true;
}

// What the rankings read of a record: views into the horse file's bytes.
struct RankedHorse {
    std::string_view Number, Name, Colour;
    std::int32_t Earnings = 0, Firsts = 0, Seconds = 0, Thirds = 0, Fourths = 0, Starts = 0;
    int Position = 0;  // its record number, which its number column names
};

// Record n as the rankings read it. False for a record they cannot use (its
// line end missing, another record's number, a statistic that is no
// number), which is passed over.
bool ReadRankedHorse(int n, std::string_view record, RankedHorse& horse) {
    if (record.size() != kHorseRecordLength || record[117] != '\r' || record[118] != '\n')
        return false;
    std::int32_t number = 0;
    if (!Digits(record, 1, 3, number) || number != n || !Digits(record, 42, 7, horse.Earnings) ||
        !Digits(record, 49, 3, horse.Firsts) || !Digits(record, 52, 3, horse.Seconds) ||
        !Digits(record, 55, 3, horse.Thirds) || !Digits(record, 58, 3, horse.Fourths) ||
        !Digits(record, 99, 4, horse.Starts))
        return false;
    horse.Number = record.substr(0, 3);
    horse.Name = record.substr(3, 25);
    horse.Colour = record.substr(40, 1);
    horse.Position = n;
    return true;
}

// The result refers to the text of h and must not outlive it. RankKey and RankingLine use it up
// within the same expression.
RankedHorse Ranked(const HorseRecord& h) {
    RankedHorse r;
    r.Number = h.Number;
    r.Name = h.Name;
    r.Colour = h.Colour;
    r.Earnings = h.Earnings;
    r.Firsts = h.Firsts;
    r.Seconds = h.Seconds;
    r.Thirds = h.Thirds;
    r.Fourths = h.Fourths;
    r.Starts = h.Starts;
    return r;
}

// Each byte's capital by the one rule, taken once.
const std::array<char, 256>& CapitalOf() {
    static const std::array<char, 256> capital = [] {
        std::string every(256, '\0');
        for (std::size_t c = 0; c < every.size(); ++c) every[c] = static_cast<char>(c);
        const std::string capitals = Capitals(every);
        std::array<char, 256> out{};
        std::copy(capitals.begin(), capitals.end(), out.begin());
        return out;
    }();
    return capital;
}

// The lines are written digit by digit, with the results of the game's own
// formatting; no number in them is negative. A line is at most 64 bytes.

// The decimal digits of v, ending at end; the first of them.
char* DecimalDigits(std::uint64_t v, char* end) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// Text right-justified in width at `to`, its left end cut when it is longer;
// the byte after it.
char* PutRight(char* to, const char* begin, const char* end, std::size_t width) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size >= width) return std::copy(end - width, end, to);
    to = std::fill_n(to, width - size, ' ');
    return std::copy(begin, end, to);
}

// "#,###,##0" of a whole number, right-justified in width.
char* PutGrouped(char* to, std::uint64_t v, std::size_t width) {
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            *--p = ',';
            inGroup = 0;
        }
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
        ++inGroup;
    } while (v != 0);
    return PutRight(to, p, end, width);
}

// "##0.0" and "%" of a key in tenths, right-justified in 6.
char* PutPercent(char* to, std::int32_t tenths) {
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    *--p = '%';
    *--p = static_cast<char>('0' + tenths % 10);
    *--p = '.';
    p = DecimalDigits(static_cast<std::uint64_t>(tenths / 10), p);
    const auto size = static_cast<std::size_t>(end - p);
    if (size < 6) to = std::fill_n(to, 6 - size, ' ');
    return std::copy(p, end, to);
}

std::int32_t Rate(std::int32_t count, std::int32_t starts) {
    if (starts == 0) return 0;
    // The rate is kept in tenths of a percent, with a half added for rounding: 2 wins in 3 starts
    // give 666.67 + 0.5, so 667, shown as 66.7%. Horses are ranked by this rounded figure, so two
    // that show the same percentage tie.
    return Int(static_cast<double>(count) / starts * 1000 + 0.5);
}

std::int32_t InMoney(const RankedHorse& h) { return h.Firsts + h.Seconds + h.Thirds + h.Fourths; }

std::int32_t Key(TopHorsesView view, const RankedHorse& h) {
    const std::int32_t e = h.Earnings, s = h.Starts;
    // Each measure comes down to one whole number, larger being better, and a horse with nothing
    // to measure gets 0. Total winnings are ranked in steps of 312: 100,000 and 100,100 both give
    // 321 and so tie, while Line shows the exact earnings.
    switch (view) {
        case TopHorsesView::Wins: return h.Firsts;
        case TopHorsesView::PercentStartsWon: return Rate(h.Firsts, s);
        case TopHorsesView::TotalWinnings: return e < 1 ? 0 : Int(e / 312.0 + 0.5);
        case TopHorsesView::WinningsPerStart:
            return e > 0 && s > 0 ? Int(static_cast<double>(e) / s + 0.5) : 0;
        case TopHorsesView::PercentInMoney: return Rate(InMoney(h), s);
        case TopHorsesView::TrackRecords: break;
    }
    return 0;
}

// A horse's line at rank r appended to text; its name in capitals when
// `owned`.
void AppendLine(std::string& text, TopHorsesView view, int rank, const RankedHorse& h, bool owned) {
    char line[64];
    char digits[16];
    char* const end = digits + sizeof digits;
    const char* r = DecimalDigits(static_cast<std::uint64_t>(rank), end);
    char* p = PutRight(line, r, end, std::max<std::size_t>(3, static_cast<std::size_t>(end - r)));
    *p++ = '.';
    *p++ = ' ';
    const std::string_view shown = h.Name.substr(0, std::min(h.Name.size(), kNameShown));
    if (owned) {
        const auto& capital = CapitalOf();
        for (const char c : shown) *p++ = capital[static_cast<unsigned char>(c)];
    } else {
        p = std::copy(shown.begin(), shown.end(), p);
    }
    p = std::fill_n(p, kNameShown - shown.size(), ' ');
    switch (view) {
        case TopHorsesView::Wins:
        case TopHorsesView::PercentStartsWon: {
            const char* w = DecimalDigits(static_cast<std::uint64_t>(h.Firsts), end);
            p = PutRight(p, w, end, 3);
            *p++ = ' ';
            *p++ = ' ';
            p = PutPercent(p, Rate(h.Firsts, h.Starts));
            break;
        }
        case TopHorsesView::TotalWinnings:
            p = PutGrouped(p, static_cast<std::uint64_t>(h.Earnings), 10);
            break;
        case TopHorsesView::WinningsPerStart: {
            // The quotient rounded as "#,###,##0" rounds it.
            const std::uint64_t perStart =
                h.Starts > 0
                    ? static_cast<std::uint64_t>(std::floor(static_cast<double>(h.Earnings) / h.Starts + 0.5 + 1e-9))
                    : 0;
            p = PutGrouped(p, perStart, 10);
            break;
        }
        case TopHorsesView::PercentInMoney:
            p = std::fill_n(p, 4, ' ');
            p = PutPercent(p, Rate(InMoney(h), h.Starts));
            break;
        case TopHorsesView::TrackRecords: break;
    }
    text.append(line, static_cast<std::size_t>(p - line));
}

std::string Line(TopHorsesView view, int rank, const RankedHorse& h) {
    std::string line;
    line.reserve(40);
    AppendLine(line, view, rank, h, false);
    return line;
}

}  // namespace

// The horse file's records as far as a number can name them (999), and what
// the rankings read of the usable ones.
struct TopHorsesFile {
    std::string bytes;
    std::vector<RankedHorse> horses;
    bool read = false;

    // Reads the file again, and parses it only when its bytes have changed.
    bool Refresh(const std::filesystem::path& appDir) {
        std::string fresh;
        std::size_t at = 0;
        bool same = read;
        const bool ok = ForEachRecordBlock(HorseFilePath(appDir), kHorseRecordLength,
                                           [&](std::int64_t first, std::string_view block) {
            const std::int64_t room = (kMaxHorses - first + 1) * static_cast<std::int64_t>(kHorseRecordLength);
            if (room <= 0) return false;  // numbers have three digits
            block = block.substr(0, std::min<std::size_t>(block.size(), static_cast<std::size_t>(room)));
            if (same && at + block.size() <= bytes.size() &&
                std::memcmp(bytes.data() + at, block.data(), block.size()) == 0) {
                at += block.size();
                return true;
            }
            if (same) fresh.assign(bytes, 0, at);
            same = false;
            fresh.append(block);
            at += block.size();
            return true;
        });
        if (!ok) {
            read = false;
            bytes.clear();
            horses.clear();
            return false;
        }
        if (same && at == bytes.size()) return true;
        if (same) fresh.assign(bytes, 0, at);  // the file is shorter now
        bytes.swap(fresh);
        Parse();
        read = true;
        return true;
    }

    void Parse() {
        horses.clear();
        horses.reserve(bytes.size() / kHorseRecordLength);
        RankedHorse horse;
        for (std::size_t k = 0; (k + 1) * kHorseRecordLength <= bytes.size(); ++k) {
            const std::string_view record =
                std::string_view(bytes).substr(k * kHorseRecordLength, kHorseRecordLength);
            const int n = static_cast<int>(k) + 1;
            if (IsUsableHorseRecord(n, record) && ReadRankedHorse(n, record, horse)) horses.push_back(horse);
        }
    }
};

namespace {

// The ranking of a view appended to text, each line's end in ends; false,
// with nothing appended, when the horse file could not be read.
bool AppendRanking(const MeetingState& state, Dialogs& dialogs, TopHorsesView view, TopHorsesFile& file,
                   std::string& text, std::vector<std::size_t>& ends) {
    if (!file.Refresh(state.AppDir)) {
        dialogs.Message(kRankingError, "File Read Error", Icon::Exclamation);
        return false;
    }
    const auto& horses = file.horses;
    // Pairs of (place in the list read, key).
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    pairs.reserve(horses.size());
    for (std::size_t k = 0; k < horses.size(); ++k)
        pairs.emplace_back(static_cast<std::int32_t>(k), Key(view, horses[k]));
    RankByKey(pairs);
    // The owner's horses by record number: a usable record's number is its place.
    std::array<bool, kMaxHorses + 1> owned{};
    if (state.HumanPlayers == 1)
        for (int k = 1; k <= 10; ++k)
            if (const int n = state.StableHorses[k]; n >= 1 && n <= kMaxHorses) owned[static_cast<std::size_t>(n)] = true;
    text.reserve(text.size() + pairs.size() * 40);
    ends.reserve(ends.size() + pairs.size());
    int rank = 0;
    for (const auto& [at, key] : pairs) {
        const RankedHorse& h = horses[static_cast<std::size_t>(at)];
        AppendLine(text, view, ++rank, h, owned[static_cast<std::size_t>(h.Position)]);
        ends.push_back(text.size());
    }
    return true;
}

std::vector<std::string> Ranking(const MeetingState& state, Dialogs& dialogs, TopHorsesView view) {
    TopHorsesFile file;
    std::string text;
    std::vector<std::size_t> ends;
    if (!AppendRanking(state, dialogs, view, file, text, ends)) return {};
    std::vector<std::string> lines;
    lines.reserve(ends.size());
    std::size_t from = 0;
    for (const std::size_t to : ends) {
        lines.emplace_back(text, from, to - from);
        from = to;
    }
    return lines;
}

std::vector<std::string> TrackRecordLines(const MeetingState& state, Dialogs& dialogs) {
    const auto path = TrackRecordsPath(state.AppDir);
    if (!FileExists(path) &&
        !WriteBytes(path, 1, DefaultTrackRecords(), CreateMode::CreateIfMissing)) {
        dialogs.Message(kRecordsError, "File Read Error", Icon::Exclamation);
        return {};
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        dialogs.Message(kRecordsError, "File Read Error", Icon::Exclamation);
        return {};
    }
    struct Record { std::size_t at; const char* name; int blankLines; };
    const Record records[] = {{0, "    SIX FURLONGS:", 3}, {30, "    ONE MILE:", 3},
                              {60, "    ONE MILE (TURF):", 1}};
    std::vector<std::string> lines;
    for (const Record& r : records) {
        std::int32_t frames = 0;
        // A record cut short or with no time in its digits is passed over.
        if (bytes->size() < r.at + 28 || !Digits(std::string_view(*bytes).substr(r.at), 26, 3, frames))
            continue;
        lines.push_back(std::string(r.name) + " (" + SplitTimeText(frames) + ")");
        lines.push_back("  ");
        lines.push_back("       " + bytes->substr(r.at, 25));
        lines.insert(lines.end(), static_cast<std::size_t>(r.blankLines), "  ");
    }
    return lines;
}

}  // namespace

const char* TopHorsesCaption(TopHorsesView view) {
    switch (view) {
        case TopHorsesView::Wins: return "Wins";
        case TopHorsesView::PercentStartsWon: return "Percentage Starts Won";
        case TopHorsesView::TotalWinnings: return "Total Winnings";
        case TopHorsesView::WinningsPerStart: return "Winnings per Start";
        case TopHorsesView::PercentInMoney: return "Percentage in Money";
        case TopHorsesView::TrackRecords: return "Track Records";
    }
    return "";
}

std::vector<std::string> TopHorsesHeading(TopHorsesView view) {
    // The number of lines returned differs by view, and DoubleClickLine takes it as the index of
    // the first horse.
    const std::string rule(39, '-');
    switch (view) {
        case TopHorsesView::Wins:
        case TopHorsesView::PercentStartsWon:
            return {"RANK HORSE                  WINS   (%) ", rule};
        case TopHorsesView::TotalWinnings:
            return {"RANK HORSE                    WINNINGS ", rule};
        case TopHorsesView::WinningsPerStart:
            return {"                              WINNINGS", "RANK HORSE                    PER START", rule};
        case TopHorsesView::PercentInMoney:
            return {"RANK HORSE                    TOP 4 (%) ", rule};
        case TopHorsesView::TrackRecords:
            return {"        ", "      ELMWOOD DOWNS TRACK RECORDS", "        ", "        "};
    }
    return {};
}

std::int32_t RankKey(TopHorsesView view, const HorseRecord& h) { return Key(view, Ranked(h)); }

std::string RankingLine(TopHorsesView view, int rank, const HorseRecord& h) {
    return Line(view, rank, Ranked(h));
}

void ExchangeSortByKey(std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    const std::size_t n = pairs.size();
    // Writing j + 1 < n rather than j < n - 1 keeps an empty list from wrapping round. The order
    // of ties comes from the swaps and is not the file's: keys A 1, B 1, C 2 end as C, B, A. A
    // library sort could therefore list tied horses differently.
    for (std::size_t j = 0; j + 1 < n; ++j)
        for (std::size_t k = j + 1; k < n; ++k)
            if (pairs[j].second < pairs[k].second) std::swap(pairs[j], pairs[k]);
}

// Why this is the exchange sort's order. Pass j takes the record at j, and
// each later record with a strictly larger key takes its place in turn, so
// the records of that chain each move one step along it, and the first of
// the largest keys left ends at j. Restricted to the records with keys at
// least v, every pass is the same pass of the exchange sort of those
// records alone, so their order is that sort's. There, while larger keys
// are placed, a record of key v moves only when it is at the pass's place,
// and then just behind the run of key-v records after it; the larger keys
// between them decide only where the runs meet. With the key-v records
// split by how many larger keys stand before each in the list (gap 0, gap
// 1, ... gap c, c the count of larger keys), that is: start with gap 0;
// for each of the c larger keys, move the first to the back (when there is
// one) and add the next gap. No record of key v moves once they lead.
void RankByKey(std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    const std::size_t n = pairs.size();
    if (n < 2) return;
    // The list places by key, largest first, each key's in list order: the
    // key's bits flipped so larger keys sort first, the place below them.
    std::vector<std::uint64_t> order(n), spare(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t descending = ~(static_cast<std::uint32_t>(pairs[k].second) ^ 0x80000000u);
        order[k] = std::uint64_t{descending} << 32 | k;
    }
    // Sorted a byte of the key at a time, lowest first, each pass keeping
    // the order of the last (places are already in order); a byte that
    // every key shares needs no pass.
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<std::uint32_t, 256> count{};
        for (const std::uint64_t v : order) ++count[(v >> shift) & 0xFF];
        if (count[(order[0] >> shift) & 0xFF] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const std::uint64_t v : order) spare[count[(v >> shift) & 0xFF]++] = v;
        order.swap(spare);
    }
    // Places already taken by larger keys: a bit each, and how many are
    // taken in each run of 512 places.
    std::vector<std::uint64_t> taken((n + 63) / 64, 0);
    std::vector<std::uint32_t> takenInRun((n + 511) / 512, 0);
    auto largerBefore = [&](std::size_t place) {
        std::size_t c = 0;
        for (std::size_t r = 0; r < place / 512; ++r) c += takenInRun[r];
        for (std::size_t w = place / 512 * 8; w < place / 64; ++w) c += static_cast<std::size_t>(__builtin_popcountll(taken[w]));
        if (place % 64 != 0)
            c += static_cast<std::size_t>(__builtin_popcountll(taken[place / 64] & ((std::uint64_t{1} << (place % 64)) - 1)));
        return c;
    };
    auto take = [&](std::size_t place) {
        taken[place / 64] |= std::uint64_t{1} << (place % 64);
        ++takenInRun[place / 512];
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> out(n), queue;
    queue.reserve(n);
    for (std::size_t from = 0; from < n;) {
        std::size_t to = from + 1;
        while (to < n && (order[to] >> 32) == (order[from] >> 32)) ++to;
        auto place = [&](std::size_t at) { return static_cast<std::size_t>(order[at] & 0xFFFFFFFFu); };
        if (to == from + 1) {
            out[from] = pairs[place(from)];
        } else {
            // The key's records as a queue whose front is at `head`.
            queue.clear();
            std::size_t head = 0;
            std::size_t gap = 0;
            auto turn = [&](std::size_t steps) {
                const std::size_t size = queue.size();
                if (steps >= size) steps %= size;
                head += steps;
                if (head >= size) head -= size;
            };
            for (std::size_t at = from; at < to; ++at) {
                const std::size_t k = place(at);
                const std::size_t before = largerBefore(k);
                if (!queue.empty()) turn(before - gap);
                queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(head), pairs[k]);
                ++head;
                gap = before;
            }
            turn(from - gap);
            auto o = std::copy(queue.begin() + static_cast<std::ptrdiff_t>(head), queue.end(),
                               out.begin() + static_cast<std::ptrdiff_t>(from));
            std::copy(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head), o);
        }
        for (std::size_t at = from; at < to; ++at) take(place(at));
        from = to;
    }
    pairs.swap(out);
}

std::vector<std::string> BuildTopHorsesList(const MeetingState& state, Dialogs& dialogs,
                                            TopHorsesView view) {
    std::vector<std::string> lines = TopHorsesHeading(view);
    const auto body = view == TopHorsesView::TrackRecords ? TrackRecordLines(state, dialogs)
                                                          : Ranking(state, dialogs, view);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

bool OpenHorseFromList(MeetingState& state, Dialogs& dialogs, const std::string& line) {
    const std::string key =
        Capitals(FixedLeft(line.size() > 5 ? std::string_view(line).substr(5) : "", kNameShown));
    HorseRecord found;
    bool any = false;
    // The name in capitals letter by letter, each letter's capital taken
    // from the one rule once, so a record of another horse costs no copy.
    const auto& capital = CapitalOf();
    // A letter and its capital differ only in the bit 0x20, so a name that
    // differs from the key anywhere else is another horse's: eight letters
    // at a time first, letter by letter only for a likely match.
    static_assert(kNameShown >= 16 && kNameShown <= 24);
    constexpr std::uint64_t kAnyCase = 0xDFDFDFDFDFDFDFDFull;
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w & kAnyCase;
    };
    const std::size_t last = kNameShown - 8;
    const std::uint64_t key0 = word(key.data()), key1 = word(key.data() + 8), key2 = word(key.data() + last);
    auto named = [&](std::string_view name) {
        name = name.substr(0, kNameShown);
        if (name.size() != key.size()) return false;
        if (((word(name.data()) ^ key0) | (word(name.data() + 8) ^ key1) | (word(name.data() + last) ^ key2)) != 0)
            return false;
        for (std::size_t k = 0; k < name.size(); ++k)
            if (capital[static_cast<unsigned char>(name[k])] != key[k]) return false;
        return true;
    };
    // The name first: nearly every record is another horse's, and only one
    // that bears the name is put to the horse file's test of a usable record.
    const bool ok = ForEachRecord(HorseFilePath(state.AppDir), kHorseRecordLength,
                                  [&](std::int64_t position, std::string_view record) {
        if (position > kMaxHorses) return false;  // numbers have three digits
        if (!named(record.substr(3, 25))) return true;
        const int n = static_cast<int>(position);
        RankedHorse horse;
        if (!IsUsableHorseRecord(n, record) || !ReadRankedHorse(n, record, horse)) return true;
        any = true;
        found = ParseHorseRecord(record);
        return false;
    });
    if (!ok) {
        // Told apart only once the scan has failed, so a search pays for no
        // look at the folder of its own.
        if (!FileExists(HorseFilePath(state.AppDir))) dialogs.Message(kSearchError, "", Icon::Exclamation);
        else dialogs.Message(kSearchError, "File Read Error", Icon::Exclamation);
        return false;
    }
    if (!any) return false;
    state.PastPerfHorseNo = found.Number;
    state.PastPerfHorseName = key;
    state.PastPerfColour = found.Colour;
    state.PastPerfSummary = PastPerfSummaryText(found);
    return true;
}

bool ConfirmTopHorsesReport(Dialogs& dialogs) {
    return dialogs.Message("Print the Top Horses report now?", "Top Horses", Icon::Question,
                           Buttons::YesNo) == Answer::Yes;
}

namespace {

template <typename Line>
bool PrintListLines(const std::vector<Line>& listLines, Printer& printer) {
    const std::string indent(10, ' ');
    auto title = [&] {
        printer.PrintLine("");
        printer.PrintLine(kReportTitle);
        printer.PrintLine("");
        printer.PrintLine("");
    };
    auto print = [&](std::string_view line) {
        std::string indented = indent;
        indented += line;
        printer.PrintLine(indented);
    };
    title();
    for (std::size_t i = 0; i < listLines.size(); ++i) {
        if (i > 0 && i % kLinesPerPage == 0) {
            printer.NewPage();
            title();
            for (std::size_t k = 0; k < 2 && k < listLines.size(); ++k) print(listLines[k]);
        }
        print(listLines[i]);
    }
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace

bool PrintTopHorses(const std::vector<std::string>& listLines, Printer& printer) {
    return PrintListLines(listLines, printer);
}

bool PrintTopHorses(const std::vector<std::string_view>& listLines, Printer& printer) {
    return PrintListLines(listLines, printer);
}

TopHorsesPresenter::TopHorsesPresenter(MeetingState& state, Dialogs& dialogs)
    : state_(state), dialogs_(dialogs), file_(std::make_unique<TopHorsesFile>()) {}

TopHorsesPresenter::~TopHorsesPresenter() = default;

void TopHorsesPresenter::ChooseView(TopHorsesView view) {
    view_ = view;
    title_ = TopHorsesCaption(view);
    text_.clear();
    ends_.clear();
    auto viewLines = [this] {
        lines_.clear();
        std::size_t from = 0;
        for (const std::size_t to : ends_) {
            lines_.emplace_back(text_.data() + from, to - from);
            from = to;
        }
    };
    for (const std::string& line : TopHorsesHeading(view)) {
        text_ += line;
        ends_.push_back(text_.size());
    }
    viewLines();
    // A box shows over the title and the heading; the body goes into text
    // of its own until the box is gone, so the lines shown stay good.
    ScreensFirstDialogs boxes(dialogs_, [this] {
        if (showState_) showState_();
    });
    std::string body;
    std::vector<std::size_t> ends;
    if (view == TopHorsesView::TrackRecords) {
        for (const std::string& line : TrackRecordLines(state_, boxes)) {
            body += line;
            ends.push_back(body.size());
        }
    } else {
        AppendRanking(state_, boxes, view, *file_, body, ends);
    }
    const std::size_t heading = text_.size();
    text_ += body;
    for (const std::size_t end : ends) ends_.push_back(heading + end);
    viewLines();
}

bool TopHorsesPresenter::DoubleClickLine(int index) {
    if (view_ == TopHorsesView::TrackRecords) return false;
    const auto headings = static_cast<int>(TopHorsesHeading(view_).size());
    if (index < headings || index >= static_cast<int>(lines_.size())) return false;
    return OpenHorseFromList(state_, dialogs_, std::string(lines_[static_cast<std::size_t>(index)]));
}

}  // namespace verdano
