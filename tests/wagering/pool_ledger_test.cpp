// The pools of every race in cents: the classic pools worked by hand (a
// pool that pays its least price beyond what it holds, a winner nobody
// backed), the prices the tickets were paid at, the pools file of seeded
// meetings adding up pool by pool, and its points under a decimal comma.
#include "wagering/pool_ledger.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <map>
#include <sstream>

#include "platform/numbers.h"
#include "wagering/payoffs.h"
#include "wagering/pools.h"
#include "wagering/seeded_meeting.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

// Five runners: the win, place and show money by runner, a quinella on 1-3
// and on 2-4, an exacta 3 over 1 and 1 over 2.
MeetingState HandWorkedRace(std::array<int, 3> finish) {
    MeetingState s = testing::RaceOf(5);
    const int win[] = {100, 200, 300, 400, 0}, place[] = {10, 10, 1000, 1000, 10};
    for (int r = 0; r < 5; ++r) {
        s.PoolAmounts(r, 1) = win[r];
        s.PoolAmounts(r, 2) = place[r];
        s.PoolAmounts(r, 3) = 100;
    }
    s.PoolAmounts(0, 6) = s.PoolAmounts(2, 4) = 40;  // 1-3, in both its cells
    s.PoolAmounts(1, 7) = s.PoolAmounts(3, 5) = 60;  // 2-4
    s.PoolAmounts(0, 11) = 50;                       // 3 over 1
    s.PoolAmounts(1, 9) = 40;                        // 1 over 2
    ComputePoolTotals(s);
    for (int k = 0; k < 3; ++k) {
        s.View.BoardNumbers[k] = std::to_string(finish[static_cast<std::size_t>(k)]);
        s.RunningOrder[k] = static_cast<std::int16_t>(finish[static_cast<std::size_t>(k)] - 1);
    }
    return s;
}

TEST(ClassicPoolLines, HandWorkedPools) {
    struct Case {
        std::array<int, 3> finish;
        int pool;  // its row: 0 win ... 4 exacta
        std::vector<std::string> winners;
        std::vector<std::int32_t> prices;
        std::int64_t gross, take, breakage, added, paid;
    };
    const Case cases[] = {
        // 20% of $1,000 kept, $800 over $300 on the winner: $5.30, $795 paid, 50 cents a dime cut.
        {{3, 1, 4}, 0, {"3"}, {53}, 100000, 20000, 500, 0, 79500},
        // The stakes back and a share of $307 each: $2.60 and $63.40.
        {{3, 1, 4}, 1, {"3", "1"}, {26, 634}, 203000, 40600, 700, 0, 161700},
        {{3, 1, 4}, 2, {"3", "1", "4"}, {26, 26, 26}, 50000, 10000, 1000, 0, 39000},
        // The quinella's price shares half its $80: $2.00, raised to the least $2.10 by the track.
        {{3, 1, 4}, 3, {"1-3"}, {21}, 10000, 6000, 0, 200, 4200},
        // Nobody backed the winner: the whole pool stays with the track.
        {{5, 3, 4}, 0, {"5"}, {0}, 100000, 20000, 80000, 0, 0},
        // Both placers so heavily backed the share is below nothing: a minus pool.
        {{3, 4, 1}, 1, {"3", "4"}, {21, 21}, 203000, 40600, 0, 47600, 210000},
        {{3, 4, 1}, 3, {"3-4"}, {0}, 10000, 6000, 4000, 0, 0},
    };
    for (const Case& c : cases) {
        const MeetingState s = HandWorkedRace(c.finish);
        const auto lines = ClassicPoolLines(s, 12);
        ASSERT_EQ(lines.size(), 5u);
        const PoolLedgerLine& l = lines[static_cast<std::size_t>(c.pool)];
        SCOPED_TRACE(l.Pool + " after " + std::to_string(c.finish[0]) + "-" + std::to_string(c.finish[1]));
        EXPECT_EQ(l.Race, 12);
        EXPECT_EQ(l.Pool, kBetPoolRows[static_cast<std::size_t>(c.pool)].Name);
        EXPECT_EQ(l.Winners, c.winners);
        EXPECT_EQ(l.PriceDimes, c.prices);
        EXPECT_EQ(l.Gross, c.gross);
        EXPECT_EQ(l.Take, c.take);
        EXPECT_EQ(l.Breakage, c.breakage);
        EXPECT_EQ(l.Added, c.added);
        EXPECT_EQ(l.Paid, c.paid);
        EXPECT_EQ(l.CarryIn + l.CarryOut, 0);
        EXPECT_FALSE(l.DollarPrice);
        EXPECT_TRUE(AddsUp(l));
    }
    // The exacta keeps 4/9 of its money for the price: $40 over the $50 on 3-1.
    const auto exacta = ClassicPoolLines(HandWorkedRace({3, 1, 4}), 12)[4];
    EXPECT_EQ(exacta.Winners, std::vector<std::string>{"3-1"});
    EXPECT_EQ(exacta.Gross, 9000);
    EXPECT_TRUE(AddsUp(exacta));
}

std::int64_t CentsOf(const std::string& text) {
    const auto point = text.find('.');
    EXPECT_NE(point, std::string::npos) << text;
    EXPECT_EQ(text.size() - point, 3u) << text;
    return std::stoll(text.substr(0, point)) * 100 + std::stoll(text.substr(point + 1));
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The pools file read back as anyone would: every line adds up, every
// carry-over comes into the same pool next, every race has its five
// classic pools and, with the option, its exotic ones.
void CheckPoolsFile(const std::string& csv, bool exotic) {
    std::stringstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, std::string(kPoolsCsvHeader) + "\r");
    std::map<std::string, std::int64_t> carry;
    std::map<int, int> classic, exotics;
    int lines = 0, minus = 0;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        const auto f = Fields(line);
        ASSERT_EQ(f.size(), 12u) << line;
        ++lines;
        const std::int64_t gross = CentsOf(f[2]), carryIn = CentsOf(f[3]), take = CentsOf(f[4]),
                           breakage = CentsOf(f[5]), carryOut = CentsOf(f[6]), added = CentsOf(f[7]),
                           paid = CentsOf(f[11]);
        EXPECT_EQ(gross + carryIn + added, paid + take + breakage + carryOut) << line;
        EXPECT_EQ(carryIn, carry[f[1]]) << line;
        carry[f[1]] = carryOut;
        minus += added > 0;
        const bool dollarPool = f[1] == "Trifecta" || f[1] == "Superfecta";
        const bool isExotic = dollarPool || f[1] == "Daily Double" || f[1] == "Pick 3";
        (isExotic ? exotics : classic)[std::stoi(f[0])]++;
        // A $2 price for each winning combination, and a $1 price only in the pools of $1 combinations.
        std::stringstream winners(f[8]), prices(f[9]);
        std::string w, p;
        int combinations = 0, priced = 0;
        while (winners >> w) ++combinations;
        while (prices >> p) ++priced;
        EXPECT_EQ(priced, f[9].empty() ? 0 : combinations) << line;
        EXPECT_EQ(f[10].empty(), !dollarPool || f[9].empty()) << line;
        if (!isExotic) {
            EXPECT_EQ(carryIn + carryOut, 0) << line;
        }
    }
    EXPECT_GT(lines, 0);
    for (const auto& [race, n] : classic) EXPECT_EQ(n, 5) << "race " << race;
    EXPECT_EQ(exotics.empty(), !exotic);
    for (const auto& [race, n] : exotics) EXPECT_TRUE(classic.count(race)) << "race " << race;
}

TEST(PoolsFile, SeededMeetingsAddUpPoolByPool) {
    struct Case {
        bool sharp, exotic, luck;
        int races;
    };
    for (const Case c : {Case{false, false, false, 25}, Case{false, true, false, 40}, Case{true, true, false, 8},
                         Case{true, false, true, 6}}) {
        SCOPED_TRACE(std::string(c.sharp ? "Sharp Public" : "classic crowd") + (c.exotic ? ", exotic wagers" : "") +
                     (c.luck ? ", racing luck" : ""));
        testing::TempDir dir;
        testing::SeededMeeting meeting(dir, 77, c.sharp);
        meeting.state.ExoticWagers = c.exotic;
        meeting.state.RacingLuck = c.luck;
        meeting.Run(c.races);
        for (const PoolLedgerLine& l : meeting.state.PoolLedger) EXPECT_TRUE(AddsUp(l)) << l.Race << " " << l.Pool;
        CheckPoolsFile(PoolsCsv(meeting.state.PoolLedger), c.exotic);
    }
}

TEST(PoolsFile, ThePricesTheTicketsWerePaidAt) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 5, false);
    MeetingState& s = meeting.state;
    int checked = 0;
    for (int race = 0; race < 30; ++race) {
        const std::size_t before = s.PoolLedger.size();
        meeting.Run(1);
        if (s.PoolLedger.size() == before) continue;  // refused
        ASSERT_EQ(s.PoolLedger.size(), before + 5);
        const auto w = FirstThreeFinishers(s);
        for (int k = 0; k < s.BetCount; ++k) {
            const auto t = ReadTicket(s.BetSlips[k]);
            ASSERT_TRUE(t);
            const int pool = static_cast<int>(PoolOfColumn(t->Column, s.FieldSize));
            const PoolLedgerLine& l = s.PoolLedger[before + static_cast<std::size_t>(pool)];
            if (s.BetPayouts[k] == 0) continue;
            // Which winning combination it held: by place for place and show.
            std::size_t at = 0;
            if (pool == 1 || pool == 2)
                while (at + 1 < l.Winners.size() && std::stoi(l.Winners[at]) != t->Row + 1) ++at;
            EXPECT_EQ(s.BetPayouts[k], Nearest(t->Amount * l.PriceDimes[at] / 20.0))
                << l.Pool << " " << l.Winners[at] << " in race " << l.Race << " " << w[0];
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(PoolsFile, PointsUnderADecimalComma) {
    // The test command generates de_DE.UTF-8, so the decimal comma is always tried.
    std::locale german;
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        FAIL() << "no de_DE.UTF-8 locale: run scripts/deps.sh test";
    }
    const std::locale global = std::locale::global(german);
    EXPECT_EQ(*localeconv()->decimal_point, ',');
    EXPECT_EQ(CentsField(123456789), "1234567.89");
    EXPECT_EQ(CentsField(5), "0.05");
    EXPECT_EQ(CentsField(-150), "-1.50");
    EXPECT_EQ(CentsField(0), "0.00");
    PoolLedgerLine exotic{.Race = 7, .Pool = "Trifecta", .Gross = 100000, .Take = 25000, .Breakage = 50,
                          .Paid = 74950, .Winners = {"3-1-4"}, .PriceDimes = {1499}, .DollarPrice = true};
    PoolLedgerLine dead = exotic;
    dead.PriceDimes = {0};
    dead.Breakage = dead.Paid = 0;
    dead.CarryOut = 75000;
    PoolLedgerLine show{.Race = 7, .Pool = "Show", .Gross = 50000, .Take = 10000, .Breakage = 1000, .Paid = 39000,
                        .Winners = {"3", "1", "4"}, .PriceDimes = {26, 0, 34}};
    EXPECT_EQ(PoolsCsv({exotic, dead, show}),
              std::string(kPoolsCsvHeader) + "\r\n" +
                  "7,Trifecta,1000.00,0.00,250.00,0.50,0.00,0.00,3-1-4,149.90,74.95,749.50\r\n"
                  "7,Trifecta,1000.00,0.00,250.00,0.00,750.00,0.00,3-1-4,,,0.00\r\n"
                  "7,Show,500.00,0.00,100.00,10.00,0.00,0.00,3 1 4,2.60 - 3.40,,390.00\r\n");
    std::locale::global(global);
}

TEST(PoolsFile, TheHelpNamesEveryColumn) {
    const char* assets = std::getenv("VERDANO_ASSETS");
    if (!assets) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    std::ifstream in(std::filesystem::path(assets) / "VD.HLP", std::ios::binary);
    const std::string help(std::istreambuf_iterator<char>(in), {});
    const auto from = help.find("<h3>The pools file</h3>");
    ASSERT_NE(from, std::string::npos);
    const std::string section = help.substr(from, help.find("<h3>", from + 4) - from);
    std::stringstream columns(kPoolsCsvHeader);
    std::string column;
    int named = 0;
    while (std::getline(columns, column, ',')) {
        EXPECT_NE(section.find("<li><b>" + column + "</b>"), std::string::npos) << column;
        ++named;
    }
    EXPECT_EQ(named, 12);
}

}  // namespace
}  // namespace verdano
