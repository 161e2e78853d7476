// Top Horses: each view's keys and lines, the exchange sort's order, the
// owner's capitals, the double-click, the track records and the printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "horses/horse_record.h"
#include "platform/text_format.h"
#include "racing/track_records.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::FakePrinter;
using testing::MakeHorse;
using testing::TempDir;
using V = TopHorsesView;

// Most tests here write a small HORSES.VD into a temporary directory, point a MeetingState at it,
// build a list or drive the presenter, and compare the resulting text exactly. The file is a run
// of 119-byte records, so damage is made by overwriting bytes at (number - 1) * 119 plus a column
// offset. Fake dialogs and a fake printer record what would have been shown or printed, and an
// empty dialog list is itself a checked result. Formatting and sorting are also tested without a
// file, against a second way of computing the same answer.
HorseRecord Horse(int number, const std::string& name, int earnings, int starts, int w, int p = 0,
                  int s = 0, int f = 0) {
    HorseRecord h = MakeHorse(number, name);
    h.Earnings = earnings;
    h.Starts = static_cast<std::int16_t>(starts);
    h.Firsts = static_cast<std::int16_t>(w);
    h.Seconds = static_cast<std::int16_t>(p);
    h.Thirds = static_cast<std::int16_t>(s);
    h.Fourths = static_cast<std::int16_t>(f);
    return h;
}

// Two human players keep owned horses out of capitals, so tests that compare names see them as the
// file spells them. The capitals test sets the count to 1 itself.
MeetingState GameIn(const TempDir& dir) {
    MeetingState state;
    state.AppDir = dir.path();
    state.HumanPlayers = 2;
    return state;
}

// Drops the heading by its own length, because that differs by view: three lines for winnings per
// start, two for wins. Index 0 of the result is then the horse ranked first. A missing file still
// leaves a complete heading, so the erase stays within the list and gives an empty body.
std::vector<std::string> Body(const MeetingState& state, FakeDialogs& dialogs, V view) {
    auto lines = BuildTopHorsesList(state, dialogs, view);
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(TopHorsesHeading(view).size()));
    return lines;
}

TEST(TopHorses, EachViewKeysAndLines) {
    const HorseRecord rich = Horse(1, "Bold Venture", 45600, 12, 3, 2, 1, 0);
    const HorseRecord green = Horse(2, "Never Started", 0, 0, 0);
    const HorseRecord sure = Horse(3, "Sure Thing", 1050, 1, 1);
    struct Case { V view; const HorseRecord* horse; std::int32_t key; const char* line; };
    // Percentages are keyed in tenths: 3 wins in 12 starts give 250, and 3+2+1+0 placings in 12
    // give 500. Winnings per start is keyed in dollars, 45,600 / 12 = 3,800. Total winnings has a
    // coarser key than the dollars printed, so its key and its line are checked as separate
    // values. The horse with no starts pins the zero-division case at 0 in both.
    const Case cases[] = {
        {V::Wins, &rich, 3, "  1. Bold Venture             3   25.0%"},
        {V::PercentStartsWon, &rich, 250, "  1. Bold Venture             3   25.0%"},
        {V::TotalWinnings, &rich, 146, "  1. Bold Venture               45,600"},
        {V::WinningsPerStart, &rich, 3800, "  1. Bold Venture                3,800"},
        {V::PercentInMoney, &rich, 500, "  1. Bold Venture                50.0%"},
        {V::Wins, &green, 0, "  1. Never Started            0    0.0%"},
        {V::TotalWinnings, &green, 0, "  1. Never Started                   0"},
        {V::WinningsPerStart, &green, 0, "  1. Never Started                   0"},
        {V::PercentInMoney, &green, 0, "  1. Never Started                0.0%"},
        {V::PercentStartsWon, &sure, 1000, "  1. Sure Thing               1  100.0%"},
        {V::TotalWinnings, &sure, 3, "  1. Sure Thing                  1,050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RankKey(c.view, *c.horse), c.key);
        const std::string line = RankingLine(c.view, 1, *c.horse);
        EXPECT_EQ(line, c.line);
        // The prefix takes 5 characters and the name 23. The two wins views add 3 for the count, 2
        // spaces and 6 for the percentage, making 39; the others add 10, making 38.
        const bool wins = c.view == V::Wins || c.view == V::PercentStartsWon;
        EXPECT_EQ(line.size(), wins ? 39u : 38u);
    }
    // The table gives 1,050 dollars the key 3 as well, so horses with different winnings can tie.
    // The order of such ties is tested further down.
    EXPECT_EQ(RankKey(V::TotalWinnings, Horse(4, "A", 1000, 5, 0)), 3);
    // Tenths of a per cent rounded half up: 1 in 16 is 6.25%, shown 6.3%.
    EXPECT_EQ(RankingLine(V::Wins, 12, Horse(5, "Long Shot", 0, 16, 1)),
              " 12. Long Shot                1    6.3%");
    EXPECT_EQ(TopHorsesHeading(V::WinningsPerStart),
              (std::vector<std::string>{"                              WINNINGS",
                                        "RANK HORSE                    PER START", std::string(39, '-')}));
    EXPECT_EQ(TopHorsesHeading(V::Wins).front(), "RANK HORSE                  WINS   (%) ");
    EXPECT_EQ(TopHorsesHeading(V::TotalWinnings).front(), "RANK HORSE                    WINNINGS ");
    EXPECT_EQ(TopHorsesHeading(V::PercentInMoney).front(), "RANK HORSE                    TOP 4 (%) ");
}

// A line written digit by digit reads as the game's own formatting of it:
// ranks of one to three digits, no starts, more wins than starts, earnings
// at each grouping and the column's largest.
TEST(TopHorses, LinesReadAsTheGamesFormattingOfThem) {
    // Writes tenths as a one-decimal percentage, padded on the left to 6: 250 becomes " 25.0%" and
    // 63 becomes "  6.3%". Longer text is kept whole, so 999 wins in 1 start gives "99900.0%" and
    // a line wider than usual.
    auto percent = [](std::int32_t tenths) {
        const std::string text = IntText(tenths / 10) + "." + static_cast<char>('0' + tenths % 10) + "%";
        return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
    };
    // Adding 0.5 before the floor rounds halves up: 1 in 16 is 62.5 tenths, which becomes 63. No
    // starts must be caught first, as the division would otherwise be by zero.
    auto rate = [](std::int32_t count, std::int32_t starts) {
        return starts == 0 ? 0 : static_cast<std::int32_t>(std::floor(static_cast<double>(count) / starts * 1000 + 0.5));
    };
    // Builds the reference line from the general formatting helpers, so a slip in the direct digit
    // writing can't be repeated here. The name is cut or padded to 23 characters and the rank
    // padded to 3, which keeps the columns aligned.
    auto expected = [&](V view, int rank, const HorseRecord& h) {
        const std::string r = IntText(rank);
        std::string line = std::string(r.size() < 3 ? 3 - r.size() : 0, ' ') + r + ". " + FixedLeft(h.Name, 23);
        const std::int32_t inMoney = h.Firsts + h.Seconds + h.Thirds + h.Fourths;
        switch (view) {
            case V::Wins:
            case V::PercentStartsWon: return line + FixedRight(IntText(h.Firsts), 3) + "  " + percent(rate(h.Firsts, h.Starts));
            case V::TotalWinnings: return line + FixedRight(FormatNumber(h.Earnings, "#,###,##0"), 10);
            case V::WinningsPerStart:
                return line + FixedRight(h.Starts > 0 ? FormatNumber(static_cast<double>(h.Earnings) / h.Starts, "#,###,##0")
                                                      : std::string("0"),
                                         10);
            case V::PercentInMoney: return line + "    " + percent(rate(inMoney, h.Starts));
            // The loops below leave this view out, since its lines don't rank horses. The case is
            // listed so that the switch covers the whole enumeration.
            case V::TrackRecords: break;
        }
        return line;
    };
    int lines = 0;
    for (const int earnings : {0, 7, 999, 1000, 45600, 999999, 1000000, 9999999})
        for (const int starts : {0, 1, 3, 16, 9999})
            for (const int wins : {0, 1, 999}) {
                // The 25-character name forces the cut to 23. With 999 wins and 999 thirds the
                // placings add up to 2,005, which takes the in-the-money rate far past 100 per
                // cent for small numbers of starts.
                HorseRecord h = Horse(1, "Twentyfive Characters AbC", earnings, starts, wins, 2, 999, 5);
                for (const int rank : {1, 12, 999})
                    for (V view : {V::Wins, V::PercentStartsWon, V::TotalWinnings, V::WinningsPerStart, V::PercentInMoney}) {
                        ASSERT_EQ(RankingLine(view, rank, h), expected(view, rank, h))
                            << static_cast<int>(view) << " " << earnings << " " << starts << " " << wins;
                        ++lines;
                    }
            }
    // Eight earnings, five starts, three win counts, three ranks and five views make 1,800 lines.
    // The count fails if a loop is shortened without this product being changed too.
    EXPECT_EQ(lines, 8 * 5 * 3 * 3 * 5);
}

// The presenter reads the horse file for every view and ranks what is
// there now: a changed statistic, a file grown, cut short, gone and back,
// each as a fresh list of the same view shows it. A file of more than 999
// records ranks the 999 a number can name.
TEST(TopHorses, EveryViewRanksTheFileAsItIsNow) {
    TempDir dir;
    auto horses = testing::PlainHorses(30);
    // Wins run only from 0 to 4 and earnings from 0 to 6,000, so many horses tie and the
    // comparison also covers the order of equal keys.
    for (int k = 0; k < 30; ++k) horses[static_cast<std::size_t>(k)] = Horse(k + 1, "Horse " + std::to_string(k + 1), 1000 * (k % 7), 10, k % 5);
    testing::WriteHorseFile(dir, horses);
    MeetingState state = GameIn(dir);
    FakeDialogs dialogs, fresh;
    TopHorsesPresenter presenter(state, dialogs);
    // The presenter lives through the whole test while the reference list is built anew each time,
    // so anything the presenter kept from an earlier read would show as a difference. The
    // reference build reports to its own dialogs, which leaves the presenter's boxes countable on
    // their own.
    auto same = [&](V view) {
        presenter.ChooseView(view);
        const std::vector<std::string> shown(presenter.Lines().begin(), presenter.Lines().end());
        EXPECT_EQ(shown, BuildTopHorsesList(state, fresh, view));
        return shown.size();
    };
    const std::string file = dir.ReadFile("HORSES.VD");
    // Thirty horses under a two-line heading.
    EXPECT_EQ(same(V::Wins), 32u);
    std::string changed = file;
    // Horse 29 starts at byte 28 * 119, and offset 49 is the tens digit of its wins. It goes from
    // 3 wins to 93, while the others have at most 4, so it must move to the top line.
    changed[static_cast<std::size_t>(28 * 119 + 49)] = '9';  // horse 29 wins 90 more
    dir.WriteFile("HORSES.VD", changed);
    EXPECT_EQ(same(V::Wins), 32u);
    EXPECT_EQ(presenter.Lines()[2].substr(5, 8), "Horse 29");
    EXPECT_EQ(same(V::PercentInMoney), 32u);
    // Ten whole records and 40 bytes of the eleventh remain. The partial record is dropped without
    // a box, leaving 10 horses and 2 heading lines.
    dir.WriteFile("HORSES.VD", changed.substr(0, 10 * 119 + 40));  // cut inside record 11
    EXPECT_EQ(same(V::Wins), 12u);
    dir.WriteFile("HORSES.VD", file);
    EXPECT_EQ(same(V::TotalWinnings), 32u);
    std::filesystem::remove(dir / "HORSES.VD");
    // With the file gone, the heading alone remains; the 30 horses read before must not linger.
    EXPECT_EQ(same(V::Wins), 2u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "There was an error opening HORSES.VD");
    dir.WriteFile("HORSES.VD", file);
    EXPECT_EQ(same(V::Wins), 32u);
    std::string many;
    for (int k = 0; k < 1001; ++k) many += file.substr(0, 119);
    // The copies all carry number 001, and a record is ranked only if its number agrees with its
    // place in the file. The first 999 are therefore renumbered 001 to 999; the last two lie
    // beyond what three digits can express.
    for (int k = 1; k <= 999; ++k) many.replace(static_cast<std::size_t>(k - 1) * 119, 3, ZeroPad(k, 3));
    dir.WriteFile("HORSES.VD", many);
    EXPECT_EQ(same(V::Wins), 2u + 999u);
    // Still the single box from the missing file: neither the shortened file nor the oversized one
    // is reported as an error.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The rankings' fast sort gives the exchange sort's order exactly, equal
// keys included, over many seeded lists: short and long, few keys shared
// by many horses and many keys, negative ones too. A stable sort does not.
TEST(TopHorses, RankByKeyGivesTheExchangeSortsOrder) {
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    std::mt19937 random(20270102);
    // Spread 0 makes every key equal, and small spreads give long runs of ties. With the largest,
    // keys can run from -2,000,000,000 to 2,000,000,000, so the difference of two keys may not fit
    // in 32 bits and they have to be compared, not subtracted.
    const std::int32_t spreads[] = {0, 1, 2, 3, 7, 40, 1000, 2000000000};
    int stableDiffers = 0;
    for (int round = 0; round < 4000; ++round) {
        // Round 0 fixes the longest list, 999 horses, and its spread of 0 makes it one single tie.
        // Every tenth round may be long again; the rest stay at 60 or below to keep the quadratic
        // exchange sort affordable. A length of 0 can also be drawn.
        const int n = round == 0 ? 999 : std::uniform_int_distribution<int>(0, round % 10 == 0 ? 999 : 60)(random);
        const std::int32_t spread = spreads[static_cast<std::size_t>(round) % std::size(spreads)];
        std::uniform_int_distribution<std::int32_t> key(round % 3 == 0 ? -spread : 0, spread);
        Pairs pairs;
        for (int k = 0; k < n; ++k) pairs.emplace_back(k, key(random));
        Pairs exchanged = pairs, ranked = pairs, stable = pairs;
        // The exchange sort is the reference, because its treatment of ties decides the order
        // players see. Pairs hold the horse first and the key second, so comparing whole pairs
        // checks the order within ties as well as the keys.
        ExchangeSortByKey(exchanged);
        RankByKey(ranked);
        ASSERT_EQ(ranked, exchanged) << "round " << round << ", " << n << " horses, keys to " << spread;
        std::stable_sort(stable.begin(), stable.end(), [](auto& a, auto& b) { return a.second > b.second; });
        stableDiffers += stable != exchanged;
    }
    // Shows that the lists really test ties: in over a quarter of the 4,000 rounds a stable sort
    // gives another order, so it could not stand in for RankByKey.
    EXPECT_GT(stableDiffers, 1000);
}

TEST(TopHorses, ExchangeSortDecidesTheOrderOfEqualKeys) {
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    auto order = [](Pairs pairs) {
        ExchangeSortByKey(pairs);
        std::string out;
        for (auto [horse, key] : pairs) out += static_cast<char>('A' + horse);
        return out;
    };
    // C's higher key swaps it with A in first place, which sends A to the end behind B. A stable
    // sort would give CAB. In the next case A already holds a top key, so C only changes places
    // with B.
    EXPECT_EQ(order({{0, 5}, {1, 5}, {2, 7}}), "CBA");
    EXPECT_EQ(order({{0, 7}, {1, 5}, {2, 7}}), "ACB");

    // The same through the file: 1,000 and 1,050 dollars share key 3 and
    // keep the order the sort leaves them in.
    TempDir dir;
    testing::WriteHorseFile(dir, {Horse(1, "Alpha", 1000, 4, 1), Horse(2, "Bravo", 1050, 4, 1),
                                  Horse(3, "Charlie", 2200, 4, 1)});
    FakeDialogs dialogs;
    const auto lines = Body(GameIn(dir), dialogs, V::TotalWinnings);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(5, 7), "Charlie");
    EXPECT_EQ(lines[1].substr(5, 5), "Bravo");
    EXPECT_EQ(lines[2].substr(5, 5), "Alpha");
    // Tied horses get ranks of their own, 2 and 3, from their position after the sort.
    EXPECT_EQ(lines[2].substr(0, 5), "  3. ");
    // One win in one start heads forty in a hundred.
    testing::WriteHorseFile(dir, {Horse(1, "Forty Wins", 90000, 100, 40), Horse(2, "Once", 600, 1, 1)});
    // The rate decides, not the count: 1 in 1 has key 1000 and 40 in 100 has key 400.
    const auto won = Body(GameIn(dir), dialogs, V::PercentStartsWon);
    EXPECT_EQ(won[0], "  1. Once                     1  100.0%");
    EXPECT_EQ(won[1], "  2. Forty Wins              40   40.0%");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TopHorses, OwnedHorsesInCapitalsOnlyForOnePlayer) {
    TempDir dir;
    auto horses = testing::PlainHorses(12);
    horses[11].Name = "Ma\xEFtre Pierre";  // Latin-1 accented letters too
    // Pads the name to the 25 characters its column holds.
    horses[11].Name.resize(25, ' ');
    testing::WriteHorseFile(dir, horses);
    FakeDialogs dialogs;
    MeetingState state = GameIn(dir);
    state.HumanPlayers = 1;
    // The stable slot holds a horse number, not an index, so 12 means horses[11]. The accented
    // letter checks the capitals too: Latin-1 0xEF has its capital at 0xCF.
    state.StableHorses[3] = 12;
    for (V view : {V::Wins, V::PercentStartsWon, V::TotalWinnings, V::WinningsPerStart, V::PercentInMoney}) {
        const auto lines = Body(state, dialogs, view);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("MA\xCFTRE PIERRE") != std::string::npos; }),
                  1);
    }
    state.HumanPlayers = 2;
    for (const auto& line : Body(state, dialogs, V::Wins)) EXPECT_EQ(line.find("MA\xCF"), std::string::npos);
}

TEST(TopHorses, WinningsPerStartBeyondSixteenBitsKeepsTheRanking) {
    TempDir dir;
    // 1,500,000 per start is far above 32,767, the most a signed 16-bit value can hold, whereas
    // Steady's 30,000 / 3 = 10,000 fits. A key narrowed to 16 bits could put the two in the wrong
    // order.
    testing::WriteHorseFile(dir, {Horse(1, "Steady", 30000, 3, 1), Horse(2, "One Big Day", 1500000, 1, 1)});
    FakeDialogs dialogs;
    const auto lines = Body(GameIn(dir), dialogs, V::WinningsPerStart);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "  1. One Big Day             1,500,000");
    EXPECT_EQ(lines[1], "  2. Steady                     10,000");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TopHorses, DamagedRecordsArePassedOverAndAMissingFileIsTold) {
    TempDir dir;
    std::string file;
    for (const auto& h : testing::PlainHorses(4)) file += FormatHorseRecord(h);
    // The three kinds of damage are a field that isn't a number, a record whose number disagrees
    // with its place, and a tail shorter than a record. Each costs only its own record, so horses
    // 1 and 4 are still ranked, and no box appears.
    file.replace(119 + 43, 2, "x?");         // horse 2's earnings
    file.replace(2 * 119, 3, "007");         // record 3 carries another number
    file += "004Torn";                        // a trailing partial record
    dir.WriteFile("HORSES.VD", file);
    FakeDialogs dialogs;
    const auto lines = Body(GameIn(dir), dialogs, V::Wins);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(5, 7), "Horse 1");
    EXPECT_EQ(lines[1].substr(5, 7), "Horse 4");
    EXPECT_TRUE(dialogs.shown.empty());

    TempDir empty;
    const auto only = BuildTopHorsesList(GameIn(empty), dialogs, V::TotalWinnings);
    // The caller still gets a usable list, just the heading, after the box has been shown.
    EXPECT_EQ(only, TopHorsesHeading(V::TotalWinnings));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "There was an error opening HORSES.VD");
    EXPECT_EQ(dialogs.shown[0].title, "File Read Error");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
}

TEST(TopHorses, DoubleClickFindsTheHorseByItsCutName) {
    TempDir dir;
    auto horses = testing::PlainHorses(3);
    horses[1] = Horse(2, "Twentyfive Characters Ab", 45600, 12, 3, 2, 1, 0);
    horses[1].Name = "Twentyfive Characters AbC";  // all 25 characters
    horses[1].Colour = "G";
    // Horses 2 and 3 differ only in character 25, which the list doesn't show, so their lines bear
    // the same name.
    horses[2] = Horse(3, "Twentyfive Characters AbZ", 0, 0, 0);  // agrees in its first 23
    testing::WriteHorseFile(dir, horses);
    FakeDialogs dialogs;
    MeetingState state = GameIn(dir);
    TopHorsesPresenter presenter(state, dialogs);
    presenter.ChooseView(V::TotalWinnings);
    ASSERT_EQ(presenter.Lines().size(), 5u);
    const std::string line(presenter.Lines()[2]);
    EXPECT_EQ(line, "  1. Twentyfive Characters A    45,600");
    // The line shows 23 characters: "Twentyfive Characters A".
    EXPECT_EQ(line.substr(5, 23), "Twentyfive Characters A");

    // The index counts from the top of the whole list, heading included, so 2 is the first horse.
    // The summary reads starts, wins, seconds, thirds and fourths, then the earnings.
    EXPECT_TRUE(presenter.DoubleClickLine(2));
    EXPECT_EQ(state.PastPerfHorseNo, "002");
    EXPECT_EQ(state.PastPerfHorseName, "TWENTYFIVE CHARACTERS A");
    EXPECT_EQ(state.PastPerfColour, "G");
    EXPECT_EQ(state.PastPerfSummary, "(12-3-2-1-0) $45,600");
    // The last horse's line finds the first of the two with the same 23 characters.
    state.PastPerfHorseNo.clear();
    // Index 4 is horse 3's line: horse 2 leads on winnings, and horses 1 and 3 tie at 0 in file
    // order. The number was cleared first, so finding "002" proves that this click wrote it.
    EXPECT_TRUE(presenter.DoubleClickLine(4));
    EXPECT_EQ(state.PastPerfHorseNo, "002");

    // Headings, the rule and lines past the end name no horse.
    state.PastPerfHorseNo = "keep";
    // A click that names no horse must return false and leave the earlier selection alone, which
    // the "keep" marker shows afterwards.
    for (int index : {0, 1, 5, -1}) EXPECT_FALSE(presenter.DoubleClickLine(index));
    presenter.ChooseView(V::TrackRecords);
    for (int index = 0; index < static_cast<int>(presenter.Lines().size()); ++index)
        EXPECT_FALSE(presenter.DoubleClickLine(index));
    EXPECT_EQ(state.PastPerfHorseNo, "keep");
    // A line whose name is in no record opens nothing either.
    EXPECT_FALSE(OpenHorseFromList(state, dialogs, "  1. Nobody At All            0    0.0%"));
    EXPECT_TRUE(dialogs.shown.empty());

    // Only the name is looked up: the rank of 9 doesn't matter although the file holds just three
    // horses.
    EXPECT_TRUE(OpenHorseFromList(state, dialogs, "  9. Horse 1                  0    0.0%"));
    EXPECT_EQ(state.PastPerfSummary, "(0-0-0-0-0) $0");
}

// The search for a clicked line passes over a damaged record that bears the
// name, as every scan does, and a missing file is told with its own box.
TEST(TopHorses, TheSearchPassesOverADamagedNamesakeAndTellsAMissingFile) {
    TempDir dir;
    std::string file;
    for (const auto& h : testing::PlainHorses(3)) file += FormatHorseRecord(h);
    HorseRecord twin = MakeHorse(4, "Horse 2");
    file += FormatHorseRecord(twin);
    // Byte 119 begins record 2. With its number unreadable, the search must go on to record 4,
    // which bears the same name, and not stop at the first match of the text.
    file.replace(119, 3, "0x2");  // horse 2's number column is damaged
    dir.WriteFile("HORSES.VD", file);
    MeetingState state = GameIn(dir);
    FakeDialogs dialogs;
    EXPECT_TRUE(OpenHorseFromList(state, dialogs, "  1. Horse 2                  0    0.0%"));
    EXPECT_EQ(state.PastPerfHorseNo, "004");
    EXPECT_TRUE(dialogs.shown.empty());

    TempDir empty;
    MeetingState nowhere = GameIn(empty);
    EXPECT_FALSE(OpenHorseFromList(nowhere, dialogs, "  1. Horse 2                  0    0.0%"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The wording and the empty title differ from the box shown when a list is built, so the two
    // messages have to stay separate.
    EXPECT_EQ(dialogs.shown[0].text, "There has been an error opening HORSES.VD");
    EXPECT_EQ(dialogs.shown[0].title, "");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
}

TEST(TopHorses, TrackRecordsViewCreatesTheDefaults) {
    TempDir dir;
    FakeDialogs dialogs;
    // The directory starts empty, yet no box appears: this view doesn't need HORSES.VD, and a
    // missing RECORDS.VD is written with the defaults instead of being reported.
    const auto lines = BuildTopHorsesList(GameIn(dir), dialogs, V::TrackRecords);
    const std::string holder = "       Nom de Plume             ";
    // Four heading lines come first, then six lines for each distance, except that the last one
    // ends after a single blank line.
    const std::vector<std::string> expected = {
        "        ", "      ELMWOOD DOWNS TRACK RECORDS", "        ", "        ",
        "    SIX FURLONGS: (1:13.66)", "  ", holder, "  ", "  ", "  ",
        "    ONE MILE: (1:40.45)", "  ", holder, "  ", "  ", "  ",
        "    ONE MILE (TURF): (1:40.45)", "  ", holder, "  "};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(dir.ReadFile("RECORDS.VD"), DefaultTrackRecords());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TopHorses, PrintingRepeatsTheTitleAndFirstTwoLinesOnEveryPage) {
    std::vector<std::string> list;
    for (int k = 0; k < 120; ++k) list.push_back("line " + std::to_string(k));
    FakePrinter printer;
    EXPECT_TRUE(PrintTopHorses(list, printer));
    const std::string title = "     TOP HORSES AT ELMWOOD DOWNS";
    std::vector<std::string> expected = {"", title, "", ""};
    for (int k = 0; k < 120; ++k) {
        if (k == 52 || k == 104) {
            expected.insert(expected.end(), {"<new page>", "", title, "", "", "          line 0",
                                             "          line 1"});
        }
        expected.push_back("          line " + std::to_string(k));
    }
    // The last page is sent out too, though it is not full, and all three pages belong to one
    // document.
    expected.push_back("<new page>");
    EXPECT_EQ(printer.lines, expected);
    EXPECT_EQ(printer.documents, 1);

    FakeDialogs dialogs;
    // Scripts the reply to the question, so the refusal is tested without a real window.
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(ConfirmTopHorsesReport(dialogs));
    EXPECT_EQ(dialogs.shown[0].text, "Print the Top Horses report now?");
    EXPECT_EQ(dialogs.shown[0].title, "Top Horses");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown[0].buttons, Buttons::YesNo);
}

}  // namespace
}  // namespace verdano
