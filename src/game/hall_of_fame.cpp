/*
 * Keeps the hall of fame file and turns it into lines to show or print. AddSeasonToHall reads the
 * file through HallReader, adds the finished season's champion, best payoff and bettors, sorts and
 * cuts the lists, and replaces the file whole with what HallText builds. HallText and HallReader
 * are two halves of one fixed-column format, so a change of column in one needs the same change in
 * the other. HallLines joins the stored hall with the horse file's own records, and
 * PrintHallOfFame pages ready-made lines to a printer.
 */
#include "game/hall_of_fame.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "horses/horse_record.h"
#include "platform/checksum.h"
#include "platform/durable_file.h"
#include "platform/record_file.h"
#include "platform/record_scan.h"
#include "platform/sealed_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "reports/meeting_statistics.h"

namespace verdano {
namespace {

// Indexed by the pool digit stored in a P record, so reordering these names would relabel payoffs
// already on disk.
const char* const kPools[5] = {"win", "place", "show", "quinella", "exacta"};

// Keeps a number exactly width characters wide, so the columns after it never shift: 42 in width 5
// gives 00042, a negative value gives 00000, and 123456 is held at 99999. The clamp to nines also
// keeps the subtraction below from going under zero.
std::string Digits(std::int64_t value, int width) {
    std::string text = std::to_string(std::max<std::int64_t>(value, 0));
    if (static_cast<int>(text.size()) > width) text = std::string(static_cast<std::size_t>(width), '9');
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}
// Strict on purpose: a blank, a sign or any other non-digit makes the whole field unreadable, and
// so does an empty one, so a damaged column is not taken for a number.
std::optional<std::int64_t> ReadDigits(std::string_view text) {
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<std::int64_t>(v);
}
// Pads with spaces or cuts to width; a name longer than its column loses its end in the file.
std::string Field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
// Undoes the padding of Field. Leading spaces stay, being part of the text.
std::string Trimmed(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return std::string(t);
}
std::string Sealed(std::string body) { return SealedRecord(std::move(body), kHallRecordLength); }
std::string Money(std::int64_t dollars) {
    return (dollars < 0 ? "-$" : "$") + FormatNumber(static_cast<double>(dollars < 0 ? -dollars : dollars), "#,###,##0");
}

// Appends each record to the hall it was given by reference, so that hall must outlive the reader.
// A record is added only after its numeric columns have been read, so a refused one leaves nothing
// behind.
class HallReader {
public:
    explicit HallReader(HallOfFame& out) : out_(out) {}

    // Whether the record could be used.
    bool Record(std::string_view r) {
        // Column 0 tells the kind. A champion has the last race in 1-5, days in 6-7, earnings in
        // 8-16, the horse in 17-41 and the crown in 42-66.
        if (r[0] == 'C') {
            const auto race = ReadDigits(r.substr(1, 5)), days = ReadDigits(r.substr(6, 2)),
                       earnings = ReadDigits(r.substr(8, 9));
            if (!race || !days || !earnings) return false;
            out_.Champions.push_back({static_cast<std::int32_t>(*race), static_cast<int>(*days),
                                      Trimmed(r.substr(17, 25)), *earnings, Trimmed(r.substr(42, 25))});
            return true;
        }
        if (r[0] == 'P') {
            const auto race = ReadDigits(r.substr(1, 5)), pool = ReadDigits(r.substr(6, 1)),
                       price = ReadDigits(r.substr(7, 7));
            // HallLines uses the pool as an index into the five names of kPools, so a digit of 5
            // or more must be refused here.
            if (!race || !pool || *pool > 4 || !price) return false;
            out_.Payoffs.push_back({Trimmed(r.substr(14, 20)), static_cast<std::int32_t>(*race),
                                    static_cast<int>(*pool), static_cast<std::int32_t>(*price)});
            return true;
        }
        if (r[0] == 'B') {
            const auto race = ReadDigits(r.substr(1, 5)), profit = ReadDigits(r.substr(7, 10)),
                       ret = ReadDigits(r.substr(17, 6));
            // Digits cannot write a negative number, so the profit's sign has column 6 to itself;
            // anything but plus or minus there refuses the record.
            if (!race || (r[6] != '+' && r[6] != '-') || !profit || !ret) return false;
            out_.Bettors.push_back({Trimmed(r.substr(23, 20)), static_cast<std::int32_t>(*race),
                                    r[6] == '-' ? -*profit : *profit, static_cast<std::int32_t>(*ret)});
            return true;
        }
        return false;
    }
private:
    HallOfFame& out_;
};

}  // namespace

std::filesystem::path HallOfFamePath(const std::filesystem::path& appDir) { return appDir / kHallFileName; }

// The heading goes first, then champions, payoffs and bettors, each in list order. The order of
// the champions matters: HallLines numbers the seasons by it.
std::string HallText(const HallOfFame& hall) {
    std::string text = Sealed(kHallFormat);
    for (const HallChampion& c : hall.Champions)
        text += Sealed("C" + Digits(c.LastRace, 5) + Digits(c.Days, 2) + Digits(c.Earnings, 9) + Field(c.Horse, 25) +
                       Field(c.Crown, 25));
    for (const HallPayoff& p : hall.Payoffs)
        text += Sealed("P" + Digits(p.Race, 5) + Digits(p.Pool, 1) + Digits(p.Price, 7) + Field(p.Seat, 20));
    for (const HallBettor& b : hall.Bettors)
        text += Sealed("B" + Digits(b.LastRace, 5) + (b.Profit < 0 ? "-" : "+") +
                       Digits(b.Profit < 0 ? -b.Profit : b.Profit, 10) + Digits(b.ReturnThousandths, 6) +
                       Field(b.Seat, 20));
    return text;
}

// The format's name and version as the heading gives them.
constexpr const char* kHallFormatName = "VERDANO HALL";
constexpr int kHallVersion = 1;

HallOfFame ParseHall(std::string_view bytes) {
    HallOfFame out;
    HallReader reader(out);
    const SealedRead read = ForEachSealedRecordIn(bytes, kHallFormatName, kHallVersion, kHallRecordLength,
                                                  [&](std::string_view r) { return reader.Record(r); });
    out.NewerFormat = read.NewerFormat;
    out.Skipped = read.Skipped;
    return out;
}

HallOfFame ReadHall(const std::filesystem::path& appDir) {
    HallOfFame out;
    HallReader reader(out);
    const SealedRead read = ForEachSealedRecord(HallOfFamePath(appDir), kHallFormatName, kHallVersion,
                                                kHallRecordLength, [&](std::string_view r) { return reader.Record(r); });
    out.NewerFormat = read.NewerFormat;
    out.Skipped = read.Skipped;
    return out;
}

// True means the season is in the hall, whether saved now or found there already; false means a
// newer format or a failed write.
bool AddSeasonToHall(const std::filesystem::path& appDir, const Season& season, const SeasonStandings& standings) {
    HallOfFame hall = ReadHall(appDir);
    // Saving would rewrite the whole file in this version's format, so a hall from a newer one is
    // left as it is.
    if (hall.NewerFormat) return false;
    const std::int32_t last = season.Races.empty() ? 0 : season.Races.back().RaceNumber;
    // The last race and the number of days together identify a season, so a repeated call adds no
    // second champion, payoff or set of bettors.
    for (const HallChampion& c : hall.Champions)
        if (c.LastRace == last && c.Days == season.Days) return true;  // already in the hall
    // A champion is added even when no horse stands in the season; the empty name is shown as "no
    // horse".
    HallChampion champion{last, season.Days, "", 0, ""};
    if (!standings.Horses.empty()) {
        const HorseSeason& best = standings.Horses.front();
        champion.Horse = Trimmed(best.Name).empty() ? "Horse " + std::to_string(best.Horse) : Trimmed(best.Name);
        champion.Earnings = best.Earnings;
    }
    if (standings.CrownHorse > 0) champion.Crown = standings.Series[0].WinnerName;
    hall.Champions.push_back(champion);
    if (standings.Best.Price > 0) {
        std::string seat;
        for (const BettorSeason& b : standings.ByProfit)
            if (b.Seat == standings.Best.Seat) seat = b.Name;
        // The seat stays empty when no bettor matches, and a pool below 0 is stored as 0.
        hall.Payoffs.push_back({seat, standings.Best.RaceNumber, std::max(standings.Best.Pool, 0), standings.Best.Price});
    }
    // Seats that bet nothing are left out. The return is rounded to thousandths, so 1.2346 becomes
    // 1235, and is capped before the cast so that it fits its six digits.
    for (const BettorSeason& b : standings.ByProfit)
        if (b.Bet > 0)
            hall.Bettors.push_back({b.Name, last, b.Profit(),
                                    static_cast<std::int32_t>(std::min(999999.0, b.ReturnPerDollar() * 1000.0 + 0.5))});
    // Exchange sorts: a later entry goes up only when strictly better, so the older keeps a tie.
    for (std::size_t i = 0; i + 1 < hall.Payoffs.size(); ++i)
        for (std::size_t j = i + 1; j < hall.Payoffs.size(); ++j)
            if (hall.Payoffs[j].Price > hall.Payoffs[i].Price) std::swap(hall.Payoffs[i], hall.Payoffs[j]);
    for (std::size_t i = 0; i + 1 < hall.Bettors.size(); ++i)
        for (std::size_t j = i + 1; j < hall.Bettors.size(); ++j)
            if (hall.Bettors[j].Profit > hall.Bettors[i].Profit) std::swap(hall.Bettors[i], hall.Bettors[j]);
    // Cut only after sorting, so the lowest entries drop out. Champions are not cut.
    if (hall.Payoffs.size() > kHallListed) hall.Payoffs.resize(kHallListed);
    if (hall.Bettors.size() > kHallListed) hall.Bettors.resize(kHallListed);
    return !ReplaceWholeFile(HallOfFamePath(appDir), HallText(hall));
}

std::vector<std::string> HallLines(const HallOfFame& hall, const std::filesystem::path& appDir) {
    std::vector<std::string> lines;
    lines.push_back("The champions of each season:");
    if (hall.Champions.empty()) lines.push_back("  No season has been run to its end yet.");
    int n = 0;
    for (const HallChampion& c : hall.Champions)
        lines.push_back("  Season " + std::to_string(++n) + " (" + std::to_string(c.Days) + " days, to " +
                        RaceIdText(c.LastRace) + "): " + (c.Horse.empty() ? "no horse" : c.Horse) + ", " +
                        Money(c.Earnings) + (c.Crown.empty() ? std::string() : "; the crown to " + c.Crown));
    // The history's best records, from the horse file's columns.
    struct Best {
        std::string Name;
        int Wins = 0;
        std::int64_t Earnings = 0;
    };
    std::vector<Best> horses;
    // Name, earnings and wins are taken from fixed columns of the horse record; a number that
    // cannot be read counts as 0.
    ForEachHorse(appDir, [&](int, std::string_view r) {
        horses.push_back({Trimmed(r.substr(3, 25)), static_cast<int>(ReadDigits(r.substr(48, 3)).value_or(0)),
                          ReadDigits(r.substr(41, 7)).value_or(0)});
        return true;
    });
    // Counted by name, so horses of the same name share a count, and the map lists them in name
    // order.
    std::map<std::string, int> crowns;
    for (const HallChampion& c : hall.Champions)
        if (!c.Crown.empty()) ++crowns[c.Crown];
    // Sorts a copy, leaving horses in file order for the next list, and shows at most five.
    auto top = [&](const char* title, auto better, auto text) {
        lines.push_back(title);
        std::vector<Best> sorted = horses;
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
            for (std::size_t j = i + 1; j < sorted.size(); ++j)
                if (better(sorted[j], sorted[i])) std::swap(sorted[i], sorted[j]);
        for (std::size_t k = 0; k < sorted.size() && k < 5; ++k) lines.push_back("  " + text(sorted[k]));
        if (sorted.empty()) lines.push_back("  No horses");
    };
    top("The most wins in the history:", [](const Best& a, const Best& b) { return a.Wins > b.Wins; },
        [](const Best& b) { return b.Name + ", " + std::to_string(b.Wins) + " wins"; });
    top("The most earnings in the history:", [](const Best& a, const Best& b) { return a.Earnings > b.Earnings; },
        [](const Best& b) { return b.Name + ", " + Money(b.Earnings); });
    lines.push_back("The series' crowns:");
    if (crowns.empty()) lines.push_back("  No horse has won all three races of a series yet.");
    for (const auto& [name, count] : crowns) lines.push_back("  " + name + ", " + std::to_string(count) + (count == 1 ? " crown" : " crowns"));
    lines.push_back("The biggest payoffs cashed:");
    if (hall.Payoffs.empty()) lines.push_back("  None yet");
    // Prices are in dimes: 124 is shown as $12.40.
    for (const HallPayoff& p : hall.Payoffs)
        lines.push_back("  $" + FormatNumber(p.Price / 10.0, "#,##0.00") + " for $2 to " + kPools[p.Pool] + ", " + p.Seat +
                        ", " + RaceIdText(p.Race));
    lines.push_back("The best bettors' seasons:");
    if (hall.Bettors.empty()) lines.push_back("  None yet");
    for (const HallBettor& b : hall.Bettors) {
        // The game's own number pattern, never printf's: the locale's decimal comma stays out.
        const std::string ret = FormatNumber(b.ReturnThousandths / 1000.0, "###0.00");
        lines.push_back("  " + b.Seat + ", " + Money(b.Profit) + ", $" + ret + " back on each $1 (season to " +
                        RaceIdText(b.LastRace) + ")");
    }
    return lines;
}

// False when the player declines, before anything reaches the printer, as well as when EndDocument
// returns false.
bool PrintHallOfFame(Dialogs& dialogs, Printer& printer, const std::vector<std::string>& lines) {
    if (dialogs.Message(kPrintHallOfFame, "Verdano", Icon::Question, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    int onPage = 0;
    for (const std::string& line : lines) {
        // Tested before a line is printed, so a list of exactly 56 lines gets no extra page from
        // the loop; the 57th line opens the second page. The last page is ended by the call after
        // the loop.
        if (onPage == 56) {
            printer.NewPage();
            onPage = 0;
        }
        printer.PrintLine(line);
        ++onPage;
    }
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
