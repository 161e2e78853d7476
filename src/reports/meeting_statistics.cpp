#include "reports/meeting_statistics.h"

#include <algorithm>
#include <cstdio>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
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

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote
// or a line break, with its quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string SeatName(const GameState& state, int seat) {
    std::string name = Trim(state.PlayerNames[seat]);
    return name.empty() ? "Seat " + std::to_string(seat) : name;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// A right-justified number in a column: blanks, then at least one digit.
std::optional<int> ColumnNumber(std::string_view column) {
    std::size_t k = 0;
    while (k < column.size() && column[k] == ' ') ++k;
    if (k == column.size() || !AllDigits(column.substr(k))) return std::nullopt;
    int value = 0;
    for (; k < column.size(); ++k) value = value * 10 + (column[k] - '0');
    return value;
}

}  // namespace

// ---- the bankroll log ----

void StartMeetingLog(GameState& state) {
    state.BankrollLog.clear();
    state.BankrollLog.push_back({0, state.PlayerCash});
    state.PoolMoneyBet.Fill(0);
    state.PoolMoneyReturned.Fill(0);
}

void LogMeetingRace(GameState& state) {
    const int bets = std::clamp<int>(state.BetCount, 0, Table<std::string, 0, 30>::size());
    for (int k = 1; k <= bets; ++k) {
        const auto ticket = ReadTicket(state.BetSlips[k - 1]);
        if (!ticket) continue;
        const int pool = static_cast<int>(PoolOfColumn(ticket->Column, state.FieldSize));
        state.PoolMoneyBet(ticket->Seat, pool) += ticket->Amount;
        state.PoolMoneyReturned(ticket->Seat, pool) += state.BetPayouts[k - 1];
    }
    // A game never started through New Game or Load Game begins with this race.
    if (state.BankrollLog.empty()) state.BankrollLog.push_back({0, state.PlayerCash});
    const std::string digits = state.RaceId.size() >= 5 ? state.RaceId.substr(state.RaceId.size() - 5) : "";
    state.BankrollLog.push_back({ParseInt(digits), state.PlayerCash});
}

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

std::optional<StarterOdds> ReadStarterOdds(std::string_view record) {
    if (record.size() != kRaceRecordLength || record.substr(92, 2) != "\r\n") return std::nullopt;
    if (!AllDigits(record.substr(0, 3)) || record.substr(3, 4) != "RACE" || !AllDigits(record.substr(7, 5)))
        return std::nullopt;
    // The place at the last call: the official finish.
    const auto place = ColumnNumber(record.substr(74, 2));
    if (!place || *place < 1 || *place > 12) return std::nullopt;
    // Closing odds: blanks, "*" for the favourite, then d.dd with up to four whole digits.
    std::string_view odds = record.substr(80, 7);
    std::size_t k = 0;
    while (k < odds.size() && odds[k] == ' ') ++k;
    StarterOdds out;
    if (k < odds.size() && odds[k] == '*') {
        out.Favourite = true;
        ++k;
    }
    odds = odds.substr(k);
    if (odds.size() < 4 || odds[odds.size() - 3] != '.') return std::nullopt;
    const std::string_view whole = odds.substr(0, odds.size() - 3);
    const std::string_view cents = odds.substr(odds.size() - 2);
    if (!AllDigits(whole) || !AllDigits(cents)) return std::nullopt;
    std::int32_t value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    out.OddsHundredths = value * 100 + (cents[0] - '0') * 10 + (cents[1] - '0');
    out.Won = *place == 1;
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

OddsAgainstResults ReadOddsAgainstResults(const std::filesystem::path& appDir) {
    OddsAgainstResults out;
    const auto path = RaceHistoryPath(appDir);
    out.Exists = FileExists(path);
    if (!out.Exists) return out;
    auto take = [&](std::string_view record) {
        const auto starter = ReadStarterOdds(record);
        if (!starter) {
            ++out.Skipped;
            return;
        }
        OddsBandFigures& band = out.Bands[static_cast<std::size_t>(OddsBandOf(starter->OddsHundredths))];
        ++band.Starters;
        band.Winners += starter->Won ? 1 : 0;
        band.ImpliedSum += 100.0 / (static_cast<double>(starter->OddsHundredths) + 100.0);
        if (starter->Favourite) {
            ++out.Favourites;
            out.FavouritesWon += starter->Won ? 1 : 0;
        }
    };
    // A thousand records to a read; the few after the last whole block in one more.
    constexpr std::size_t kBlock = 1024 * kRaceRecordLength;
    std::int64_t blocks = 0;
    out.ReadOk = ForEachRecord(path, kBlock, [&](std::int64_t, std::string_view block) {
        for (std::size_t at = 0; at < block.size(); at += kRaceRecordLength)
            take(block.substr(at, kRaceRecordLength));
        ++blocks;
        return true;
    });
    if (!out.ReadOk) return out;
    const auto length = FileLength(path);
    if (!length) {
        out.ReadOk = false;
        return out;
    }
    const std::int64_t done = blocks * static_cast<std::int64_t>(kBlock);
    const std::int64_t record = static_cast<std::int64_t>(kRaceRecordLength);
    const std::int64_t rest = (*length - done) / record * record;
    if (rest > 0) {
        const auto tail = ReadBytes(path, done + 1, static_cast<std::size_t>(rest));
        if (!tail) {
            out.ReadOk = false;
            return out;
        }
        for (std::size_t at = 0; at < tail->size(); at += kRaceRecordLength)
            take(std::string_view(*tail).substr(at, kRaceRecordLength));
    }
    return out;
}

// ---- bet types ----

std::string ReturnPercentText(std::int64_t bet, std::int64_t returned) {
    if (bet <= 0) return "-";
    const double percent = 100.0 * static_cast<double>(returned) / static_cast<double>(bet);
    return std::to_string(Nearest(percent)) + "%";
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
    lines.push_back("Closing odds    Starters   Winners   Win rate   Odds imply");
    for (int b = 0; b < kOddsBands; ++b) {
        const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
        lines.push_back(FixedLeft(OddsBandName(b), 14) + FixedRight(std::to_string(band.Starters), 10) +
                        FixedRight(std::to_string(band.Winners), 10) +
                        FixedRight(band.Starters > 0 ? Percent(band.WinRate()) : "-", 11) +
                        FixedRight(band.Starters > 0 ? Percent(band.ImpliedRate()) : "-", 13));
    }
    lines.push_back("");
    lines.push_back(odds.FavouriteLine());
    if (odds.Skipped > 0) lines.push_back(std::to_string(odds.Skipped) + " damaged records were passed over.");
    return lines;
}

std::vector<std::string> BetTypesReportLines(const GameState& state) {
    std::vector<std::string> lines = {"BET TYPES", ""};
    if (LoggedRaces(state) == 0) {
        lines.push_back(std::string("  < ") + kNoRacesRunYet + " >");
        return lines;
    }
    for (int seat = 1; seat <= 4; ++seat) {
        lines.push_back(SeatName(state, seat));
        lines.push_back("  " + FixedLeft("Pool", 10) + FixedRight("Bet", 12) + FixedRight("Returned", 14) + FixedRight("Return", 9));
        std::int64_t bet = 0, returned = 0;
        for (int p = 0; p < 5; ++p) {
            const std::int64_t b = state.PoolMoneyBet(seat, p), r = state.PoolMoneyReturned(seat, p);
            bet += b;
            returned += r;
            lines.push_back("  " + FixedLeft(kPoolNames[static_cast<std::size_t>(p)], 10) + FixedRight(Dollars(b), 12) +
                            FixedRight(Dollars(r), 14) + FixedRight(ReturnPercentText(b, r), 9));
        }
        lines.push_back("  " + FixedLeft("Total", 10) + FixedRight(Dollars(bet), 12) + FixedRight(Dollars(returned), 14) +
                        FixedRight(ReturnPercentText(bet, returned), 9));
        lines.push_back("");
    }
    return lines;
}

bool PrintStatisticsReport(Dialogs& dialogs, Printer& printer, StatisticsView view,
                           const std::vector<std::string>& lines) {
    const std::string question = std::string("Print the ") + StatisticsTitle(view) + " report now?";
    if (dialogs.Message(question, "Verdano", Icon::Question, Buttons::YesNo) != Answer::Yes) return false;
    for (const std::string& line : lines) printer.PrintLine(line);
    printer.NewPage();
    return printer.EndDocument();
}

}  // namespace verdano
