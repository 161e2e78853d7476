#include "reports/meeting_statistics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "wagering/exotic_pools.h"
#include "wagering/odds.h"
#include "wagering/past_performances.h"
#include "wagering/payoffs.h"
#include "wagering/pools.h"

namespace verdano {

namespace {

std::string Dollars(std::int64_t amount) { return FormatNumber(static_cast<double>(amount), "$#,###,##0"); }

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", rate * 100.0);
    return text;
}

}  // namespace

std::string SeatName(const GameState& state, int seat) {
    std::string name = Trim(state.PlayerNames[seat]);
    return name.empty() ? "Seat " + std::to_string(seat) : name;
}

// ---- the bankroll log ----

void StartMeetingLog(GameState& state) {
    state.BankrollLog.clear();
    state.BankrollLog.push_back({0, state.PlayerCash});
    state.PoolMoneyBet.Fill(0);
    state.PoolMoneyReturned.Fill(0);
    state.PoolLedger.clear();
}

void LogMeetingRace(GameState& state) {
    BankrollPoint point;
    const int bets = std::clamp<int>(state.BetCount, 0, Table<std::string, 0, 30>::size());
    for (int k = 1; k <= bets; ++k) {
        const auto ticket = ReadTicket(state.BetSlips[k - 1]);
        if (!ticket) continue;
        const int pool = static_cast<int>(PoolOfColumn(ticket->Column, state.FieldSize));
        point.Bet(ticket->Seat, pool) += ticket->Amount;
        point.Returned(ticket->Seat, pool) += state.BetPayouts[k - 1];
    }
    // A multi-race ticket counts in the race that settles it, so a refunded
    // one never counts at all.
    if (state.ExoticWagers)
        for (const auto* tickets : {&state.Exotics.Tickets, &state.Exotics.MultiSettled})
            for (const ExoticTicket& ticket : *tickets) {
                const int row = BetPoolRowOf(true, static_cast<int>(ticket.Pool));
                if (row < 0 || ticket.Seat < 1 || ticket.Seat > 4) continue;
                point.Bet(ticket.Seat, row) += ticket.Cost;
                point.Returned(ticket.Seat, row) += ticket.Payout;
            }
    for (int seat = 1; seat <= 4; ++seat)
        for (int row = 0; row < kBetPoolRowCount; ++row) {
            state.PoolMoneyBet(seat, row) += point.Bet(seat, row);
            state.PoolMoneyReturned(seat, row) += point.Returned(seat, row);
        }
    // A game never started through New Game or Load Game begins with this race.
    if (state.BankrollLog.empty()) state.BankrollLog.push_back({0, state.PlayerCash});
    const std::string digits = state.RaceId.size() >= 5 ? state.RaceId.substr(state.RaceId.size() - 5) : "";
    point.RaceNumber = ParseInt(digits);
    point.Cash = state.PlayerCash;
    point.SharpPublic = state.SharpPublic;
    state.BankrollLog.push_back(point);
}

int BetPoolRowOf(bool exotic, int pool) {
    for (int row = 0; row < kBetPoolRowCount; ++row)
        if (kBetPoolRows[static_cast<std::size_t>(row)].Exotic == exotic &&
            kBetPoolRows[static_cast<std::size_t>(row)].Pool == pool)
            return row;
    return -1;
}

int BetPoolRowsShown(const GameState& state) { return state.ExoticWagers ? kBetPoolRowCount : kClassicPoolRows; }

int LoggedRaces(const GameState& state) {
    return std::max(0, static_cast<int>(state.BankrollLog.size()) - 1);
}

std::string BankrollCsv(const GameState& state) {
    std::string csv = "Race";
    for (int seat = 1; seat <= 4; ++seat) csv += "," + CsvField(SeatName(state, seat));
    csv += "\r\n";
    for (std::size_t k = 0; k < state.BankrollLog.size(); ++k) {
        const BankrollPoint& point = state.BankrollLog[k];
        csv += k == 0 ? std::string("Start") : std::to_string(point.RaceNumber);
        for (int seat = 1; seat <= 4; ++seat) csv += "," + std::to_string(point.Cash[seat]);
        csv += "\r\n";
    }
    return csv;
}

// ---- odds against results ----

int OddsBandOf(std::int32_t hundredths) {
    if (hundredths < 100) return 0;
    if (hundredths <= 200) return 1;
    if (hundredths <= 400) return 2;
    if (hundredths <= 800) return 3;
    if (hundredths <= 1500) return 4;
    return 5;
}

const char* OddsBandName(int band) {
    static constexpr const char* kNames[kOddsBands] = {"Odds-on",     "1-1 to 2-1",  "2-1 to 4-1",
                                                       "4-1 to 8-1",  "8-1 to 15-1", "Over 15-1"};
    return band >= 0 && band < kOddsBands ? kNames[band] : "";
}

namespace {

static_assert(kRaceRecordLength == kHistoryRecordLength);

inline bool Digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') <= 9u; }

inline std::uint64_t Load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The places a record can hold at the last call, " 1" to " 9" and "10" to
// "12", looked up by the two characters as one number: 1 for a starter, 3 for
// the winner, 0 for anything else.
constexpr std::array<std::uint8_t, 1u << 16> MakePlaceCodes() {
    std::array<std::uint8_t, 1u << 16> codes{};
    auto set = [&codes](char tens, char units, std::uint8_t code) {
        codes[static_cast<unsigned char>(tens) | static_cast<unsigned>(static_cast<unsigned char>(units)) << 8] = code;
    };
    set(' ', '1', 3);
    for (char u = '2'; u <= '9'; ++u) set(' ', u, 1);
    for (char u = '0'; u <= '2'; ++u) set('1', u, 1);
    return codes;
}
constexpr std::array<std::uint8_t, 1u << 16> kPlaceCodes = MakePlaceCodes();

inline unsigned PlaceCode(const char* p) {
    return kPlaceCodes[static_cast<unsigned char>(p[74]) | static_cast<unsigned>(static_cast<unsigned char>(p[75])) << 8];
}

// The whole part of the odds with what stands before it, columns 81-84:
// blanks, an optional "*", an optional "-" and one to four digits. A history
// written before the tote's least odds of 0.05 can hold odds below 0, with a
// minus sign (" *-0.20"), for a runner that held more than the net win pool.
// The whole odds with the favourite's mark in bit 30 and the sign in bit 29,
// or -1.
inline std::int32_t ParseOddsLead(const char* f) {
    int k = 3;
    std::int32_t whole = 0, scale = 1;
    while (k >= 0 && Digit(f[k])) {
        whole += (f[k] - '0') * scale;
        scale *= 10;
        --k;
    }
    if (k == 3) return -1;
    const bool negative = k >= 0 && f[k] == '-';
    if (negative) --k;
    const bool favourite = k >= 0 && f[k] == '*';
    if (favourite) --k;
    for (; k >= 0; --k)
        if (f[k] != ' ') return -1;
    return whole | (favourite ? 1 << 30 : 0) | (negative ? 1 << 29 : 0);
}

constexpr std::uint32_t kHundredthsBits = (1u << 29) - 1u;

// The closing odds of a record, columns 81-87: the odds in hundredths with
// the favourite's mark in bit 30 and the sign in bit 29, or -1 when they are
// no odds.
inline std::int32_t OddsOf(std::int32_t lead, const char* p) {
    const unsigned c1 = static_cast<unsigned char>(p[85]) - static_cast<unsigned>('0');
    const unsigned c2 = static_cast<unsigned char>(p[86]) - static_cast<unsigned>('0');
    const unsigned bad = static_cast<unsigned>(lead < 0) | static_cast<unsigned>(p[84] != '.') |
                         static_cast<unsigned>(c1 > 9u) | static_cast<unsigned>(c2 > 9u);
    // In unsigned arithmetic: a refused lead (-1) would overflow the
    // hundredths, and is thrown away by the mark below anyway.
    const std::uint32_t bits = static_cast<std::uint32_t>(lead);
    const std::uint32_t value = ((bits & kHundredthsBits) * 100u + c1 * 10u + c2) | (bits & ~kHundredthsBits);
    return static_cast<std::int32_t>(value | (0u - bad));
}

// The hundredths of odds read by OddsOf, at least the tote's least odds of
// 0.05: odds below them (0.00, or below 0 in an older history) count as
// 0.05, so no starter's odds imply more than 1 / 1.05.
constexpr std::int32_t kLeastHundredths = 5;
static_assert(kLeastHundredths == static_cast<std::int32_t>(kLeastOdds * 100.0f + 0.5f));
inline std::int32_t FlooredHundredths(std::int32_t odds) {
    const auto hundredths = static_cast<std::int32_t>(static_cast<std::uint32_t>(odds) & kHundredthsBits);
    return (odds >> 29) & 1 ? kLeastHundredths : std::max(hundredths, kLeastHundredths);
}

// A history holds few different texts of closing odds, so each whole text,
// columns 81-87, is counted in a small table of its own with its starters
// and winners, and read as odds only once, when the counts go into the
// bands. Records that cannot be used are counted nowhere: they are the
// records read less the starters counted.
class OddsTally {
public:
    explicit OddsTally(OddsAgainstResults& out) : out_(out) {
        for (Entry& e : entries_) e = {kEmpty, 0};
    }
    OddsTally(const OddsTally&) = delete;
    OddsTally& operator=(const OddsTally&) = delete;

    // Whole records from p to end.
    void Scan(const char* p, const char* end) {
        const auto n = static_cast<std::uint64_t>(end - p) / kRaceRecordLength;
        // A counter holds 32 bits: empty it well before it could be full.
        if (sinceFlush_ + n > (1ULL << 31)) Flush();
        sinceFlush_ += n;
        records_ += static_cast<std::int64_t>(n);
        for (; p != end; p += kRaceRecordLength) {
            // One starter, and one winner in the high half, for a usable
            // record: the place's code (1 or 3) spread to bits 0 and 32.
            const std::uint64_t take =
                UsableHistoryFrame(p) ? (PlaceCode(p) * 0x80000001ULL) & 0x100000001ULL : 0;
            const std::uint64_t text = Load8(p + 80) & kOddsText;
            Entry& home = entries_[Home(text)];
            if (home.text == text)
                home.count += take;
            else
                Miss(p, text, take);
        }
    }

    // The counts into the bands.
    void Finish() {
        Flush();
        std::int64_t starters = 0;
        for (const OddsBandFigures& band : out_.Bands) starters += band.Starters;
        out_.Skipped = records_ - starters;
    }

private:
    static constexpr int kBits = 13;
    static constexpr std::size_t kProbes = 8;
    static constexpr std::uint64_t kOddsText = 0x00FFFFFFFFFFFFFFULL;  // columns 81-87
    static constexpr std::uint64_t kEmpty = ~0ULL;                     // no text reads as this
    struct Entry {
        std::uint64_t text;
        std::uint64_t count;  // starters, and winners in the high half
    };

    static std::size_t Home(std::uint64_t text) {
        return static_cast<std::size_t>((text * 0x9E3779B97F4A7C15ULL) >> (64 - kBits));
    }

    // A text away from its home slot: found further on or new, it takes the
    // home slot and what stood there moves out, so the texts read most sit
    // at home; with the table crowded there, it is counted on its own.
    void Miss(const char* p, std::uint64_t text, std::uint64_t take) {
        if (take == 0) return;
        const std::size_t home = Home(text);
        for (std::size_t slot = home; slot < home + kProbes; ++slot) {
            Entry& e = entries_[slot];
            if (e.text == kEmpty) e = {text, 0};
            if (e.text == text) {
                e.count += take;
                std::swap(e, entries_[home]);
                return;
            }
        }
        Add(OddsOf(ParseOddsLead(p + 80), p), take & 0xFFFFFFFFu, take >> 32);
    }

    void Add(std::int32_t odds, std::uint64_t starters, std::uint64_t winners) {
        if (odds < 0 || starters == 0) return;
        const std::int32_t hundredths = FlooredHundredths(odds);
        OddsBandFigures& band = out_.Bands[static_cast<std::size_t>(OddsBandOf(hundredths))];
        const auto s = static_cast<std::int64_t>(starters), w = static_cast<std::int64_t>(winners);
        band.Starters += s;
        band.Winners += w;
        band.ImpliedSum += static_cast<double>(s) * (100.0 / (static_cast<double>(hundredths) + 100.0));
        if (odds >> 30) {
            out_.Favourites += s;
            out_.FavouritesWon += w;
        }
    }

    // Each text read as odds once, its counts into the bands.
    void Flush() {
        char record[kRaceRecordLength] = {};
        for (Entry& e : entries_) {
            if (e.text == kEmpty || e.count == 0) continue;
            std::memcpy(record + 80, &e.text, 7);
            Add(OddsOf(ParseOddsLead(record + 80), record), e.count & 0xFFFFFFFFu, e.count >> 32);
            e.count = 0;
        }
        sinceFlush_ = 0;
    }

    OddsAgainstResults& out_;
    std::int64_t records_ = 0;
    std::uint64_t sinceFlush_ = 0;
    // Probing runs on past the last home slot instead of wrapping round.
    std::array<Entry, (1u << kBits) + kProbes> entries_;
};

// The favourite by the size of its field: a race's records stand together,
// so a race ends where the race number changes, also across the blocks of a
// scan. Only a record with the favourite's mark is read as odds.
class FieldSizeTally {
public:
    explicit FieldSizeTally(OddsAgainstResults& out) : out_(out) {}
    void Scan(const char* p, const char* end) {
        for (; p != end; p += kRaceRecordLength) {
            if (runners_ > 0 && std::memcmp(race_, p + 7, 5) != 0) Close();
            std::memcpy(race_, p + 7, 5);
            const unsigned place = UsableHistoryFrame(p) ? PlaceCode(p) : 0;
            if (place == 0) continue;
            ++runners_;
            if (std::memchr(p + 80, '*', 4) != nullptr) {
                const std::int32_t odds = OddsOf(ParseOddsLead(p + 80), p);
                if (odds >= 0 && (odds >> 30) & 1) {
                    ++favourites_;
                    if (place == 3) ++won_;
                }
            }
        }
    }
    void Finish() {
        if (runners_ > 0) Close();
    }

private:
    void Close() {
        const auto size = static_cast<std::size_t>(std::min(runners_, 12));
        out_.FavouritesBySize[size] += favourites_;
        out_.FavouritesWonBySize[size] += won_;
        runners_ = favourites_ = won_ = 0;
    }
    OddsAgainstResults& out_;
    char race_[5] = {};
    int runners_ = 0;
    std::int64_t favourites_ = 0, won_ = 0;
};

}  // namespace

std::optional<StarterOdds> ReadStarterOdds(std::string_view record) {
    if (record.size() != kRaceRecordLength) return std::nullopt;
    const unsigned place = PlaceCode(record.data());
    const std::int32_t odds = OddsOf(ParseOddsLead(record.data() + 80), record.data());
    if (place == 0 || !UsableHistoryFrame(record.data()) || odds < 0) return std::nullopt;
    StarterOdds out;
    out.OddsHundredths = FlooredHundredths(odds);
    out.Favourite = (odds >> 30) & 1;
    out.Won = place == 3;
    return out;
}

std::int64_t OddsAgainstResults::Starters() const {
    std::int64_t n = 0;
    for (const auto& band : Bands) n += band.Starters;
    return n;
}

std::string OddsAgainstResults::FavouriteLine() const {
    if (Favourites == 0) return "No favourite has run yet.";
    return "The favourite won " + std::to_string(FavouritesWon) + " of " + std::to_string(Favourites) +
           " races (" + Percent(static_cast<double>(FavouritesWon) / static_cast<double>(Favourites)) +
           "); in real North American racing the favourite wins 33-37% of the time.";
}

std::string OddsAgainstResults::FieldSizeLine() const {
    struct Group {
        int from, to;
    };
    std::string line;
    for (const Group g : {Group{5, 6}, Group{7, 9}, Group{10, 12}}) {
        std::int64_t n = 0, won = 0;
        for (int size = g.from; size <= g.to; ++size) {
            n += FavouritesBySize[static_cast<std::size_t>(size)];
            won += FavouritesWonBySize[static_cast<std::size_t>(size)];
        }
        if (n == 0) continue;
        line += (line.empty() ? "By field size: " : "; ") + std::to_string(g.from) + "-" + std::to_string(g.to) +
                " runners " + std::to_string(won) + " of " + std::to_string(n) + " (" +
                Percent(static_cast<double>(won) / static_cast<double>(n)) + ")";
    }
    if (line.empty()) return line;
    return line + "; in real racing about 40% in 6-runner fields and 27% in 12-runner fields.";
}

std::string OddsAgainstResults::SkippedLine() const {
    return Skipped > 0 ? std::to_string(Skipped) + " damaged records were passed over." : std::string();
}

std::string OddsAgainstResults::ChartLine() const {
    std::string line = FavouriteLine();
    if (!ReadOk) line += "  The race history could not be read to its end.";
    if (Skipped > 0) line += "  " + SkippedLine();
    return line;
}

namespace {

// Every whole record of the history, a block at a time, to scan; sets
// whether the file is there and was read to its end.
template <class Scan>
void ScanHistory(const std::filesystem::path& appDir, bool& exists, bool& readOk, Scan scan) {
    const auto path = RaceHistoryPath(appDir);
    exists = FileExists(path);
    if (!exists) return;
    readOk = ForEachRecordBlock(path, kRaceRecordLength, [&](std::int64_t, std::string_view block) {
        scan(block.data(), block.data() + block.size());
        return true;
    });
}

// The race number of a record, columns 8-12, or -1.
std::int32_t RaceNumberOf(const char* p) {
    std::int32_t n = 0;
    for (int k = 7; k < 12; ++k) {
        if (!Digit(p[k])) return -1;
        n = n * 10 + (p[k] - '0');
    }
    return n;
}

std::string Hundredths(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", percent);
    return text;
}

}  // namespace

OddsAgainstResults ReadOddsAgainstResults(const std::filesystem::path& appDir) {
    OddsAgainstResults out;
    auto tally = std::make_unique<OddsTally>(out);
    FieldSizeTally sizes(out);
    ScanHistory(appDir, out.Exists, out.ReadOk, [&](const char* p, const char* end) {
        tally->Scan(p, end);
        sizes.Scan(p, end);
    });
    if (out.Exists) {
        tally->Finish();
        sizes.Finish();
    }
    return out;
}

std::vector<std::int32_t> SharpPublicRaces(const GameState& state) {
    std::vector<std::int32_t> races;
    for (std::size_t k = 1; k < state.BankrollLog.size(); ++k)
        if (state.BankrollLog[k].SharpPublic) races.push_back(state.BankrollLog[k].RaceNumber);
    std::sort(races.begin(), races.end());
    return races;
}

std::vector<OddsAgainstResults> ReadOddsAgainstResultsByCrowd(const std::filesystem::path& appDir,
                                                              const std::vector<std::int32_t>& sharpRaces) {
    if (sharpRaces.empty()) return {ReadOddsAgainstResults(appDir)};
    OddsAgainstResults classic, sharp;
    sharp.Crowd = OddsCrowd::SharpPublic;
    auto classicTally = std::make_unique<OddsTally>(classic);
    auto sharpTally = std::make_unique<OddsTally>(sharp);
    FieldSizeTally classicSizes(classic), sharpSizes(sharp);
    ScanHistory(appDir, classic.Exists, classic.ReadOk, [&](const char* p, const char* end) {
        // A race's records stand together: each run of one race goes whole to its crowd's tally.
        while (p != end) {
            const std::int32_t race = RaceNumberOf(p);
            const char* run = p + kRaceRecordLength;
            while (run != end && std::memcmp(run + 7, p + 7, 5) == 0) run += kRaceRecordLength;
            const bool isSharp = race >= 0 && std::binary_search(sharpRaces.begin(), sharpRaces.end(), race);
            (isSharp ? sharpTally : classicTally)->Scan(p, run);
            (isSharp ? sharpSizes : classicSizes).Scan(p, run);
            p = run;
        }
    });
    sharp.Exists = classic.Exists;
    sharp.ReadOk = classic.ReadOk;
    std::vector<OddsAgainstResults> views;
    if (!classic.Exists) return {classic};
    classicTally->Finish();
    sharpTally->Finish();
    classicSizes.Finish();
    sharpSizes.Finish();
    if (classic.Starters() > 0 || sharp.Starters() == 0) views.push_back(classic);
    if (sharp.Starters() > 0) views.push_back(sharp);
    return views;
}

std::string OddsAgainstResults::CrowdLine() const {
    return Crowd == OddsCrowd::SharpPublic ? "Odds set by the Sharp Public (its races of this meeting)."
                                           : "Odds set by the classic crowd.";
}

std::string OddsCsv(const std::vector<OddsAgainstResults>& views) {
    std::string csv = "Crowd,Closing odds,Starters,Winners,Win rate %,Odds imply %,After the take %\r\n";
    for (const OddsAgainstResults& odds : views)
        for (int b = 0; b < kOddsBands; ++b) {
            const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
            csv += std::string(odds.Crowd == OddsCrowd::SharpPublic ? "Sharp Public" : "Classic crowd") + "," +
                   OddsBandName(b) + "," + std::to_string(band.Starters) + "," + std::to_string(band.Winners) + "," +
                   Hundredths(100.0 * band.WinRate()) + "," + Hundredths(100.0 * band.ImpliedRate()) + "," +
                   Hundredths(100.0 * band.AfterTakeRate()) + "\r\n";
        }
    return csv;
}

// ---- bet types ----

std::string ReturnPercentText(std::int64_t bet, std::int64_t returned) {
    if (bet <= 0) return "-";
    const double percent = 100.0 * static_cast<double>(returned) / static_cast<double>(bet);
    return std::to_string(Nearest(percent)) + "%";
}

std::string BetTypesCsv(const GameState& state) {
    std::string csv = "Race,Seat,Pool,Bet,Returned,Return\r\n";
    const int rows = BetPoolRowsShown(state);
    for (std::size_t k = 1; k < state.BankrollLog.size(); ++k) {
        const BankrollPoint& race = state.BankrollLog[k];
        for (int seat = 1; seat <= 4; ++seat) {
            const std::string name = CsvField(SeatName(state, seat));
            for (int row = 0; row < rows; ++row) {
                const std::int64_t b = race.Bet(seat, row), r = race.Returned(seat, row);
                csv += std::to_string(race.RaceNumber) + "," + name + "," +
                       kBetPoolRows[static_cast<std::size_t>(row)].Name + "," + std::to_string(b) + "," +
                       std::to_string(r) + "," + ReturnPercentText(b, r) + "\r\n";
            }
        }
    }
    return csv;
}

// ---- the printed reports ----

const char* StatisticsTitle(StatisticsView view) {
    switch (view) {
        case StatisticsView::Bankroll: return "Bankroll";
        case StatisticsView::Odds: return "Odds Against Results";
        case StatisticsView::BetTypes: return "Bet Types";
    }
    return "";
}

std::vector<std::string> BankrollReportLines(const GameState& state) {
    std::vector<std::string> lines = {"BANKROLL", ""};
    if (LoggedRaces(state) == 0) {
        lines.push_back(std::string("  < ") + kNoRacesRunYet + " >");
        return lines;
    }
    std::string header = FixedLeft("Race", 8);
    for (int seat = 1; seat <= 4; ++seat) header += FixedRight(SeatName(state, seat).substr(0, 14), 15);
    lines.push_back(header);
    for (std::size_t k = 0; k < state.BankrollLog.size(); ++k) {
        const BankrollPoint& point = state.BankrollLog[k];
        std::string line = FixedLeft(k == 0 ? std::string("Start") : std::to_string(point.RaceNumber), 8);
        for (int seat = 1; seat <= 4; ++seat) line += FixedRight(Dollars(point.Cash[seat]), 15);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> OddsReportLines(const OddsAgainstResults& odds) {
    std::vector<std::string> lines = {"ODDS AGAINST RESULTS", ""};
    if (odds.Starters() == 0) {
        lines.push_back(std::string("  < ") + kNoRacesRunYet + " >");
        return lines;
    }
    lines.push_back("Closing odds    Starters   Winners   Win rate   Odds imply   After take");
    for (int b = 0; b < kOddsBands; ++b) {
        const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
        lines.push_back(FixedLeft(OddsBandName(b), 14) + FixedRight(std::to_string(band.Starters), 10) +
                        FixedRight(std::to_string(band.Winners), 10) +
                        FixedRight(band.Starters > 0 ? Percent(band.WinRate()) : "-", 11) +
                        FixedRight(band.Starters > 0 ? Percent(band.ImpliedRate()) : "-", 13) +
                        FixedRight(band.Starters > 0 ? Percent(band.AfterTakeRate()) : "-", 13));
    }
    lines.push_back("");
    lines.push_back(odds.FavouriteLine());
    if (odds.Skipped > 0) lines.push_back(odds.SkippedLine());
    lines.push_back(odds.CrowdLine());
    return lines;
}

std::vector<std::string> BetTypesReportLines(const GameState& state) {
    std::vector<std::string> lines = {"BET TYPES", ""};
    if (LoggedRaces(state) == 0) {
        lines.push_back(std::string("  < ") + kNoRacesRunYet + " >");
        return lines;
    }
    // "Daily Double" needs a wider column than the classic pools' names.
    const int nameWidth = state.ExoticWagers ? 12 : 10;
    for (int seat = 1; seat <= 4; ++seat) {
        lines.push_back(SeatName(state, seat));
        lines.push_back("  " + FixedLeft("Pool", nameWidth) + FixedRight("Bet", 12) + FixedRight("Returned", 14) + FixedRight("Return", 9));
        std::int64_t bet = 0, returned = 0;
        for (int p = 0; p < BetPoolRowsShown(state); ++p) {
            const std::int64_t b = state.PoolMoneyBet(seat, p), r = state.PoolMoneyReturned(seat, p);
            bet += b;
            returned += r;
            lines.push_back("  " + FixedLeft(kBetPoolRows[static_cast<std::size_t>(p)].Name, nameWidth) + FixedRight(Dollars(b), 12) +
                            FixedRight(Dollars(r), 14) + FixedRight(ReturnPercentText(b, r), 9));
        }
        lines.push_back("  " + FixedLeft("Total", nameWidth) + FixedRight(Dollars(bet), 12) + FixedRight(Dollars(returned), 14) +
                        FixedRight(ReturnPercentText(bet, returned), 9));
        lines.push_back("");
    }
    return lines;
}

bool PrintStatisticsReport(Dialogs& dialogs, Printer& printer, StatisticsView view,
                           const std::vector<std::string>& lines) {
    const std::string question = std::string("Print the ") + StatisticsTitle(view) + " report now?";
    if (dialogs.Message(question, "Verdano", Icon::Question, Buttons::YesNo) != Answer::Yes) return false;
    // A long meeting's bankroll runs over pages: each holds 56 lines, and each
    // later one repeats the title, the empty line and the column heading.
    constexpr std::size_t kLinesPerPage = 56, kHeadingLines = 3;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % kLinesPerPage == 0) {
            printer.NewPage();
            for (std::size_t k = 0; k < kHeadingLines; ++k) printer.PrintLine(lines[k]);
        }
        printer.PrintLine(lines[i]);
    }
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
