/*
 * Turns the meeting state, which it only reads, into the sentences a player hears about cash,
 * tickets, runners, pools, running order and winnings. Seats run from 1 to 4; runners are held
 * from 0 and spoken from 1, and a seat or runner out of range gives an empty text. The visible
 * results button stands for a finished race: it picks the official order over the last call and
 * lets winnings be told. Tickets come from the bet slips, read back one at a time, and from the
 * lists of exotic tickets.
 */
#include "game/state_readout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/text_format.h"
#include "wagering/bets_report.h"
#include "wagering/odds.h"
#include "wagering/payoffs.h"

namespace verdano {
namespace {

// The minus goes before the dollar sign and the figure is formatted without it: -1250 gives
// "-$1,250".
std::string Dollars(long long amount) { return (amount < 0 ? "-$" : "$") + FormatNumber(std::llabs(amount), "#,###,##0"); }

std::string Seat(const MeetingState& state, int seat) { return Trim(state.PlayerNames[seat]); }

std::string Plural(long long n, const char* one, const char* many) {
    return IntText(n) + " " + (n == 1 ? one : many);
}

// "$10 to win on 3", "$20 exacta 3 and 5"
std::string TicketWords(const Ticket& ticket, int fieldSize) {
    const BetLineParts parts = DescribeBet(ticket, fieldSize);
    const std::string runners = Trim(parts.Runners);
    const std::string pool = Trim(parts.WindowLabel);
    std::string words = Trim(parts.Amount) + " ";
    // Columns 1 to 3 are win, place and show, so Column - 1 picks the words; a higher column is
    // worded as a pair.
    if (ticket.Column <= 3) {
        const char* kind[] = {"to win", "to place", "to show"};
        return words + kind[ticket.Column - 1] + " on " + runners;
    }
    std::string pair = runners;
    const std::size_t dash = pair.find('-');
    // Only the first dash is replaced, so "3-5" is heard as "3 and 5".
    if (dash != std::string::npos) pair = pair.substr(0, dash) + " and " + pair.substr(dash + 1);
    std::string lower = pool;
    // The parameter is unsigned char because tolower is undefined for a negative char value.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return words + lower + " " + pair;
}

// Changing distance, surface or field in the settings hides this button, and from then on the last
// race no longer counts as over here.
bool RaceIsOver(const MeetingState& state) { return state.View.ResultsButtonVisible; }

// "$1 trifecta, 3 or 5, then 1, then any of 2, 4 and 6"
std::string ExoticWords(const ExoticTicket& ticket) {
    const bool trifecta = ticket.Pool == ExoticPool::Trifecta;
    std::string words = "$" + IntText(ticket.Unit);
    switch (ticket.Pool) {
        case ExoticPool::Trifecta: words += " trifecta"; break;
        case ExoticPool::Superfecta: words += " superfecta"; break;
        case ExoticPool::DailyDouble: words += " daily double from race " + IntText(ticket.FirstRace); break;
        case ExoticPool::PickThree: words += " pick 3 from race " + IntText(ticket.FirstRace); break;
    }
    // Two legs for a daily double, three for a trifecta or pick 3, four for a superfecta; legs
    // beyond that are not read.
    const int places = ticket.Pool == ExoticPool::DailyDouble ? 2 : trifecta || ticket.Pool == ExoticPool::PickThree ? 3 : 4;
    for (int p = 0; p < places; ++p) {
        const std::vector<int>& leg = ticket.Legs[static_cast<std::size_t>(p)];
        std::string runners;
        // Runners held as 1, 3 and 5 read "2, 4 or 6"; with two, only " or " stands between them.
        for (std::size_t k = 0; k < leg.size(); ++k)
            runners += (k == 0 ? "" : k + 1 == leg.size() ? " or " : ", ") + IntText(leg[k] + 1);
        words += (p == 0 ? ", " : ", then ") + runners;
    }
    return words;
}

}  // namespace

std::string CashReadout(const MeetingState& state, int seat) {
    if (seat < 1 || seat > 4) return {};
    return Seat(state, seat) + " has " + Dollars(state.PlayerCash[seat]) + ".";
}

std::string TicketsReadout(const MeetingState& state, int seat) {
    if (seat < 1 || seat > 4) return {};
    std::vector<std::string> tickets;
    // Held to the size of the slip table, so that no count can carry the index past its end.
    const int bets = std::min<int>(state.BetCount, Table<std::string, 0, 30>::size());
    for (int k = 0; k < bets; ++k) {
        const auto ticket = ReadTicket(state.BetSlips[k]);
        if (ticket && ticket->Seat == seat) tickets.push_back(TicketWords(*ticket, state.FieldSize));
    }
    for (const ExoticTicket& ticket : state.Exotics.Tickets)
        if (ticket.Seat == seat) tickets.push_back(ExoticWords(ticket));
    // The daily doubles and pick 3s still open, whichever race they began in.
    for (const ExoticTicket& ticket : state.Exotics.MultiTickets)
        if (ticket.Seat == seat) tickets.push_back(ExoticWords(ticket));
    if (tickets.empty()) return Seat(state, seat) + " holds no tickets on this race.";
    std::string text = Seat(state, seat) + " holds " + Plural(static_cast<long long>(tickets.size()), "ticket", "tickets") + ": ";
    for (std::size_t k = 0; k < tickets.size(); ++k) text += (k ? "; " : "") + tickets[k];
    return text + ".";
}

std::string RunnerReadout(const MeetingState& state, int entry, int view) {
    if (entry < 0 || entry >= state.FieldSize) return {};
    const HorseRecord& h = state.RaceField[entry];
    std::string text = IntText(entry + 1) + ", " + Trim(h.Name) + ", " + WinOddsText(state, entry) + "; ";
    // The figure is money bet for views 1 to 3 and a price for the others, hence the two wordings
    // below; "---" means there is none.
    const std::string figure = Trim(PoolFigure(state, view, entry));
    const PoolView pool = ShowPoolView(state, view);
    if (view >= 1 && view <= 3) {
        const char* kind[] = {"to win", "to place", "to show"};
        text += (figure == "---" ? std::string("no money") : "$" + figure) + " " + kind[view - 1] + ".";
    } else {
        text += Trim(pool.Title) + " " + IntText(entry + 1) + ", " +
                (figure == "---" ? std::string("no money") : "pays $" + figure) + ".";
    }
    text += " Record: " + Plural(h.Starts, "start", "starts") + ", " + Plural(h.Firsts, "win", "wins") + ", " +
            Plural(h.Seconds, "second", "seconds") + ", " + Plural(h.Thirds, "third", "thirds") + ", " +
            Dollars(h.Earnings) + ".";
    return text;
}

std::string PoolsReadout(const MeetingState& state) {
    return "Pools: win " + Dollars(state.WinPool) + ", place " + Dollars(state.PlacePool) + ", show " +
           Dollars(state.ShowPool) + ", quinella " + Dollars(state.QuinellaPool) + ", exacta " +
           Dollars(state.ExactaPool) + ".";
}

std::string OrderReadout(const MeetingState& state) {
    const int n = std::min<int>(state.FieldSize, 12);
    if (RaceIsOver(state)) {
        std::string text = "Official order:";
        for (int p = 0; p < n; ++p) {
            const int e = state.RunningOrder[p];
            text += std::string(p ? "; " : " ") + IntText(e + 1) + ", " + Trim(state.RaceField[e].Name);
        }
        return text + ".";
    }
    // Both a first frame and a first call are needed: until then there is no order at a call to
    // tell.
    if (state.FrameNo < 1 || state.CallNo < 1) return "The race has not started.";
    // The call number is spoken as furlongs run, so call 3 gives "At 3 furlongs:".
    std::string text = "At " + Plural(state.CallNo, "furlong", "furlongs") + ":";
    for (int p = 0; p < n; ++p) {
        const int e = state.RunningOrder[p];
        text += std::string(p ? "; " : " ") + IntText(e + 1) + ", " + Trim(state.RaceField[e].Name);
    }
    return text + ".";
}

std::string WinningsReadout(const MeetingState& state, int seat) {
    if (seat < 1 || seat > 4) return {};
    if (!RaceIsOver(state)) return "Nothing is settled until the race is run.";
    long long wagered = 0, paid = 0;
    const int bets = std::min<int>(state.BetCount, Table<std::string, 0, 30>::size());
    for (int k = 0; k < bets; ++k) {
        const auto ticket = ReadTicket(state.BetSlips[k]);
        if (!ticket || ticket->Seat != seat) continue;
        wagered += ticket->Amount;
        // BetPayouts runs parallel to BetSlips, so k must stay the slip's own index even when
        // slips of other seats are passed over.
        paid += state.BetPayouts[k];
    }
    // Only this race's exotic tickets count; those in MultiTickets, which TicketsReadout lists as
    // still open, are left out of both sums.
    for (const ExoticTicket& ticket : state.Exotics.Tickets)
        if (ticket.Seat == seat) {
            wagered += ticket.Cost;
            paid += ticket.Payout;
        }
    std::string text = Seat(state, seat);
    // The amount is the whole payout, not the profit: $84 back on $10 reads "collected $84 on $10
    // bet". With nothing paid, the stake is told as lost.
    if (paid > 0) text += " collected " + Dollars(paid) + " on " + Dollars(wagered) + " bet";
    else if (wagered > 0) text += " lost " + Dollars(wagered);
    else text += " had no bets";
    return text + " on this race and has " + Dollars(state.PlayerCash[seat]) + ".";
}

}  // namespace verdano
