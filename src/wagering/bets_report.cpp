/*
 * Words the race's bets for the Bets window and for the printed report. Both take a seat's bets
 * from BetsOfSeat, which reads the slips back into tickets, and the wording from DescribeBet.
 * Exotic tickets come from a list of their own and are fitted to 80 columns on separate pages.
 * PrintResultsReport sends all the lines to the printer and, on success, sets the mode in which
 * BetsListLines shows winnings.
 */
#include "wagering/bets_report.h"

#include <algorithm>
#include <cstdint>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/exotic_pools.h"
#include "wagering/tote.h"

namespace verdano {

namespace {

const std::string kDashes(44, '-');
constexpr const char* kNoBets = "  < No Bets Placed >";

std::string Dollars(std::int64_t amount) { return FormatNumber(static_cast<double>(amount), "$#,###,##0"); }

// Right-aligned in width; a longer text is kept whole rather than losing digits.
std::string AlignRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : FixedRight(text, width);
}

// Index is the bet's zero-based place among all the slips of the race. It is kept because
// TicketOddsWords is asked by that place, which is lost once the other seats' bets are filtered
// out.
struct SeatBet {
    BetLineParts Parts;
    int Amount = 0;
    std::int32_t Payout = 0;
    int Index = 0;
};

// The seat's bets in the order they were made.
std::vector<SeatBet> BetsOfSeat(const GameState& state, int seat) {
    std::vector<SeatBet> out;
    // The cap stops the loop at the size of a table indexed 0 to 30, even if BetCount should be
    // larger.
    const int bets = std::min<int>(state.BetCount, Table<std::string, 0, 30>::size());
    for (int k = 1; k <= bets; ++k) {
        auto ticket = ReadTicket(state.BetSlips[k - 1]);
        // A slip that cannot be read as a ticket is passed over, just like another seat's.
        if (!ticket || ticket->Seat != seat) continue;
        out.push_back({DescribeBet(*ticket, state.FieldSize), ticket->Amount, state.BetPayouts[k - 1], k - 1});
    }
    return out;
}

}  // namespace

// The column decides the pool. With a field of 8, columns 4 to 11 are quinellas: column 5, row 3
// is "2-4", lower number first. From 12 on they are exactas, in the order bet: column 12, row 3 is
// "1-4". The column must be at least 1, because c - 1 picks the label for Win, Place or Show.
BetLineParts DescribeBet(const Ticket& ticket, int fieldSize) {
    BetLineParts parts;
    // Keeps the last six characters, so $100 becomes "  $100" and the largest bet, $99999, just
    // fits.
    parts.Amount = FixedRight("     $" + IntText(ticket.Amount), 6);
    const int c = ticket.Column;
    const int n = ticket.Row + 1;
    if (c <= 3) {
        parts.Runners = "  " + FixedRight(IntText(n), 2);
        static const char* kWindow[] = {"   Win", "   Place", "   Show"};
        // Each report label is nine characters wide, as are the quinella and exacta ones below, so
        // that what follows lines up in print. The window's labels are not padded.
        static const char* kReport[] = {"   Win   ", "   Place ", "   Show  "};
        parts.WindowLabel = kWindow[c - 1];
        parts.ReportLabel = kReport[c - 1];
    } else if (c <= fieldSize + 3) {
        const int other = c - 3;
        parts.Runners = "  " + IntText(std::min(other, n)) + "-" + IntText(std::max(other, n));
        parts.WindowLabel = " Quinella";
        parts.ReportLabel = " Quinella";
    } else {
        parts.Runners = "  " + IntText(c - fieldSize - 3) + "-" + IntText(n);
        parts.WindowLabel = " Exacta";
        parts.ReportLabel = " Exacta  ";
    }
    return parts;
}

// The list has two shapes. Outside mode 2 it gives the bets and their total; in mode 2 it adds
// what each bet won and the totals after the race.
std::vector<std::string> BetsListLines(const GameState& state, int seat) {
    std::vector<std::string> lines;
    lines.push_back(Capitals(state.PlayerNames[seat]) + "'s BETS:");
    lines.push_back("   ");
    const bool withWinnings = state.BetsViewMode == 2;
    std::int64_t wagered = 0, paid = 0;
    const auto bets = BetsOfSeat(state, seat);
    for (const auto& bet : bets) {
        std::string line = bet.Parts.Amount + bet.Parts.Runners + bet.Parts.WindowLabel;
        // Payouts are added up only in mode 2. In the other mode paid stays 0, and the early
        // return below comes before it would be shown.
        if (withWinnings && bet.Payout > 0) {
            line += "   Won " + Dollars(bet.Payout);
            paid += bet.Payout;
        }
        wagered += bet.Amount;
        lines.push_back(line);
        // With the tote board, the odds the ticket was bought at beside the final ones.
        if (state.ExoticWagers) {
            const std::string odds = TicketOddsWords(state, bet.Index);
            if (!odds.empty()) lines.push_back("      " + odds);
        }
    }
    if (!bets.empty()) {
        lines.push_back(kDashes);
        lines.push_back("  ");
        lines.push_back("  TOTAL WAGERS: " + Dollars(wagered));
        // Before the winnings are shown the list stops at the wagers, without a bankroll line. A
        // seat with no bets gets its bankroll in either mode.
        if (!withWinnings) return lines;
        lines.push_back("   ");
        lines.push_back("    TOTAL PAID: " + Dollars(paid));
        lines.push_back("   ");
        // The payout is counted in full and the stakes taken off once: two $10 bets, one of them
        // paying $36, give 36 - 20 = $16.
        lines.push_back("TOTAL WON/LOST: " + Dollars(paid - wagered));
        lines.push_back("   ");
        lines.push_back("TOTAL BANKROLL: " + Dollars(state.PlayerCash[seat]));
    } else {
        lines.push_back(kNoBets);
        lines.push_back(kDashes);
        lines.push_back("   ");
        lines.push_back("TOTAL BANKROLL: " + Dollars(state.PlayerCash[seat]));
    }
    return lines;
}

bool ConfirmResultsReport(Dialogs& dialogs) {
    return dialogs.Message("Print the Results report now?", "Results Report", Icon::Question, Buttons::YesNo) ==
           Answer::Yes;
}

// Repeats the results window in fixed columns, then goes through the four seats. The payouts are
// printed whatever BetsViewMode says.
std::vector<std::string> ResultsReportLines(const GameState& state, const ResultsView& results) {
    std::vector<std::string> out;
    const std::string margin(14, ' ');
    // Seven characters wide like a price cell, so a row without a price keeps its columns.
    const std::string noPrice = "  - - -";
    auto price = [&](int cell) { return AlignRight(results.Prices[cell], 7); };
    auto finisher = [&](int k) { return margin + FixedLeft(results.Finishers[k], 27); };

    out.push_back("");
    out.push_back(std::string(28, ' ') + Capitals(results.Caption));
    out.push_back("");
    out.push_back("");
    out.push_back(margin + "$2 Mutual Prices               WIN  PLACE   SHOW");
    out.push_back("");
    out.push_back(finisher(0) + price(0) + price(1) + price(2));
    out.push_back("");
    // The second finisher has no Win price and the third neither Win nor Place, so cells 3, 6 and
    // 7 are not read and dashes stand in their place.
    out.push_back(finisher(1) + noPrice + price(4) + price(5));
    out.push_back("");
    out.push_back(finisher(2) + noPrice + noPrice + price(8));
    out.push_back("");
    out.push_back(std::string(5, ' ') + FixedLeft(results.ExactaLine, 35) + FixedRight(results.QuinellaLine, 35));
    out.push_back("");
    const std::string times = Trim(results.SplitTimes);
    // Centres the times on 80 columns: 40 characters get an indent of 20. The floor of 0 matters
    // for a longer text, since a negative indent would turn into a huge size in the cast below.
    const auto indent = std::max<std::int64_t>(0, Nearest((80.0 - static_cast<double>(times.size())) / 2.0));
    out.push_back(std::string(static_cast<std::size_t>(indent), ' ') + times);
    out.push_back("");
    for (const auto& line : results.FinishList) out.push_back(std::string(6, ' ') + line);
    out.push_back("");
    out.push_back("**************");
    out.push_back("BETTING SUMARY");
    out.push_back("**************");

    // A seat without bets still gets its heading, its bankroll and the line saying that no bets
    // were placed.
    for (int seat = 1; seat <= 4; ++seat) {
        out.push_back("");
        out.push_back(Capitals(state.PlayerNames[seat]) + "     TOTAL BANKROLL: " + Dollars(state.PlayerCash[seat]));
        out.push_back(std::string(Trim(state.PlayerNames[seat]).size(), '-'));
        std::int64_t wagered = 0, paid = 0;
        const auto bets = BetsOfSeat(state, seat);
        for (const auto& bet : bets) {
            std::string line = bet.Parts.Amount + bet.Parts.Runners + bet.Parts.ReportLabel;
            // A payout of 0 is what marks a bet as lost; there is no separate flag.
            line += bet.Payout > 0 ? "   (Paid " + Dollars(bet.Payout) + ")" : std::string("   (Lost)");
            wagered += bet.Amount;
            paid += bet.Payout;
            out.push_back(line);
        }
        if (!bets.empty())
            out.push_back("TOTAL WAGERS: " + Dollars(wagered) + "     TOTAL PAID: " + Dollars(paid) +
                          "     TOTAL WON/LOST: " + Dollars(paid - wagered));
        else
            out.push_back(kNoBets);
        out.push_back("");
    }
    return out;
}

namespace {

constexpr std::size_t kReportColumns = 80;

// One ticket: its dollars a combination, pool and places, its cost and what
// it paid; the places of a wide ticket go on under its first line.
std::vector<std::string> TicketReportLines(const ExoticTicket& t) {
    std::vector<std::string> legs;
    for (int p = 0; p < ExoticPlaces(t.Pool); ++p) {
        std::string leg;
        // Runners are stored from 0 and printed from 1, so a leg holding 0, 2 and 4 reads "1,3,5".
        for (int r : t.Legs[static_cast<std::size_t>(p)]) leg += (leg.empty() ? "" : ",") + std::to_string(r + 1);
        legs.push_back(leg);
    }
    const std::string head = "  $" + std::to_string(t.Unit) + " " + ExoticPoolName(t.Pool) + " ";
    const std::string tail =
        "   Cost " + Dollars(t.Cost) + (t.Payout > 0 ? "   (Paid " + Dollars(t.Payout) + ")" : std::string("   (Lost)"));
    std::string whole = head;
    for (std::size_t k = 0; k < legs.size(); ++k) whole += (k ? "/" : "") + legs[k];
    if (whole.size() + tail.size() <= kReportColumns) return {whole + tail};
    std::vector<std::string> lines;
    // The first line carries the head and the later ones are indented by 8. A slash at the end of
    // a line says that another place follows.
    for (std::size_t k = 0; k < legs.size(); ++k)
        lines.push_back((k ? std::string(8, ' ') : head) + legs[k] + (k + 1 < legs.size() ? "/" : ""));
    // The cost and the payout join the last place if they fit there, and otherwise take an
    // indented line of their own.
    if (lines.back().size() + tail.size() <= kReportColumns)
        lines.back() += tail;
    else
        lines.push_back(std::string(8, ' ') + tail);
    return lines;
}

}  // namespace

std::vector<std::string> ExoticReportLines(const GameState& state, const ResultsView& results) {
    // The first three entries serve PrintResultsReport as the heading of later pages, so their
    // number and order must stay in step with kHeadingLines.
    std::vector<std::string> out = {std::string(28, ' ') + Capitals(results.Caption), "", "EXOTIC WAGERS", ""};
    std::string pools = ExoticResultsText(state);
    // The test is <= so that the piece after the last line break is kept too. For "a\nb" the
    // pieces start at 0 and 2, then from becomes 4 and the loop ends. With no break left, find
    // gives npos and min brings it back to the text's end. A piece is cut at 80 columns.
    for (std::size_t from = 0; from <= pools.size();) {
        const std::size_t end = std::min(pools.find('\n', from), pools.size());
        out.push_back(pools.substr(from, std::min(end - from, kReportColumns)));
        from = end + 1;
    }
    for (int seat = 1; seat <= 4; ++seat) {
        std::vector<std::string> tickets;
        std::int64_t wagered = 0, paid = 0;
        for (const ExoticTicket& t : state.Exotics.Tickets) {
            if (t.Seat != seat) continue;
            for (std::string& line : TicketReportLines(t)) tickets.push_back(std::move(line));
            wagered += t.Cost;
            paid += t.Payout;
        }
        // Unlike the betting summary, a seat without exotic tickets is left out altogether.
        if (tickets.empty()) continue;
        out.push_back("");
        out.push_back(Capitals(state.PlayerNames[seat]));
        out.push_back(std::string(Trim(state.PlayerNames[seat]).size(), '-'));
        out.insert(out.end(), tickets.begin(), tickets.end());
        const std::string totals = "TOTAL EXOTIC WAGERS: " + Dollars(wagered) + "     TOTAL PAID: " + Dollars(paid);
        const std::string net = "TOTAL WON/LOST: " + Dollars(paid - wagered);
        // The 5 is the gap between the two parts: 55 + 5 + 20 characters just fit on one line, and
        // one more puts the net result on the next.
        if (totals.size() + 5 + net.size() <= kReportColumns) {
            out.push_back(totals + "     " + net);
        } else {
            out.push_back(totals);
            out.push_back(net);
        }
    }
    return out;
}

bool PrintResultsReport(GameState& state, Printer& printer, const ResultsView& results) {
    for (const auto& line : ResultsReportLines(state, results)) printer.PrintLine(line);
    printer.NewPage();
    if (state.ExoticWagers) {
        // The exotic pages: each later one headed again by the race and the title.
        constexpr std::size_t kHeadingLines = 3;
        const auto lines = ExoticReportLines(state, results);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && i % kExoticLinesPerPage == 0) {
                printer.NewPage();
                for (std::size_t k = 0; k < kHeadingLines; ++k) printer.PrintLine(lines[k]);
            }
            printer.PrintLine(lines[i]);
        }
        printer.NewPage();
    }
    // The outcome is known only here, so the mode is changed after this test. From then on
    // BetsListLines shows the winnings.
    if (!printer.EndDocument()) return false;
    state.BetsViewMode = 2;
    return true;
}

}  // namespace verdano
