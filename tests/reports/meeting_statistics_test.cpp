/*
 * Checks the statistics views of a race meeting: closing odds against results, players' cash race
 * by race, and money bet and returned per pool, with their text, CSV and printed forms. The odds
 * tests write 94-byte records to RACES.VD in a temporary directory, then compare what the scan
 * reads back with hand-worked numbers or with a tally made through the single-record reader. The
 * log tests fill a MeetingState and mostly log it through RunRace, after a meeting start or a new
 * game has put the starting cash in entry 0. Printing and questions go to fakes that record them.
 */
#include "reports/meeting_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "game/new_game.h"
#include "game/saved_games.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/bets.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::TempDir;

// A 94-byte history record with the columns the odds view reads.
std::string Record(int race, int place, const std::string& odds, int horse = 7) {
    // 92 blanks and the line end make up the 94 bytes. Columns count from 1, and put overwrites
    // exactly as many bytes as it is given, so the length holds: horse in 1-3, RACE in 4-7, race
    // number in 8-12, place in 75-76, odds in 81-87.
    std::string r(92, ' ');
    auto put = [&r](int column, const std::string& text) { r.replace(static_cast<std::size_t>(column - 1), text.size(), text); };
    char head[16];
    std::snprintf(head, sizeof head, "%03dRACE%05d", horse, race);
    put(1, head);
    put(14, "1M  ");
    put(75, (place < 10 ? " " : "") + std::to_string(place));
    // The odds are right-aligned in seven columns, so "3.45" gets three blanks before it. Text
    // longer than seven characters would wrap the unsigned subtraction round to a huge count and
    // make the string constructor throw.
    put(81, std::string(7 - odds.size(), ' ') + odds);
    put(89, " 222");
    return r + "\r\n";
}

TEST(OddsBands, EdgesBelongToTheLowerBand) {
    struct Case { std::int32_t hundredths; int band; };
    // Odds are in hundredths to one. 2.00, 4.00, 8.00 and 15.00 close their bands, so 200 is still
    // band 1 and 205 is band 2; even money is the exception and opens band 1, leaving 99 as the
    // last odds-on value tested.
    const Case cases[] = {
        {0, 0},    {95, 0},   {99, 0},    {100, 1},   {145, 1},  {200, 1},  {205, 2},
        {400, 2},  {405, 3},  {800, 3},   {805, 4},   {1500, 4}, {1505, 5}, {9900, 5}, {999990, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(OddsBandOf(c.hundredths), c.band) << c.hundredths;
    EXPECT_STREQ(OddsBandName(0), "Odds-on");
    EXPECT_STREQ(OddsBandName(5), "Over 15-1");
}

TEST(OddsBands, WhatOneRecordSays) {
    struct Case {
        const char* what;
        std::string record;
        bool usable;
        std::int32_t odds;
        bool favourite, won;
    };
    std::string noLineEnd = Record(3, 1, "3.45");
    // Index 93 is the last byte, the line feed; the record keeps its full length but no longer
    // ends in a line end.
    noLineEnd[93] = ' ';
    std::string lettersInNumber = Record(3, 1, "3.45");
    lettersInNumber[1] = 'x';
    std::string letterInRace = Record(3, 1, "3.45");
    // Indexes count from 0, so 9 is the third of the five race digits at 7-11.
    letterInRace[9] = 'o';
    std::string wrongId = Record(3, 1, "3.45");
    // Index 5 is the C of RACE.
    wrongId[5] = 'X';
    std::string blankPlace = Record(3, 1, "3.45");
    // A one-digit place is a blank and then the digit, so clearing index 75 leaves both place
    // columns blank.
    blankPlace[75] = ' ';
    // In the rows that are not usable, the odds and the two flags are fillers that are not
    // compared. Dropping the first byte in "one byte short" both shortens the record to 93 bytes
    // and moves each column one to the left.
    const Case cases[] = {
        {"a winner", Record(3, 1, "3.45"), true, 345, false, true},
        {"the favourite, beaten", Record(3, 2, "*0.90"), true, 90, true, false},
        {"the favourite at 12 of 12", Record(3, 12, "*12.70"), true, 1270, true, false},
        {"nothing bet on it", Record(3, 5, "99.00"), true, 9900, false, false},
        {"the longest odds a record holds", Record(3, 4, "9999.90"), true, 999990, false, false},
        // The tote's least odds, 0.05: what an older history wrote below
        // them (down to below 0 for a runner that held more than the net
        // win pool) counts at them.
        {"odds just above the least", Record(3, 2, "0.10"), true, 10, false, false},
        {"the favourite at the least odds", Record(3, 1, "*0.05"), true, 5, true, true},
        {"odds below the least", Record(3, 2, "0.00"), true, 5, false, false},
        {"the favourite at odds below 0", Record(3, 1, "*-0.20"), true, 5, true, true},
        {"odds below 0, beaten", Record(3, 2, "-0.10"), true, 5, false, false},
        {"odds that were cut below -0.20", Record(3, 1, "*-0.25"), true, 5, true, true},
        {"the sign before the favourite's mark", Record(3, 1, "-*0.20"), false, 0, false, false},
        {"a sign inside the odds", Record(3, 1, "1-0.20"), false, 0, false, false},
        {"one byte short", Record(3, 1, "3.45").substr(1), false, 0, false, false},
        {"no line end", noLineEnd, false, 0, false, false},
        // The horse number is not what this view reads.
        {"letters in the horse number", lettersInNumber, true, 345, false, true},
        {"a letter in the race number", letterInRace, false, 0, false, false},
        {"no race identifier", wrongId, false, 0, false, false},
        {"no place", blankPlace, false, 0, false, false},
        {"a thirteenth place", Record(3, 13, "3.45"), false, 0, false, false},
        {"no odds", Record(3, 1, ""), false, 0, false, false},
        {"odds with a letter", Record(3, 1, "3.4x"), false, 0, false, false},
        {"odds without cents", Record(3, 1, "3"), false, 0, false, false},
        {"a blank inside the odds", Record(3, 1, "1 2.50"), false, 0, false, false},
        {"the favourite's mark after a blank", Record(3, 1, "* 2.50"), false, 0, false, false},
        {"a mark that is not the favourite's", Record(3, 1, "#2.50"), false, 0, false, false},
        {"the place at 0", Record(3, 0, "3.45"), false, 0, false, false},
    };
    for (const Case& c : cases) {
        const auto starter = ReadStarterOdds(c.record);
        // An assertion, because a wrong answer here would either read an empty optional below or
        // skip the field checks unnoticed.
        ASSERT_EQ(starter.has_value(), c.usable) << c.what;
        if (!starter) continue;
        EXPECT_EQ(starter->OddsHundredths, c.odds) << c.what;
        EXPECT_EQ(starter->Favourite, c.favourite) << c.what;
        EXPECT_EQ(starter->Won, c.won) << c.what;
    }
}

// Every reader of the history passes over the same records: any record the
// shared test refuses is refused here too, byte by byte.
TEST(OddsBands, RefusesWhatEveryReaderRefuses) {
    // Seven replacement bytes are tried at each of the 94 positions, one damaged byte at a time,
    // starting from a record that has a two-digit race number and the favourite's mark.
    const std::string good = Record(12, 3, "*4.05");
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (char c : {'x', ' ', '0', '9', '*', '\0', '\xBD'}) {
            std::string damaged = good;
            damaged[at] = c;
            // The check runs one way: what the shared test refuses must be refused here, while the
            // odds reader may refuse further records, such as ones whose odds it can't read.
            if (!UsableHistoryRecord(damaged)) {
                EXPECT_FALSE(ReadStarterOdds(damaged).has_value()) << at << " " << c;
            }
        }
    }
    // The undamaged record has to pass both tests; otherwise a reader that refused everything
    // would satisfy the loop above.
    ASSERT_TRUE(UsableHistoryRecord(good));
    EXPECT_TRUE(ReadStarterOdds(good).has_value());
}

// The figures of a history worked out from its records one by one.
OddsAgainstResults RecordByRecord(const std::string& history) {
    // An independent tally for the scan to be measured against, built on the single-record reader.
    // A tail shorter than one record ends the loop without counting as skipped. The counts by
    // field size are not filled in here.
    OddsAgainstResults expected;
    for (std::size_t at = 0; at + kRaceRecordLength <= history.size(); at += kRaceRecordLength) {
        if (const auto s = ReadStarterOdds(std::string_view(history).substr(at, kRaceRecordLength))) {
            auto& band = expected.Bands[static_cast<std::size_t>(OddsBandOf(s->OddsHundredths))];
            ++band.Starters;
            band.Winners += s->Won;
            // Odds of x to 1 imply a chance of 1 / (x + 1); in hundredths, 300 gives 100 / 400 =
            // 0.25. The sum over a band, divided by its starters, is the band's implied rate.
            band.ImpliedSum += 100.0 / (s->OddsHundredths + 100.0);
            expected.Favourites += s->Favourite;
            // A favourite counts as having won when the same record holds both the mark and first
            // place, so no grouping by race is needed.
            expected.FavouritesWon += s->Favourite && s->Won;
        } else {
            ++expected.Skipped;
        }
    }
    return expected;
}

// The counts must match exactly. The favourites by field size are not compared, as RecordByRecord
// leaves them at their defaults.
void ExpectTheSameFigures(const OddsAgainstResults& got, const OddsAgainstResults& want) {
    EXPECT_EQ(got.Skipped, want.Skipped);
    EXPECT_EQ(got.Favourites, want.Favourites);
    EXPECT_EQ(got.FavouritesWon, want.FavouritesWon);
    for (int b = 0; b < kOddsBands; ++b) {
        const auto& g = got.Bands[static_cast<std::size_t>(b)];
        const auto& w = want.Bands[static_cast<std::size_t>(b)];
        EXPECT_EQ(g.Starters, w.Starters) << OddsBandName(b);
        EXPECT_EQ(g.Winners, w.Winners) << OddsBandName(b);
        // Adding the same fractions in another order can change the last bits of a sum, so the
        // tolerance grows with the sum. Its floor of 1.0 keeps the tolerance above zero for a
        // small or empty band.
        EXPECT_NEAR(g.ImpliedSum, w.ImpliedSum, 1e-9 * std::max(1.0, w.ImpliedSum)) << OddsBandName(b);
    }
}

// The scan of a long history counts exactly what the records say one by one,
// whatever rubbish some of them hold.
TEST(OddsBands, TheScanAgreesWithTheRecords) {
    TempDir dir;
    std::mt19937 random(7);
    const char* odds[] = {"*0.45", "1.00", "2.00", "2.05", "*4.00", "15.00", "15.05", "99.00", "123.40", "9999.90",
                          "*0.05", "0.00", "*-0.20"};
    const char rubbish[] = {'x', ' ', '*', '.', '7', '\r'};
    std::string history;
    for (int k = 0; k < 5000; ++k) {
        // Eight records go to a race number, but places are drawn at random, so a race may hold
        // several winners or none. That does no harm here, since both tallies work record by
        // record.
        std::string r = Record(1 + k / 8, 1 + static_cast<int>(random() % 12), odds[random() % std::size(odds)]);
        // About one record in four has one byte overwritten. Some hits land in unread columns or
        // put back the byte already there, so a damaged record may still be usable; the expected
        // count comes from the reader, not from the number of hits.
        if (random() % 4 == 0) r[random() % 94] = rubbish[random() % 6];
        history += r;
    }
    dir.WriteFile("RACES.VD", history);
    const OddsAgainstResults expected = RecordByRecord(history);
    // Makes sure the damage really produced refused records, so that the comparison of skipped
    // counts means something.
    EXPECT_GT(expected.Skipped, 100);
    ExpectTheSameFigures(ReadOddsAgainstResults(dir.path()), expected);
}

// More different odds than the scan keeps at hand, most not cut to the
// twentieth, some of them twice: each starter is still counted once.
TEST(OddsBands, TheScanAgreesWhenEveryStarterHasItsOwnOdds) {
    TempDir dir;
    std::mt19937 random(11);
    std::string history;
    for (int k = 0; k < 40000; ++k) {
        // A third of the starters get odds below 20.00, where repeats are likely; the rest spread
        // up to 9999.99. That top value fills the seven columns exactly, and so does a marked
        // "*999.99".
        const int hundredths = k % 3 == 0 ? static_cast<int>(random() % 2000) : static_cast<int>(random() % 1000000);
        char odds[16];
        // Seven columns: the favourite's mark only below 1000-1.
        std::snprintf(odds, sizeof odds, k % 5 == 0 && hundredths < 100000 ? "*%d.%02d" : "%d.%02d", hundredths / 100,
                      hundredths % 100);
        history += Record(1 + k / 12, 1 + k % 12, odds);
    }
    dir.WriteFile("RACES.VD", history);
    const OddsAgainstResults expected = RecordByRecord(history);
    // Each generated record is well formed, so a skipped one would mean that the generator wrote
    // something the reader can't take.
    EXPECT_EQ(expected.Skipped, 0);
    ExpectTheSameFigures(ReadOddsAgainstResults(dir.path()), expected);
}

// Odds at the tote's least and below it, as an older history wrote them,
// all count as odds-on at 0.05: none implies more than 1 / 1.05.
TEST(OddsBands, OddsBelowTheLeastCountAtTheLeast) {
    TempDir dir;
    dir.WriteFile("RACES.VD", Record(1, 1, "*-0.20") + Record(1, 2, "0.00") + Record(1, 3, "0.05") +
                                  Record(1, 4, "0.10") + Record(2, 1, "*0.05") + Record(2, 2, "-0.25"));
    const OddsAgainstResults odds = ReadOddsAgainstResults(dir.path());
    EXPECT_EQ(odds.Skipped, 0);
    const OddsBandFigures& onOdds = odds.Bands[0];
    EXPECT_EQ(onOdds.Starters, 6);
    EXPECT_EQ(onOdds.Winners, 2);
    // Five of the six starters count at 0.05, among them those written as -0.20, 0.00 and -0.25,
    // and one stands at 0.10. That gives (5 / 1.05 + 1 / 1.10) / 6 = 0.9452.
    EXPECT_NEAR(onOdds.ImpliedRate(), (5 / 1.05 + 1 / 1.10) / 6, 1e-12);
    // Two winners of six are 33.3%, and the implied 94.5% times 0.8 is the 75.6% after the take.
    EXPECT_EQ(OddsReportLines(odds)[3], "Odds-on                6         2      33.3%        94.5%        75.6%");
    EXPECT_EQ(odds.Favourites, 2);
    EXPECT_EQ(odds.FavouritesWon, 2);
}

TEST(OddsBands, TheWholeHistoryWithADamagedRecordAndATornTail) {
    TempDir dir;
    std::string history;
    // Race 1: the odds-on favourite wins; race 2: the favourite is beaten by a 20-1 shot.
    history += Record(1, 1, "*0.80") + Record(1, 2, "2.00") + Record(1, 3, "4.00");
    history += Record(2, 1, "20.00") + Record(2, 2, "*1.50") + Record(2, 3, "15.00");
    // The rubbish is exactly one record long, so the records after it still start at multiples of
    // 94 bytes.
    history += std::string(92, '#') + "\r\n";  // one record overwritten with rubbish
    history += Record(3, 1, "*2.05") + Record(3, 2, "8.00");
    // Only 50 bytes are written, less than a record, so this tail counts neither as a starter nor
    // as skipped.
    history += Record(4, 1, "3.00").substr(0, 50);  // a write torn off
    dir.WriteFile("RACES.VD", history);

    const OddsAgainstResults odds = ReadOddsAgainstResults(dir.path());
    EXPECT_TRUE(odds.Exists);
    EXPECT_TRUE(odds.ReadOk);
    EXPECT_EQ(odds.Skipped, 1);
    EXPECT_EQ(odds.Starters(), 8);
    struct Band { std::int64_t starters, winners; double implied; };
    // Starters, winners and the mean of 1 / (odds + 1) for each band. Each band has at least one
    // starter, which the win-rate division below relies on.
    const Band expected[kOddsBands] = {
        {1, 1, 1 / 1.8},                  // 0.80
        {2, 0, (1 / 3.0 + 1 / 2.5) / 2},  // 2.00, 1.50
        {2, 1, (1 / 5.0 + 1 / 3.05) / 2}, // 4.00, 2.05
        {1, 0, 1 / 9.0},                  // 8.00
        {1, 0, 1 / 16.0},                 // 15.00
        {1, 1, 1 / 21.0},                 // 20.00
    };
    for (int b = 0; b < kOddsBands; ++b) {
        const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
        EXPECT_EQ(band.Starters, expected[b].starters) << OddsBandName(b);
        EXPECT_EQ(band.Winners, expected[b].winners) << OddsBandName(b);
        EXPECT_NEAR(band.ImpliedRate(), expected[b].implied, 1e-12) << OddsBandName(b);
        EXPECT_NEAR(band.WinRate(), static_cast<double>(expected[b].winners) / static_cast<double>(expected[b].starters), 1e-12);
    }
    // The marks are on 0.80, 1.50 and 2.05; the first and the last of these won, hence 2 of 3.
    EXPECT_EQ(odds.Favourites, 3);
    EXPECT_EQ(odds.FavouritesWon, 2);
    EXPECT_EQ(odds.FavouriteLine(),
              "The favourite won 2 of 3 races (66.7%); in real North American racing the favourite wins "
              "33-37% of the time.");

    // The printed form: the bands, the favourites and the record passed over.
    const auto lines = OddsReportLines(odds);
    EXPECT_EQ(lines[2], "Closing odds    Starters   Winners   Win rate   Odds imply   After take");
    // Odds of 0.80 imply 1 / 1.8 = 55.6%, and four fifths of that is 44.4%.
    EXPECT_EQ(lines[3], "Odds-on                1         1     100.0%        55.6%        44.4%");
    EXPECT_EQ(lines[lines.size() - 2], "1 damaged records were passed over.");
    EXPECT_EQ(lines.back(), "Odds set by the classic crowd.");

    // The meeting's races 2 and 3 had the Sharp Public's odds: a view each.
    MeetingState state;
    // Entry 0 is the start of the meeting, not a race. The last field marks a race whose odds the
    // Sharp Public set; race 3 is logged before race 2 on purpose, as the list below must come out
    // in rising order.
    state.BankrollLog = {{0, {}}, {1, {}, false}, {3, {}, true}, {2, {}, true}};
    const std::vector<std::int32_t> sharpRaces = SharpPublicRaces(state);
    EXPECT_EQ(sharpRaces, (std::vector<std::int32_t>{2, 3}));
    const auto views = ReadOddsAgainstResultsByCrowd(dir.path(), sharpRaces);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].Crowd, OddsCrowd::Classic);
    EXPECT_EQ(views[0].Starters(), 3);  // race 1
    // The damaged record lies between races 2 and 3, both Sharp Public races, yet it counts in the
    // classic view and not in both.
    EXPECT_EQ(views[0].Skipped, 1);
    EXPECT_EQ(views[1].Crowd, OddsCrowd::SharpPublic);
    EXPECT_EQ(views[1].Starters(), 5);
    EXPECT_EQ(views[1].Bands[5].Winners, 1);  // the 20-1 shot of race 2
    EXPECT_EQ(views[1].Favourites, 2);
    EXPECT_EQ(OddsReportLines(views[1]).back(), "Odds set by the Sharp Public (its races of this meeting).");
    // The two views split the history: each starter belongs to one of them, so band by band they
    // add up to the whole.
    for (int b = 0; b < kOddsBands; ++b)
        EXPECT_EQ(views[0].Bands[b].Starters + views[1].Bands[b].Starters, odds.Bands[b].Starters);
    // No Sharp Public race of the history: the classic view alone, as before.
    EXPECT_EQ(ReadOddsAgainstResultsByCrowd(dir.path(), {7}).size(), 1u);
    // With no Sharp Public races given, the classic view holds the starters of all
    // four-byte-perfect races: 3 + 3 + 2 = 8.
    EXPECT_EQ(ReadOddsAgainstResultsByCrowd(dir.path(), {}).front().Starters(), 8);

    // The band table as a spreadsheet reads it, both views.
    const std::string csv = OddsCsv(views);
    // The inner find reaches the end of the header and the outer one the end of the next row, so
    // the piece compared is the header and the first row with their line ends.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "Crowd,Closing odds,Starters,Winners,Win rate %,Odds imply %,After the take %\r\n"
              "Classic crowd,Odds-on,1,1,100.00,55.56,44.44\r\n");
    // Odds of 20-1 imply 1 / 21 = 4.76%, or 3.81% after the take.
    EXPECT_NE(csv.find("\r\nSharp Public,Over 15-1,1,1,100.00,4.76,3.81\r\n"), std::string::npos);
    // One header and a row per band for each view. Bands without starters keep their row: the
    // classic view has none above band 2.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * kOddsBands);
}

// The favourite by the size of its field: a race is its run of records, a
// damaged record is no starter, and each crowd's view counts its own races.
TEST(OddsBands, TheFavouriteByFieldSize) {
    TempDir dir;
    std::string history;
    // Appends one race in order of finish, with the place also serving as the horse number. A
    // favouritePlace of 0 matches no runner, so the race has no marked favourite.
    auto race = [&history](int number, int runners, int favouritePlace, bool damaged = false) {
        for (int place = 1; place <= runners; ++place) {
            std::string r = Record(number, place, place == favouritePlace ? "*1.50" : "9.00", place);
            // Breaks the RACE text of the last runner but leaves its length and race number alone,
            // so it stays in its race's run of records without being a starter.
            if (damaged && place == runners) r.replace(3, 4, "RXCE");
            history += r;
        }
    };
    race(1, 6, 1);
    race(2, 6, 3);
    race(3, 12, 1);
    race(4, 9, 2, true);  // eight starters and a damaged record
    race(5, 5, 0);        // no favourite marked: not counted
    dir.WriteFile("RACES.VD", history);
    const OddsAgainstResults odds = ReadOddsAgainstResults(dir.path());
    // Races 1 and 2 both had six starters, and the favourite won just the first. Race 4 wrote nine
    // records but counts under size 8, not 9.
    EXPECT_EQ(odds.FavouritesBySize[6], 2);
    EXPECT_EQ(odds.FavouritesWonBySize[6], 1);
    EXPECT_EQ(odds.FavouritesBySize[8], 1);
    EXPECT_EQ(odds.FavouritesBySize[9], 0);
    EXPECT_EQ(odds.FavouritesWonBySize[12], 1);
    EXPECT_EQ(odds.FavouritesBySize[5], 0);
    EXPECT_EQ(odds.FieldSizeLine(),
              "By field size: 5-6 runners 1 of 2 (50.0%); 7-9 runners 0 of 1 (0.0%); 10-12 runners 1 of 1 (100.0%); "
              "in real racing about 40% in 6-runner fields and 27% in 12-runner fields.");

    MeetingState state;
    // Race 3 alone belongs to the Sharp Public, so its view has one favourite, in a field of 12.
    // The groups of field sizes with no favourite are left out of the line.
    state.BankrollLog = {{0, {}}, {3, {}, true}};
    const auto views = ReadOddsAgainstResultsByCrowd(dir.path(), SharpPublicRaces(state));
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1].FieldSizeLine(),
              "By field size: 10-12 runners 1 of 1 (100.0%); in real racing about 40% in 6-runner fields and 27% in "
              "12-runner fields.");
    // Races 1, 2 and 4 stay with the classic crowd: two favourites in fields of 6 and one in a
    // field of 8.
    EXPECT_EQ(views[0].FavouritesBySize[6] + views[0].FavouritesBySize[8], 3);
    EXPECT_EQ(OddsAgainstResults{}.FieldSizeLine(), "");
}

TEST(OddsBands, NoHistoryYet) {
    TempDir dir;
    OddsAgainstResults odds = ReadOddsAgainstResults(dir.path());
    EXPECT_FALSE(odds.Exists);
    EXPECT_EQ(odds.Starters(), 0);
    EXPECT_EQ(OddsReportLines(odds), (std::vector<std::string>{"ODDS AGAINST RESULTS", "", "  < No races run yet >"}));
    // One byte short of a record: the file now exists, but it has nothing to count and nothing to
    // report as damaged.
    dir.WriteFile("RACES.VD", Record(1, 1, "3.00").substr(0, 93));
    odds = ReadOddsAgainstResults(dir.path());
    EXPECT_TRUE(odds.Exists);
    EXPECT_EQ(odds.Starters(), 0);
    EXPECT_EQ(odds.Skipped, 0);
    EXPECT_EQ(odds.FavouriteLine(), "No favourite has run yet.");
}

// The end of a race as far as the log is concerned: cash paid, tickets settled.
void RunRace(MeetingState& state, const std::string& raceId, std::vector<std::pair<std::string, std::int32_t>> tickets,
             std::array<std::int32_t, 4> cash) {
    // The state has to be complete before LogMeetingRace at the end, which takes the race number,
    // the cash and the pool money from it. The field size is needed to tell from a ticket's column
    // which pool it is in.
    state.RaceId = raceId;
    state.FieldSize = 8;
    // The slips of an earlier race stay in the array beyond this count, and the count keeps them
    // from being logged again when the next race has fewer tickets.
    state.BetCount = static_cast<std::int16_t>(tickets.size());
    // Slips and payouts are indexed from 0, while seats run from 1 to 4; the cash array passed in
    // is shifted by one to match.
    for (std::size_t k = 0; k < tickets.size(); ++k) {
        state.BetSlips[static_cast<int>(k)] = tickets[k].first;
        state.BetPayouts[static_cast<int>(k)] = tickets[k].second;
    }
    for (int s = 1; s <= 4; ++s) state.PlayerCash[s] = cash[static_cast<std::size_t>(s - 1)];
    LogMeetingRace(state);
}

TEST(BankrollLog, OnePointARaceAndTheMoneyPerPool) {
    MeetingState state;
    state.PlayerCash.Fill(100000);
    StartMeetingLog(state);
    // The log opens with one entry that holds the starting cash. LoggedRaces does not count it, so
    // one entry means no races yet.
    ASSERT_EQ(state.BankrollLog.size(), 1u);
    EXPECT_EQ(LoggedRaces(state), 0);
    EXPECT_EQ(state.BankrollLog[0].Cash[3], 100000);

    // Field of 8: column 1 win, 2 place, 3 show, 4-11 quinella, 12-19 exacta.
    RunRace(state, "RACE00041",
            {{"1000500102", 170}, {"1000020203", 0}, {"2000100304", 11}, {"1000040705", 0},
             {"3000021201", 64}, {"bad ticket", 999}},
            {100120, 99990, 100062, 100000});
    ASSERT_EQ(state.BankrollLog.size(), 2u);
    EXPECT_EQ(state.BankrollLog[1].RaceNumber, 41);
    EXPECT_EQ(state.BankrollLog[1].Cash[1], 100120);
    // A ticket reads as seat (1 digit), stake (5 digits), column (2 digits) and two more digits:
    // 1000500102 is seat 1 with $50 in column 1, to win. Rows 0-4 are win, place, show, quinella
    // and exacta. The text "bad ticket" and its payout of 999 go into no pool checked here.
    EXPECT_EQ(state.PoolMoneyBet(1, 0), 50);
    EXPECT_EQ(state.PoolMoneyReturned(1, 0), 170);
    EXPECT_EQ(state.PoolMoneyBet(1, 1), 2);
    EXPECT_EQ(state.PoolMoneyBet(2, 2), 10);
    EXPECT_EQ(state.PoolMoneyReturned(2, 2), 11);
    EXPECT_EQ(state.PoolMoneyBet(1, 3), 4);
    EXPECT_EQ(state.PoolMoneyBet(3, 4), 2);
    EXPECT_EQ(state.PoolMoneyReturned(3, 4), 64);
    EXPECT_EQ(state.PoolMoneyBet(4, 0), 0);

    // The crowd that set the odds goes with each race.
    state.SharpPublic = true;
    RunRace(state, "RACE00042", {{"1000010100", 0}}, {100119, 99990, 100062, 100000});
    EXPECT_EQ(LoggedRaces(state), 2);
    EXPECT_EQ(state.BankrollLog[2].RaceNumber, 42);
    // The crowd is stored with the entry when a race is logged, so switching the option on for
    // race 42 leaves race 41 as it was.
    EXPECT_FALSE(state.BankrollLog[1].SharpPublic);
    EXPECT_TRUE(state.BankrollLog[2].SharpPublic);
    EXPECT_EQ(SharpPublicRaces(state), std::vector<std::int32_t>{42});
    // Pool money adds up over the meeting: $50 in race 41 and $1 in race 42.
    EXPECT_EQ(state.PoolMoneyBet(1, 0), 51);
    EXPECT_EQ(ReturnPercentText(51, 170), "333%");
    // With nothing bet there is no rate to give, so a dash stands in for it; money bet with
    // nothing returned is a true 0%.
    EXPECT_EQ(ReturnPercentText(0, 0), "-");
    EXPECT_EQ(ReturnPercentText(200, 0), "0%");

    const auto lines = BetTypesReportLines(state);
    EXPECT_EQ(lines[2], "Seat 1");
    EXPECT_EQ(lines[3], "  Pool               Bet      Returned   Return");
    EXPECT_EQ(lines[4], "  Win                $51          $170     333%");
    // Seat 1 bet 51 + 2 + 4 = 57 dollars, and 170 / 57 is 298%.
    EXPECT_EQ(lines[9], "  Total              $57          $170     298%");
}

TEST(BankrollLog, TheExoticTicketsCountOnlyWithTheOptionOn) {
    for (bool on : {false, true}) {
        MeetingState state;
        state.PlayerCash.Fill(100000);
        StartMeetingLog(state);
        state.ExoticWagers = on;
        state.Exotics.Tickets = {{.Seat = 2, .Pool = ExoticPool::Trifecta, .Cost = 24, .Payout = 150},
                                 {.Seat = 2, .Pool = ExoticPool::Superfecta, .Cost = 10, .Payout = 0},
                                 {.Seat = 9, .Pool = ExoticPool::Trifecta, .Cost = 5, .Payout = 5}};
        RunRace(state, "RACE00003", {{"2000100102", 0}}, {100000, 99976, 100000, 100000});
        // The exotic pools follow the five classic rows, so their numbers move up by five: the
        // first one becomes row 5.
        const int tri = BetPoolRowOf(true, static_cast<int>(ExoticPool::Trifecta));
        const int super = BetPoolRowOf(true, static_cast<int>(ExoticPool::Superfecta));
        EXPECT_EQ(tri, 5);
        EXPECT_EQ(super, 6);
        EXPECT_EQ(BetPoolRowOf(false, 4), 4);
        // Seat 2 gets exactly its own $24 back as the stake; the ticket of seat 9, which is no
        // seat at the table, does not spill into it.
        EXPECT_EQ(state.PoolMoneyBet(2, tri), on ? 24 : 0);
        EXPECT_EQ(state.PoolMoneyReturned(2, tri), on ? 150 : 0);
        EXPECT_EQ(state.PoolMoneyBet(2, super), on ? 10 : 0);
        EXPECT_EQ(state.BankrollLog[1].Bet(2, tri), on ? 24 : 0);
        EXPECT_EQ(state.PoolMoneyBet(2, 0), 10);
        // The view: the classic pools alone with the option off, as they always were.
        const auto lines = BetTypesReportLines(state);
        const auto seat2 = std::find(lines.begin(), lines.end(), "Seat 2");
        ASSERT_NE(seat2, lines.end());
        // Skips the seat's title and the column heading, then takes the pools and the total: 5 + 1
        // lines with the option off, 5 + 4 + 1 with it on.
        std::vector<std::string> block(seat2 + 2, seat2 + (on ? 12 : 8));
        std::vector<std::string> expected = {"  Win                $10            $0       0%",
                                             "  Place               $0            $0        -",
                                             "  Show                $0            $0        -",
                                             "  Quinella            $0            $0        -",
                                             "  Exacta              $0            $0        -"};
        // Each name starts after two blanks, and the extra blanks go in eight characters later,
        // just past the longest classic name, "Quinella". The total row is added afterwards,
        // already at the wider layout: 10 + 24 + 10 = 44 bet, and 150 / 44 is 341%.
        if (on) {
            // The exotic rows widen the pool's column by two for "Daily Double".
            for (std::string& line : expected) line.insert(line.find_first_not_of(' ', 2) + 8, "  ");
            expected.push_back("  Trifecta             $24          $150     625%");
            expected.push_back("  Superfecta           $10            $0       0%");
            expected.push_back("  Daily Double          $0            $0        -");
            expected.push_back("  Pick 3                $0            $0        -");
            expected.push_back("  Total                $44          $150     341%");
        } else {
            expected.push_back("  Total              $10            $0       0%");
        }
        EXPECT_EQ(block, expected);
    }
}

// Stands in for the setup windows, with load deciding what the load window does and returns. Set
// load before calling LoadGame, because calling an empty std::function throws.
struct ScriptedSetup : SetupScreens {
    std::function<bool()> load;
    void ShowSaveWindow() override {}
    bool ShowLoadWindow() override { return load(); }
    void ShowGetNames() override {}
    void ShowEditName() override {}
};

TEST(BankrollLog, NewGameAndLoadStartItAfresh) {
    MeetingState state;
    FakePorts fakes;
    ScriptedSetup setup;
    state.PlayerCash.Fill(5);
    StartNewGame(state, fakes.ports, setup);
    ASSERT_EQ(state.BankrollLog.size(), 1u);
    // The 5 put in above is gone: the log starts from the new game's own cash, so the reset must
    // come before the first entry is made.
    EXPECT_EQ(state.BankrollLog[0].Cash[2], 100000);
    RunRace(state, "RACE00001", {{"1000500102", 0}}, {99950, 100000, 100000, 100000});
    ASSERT_EQ(LoggedRaces(state), 1);

    // A load that is given up changes nothing.
    setup.load = [] { return false; };
    LoadGame(state, setup);
    EXPECT_EQ(LoggedRaces(state), 1);

    SavedGame slot;
    slot.SavedHumanPlayers = 2;
    for (int k = 1; k <= 4; ++k) {
        slot.SavedNames[k] = "Seat " + std::to_string(k);
        slot.SavedCash[k] = 1000 * k;
    }
    // Does what a player picking a slot would do: fills the state from the saved game and reports
    // success. State and slot are captured by reference, so both must outlive the LoadGame call.
    setup.load = [&] {
        ApplySavedGame(state, slot);
        return true;
    };
    LoadGame(state, setup);
    ASSERT_EQ(state.BankrollLog.size(), 1u);
    EXPECT_EQ(state.BankrollLog[0].Cash[4], 4000);
    // The $50 win bet of the game before must not carry over into the loaded one.
    EXPECT_EQ(state.PoolMoneyBet(1, 0), 0);
    EXPECT_EQ(BetTypesReportLines(state).back(), "  < No races run yet >");
}

TEST(BankrollLog, TheCsvASpreadsheetOpens) {
    MeetingState state;
    // Covers the awkward names: a comma, quotation marks, and an empty name, which shows as "Seat
    // 4". Names with a comma or quotes are put in quotes, with inner quotes doubled.
    const char* names[] = {"Ann", "Bob, Jr.", "Say \"Hi\"", ""};
    for (int s = 1; s <= 4; ++s) {
        state.PlayerNames[s] = names[s - 1];
        state.PlayerCash[s] = 100000;
    }
    StartMeetingLog(state);
    RunRace(state, "RACE00007", {}, {101250, 98000, -300, 100000});
    EXPECT_EQ(BankrollCsv(state),
              "Race,Ann,\"Bob, Jr.\",\"Say \"\"Hi\"\"\",Seat 4\r\n"
              "Start,100000,100000,100000,100000\r\n"
              "7,101250,98000,-300,100000\r\n");
    // A line a race, seat and pool: Bob's $500 to win came back $560, his $4 exacta nothing.
    state.FieldSize = 8;
    // Bob's cash agrees with his tickets: 98000 - 500 - 4 + 560 = 98056. The return on the win bet
    // is 560 / 500 = 112%.
    RunRace(state, "RACE00009", {{"2005000101", 560}, {"2000041201", 0}}, {101250, 98056, -300, 100000});
    const std::string betTypes = BetTypesCsv(state);
    // The cut falls inside the third seat's name, which is why the expected text ends with that
    // name's opening quotation mark.
    EXPECT_EQ(betTypes.substr(0, betTypes.find("Say")),
              "Race,Seat,Pool,Bet,Returned,Return\r\n"
              "7,Ann,Win,0,0,-\r\n7,Ann,Place,0,0,-\r\n7,Ann,Show,0,0,-\r\n7,Ann,Quinella,0,0,-\r\n7,Ann,Exacta,0,0,-\r\n"
              "7,\"Bob, Jr.\",Win,0,0,-\r\n7,\"Bob, Jr.\",Place,0,0,-\r\n7,\"Bob, Jr.\",Show,0,0,-\r\n"
              "7,\"Bob, Jr.\",Quinella,0,0,-\r\n7,\"Bob, Jr.\",Exacta,0,0,-\r\n7,\"");
    EXPECT_NE(betTypes.find("\r\n9,\"Bob, Jr.\",Win,500,560,112%\r\n"), std::string::npos);
    EXPECT_NE(betTypes.find("\r\n9,\"Bob, Jr.\",Exacta,4,0,0%\r\n"), std::string::npos);
    // A header, then two races by four seats by five pools: 41 lines, including the rows where
    // nothing was bet.
    EXPECT_EQ(std::count(betTypes.begin(), betTypes.end(), '\n'), 1 + 2 * 4 * 5);
    EXPECT_NE(betTypes.find("\r\n9,Seat 4,Exacta,0,0,-\r\n"), std::string::npos);
    EXPECT_EQ(betTypes.find("Trifecta"), std::string::npos);
    // With the exotic pools open every race has their lines too.
    state.ExoticWagers = true;
    // The option is read when the CSV is written, not taken from the log: both races were run with
    // it off, yet they now get rows for nine pools.
    const std::string exotic = BetTypesCsv(state);
    EXPECT_EQ(std::count(exotic.begin(), exotic.end(), '\n'), 1 + 2 * 4 * 9);
    EXPECT_NE(exotic.find("\r\n9,Seat 4,Superfecta,0,0,-\r\n"), std::string::npos);
    state.ExoticWagers = false;
    const auto lines = BankrollReportLines(state);
    EXPECT_EQ(lines[2], "Race                Ann       Bob, Jr.       Say \"Hi\"         Seat 4");
    EXPECT_EQ(lines[4], "7              $101,250        $98,000          -$300       $100,000");
}

TEST(StatisticsReport, AsksThenPrintsTheLinesAndEndsTheDocument) {
    FakePorts fakes;
    const std::vector<std::string> lines = {"BANKROLL", "", "  < No races run yet >"};
    fakes.dialogs.answers = {Answer::No};
    // A refusal returns false and sends nothing to the printer. A printer that fails also returns
    // false, as the last check shows, so the result alone does not tell the two apart.
    EXPECT_FALSE(PrintStatisticsReport(fakes.dialogs, fakes.printer, StatisticsView::Bankroll, lines));
    EXPECT_TRUE(fakes.printer.lines.empty());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Print the Bankroll report now?");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, Icon::Question);
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, Buttons::YesNo);

    // The view picks the name in the question, while the lines are printed as given; that is why
    // an Odds question can go with Bankroll lines here.
    EXPECT_TRUE(PrintStatisticsReport(fakes.dialogs, fakes.printer, StatisticsView::Odds, lines));
    EXPECT_EQ(fakes.dialogs.shown[1].text, "Print the Odds Against Results report now?");
    EXPECT_EQ(fakes.printer.lines, (std::vector<std::string>{"BANKROLL", "", "  < No races run yet >", "<new page>"}));
    EXPECT_EQ(fakes.printer.documents, 1);
    fakes.printer.succeed = false;
    EXPECT_FALSE(PrintStatisticsReport(fakes.dialogs, fakes.printer, StatisticsView::BetTypes, lines));
}

// A long meeting's bankroll: 56 lines a page, each later page headed again.
TEST(StatisticsReport, ALongBankrollRunsOverPagesEachHeaded) {
    FakePorts fakes;
    MeetingState state;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat";
    // Title, blank line and column heading come before the 121 entries, which makes the 124 lines.
    state.BankrollLog.resize(121);  // the start and 120 races: 124 lines
    for (int k = 1; k <= 120; ++k) state.BankrollLog[static_cast<std::size_t>(k)].RaceNumber = k;
    const auto lines = BankrollReportLines(state);
    ASSERT_EQ(lines.size(), 124u);
    fakes.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(PrintStatisticsReport(fakes.dialogs, fakes.printer, StatisticsView::Bankroll, lines));
    // Starts with one open page, and each marker opens the next, so the marker that ends the
    // document leaves an empty fourth page.
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : fakes.printer.lines) {
        if (line == "<new page>") pages.emplace_back();
        else pages.back().push_back(line);
    }
    ASSERT_EQ(pages.size(), 4u);  // three pages, then the end of the last
    EXPECT_TRUE(pages[3].empty());
    const std::vector<std::size_t> sizes = {56, 59, 15};
    for (std::size_t p = 0; p < 3; ++p) {
        // Has to stop the test on a wrong size, since the three-line comparison below would run
        // past the end of a shorter page.
        ASSERT_EQ(pages[p].size(), sizes[p]) << "page " << p + 1;
        EXPECT_EQ(std::vector<std::string>(pages[p].begin(), pages[p].begin() + 3),
                  std::vector<std::string>(lines.begin(), lines.begin() + 3));
    }
    EXPECT_EQ(pages[1][3], lines[56]);
    EXPECT_EQ(pages[2][3], lines[112]);
    EXPECT_EQ(pages[2].back(), lines.back());
}

}  // namespace
}  // namespace verdano
