// A damaged HORSES.VD, as players leave it after editing by hand, copying
// between versions or filling a disk, thrown at the race card, the race and
// the stable.
// Nothing may crash, trip a table bound or hang; the horse file is never
// created or grown; records other than the ones a rule writes keep their
// bytes; and every failure ends in the game's own message.
#include <gtest/gtest.h>

#include "racing/damaged_files.h"

namespace verdano {
namespace {

using namespace damaged_files;

// ------------------------------------------------------------ HORSES.VD

TEST(DamagedHorseFile, RaceCardRaceAndStableSurviveEveryDamage) {
    const std::string good = GoodHorseFile(12);
    struct Case {
        std::string name;
        std::optional<std::string> bytes;
    };
    std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"six and a torn seventh", GoodHorseFile(7).substr(0, 6 * kHorseLength + 60)},
        {"four and a torn fifth", GoodHorseFile(5).substr(0, 4 * kHorseLength + 118)},
        {"one byte", std::string("0")},
        // Numbers have three digits: records past 999 can carry no number of their own.
        {"a thousand and one horses", GoodHorseFile(999) + GoodHorseFile(2)},
    };
    for (int n = 1; n <= 4; ++n) cases.push_back({std::to_string(n) + " horses", GoodHorseFile(n)});

    // Letters and signs in every numeric column, one column a case.
    struct Columns {
        int first, width;
    };
    const Columns numeric[] = {{42, 7}, {49, 3},  {52, 3},  {55, 3},  {58, 3}, {61, 2},
                               {63, 2}, {65, 2},  {67, 2},  {69, 12}, {81, 2}, {83, 16},
                               {99, 4}, {103, 5}, {108, 5}, {113, 5}};
    const std::string fillers[] = {"AB", "-9", "+-", "9.", " -", "\xBD\xBC", std::string(2, '\0'),
                                   "/0"};
    int f = 0;
    for (const Columns& c : numeric) {
        std::string bytes = good;
        for (int n = 1; n <= 12; ++n) {
            const std::string& filler = fillers[static_cast<std::size_t>(f++) % std::size(fillers)];
            std::string text;
            while (text.size() < static_cast<std::size_t>(c.width)) text += filler;
            bytes = PutHorse(bytes, n, c.first, text.substr(0, static_cast<std::size_t>(c.width)));
        }
        cases.push_back({"column " + std::to_string(c.first) + " garbled", bytes});
    }

    // Ratings, consistency and surfaces at the ends of their columns.
    auto everyRecord = [&](int column, const std::string& text) {
        std::string bytes = good;
        for (int n = 1; n <= 12; ++n) bytes = PutHorse(bytes, n, column, text);
        return bytes;
    };
    cases.push_back({"all ratings 00", everyRecord(61, std::string(38, '0'))});
    cases.push_back({"all ratings 99", everyRecord(61, std::string(38, '9'))});
    cases.push_back({"consistency 00, surfaces 99", everyRecord(61, "009999")});
    cases.push_back({"consistency 99, surfaces 00", everyRecord(61, "990000")});
    {
        // The slowest horses the columns can hold: a race of thousands of frames.
        std::string crawl;
        for (int k = 0; k < 19; ++k) crawl += "-9";
        cases.push_back({"crawlers", everyRecord(61, crawl)});
    }
    cases.push_back({"counts at their column limits",
                     everyRecord(42, "9999999999999999999") /* earnings and the four places */});
    cases.push_back(
        {"starts, last race and finishes at their limits", everyRecord(99, "99999999999/9999/99")});

    // Horse numbers that disagree with their records' positions.
    {
        std::string bytes = PutHorse(good, 3, 1, "007");
        bytes = PutHorse(bytes, 5, 1, "999");
        bytes = PutHorse(bytes, 8, 1, "000");
        bytes = PutHorse(bytes, 10, 1, "ABC");
        bytes = PutHorse(bytes, 11, 1, "-01");
        bytes = PutHorse(bytes, 6, 1, "012");
        cases.push_back({"numbers that disagree", bytes});
    }
    {
        std::string bytes = good;
        for (int n = 1; n <= 12; ++n) bytes = PutHorse(bytes, n, 1, ZeroPad(n + 1, 3));
        cases.push_back({"numbers shifted by one", bytes});
    }
    cases.push_back({"every number 001", everyRecord(1, "001")});

    int seed = 0;
    for (const Case& c : cases) {
        for (int humans : {1, 4}) {
            for (const RaceSettings& settings : kSettings) {
                SCOPED_TRACE(c.name + ", humans " + std::to_string(humans) + ", type " +
                             std::to_string(static_cast<int>(settings.type)));
                RaceWithHorseFile(c.bytes, humans, settings, static_cast<std::uint32_t>(++seed));
            }
        }
    }

    // The player's own horse entered from a record whose number is not its own.
    for (const char* number : {"007", "999", "000", "ABC", "-03"}) {
        SCOPED_TRACE(std::string("entered horse 3 numbered ") + number);
        RaceWithHorseFile(PutHorse(good, 3, 1, number), 1, kSettings[0],
                          static_cast<std::uint32_t>(++seed), 3);
    }

    // Several hundred files of random lengths: noise, printable noise, and
    // good records with bytes knocked out.
    std::mt19937 rng(20240611);
    const std::string many = GoodHorseFile(42);
    for (int k = 0; k < 360; ++k) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
        std::string bytes =
            k % 3 == 2 ? Mangled(rng, many, length) : RandomBytes(rng, length, k % 3 == 1);
        SCOPED_TRACE("random file " + std::to_string(k) + " of " + std::to_string(length) +
                     " bytes");
        RaceWithHorseFile(bytes, 1 + 3 * (k % 2), kSettings[static_cast<std::size_t>(k / 2) % 4],
                          static_cast<std::uint32_t>(k));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace verdano
