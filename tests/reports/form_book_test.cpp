// The form book from the history and the class file alone: the figures of
// hand-worked races (par, variant, a beaten horse's points, the scale), the
// races since the start before and the "R" mark, the career box, the running
// style and the early order; and a seeded meeting's figures against a
// calculation of their own over its files.
#include "reports/form_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/numbers.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "support/temp_dir.h"
#include "wagering/seeded_meeting.h"

namespace verdano {
namespace {

// One runner of a hand-made race.
struct Runner {
    int Horse;
    int Post;
    std::array<int, 5> Calls{1, 1, 1, 1, 1};
    std::string FinishMargin = "(1) ";
};

// A race's block as the race writer lays it out, winner first.
std::string Block(int race, int furlongs, bool turf, const std::string& finalTime, const std::vector<Runner>& runners) {
    std::string block;
    const int field = static_cast<int>(runners.size());
    for (const Runner& r : runners) {
        std::string s = ZeroPad(r.Horse, 3) + FixedLeft(RaceIdText(race), 9) + (furlongs == 6 ? " 6f" : " 1M") +
                        (turf ? "-T " : "   ") + FixedRight("22.50", 5) + " " + FixedRight("45.80", 7) + " " +
                        FixedRight(finalTime, 7) + " " + FixedRight(IntText(r.Post) + "/" + IntText(field), 5);
        for (int c = 0; c < 5; ++c)
            s += " " + FixedRight(IntText(r.Calls[static_cast<std::size_t>(c)]), 2) + (c == 4 ? r.FinishMargin : "(1) ");
        s += "   2.40  160\r\n";
        EXPECT_EQ(s.size(), kRaceRecordLength) << s;
        block += s;
    }
    return block;
}

// A two-horse race: horse 1 wins, horse 2 is beaten by the margin.
std::string Pair(int race, int furlongs, const std::string& time, const std::string& margin = "(1) ") {
    return Block(race, furlongs, false, time, {{1, 1}, {2, 2, {2, 2, 2, 2, 2}, margin}});
}

RaceClasses ClassesOf(const std::map<int, RaceClassRecord>& records) {
    RaceClasses classes;
    for (const auto& [race, r] : records) classes.Put(r);
    return classes;
}

RaceClassRecord Allowance(int race) { return {race, RaceClass::Allowance, 0, 20000}; }

TEST(FormBookReading, TimesAndMarginsAsTheRecordsWriteThem) {
    struct TimeCase {
        const char* text;
        int hundredths;
    } times[] = {{"1:11.88", 7188}, {"  59.50", 5950}, {"1:38.21", 9821}, {"2:00.00", 12000},
                 {"1:60.00", -1},   {"1:1.88", -1},    {"", -1},          {"abc", -1}};
    for (const TimeCase& c : times) EXPECT_EQ(TimeHundredths(c.text).value_or(-1), c.hundredths) << c.text;
    struct MarginCase {
        const char* text;
        float lengths;
    } margins[] = {{"(ns)", 0.05f}, {"(hd)", 0.1f},  {"(nk)", 0.25f}, {"(\xBC) ", 0.25f}, {"(1\xBD", 1.5f},
                   {"(9\xBE", 9.75f}, {"(12)", 12.0f}, {"(2) ", 2.0f}};
    for (const MarginCase& c : margins) EXPECT_FLOAT_EQ(MarginLengths(c.text), c.lengths) << c.text;
}

// Each row a short history, worked by hand: the figure of horse 2 (beaten)
// or horse 1 (the winner) in the history's last race.
TEST(FormBookFigures, HandWorkedRaces) {
    struct Case {
        const char* what;
        std::string history;
        std::map<int, RaceClassRecord> classes;
        int horse;
        int figure;
    };
    // Twenty-one allowance miles at 1:37.00 to 1:39.00 by tenths: median 1:38.00.
    std::string miles;
    std::map<int, RaceClassRecord> mileClasses;
    for (int k = 0; k < 21; ++k) {
        miles += Pair(k + 1, 8, "1:" + ZeroPad(37 + k / 10, 2) + "." + ZeroPad(k % 10 * 10, 2));
        mileClasses[k + 1] = Allowance(k + 1);
    }
    // The help's worked example: four claiming sprints won 2 points slow
    // (1:13.82), then one won in 1:13.10 with a horse beaten 3½ lengths.
    std::string example;
    std::map<int, RaceClassRecord> exampleClasses;
    for (int race = 1; race <= 5; ++race) {
        example += Pair(race, 6, race < 5 ? "1:13.82" : "1:13.10", "(3\xBD)");
        exampleClasses[race] = {race, RaceClass::Claiming, 50000, 16000};
    }
    std::vector<Case> cases = {
        {"the help's example, the winner", example, exampleClasses, 1, 72},
        {"the help's example, beaten 3\xBD lengths", example, exampleClasses, 2, 63},
        // Fixed par 1:12.32 at six furlongs: at par, the allowance winner earns 80.
        {"at par", Pair(1, 6, "1:12.32"), {{1, Allowance(1)}}, 1, 80},
        // A second faster: 12.5 points (2.5 a length, 5 lengths a second), 92.5 to the even 92.
        {"a second faster", Pair(1, 6, "1:11.32"), {{1, Allowance(1)}}, 1, 92},
        // Three lengths behind at six furlongs: 7.5 points off 92.5.
        {"beaten 3 lengths at 6f", Pair(1, 6, "1:11.32", "(3) "), {{1, Allowance(1)}}, 2, 85},
        // A neck at a mile: half a point off 80 (fixed par 1:38.21), 79.5 to the even 80.
        {"beaten a neck at a mile", Pair(1, 8, "1:38.21", "(nk)"), {{1, Allowance(1)}}, 2, 80},
        // Claiming at its own par earns its class's 63; maiden claiming 33.
        {"claiming at par", Pair(1, 6, "1:13.66"), {{1, {1, RaceClass::Claiming, 50000, 16000}}}, 1, 63},
        {"maiden claiming at par", Pair(1, 6, "1:16.30"), {{1, {1, RaceClass::ClaimingMaiden, 25000, 10000}}}, 1, 33},
        // No class record: the par of every race at the key (1:13.00) and 72, 0.8 seconds faster.
        {"before the class file", Pair(1, 6, "1:12.20"), {}, 1, 82},
        // The history's median par (1:38.00) once it holds 21 winners; the last
        // race won in 1:39.00 is 10 points slow, and its run of ten races
        // (1:38.10 to 1:39.00) ran a median 5.5 points slow: 80 - 10 + 5.5.
        {"median par and the variant", miles, mileClasses, 1, 76},
    };
    for (const Case& c : cases) {
        const FormBook book = FormBook::FromBytes(c.history, ClassesOf(c.classes), {1, 2});
        const HorseForm form = book.FormOf(c.horse, 100);
        ASSERT_FALSE(form.Lines.empty()) << c.what;
        EXPECT_EQ(form.Lines.front().Figure, c.figure) << c.what;
    }
    const FormBook book = FormBook::FromBytes(miles, ClassesOf(mileClasses), {1});
    EXPECT_EQ(book.ParHundredths(8, Surface::Dirt, RaceClass::Allowance), 9800);
    EXPECT_EQ(book.ParHundredths(8, Surface::Dirt, RaceClass::Claiming), 10000);  // still the table's
    EXPECT_DOUBLE_EQ(book.Variant(20), -5.5);
    EXPECT_DOUBLE_EQ(book.Variant(3), 0);  // four races are no run yet
}

TEST(FormBookForm, RestsCareerBoxAndStyle) {
    // Horse 7 runs races 1, 3 and 200; in race 3 as the player's own horse, all out.
    std::string history = Block(1, 6, false, "1:12.32", {{7, 1, {1, 1, 1, 1, 1}}, {8, 2, {2, 2, 2, 2, 2}, "(2) "}});
    history += Block(3, 8, true, "1:38.66", {{8, 1, {3, 3, 1, 1, 1}}, {9, 2, {2, 2, 2, 2, 2}, "(1) "},
                                             {7, 3, {1, 1, 3, 3, 3}, "(2\xBD)"}});
    history += Block(200, 8, false, "1:38.21", {{9, 1, {3, 3, 1, 1, 1}}, {7, 2, {2, 1, 2, 2, 2}, "(hd)"},
                                                {8, 3, {1, 2, 3, 3, 3}, "(4) "}});
    RaceClassRecord third{3, RaceClass::Claiming, 50000, 16000, 7, 1};
    const FormBook book = FormBook::FromBytes(history, ClassesOf({{3, third}, {200, Allowance(200)}}), {7});
    const HorseForm form = book.FormOf(7, 210);
    ASSERT_EQ(form.Lines.size(), 3u);
    EXPECT_EQ(form.Lines[0].Race, 200);
    EXPECT_EQ(form.Lines[0].RacesSince, 197);
    EXPECT_TRUE(form.Lines[0].Rested);
    EXPECT_EQ(form.Lines[1].RacesSince, 2);
    EXPECT_FALSE(form.Lines[1].Rested);
    EXPECT_EQ(form.Lines[2].RacesSince, 0);  // nothing known before it
    EXPECT_EQ(form.RacesSinceLast, 10);
    EXPECT_EQ(form.Lines[1].ClassText(), "Clm 50000");
    EXPECT_EQ(form.Lines[2].ClassText(), "-");
    EXPECT_EQ(form.Lines[1].Finish, 3);
    EXPECT_FLOAT_EQ(form.Lines[1].BeatenLengths, 2.5f);

    struct Row {
        const char* label;
        int starts, wins, seconds, thirds;
        std::int64_t earnings;
        int withoutPurse;
    } want[] = {
        {"Career", 3, 1, 1, 1, 4400 + 1920, 1}, {"Dirt", 2, 1, 1, 0, 4400, 1}, {"Turf", 1, 0, 0, 1, 1920, 0},
        {"6 furlongs", 1, 1, 0, 0, 0, 1},       {"A mile", 2, 0, 1, 1, 6320, 0}, {"Workout", 0, 0, 0, 0, 0, 0},
        {"Try to win", 0, 0, 0, 0, 0, 0},       {"All out", 1, 0, 0, 1, 1920, 0},
    };
    ASSERT_EQ(form.Career.size(), std::size(want));
    for (std::size_t k = 0; k < std::size(want); ++k) {
        const CareerRow& got = form.Career[k];
        EXPECT_EQ(got.Label, want[k].label);
        EXPECT_EQ(std::vector<std::int64_t>({got.Starts, got.Wins, got.Seconds, got.Thirds, got.Earnings,
                                             got.StartsWithoutPurse}),
                  std::vector<std::int64_t>({want[k].starts, want[k].wins, want[k].seconds, want[k].thirds,
                                             want[k].earnings, want[k].withoutPurse}))
            << want[k].label;
    }
    // Early places 2-1, 1-1, 1-1 of fields of 3, 3 and 2: (0.25 + 0 + 0) / 3, a front runner.
    EXPECT_EQ(form.Style, RunningStyle::Front);
    EXPECT_NEAR(form.EarlyScore, 0.25 / 3, 1e-9);

    // The early order of a field: front runners first, the unknown last in their order.
    HorseForm closer, stalker, unknown;
    closer.EarlyScore = 0.9;
    closer.Style = RunningStyle::Closer;
    stalker.EarlyScore = 0.4;
    stalker.Style = RunningStyle::Stalker;
    const std::vector<EarlyPosition> order = ProjectEarlyOrder({&closer, &unknown, &form, &stalker});
    EXPECT_EQ(EarlyOrderText(order), "Early: 3 (Front), 4 (Stalker), 1 (Closer), 2 (-)");
}

// The figures of a seeded meeting against a calculation of their own, from
// the files alone: medians by sorting, the variant over the run by hand.
TEST(FormBookFigures, ASeededMeetingAgainstItsOwnCalculation) {
    testing::TempDir dir;
    testing::SeededMeeting meeting(dir, 4242, false);
    meeting.Run(120);
    const std::string history = dir.ReadFile("RACES.VD");
    ASSERT_GT(history.size(), 100 * kRaceRecordLength);

    // The files read plainly.
    std::map<int, std::string> classOf;  // race -> class letter
    {
        std::ifstream in(dir / "CLASSES.VD", std::ios::binary);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) classOf[std::stoi(line.substr(0, 5))] = line.substr(6, 1);
    }
    struct R {
        int race, furlongs;
        bool turf;
        std::string cls;
        int time;  // hundredths
        std::vector<std::pair<int, std::string>> runners;  // horse, finish margin
    };
    std::vector<R> races;
    for (std::size_t at = 0; at + kRaceRecordLength <= history.size(); at += kRaceRecordLength) {
        const std::string rec = history.substr(at, kRaceRecordLength);
        const int race = std::stoi(rec.substr(7, 5));
        if (races.empty() || races.back().race != race) {
            const std::string t = rec.substr(32, 7);
            const double seconds = t.find(':') != std::string::npos
                                       ? std::stoi(t.substr(0, t.find(':'))) * 60 + std::stod(t.substr(t.find(':') + 1))
                                       : std::stod(t);
            const int time = static_cast<int>(std::lround(seconds * 100));
            races.push_back({race, rec.substr(13, 2) == "6f" ? 6 : 8, rec.substr(15, 2) == "-T",
                             classOf.count(race) ? classOf[race] : "?", time, {}});
        }
        races.back().runners.push_back({std::stoi(rec.substr(0, 3)), rec.substr(76, 4)});
    }
    const std::map<std::string, double> classPar = {{"A", 80}, {"N", 38}, {"C", 63}, {"M", 33}, {"S", 88}, {"?", 72}};
    std::map<std::string, std::vector<int>> byKey;
    auto keyOf = [](const R& r) { return std::to_string(r.furlongs) + (r.turf ? "T" : "D") + r.cls; };
    for (const R& r : races) byKey[keyOf(r)].push_back(r.time);
    auto par = [&](const R& r) {
        std::vector<int> v = byKey[keyOf(r)];
        if (v.size() < 20)
            return FixedParHundredths(r.furlongs, r.turf ? Surface::Turf : Surface::Dirt,
                                      r.cls == "?" ? std::nullopt
                                                   : std::optional<RaceClass>(static_cast<RaceClass>(
                                                         std::string("ANCMS").find(r.cls))));
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2]
                            : static_cast<int>(std::nearbyint((v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0));
    };
    auto pps = [](int f) { return f == 6 ? 12.5 : 10.0; };
    auto raw = [&](const R& r) { return classPar.at(r.cls) + (par(r) - r.time) * pps(r.furlongs) / 100.0; };
    auto lengths = [](const std::string& m) {
        if (m == "(ns)") return 0.05;
        if (m == "(hd)") return 0.1;
        if (m == "(nk)") return 0.25;
        double x = 0;
        std::size_t k = 1;
        for (; k < m.size() && std::isdigit(static_cast<unsigned char>(m[k])); ++k) x = x * 10 + (m[k] - '0');
        if (k < m.size()) x += m[k] == '\xBC' ? 0.25 : m[k] == '\xBD' ? 0.5 : m[k] == '\xBE' ? 0.75 : 0;
        return x;
    };
    std::map<int, std::vector<int>> want;  // horse -> figures, oldest first
    for (std::size_t i = 0; i < races.size(); ++i) {
        std::vector<double> off;
        for (std::size_t j = i + 1; j-- > 0 && i - j < 10;)
            if (races[j].turf == races[i].turf) off.push_back(raw(races[j]) - classPar.at(races[j].cls));
        double variant = 0;
        if (off.size() >= 5) {
            std::sort(off.begin(), off.end());
            variant = off.size() % 2 ? off[off.size() / 2] : (off[off.size() / 2 - 1] + off[off.size() / 2]) / 2;
        }
        for (std::size_t p = 0; p < races[i].runners.size(); ++p) {
            const double beaten = p == 0 ? 0 : lengths(races[i].runners[p].second);
            want[races[i].runners[p].first].push_back(static_cast<int>(
                std::nearbyint(raw(races[i]) - variant - beaten * (races[i].furlongs == 6 ? 2.5 : 2.0))));
        }
    }

    std::vector<int> horses;
    for (const auto& [horse, figures] : want) horses.push_back(horse);
    bool ok = false;
    const FormBook book = FormBook::Read(dir.path(), horses, ok);
    ASSERT_TRUE(ok);
    int compared = 0;
    for (const auto& [horse, figures] : want) {
        const HorseForm form = book.FormOf(horse, 500);
        ASSERT_EQ(form.Lines.size(), figures.size()) << horse;
        for (std::size_t k = 0; k < figures.size(); ++k, ++compared)
            EXPECT_EQ(form.Lines[figures.size() - 1 - k].Figure, figures[k]) << "horse " << horse << " start " << k;
    }
    EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace verdano
