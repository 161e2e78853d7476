// The morning line: an honest guess from what the player can read (the
// record and the form book's figures), never from the hidden ratings; a
// track's overround of about 1.25 in the board's usual steps.
#include "reports/morning_line.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/text_format.h"
#include "wagering/seeded_meeting.h"

namespace verdano {
namespace {

// Prices fields in two ways: MakeMorningLine takes runners built by hand, and ReadMorningLine
// takes a whole meeting state. The hand-built fields check the arithmetic: the odds stay within
// this set of steps, their implied chances add up inside a band, and equal runners are priced
// alike. The seeded meeting checks what the line depends on, by pricing one field, changing the
// ratings in a copy and pricing again. Odds are matched to runners by position, so the order of
// the returned line matters throughout.
const std::set<std::string> kSteps = {"1-5", "2-5", "1-2", "3-5", "4-5", "1-1", "6-5",  "7-5",  "3-2",  "8-5",
                                      "9-5", "2-1", "5-2", "3-1", "7-2", "4-1", "9-2",  "5-1",  "11-2", "6-1",  "7-1",
                                      "8-1", "9-1", "10-1", "12-1", "15-1", "20-1", "30-1", "50-1"};

LineRunner Runner(int starts, int wins, int seconds, int thirds, std::int64_t earnings, std::vector<int> figures) {
    LineRunner r;
    r.Starts = starts;
    r.Firsts = wins;
    r.Seconds = seconds;
    r.Thirds = thirds;
    r.Earnings = earnings;
    r.Figures = std::move(figures);
    return r;
}

TEST(MorningLine, AddsUpAsATrackMakesItInTheUsualSteps) {
    std::mt19937 random(20270102);
    // A plain remainder, so n must be at least 1; the + 1 in the calls below keeps it there when
    // starts / 3 or starts / 4 comes to zero.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int field = 5; field <= 12; ++field) {
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<LineRunner> runners;
            for (int i = 0; i < field; ++i) {
                const int starts = below(30);
                // With 29 starts, wins run from 0 to 9 and seconds from 0 to 7, so the two
                // together never pass the starts.
                const int wins = starts ? below(starts / 3 + 1) : 0;
                std::vector<int> figures;
                // Draws none to four figures, each from 55 to 104, so runners without a figure are
                // mixed in with the rest.
                for (int k = below(5); k > 0; --k) figures.push_back(55 + below(50));
                runners.push_back(Runner(starts, wins, starts ? below(starts / 4 + 1) : 0, 0, 900LL * starts * below(20),
                                         figures));
            }
            const auto line = MakeMorningLine(runners);
            ASSERT_EQ(line.size(), runners.size());
            const double sum = ImpliedChanceSum(line);
            // Odds move in steps, so the sum cannot be held to 1.25 exactly; the band allows 0.07
            // either way.
            EXPECT_GE(sum, 1.18) << field << " runners, trial " << trial;
            EXPECT_LE(sum, 1.32) << field << " runners, trial " << trial;
            for (const LineOdds& odds : line) EXPECT_TRUE(kSteps.count(odds.Text)) << odds.Text;
        }
    }
}

TEST(MorningLine, EqualRunnersGetEqualOddsAndTheBestTheShortest) {
    for (int field : {5, 8, 12}) {
        const std::vector<LineRunner> same(static_cast<std::size_t>(field), Runner(10, 2, 2, 2, 40000, {80, 76}));
        const auto line = MakeMorningLine(same);
        for (const LineOdds& odds : line) EXPECT_EQ(odds.Text, line[0].Text) << field;
        // Reading a-b as a chance of b / (a + b), five equal runners at 3-1 make 5 x 0.25 = 1.25.
        // Eight fit at 11-2, 8 x 2/13 = 1.23, where 5-1 would give 1.33 and 6-1 only 1.14.
        EXPECT_NEAR(ImpliedChanceSum(line), kLineOverround, 0.07) << field;
        // First starters with nothing to read: an even line too.
        const auto unknown = MakeMorningLine(std::vector<LineRunner>(static_cast<std::size_t>(field)));
        for (const LineOdds& odds : unknown) EXPECT_EQ(odds.Text, unknown[0].Text);
    }
    // Better figures and a better record never make longer odds.
    std::vector<LineRunner> field = {Runner(10, 1, 1, 1, 10000, {70, 68, 72}), Runner(12, 5, 3, 1, 90000, {92, 88, 90}),
                                     Runner(10, 1, 1, 1, 10000, {66, 70}), Runner(3, 0, 0, 1, 2000, {}),
                                     Runner(20, 2, 4, 4, 30000, {75, 74, 78, 71})};
    const auto line = MakeMorningLine(field);
    // Equality is allowed because different chances can share a step, and because runner 1 is also
    // compared with itself.
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_GE(line[1].Chance(), line[i].Chance()) << i;
    EXPECT_GT(line[0].Chance(), line[3].Chance());  // no figure at all rates under the field
}

TEST(MorningLine, NeverReadsTheHiddenRatings) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 1234, false);
    meeting.Run(14);
    MeetingState& state = meeting.state;
    bool ok = false;
    const auto line = ReadMorningLine(state, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(static_cast<int>(line.size()), state.FieldSize);
    std::set<std::string> texts;
    for (const LineOdds& odds : line) texts.insert(odds.Text);
    // With one price for the whole field, the comparison after the ratings change would pass
    // whatever was read.
    ASSERT_GT(texts.size(), 1u) << "the history should tell the runners apart";

    // The same field in everything the player sees, with other hidden ratings.
    MeetingState other = state;
    for (int i = 0; i < other.FieldSize; ++i) {
        HorseRecord& h = other.RaceField[i];
        h.Consistency = static_cast<std::int16_t>(1 + (i * 7) % 10);
        h.DirtFactor = static_cast<std::int16_t>(-3 + i % 5);
        h.TurfFactor = static_cast<std::int16_t>(4 - i % 7);
        // The two ratings run opposite ways, one falling by 5 a runner and the other rising by 3,
        // so leaning on either would favour a different end of the field.
        h.Rating6f = static_cast<std::int16_t>(90 - 5 * i);
        h.Rating8f = static_cast<std::int16_t>(60 + 3 * i);
        for (int f = 1; f <= 6; ++f) h.Furlong6f[f] = static_cast<std::int16_t>(5 + (i + f) % 11);
        for (int f = 1; f <= 8; ++f) h.Furlong8f[f] = static_cast<std::int16_t>(16 - (i * f) % 11);
        for (int f = 0; f <= 12; ++f) other.FurlongRating(f, i) = static_cast<std::int16_t>(3 + (i * f) % 17);
    }
    bool otherOk = false;
    const auto again = ReadMorningLine(other, otherOk);
    ASSERT_TRUE(otherOk);
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(again[i].Text, line[i].Text) << "runner " << i + 1;

    // What the player does see moves it: the longest shot given a winning record.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i].Chance() < line[longest].Chance()) longest = i;
    // Refers into the altered copy, so state keeps its own record; the index carries over because
    // the line has one entry per runner in field order.
    HorseRecord& shot = other.RaceField[static_cast<int>(longest)];
    shot.Starts = 20;
    shot.Firsts = 12;
    shot.Seconds = 4;
    shot.Earnings = 400000;
    const auto moved = ReadMorningLine(other, otherOk);
    EXPECT_GT(moved[longest].Chance(), line[longest].Chance());
}

}  // namespace
}  // namespace verdano
