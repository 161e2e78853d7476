// Damaged data files, as players leave them after editing by hand, copying
// between versions or filling a disk, thrown at every rule that reads them.
// Nothing may crash, trip a table bound or hang; the horse file is never
// created or grown; records other than the ones a rule writes keep their
// bytes; and every failure ends in the game's own message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/end_of_race.h"
#include "game/next_race.h"
#include "game/main_window.h"
#include "game/new_game.h"
#include "game/saved_games.h"
#include "game/settings.h"
#include "horses/horse_record.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "racing/race_history.h"
#include "racing/track_records.h"
#include "support/fakes.h"
#include "support/race_run.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/results.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FakePorts;
using testing::AcceptSettings;
using testing::MakeHorse;
using testing::RaceSettings;
using testing::ResultsScreens;
using testing::ShownMessage;
using testing::TempDir;
using namespace std::string_literals;

// Signed copies of the record lengths, so that positions computed from int record numbers below do
// not mix signed and unsigned types.
constexpr int kHorseLength = static_cast<int>(kHorseRecordLength);
constexpr int kRaceLength = static_cast<int>(kRaceRecordLength);

// ---------------------------------------------------------------- helpers

std::string Put(std::string bytes, std::size_t at, std::string_view text) {
    // The damage never changes the length: text that runs past the end is cut, and a start beyond
    // the end does nothing. Put("abcde", 3, "XYZ") gives "abcXY".
    if (at < bytes.size())
        bytes.replace(at, std::min(text.size(), bytes.size() - at),
                      text.substr(0, bytes.size() - at));
    return bytes;
}

// Overwrites columns of horse record n (1-based) with text.
std::string PutHorse(std::string file, int n, int column, std::string_view text) {
    // Records and columns both count from 1, as in the file layout, while Put counts bytes from 0.
    // Record 3, column 1 is byte 2 * kHorseLength.
    return Put(std::move(file), static_cast<std::size_t>((n - 1) * kHorseLength + column - 1),
               text);
}

// The numbers are drawn as int and narrowed, because the standard distribution does not accept
// char as its type. The bytes depend on the state of rng, so an extra draw before a call changes
// the files that come after it.
std::string RandomBytes(std::mt19937& rng, std::size_t length, bool printable) {
    std::string out(length, '\0');
    for (char& c : out)
        c = static_cast<char>(printable ? std::uniform_int_distribution<int>(' ', 'z')(rng)
                                        : std::uniform_int_distribution<int>(0, 255)(rng));
    return out;
}

// Good bytes with a sprinkling of random ones, cut to length.
std::string Mangled(std::mt19937& rng, std::string good, std::size_t length) {
    good.resize(std::min(good.size(), length));
    // One byte in forty is replaced, plus one, so even a short string is touched: 5000 bytes get
    // 126 draws. The same place can be drawn twice, so this is an upper limit. The test for an
    // empty string in the loop keeps size() - 1 from wrapping around.
    const std::size_t flips = good.size() / 40 + 1;
    for (std::size_t k = 0; k < flips && !good.empty(); ++k) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng);
        good[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    return good;
}

// A stable of n horses, half of them winners, so every race type can fill.
std::string GoodHorseFile(int n) {
    std::string bytes;
    for (HorseRecord h : testing::MixedHorses(n)) {
        const int k = std::stoi(h.Number);
        // The number inside the record decides, so horses with even numbers get three wins in ten
        // starts. The others stay as MixedHorses made them, which gives maiden races their runners
        // too.
        if (k % 2 == 0) {
            h.Firsts = 3;
            h.Starts = 10;
            h.Earnings = 60000;
            h.LastRaceNo = k;
            h.LastFinish8f = "02/09";
        }
        bytes += FormatHorseRecord(h);
    }
    return bytes;
}

// A history of `races` races of `starters` runners each, as the races wrote it.
std::string GoodHistory(int races, int starters) {
    // The horse numbers stay between 1 and 12, matching the stable of twelve written beside the
    // history. In race 1 the eight runners are 7 to 12, then 1 and 2, so no horse appears twice in
    // a race. Every third race is at 6f, the rest at 1M.
    std::string bytes;
    for (int r = 1; r <= races; ++r)
        for (int k = 1; k <= starters; ++k)
            bytes +=
                testing::HistoryRecord(ZeroPad((r * 5 + k) % 12 + 1, 3), r, r % 3 ? "1M  " : "6f  ",
                                       180 + (r * 7 + k * 3) % 60, k, starters);
    return bytes;
}

// Gives one line for each message, to be appended to a failed check so that the log shows what the
// game said.
std::string Describe(const std::vector<ShownMessage>& shown) {
    std::string out;
    for (const ShownMessage& m : shown) out += "\n  [" + m.title + "] " + m.text;
    return out;
}

// ---------------------------------------------------------- a whole race

// The stable enters its first horse; the entries window looks at every
// runner's past performances, bets in a few pools and starts the race.
class BettingCard : public RaceCardScreens {
  public:
    // Both references are kept for the life of the card, so the state and the ports must outlive
    // it.
    BettingCard(GameState& state, Ports& ports) : state_(state), ports_(ports) {}
    void ShowStable() override {
        // With nothing in the first stable slot no horse is entered, and the race goes on without
        // a player's horse.
        if (state_.StableHorses[1] <= 0) return;
        state_.EnteredHorseNo = ZeroPad(state_.StableHorses[1], 3);
        state_.EntryFee = 500;
        // The fee is taken here by hand and must equal EntryFee above, since this class stands in
        // for the window where the player would pay it.
        state_.PlayerCash[1] -= 500;
        state_.JockeyOrders = 1;
    }
    void ShowEntries() override {
        EntriesPresenter entries(state_, ports_);
        entries.Load();
        for (int i = 0; i < state_.FieldSize; ++i) {
            entries.SelectRunner(i);
            const auto& lines = entries.View().PastPerformances;
            // A runner shows at least one line, either the text for no past performances or real
            // lines, and at most 25. A real line is 81 characters long and starts with '#',
            // whatever bytes the history holds.
            EXPECT_GE(lines.size(), 1u);
            EXPECT_LE(lines.size(), 25u);
            for (const std::string& line : lines) {
                if (line != kNoPastPerformances) {
                    EXPECT_TRUE(line.size() == 81 && line[0] == '#') << line;
                }
            }
        }
        // Six bets go round the field, so in a field of five the sixth falls on runner 0 again.
        // The arrow is pressed after each bet, so that the next one is made with a different
        // selection.
        for (int k = 0; k < 6; ++k) {
            entries.PressBetButton(k % state_.FieldSize);
            entries.EnterAmount("20");
            entries.PressArrow(1);
        }
        entries.StartRace();
    }

  private:
    GameState& state_;
    Ports& ports_;
};

// The order matters to the callers, which pick by index. The horse file tests run through all
// four, while the history test takes its index modulo 3 and so leaves out the stakes race.
constexpr RaceSettings kSettings[] = {
    {RaceClass::Allowance, 8, Surface::Dirt},
    {RaceClass::Claiming, 6, Surface::Dirt},
    {RaceClass::AllowanceMaiden, 8, Surface::Turf},
    {RaceClass::Stakes, 8, Surface::Dirt},
};

// One game in a directory of its own, its seats ready for Next Race.
struct Meeting {
    // The body runs once all members exist, so the directory is there when the race day is seated
    // in it.
    Meeting(int humans, RaceSettings settings, std::uint32_t seed) : random(seed) {
        testing::SeatRaceDay(state, humans, settings, dir.path());
    }

    // Next Race and, when a race was computed, its playback to the end.
    // False when a computed race never came to its end.
    bool Run() { return testing::RunNextRace(state, ports, settings, card, results, computed); }

    std::set<int> Starters() const {
        std::set<int> out;
        // FieldOffsets holds the 1-based byte position of each runner's record: offset 2 *
        // kHorseLength + 1 is record 3. Because the result is a set, a horse that was drawn twice
        // makes it smaller than FieldSize, which RaceWithHorseFile checks.
        for (int k = 0; k < state.FieldSize; ++k)
            out.insert(static_cast<int>((state.FieldOffsets[k] - 1) / kHorseLength + 1));
        return out;
    }

    // Members are built in the order they are declared. ports is made from fakes and random, and
    // card and results from state and ports, so these must stay below what they use.
    TempDir dir;
    GameState state;
    FakePorts fakes;
    ClockRandom random;
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
    AcceptSettings settings;
    BettingCard card{state, ports};
    ResultsScreens results{state, ports};
    // Set by Run. When Run returns true and this is still false, the race was refused with a
    // message and there was nothing to play.
    bool computed = false;
};

// The icon is part of the check, so a failure message with the right words but another icon does
// not pass.
bool Is(const ShownMessage& m, std::string_view text, std::string_view title) {
    return m.text == text && m.title == title && m.icon == Icon::Exclamation;
}

// The messages a race may end in that are no failure.
bool IsRaceAnnouncement(const ShownMessage& m) {
    // rfind with position 0 looks at the start of the text alone, so it serves as a prefix test.
    // The names and amounts that follow vary from race to race and are not compared.
    return m.title == "New Track Record!" || m.text.rfind("Congratulations!", 0) == 0 ||
           m.text.rfind("The Following Horses were Claimed for $", 0) == 0;  // the results window's OK
}

// Only the starters' statistics columns change, and the file keeps its length.
void ExpectOnlyStatisticsOfStarters(const std::string& before, const std::string& after,
                                    const std::set<int>& starters) {
    // A fatal check leaves this helper but not its caller. It has to come first, because the loop
    // reads both strings with one index.
    ASSERT_EQ(after.size(), before.size()) << "the horse file changed its length";
    const std::size_t whole = before.size() / kHorseLength * kHorseLength;
    // Stops after five reports, so a file that was shifted as a whole does not flood the log with
    // thousands of lines.
    int reported = 0;
    for (std::size_t i = 0; i < before.size() && reported < 5; ++i) {
        if (before[i] == after[i]) continue;
        const int record = static_cast<int>(i / kHorseLength) + 1;
        const int column = static_cast<int>(i % kHorseLength) + 1;
        // Columns 42 to 60 hold the earnings and the four place counts, and 99 to 117 the starts,
        // the last race and the finishes. Byte kHorseLength + 41 is record 2, column 42, and may
        // change if horse 2 ran.
        const bool statistics =
            column == 40 || (column >= 42 && column <= 60) || (column >= 99 && column <= 117);
        // A torn record at the end of the file belongs to no horse, so its bytes must stay even if
        // a starter's number would fit it.
        if (i >= whole || !starters.count(record) || !statistics) {
            ADD_FAILURE() << "record " << record << " column " << column << " changed";
            ++reported;
        }
    }
}

// Next Race with a horse file of these bytes (nothing: no file), played to
// the end. A single player enters the first horse of the stable, or horse
// `enter` when one is named.
void RaceWithHorseFile(const std::optional<std::string>& horses, int humans, RaceSettings settings,
                       std::uint32_t seed, int enter = 0) {
    Meeting m(humans, settings, seed);
    if (horses) m.dir.WriteFile("HORSES.VD", *horses);
    // The division drops a torn last record, so count holds whole records alone.
    const int count = horses ? static_cast<int>(horses->size() / kHorseLength) : 0;

    if (humans == 1) {
        const bool drawn = DrawStartingStable(m.state, m.ports);
        // Drawing a stable succeeds whenever the file can be read, even an empty one that yields
        // no horses. A missing file is the case that fails.
        EXPECT_EQ(drawn, horses.has_value());
        // Only records that can be entered are drawn.
        std::set<int> usable;
        // The expected set is worked out here from the raw bytes, record by record, to compare
        // with what the game drew. Each record is tested together with its position, since a
        // record whose number disagrees with its place can be unusable.
        for (int n = 1; n <= std::min(count, kMaxHorses); ++n)
            if (IsUsableHorseRecord(n, std::string_view(*horses).substr(static_cast<std::size_t>((n - 1) * kHorseLength),
                                                                          kHorseRecordLength)))
                usable.insert(n);
        std::set<int> stable;
        for (int k = 1; k <= 10; ++k) {
            const int h = m.state.StableHorses[k];
            // Zero marks an empty stable slot.
            if (h == 0) continue;
            EXPECT_TRUE(usable.count(h)) << h;
            EXPECT_TRUE(stable.insert(h).second) << "horse " << h << " drawn twice";
        }
        // The stable gets four horses, or as many as can be used: twelve usable records give 4,
        // two give 2, an empty file gives 0.
        EXPECT_EQ(static_cast<int>(stable.size()), std::min(static_cast<int>(usable.size()), 4));
        // Done after the checks on the draw, because this horse may be one that the draw would
        // have refused.
        if (enter > 0) m.state.StableHorses[1] = static_cast<std::int16_t>(enter);
    }
    // Messages from drawing the stable are left out, so the checks below see those of the race
    // alone.
    const std::size_t messagesBefore = m.fakes.dialogs.shown.size();

    ASSERT_TRUE(m.Run()) << "the race never ended";
    EXPECT_EQ(FileExists(m.dir / "HORSES.VD"), horses.has_value()) << "HORSES.VD created";

    const std::vector<ShownMessage> shown(
        m.fakes.dialogs.shown.begin() + static_cast<long>(messagesBefore),
        m.fakes.dialogs.shown.end());
    if (!m.computed) {
        // Refused: one message of the race card, and nothing written.
        ASSERT_EQ(shown.size(), 1u) << Describe(shown);
        const ShownMessage& msg = shown[0];
        bool known = Is(msg, "Error Opening the HORSES DATABASE!", "File Read Error") ||
                     (msg.title == "File Read Error" &&
                      msg.text.rfind("There was an error opening HORSES.VD.  ", 0) == 0);
        // The test does not know how many horses qualified in a damaged file, so the message is
        // accepted with any count below the minimum field.
        for (int n = 0; n < kMinimumField; ++n)
            known = known || Is(msg, TooFewHorsesText(settings.type, n), "Verdano");
        EXPECT_TRUE(known) << Describe(shown);
        EXPECT_FALSE(FileExists(m.dir / "RACES.VD"));
        EXPECT_FALSE(FileExists(m.dir / "RECORDS.VD"));
        if (horses) {
            // A refused race must leave the horse file as it was, byte for byte, including a torn
            // tail.
            EXPECT_EQ(m.dir.ReadFile("HORSES.VD"), *horses);
        }
        return;
    }

    for (const ShownMessage& msg : shown) EXPECT_TRUE(IsRaceAnnouncement(msg)) << Describe(shown);
    // Read after the run, because the field is drawn during it.
    const std::set<int> starters = m.Starters();
    EXPECT_EQ(static_cast<int>(starters.size()), m.state.FieldSize) << "a horse runs twice";
    ExpectOnlyStatisticsOfStarters(*horses, m.dir.ReadFile("HORSES.VD"), starters);
    const std::string after = m.dir.ReadFile("HORSES.VD");
    for (int n : starters) {
        // Each starter's own record now names this race as its last.
        const std::string lastRace =
            after.substr(static_cast<std::size_t>((n - 1) * kHorseLength + 102), 5);
        // Byte 102 of a record is column 103, where the five digits of the last race stand. A
        // record holding 00001 there belongs to RACE00001.
        EXPECT_EQ("RACE" + lastRace, m.state.RaceId) << "record " << n;
    }

    const std::string history = m.dir.ReadFile("RACES.VD");
    // There was no history before the race, so the file holds exactly one record for each runner.
    ASSERT_EQ(static_cast<int>(history.size()), kRaceLength * m.state.FieldSize);
    for (int p = 0; p < m.state.FieldSize; ++p) {
        const std::string record =
            history.substr(static_cast<std::size_t>(p * kRaceLength), kRaceLength);
        // A history record starts with the three digits of the horse number; the nine characters
        // of the race id follow. Its last two bytes, 92 and 93, are the line end.
        EXPECT_EQ(record.substr(3, 9), m.state.RaceId);
        EXPECT_EQ(record.substr(92), "\r\n");
    }
    EXPECT_TRUE(m.results.shown);
    EXPECT_EQ(static_cast<int>(m.results.view.FinishList.size()), m.state.FieldSize);
    const std::string records = m.dir.ReadFile("RECORDS.VD");
    // Three records of 30 bytes each: a name of 25, a time of 3 and the line end. The test wrote
    // no such file, so the race itself must have made it whole.
    ASSERT_EQ(records.size(), 90u);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(records.substr(static_cast<std::size_t>(r * 30 + 28), 2), "\r\n");
}

// ------------------------------------------------------------ HORSES.VD

TEST(DamagedHorseFile, RaceCardRaceAndStableSurviveEveryDamage) {
    const std::string good = GoodHorseFile(12);
    struct Case {
        std::string name;
        std::optional<std::string> bytes;
    };
    // A missing file and an empty one are different cases: nullopt writes no file at all, while an
    // empty string writes one of length zero.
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
    // First column, counted from 1, and width of each stretch that should hold digits. A wide
    // entry may cover several neighbouring fields, which are then garbled together.
    const Columns numeric[] = {{42, 7}, {49, 3},  {52, 3},  {55, 3},  {58, 3}, {61, 2},
                               {63, 2}, {65, 2},  {67, 2},  {69, 12}, {81, 2}, {83, 16},
                               {99, 4}, {103, 5}, {108, 5}, {113, 5}};
    // Letters, signs, a point and a blank, bytes above 127 that are negative where char is signed,
    // zero bytes, and '/', the character just before '0'. The zero bytes need the length
    // constructor, as a plain literal would end at the first one.
    const std::string fillers[] = {"AB", "-9", "+-", "9.", " -", "\xBD\xBC", std::string(2, '\0'),
                                   "/0"};
    int f = 0;
    for (const Columns& c : numeric) {
        std::string bytes = good;
        for (int n = 1; n <= 12; ++n) {
            // f keeps counting from column to column. Twelve records take the eight fillers one
            // and a half times, so every column meets each filler, and the next column starts at
            // the fifth.
            const std::string& filler = fillers[static_cast<std::size_t>(f++) % std::size(fillers)];
            std::string text;
            while (text.size() < static_cast<std::size_t>(c.width)) text += filler;
            // The filler is repeated and then cut to the width: "AB" in seven columns becomes
            // ABABABA.
            bytes = PutHorse(bytes, n, c.first, text.substr(0, static_cast<std::size_t>(c.width)));
        }
        cases.push_back({"column " + std::to_string(c.first) + " garbled", bytes});
    }

    // Ratings, consistency and surfaces at the ends of their columns.
    auto everyRecord = [&](int column, const std::string& text) {
        // The loop covers twelve records because good holds twelve. Both numbers have to change
        // together.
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
        // Nineteen times "-9" makes 38 characters, which fills columns 61 to 98 exactly.
        for (int k = 0; k < 19; ++k) crawl += "-9";
        cases.push_back({"crawlers", everyRecord(61, crawl)});
    }
    cases.push_back({"counts at their column limits",
                     everyRecord(42, "9999999999999999999") /* earnings and the four places */});
    // Nineteen characters for columns 99 to 117: 9999 starts, last race 99999, then the finishes
    // 99/99 and 99/99. Without gaps between the fields the nines run together.
    cases.push_back(
        {"starts, last race and finishes at their limits", everyRecord(99, "99999999999/9999/99")});

    // Horse numbers that disagree with their records' positions.
    {
        // Records 3 and 6 claim the numbers of records 7 and 12, so two records share a number.
        // 999 names a horse that is not in the file, and 000, ABC and -01 name none.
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
        // Each record carries its neighbour's number and the last one says 013, beyond the end of
        // the file. Code that takes a horse by its number instead of its place would update the
        // wrong record here.
        for (int n = 1; n <= 12; ++n) bytes = PutHorse(bytes, n, 1, ZeroPad(n + 1, 3));
        cases.push_back({"numbers shifted by one", bytes});
    }
    cases.push_back({"every number 001", everyRecord(1, "001")});

    // Each race gets its own seed, counted up over all cases. A case put in the middle therefore
    // changes the seeds of those after it, so new cases disturb least at the end.
    int seed = 0;
    for (const Case& c : cases) {
        // A single player draws a stable and enters a horse; with four players this test draws
        // none.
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
        // The horse is entered by its place in the file, 3. Its statistics must go into record 3
        // even where the number inside points elsewhere, as 007 does.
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
        // The remainder picks the kind of file: 0 gives any bytes, 1 printable ones and 2 damaged
        // horse records.
        std::string bytes =
            k % 3 == 2 ? Mangled(rng, many, length) : RandomBytes(rng, length, k % 3 == 1);
        SCOPED_TRACE("random file " + std::to_string(k) + " of " + std::to_string(length) +
                     " bytes");
        // The player count alternates between 1 and 4, and the settings move on after every second
        // file. Together with the three kinds of file the pattern repeats after 24, so 360 files
        // meet each combination 15 times.
        RaceWithHorseFile(bytes, 1 + 3 * (k % 2), kSettings[static_cast<std::size_t>(k / 2) % 4],
                          static_cast<std::uint32_t>(k));
        // A fatal check inside the helper ends the helper alone. Leaving here keeps one broken
        // file from being followed by hundreds of further failures.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ------------------------------------------------------------- RACES.VD

TEST(DamagedRaceHistory, RaceNumberEntriesResultsAndAppendSurvive) {
    const std::string horses = GoodHorseFile(12);
    const std::string good = GoodHistory(3, 8);
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases = {{"empty", ""}, {"good", good}};
    // None of these reaches one record of 94 bytes; 93 lacks a single byte.
    for (int n : {1, 10, 47, 93})
        cases.push_back(
            {std::to_string(n) + " bytes", std::string(static_cast<std::size_t>(n), '7')});
    for (int tail : {1, 50, 93})
        cases.push_back({"torn tail of " + std::to_string(tail),
                         good + good.substr(0, static_cast<std::size_t>(tail))});
    // 103 bytes, one less than the 104 from which the next race number may be anything but 1.
    cases.push_back({"one record and a torn one", good.substr(0, 94 + 9)});

    auto everyRecord = [&](std::size_t column, std::string_view text) {
        std::string bytes = good;
        // Steps record by record, so the same column is overwritten in all 24 of them. Column 8 is
        // the first of the five digits in the race id.
        for (std::size_t at = 0; at < bytes.size(); at += kRaceRecordLength)
            bytes = Put(bytes, at + column - 1, text);
        return bytes;
    };
    cases.push_back({"race numbers not digits", everyRecord(8, "A1-.x")});
    cases.push_back({"race numbers 99999", everyRecord(8, "99999")});
    cases.push_back({"race numbers negative", everyRecord(8, "-9999")});
    cases.push_back({"horse numbers 000", everyRecord(1, "000")});
    cases.push_back({"horse numbers 999", everyRecord(1, "999")});
    cases.push_back({"horse numbers garbled", everyRecord(1, "1 \xBD")});
    cases.push_back({"finish frames 0000", everyRecord(89, "0000")});
    cases.push_back({"finish frames 9999", everyRecord(89, "9999")});
    cases.push_back({"finish frames garbled", everyRecord(89, "-.9x")});
    // The s suffix keeps the zero byte inside the string; as a plain literal the text would end
    // there and the last byte would be lost.
    cases.push_back({"odds garbled", everyRecord(81, "*-x.\xBE\0\xFF"s)});
    cases.push_back({"distance codes garbled", everyRecord(13, "\0\0\0\0\0\0"s)});
    cases.push_back({"line ends missing", everyRecord(93, "xx")});
    cases.push_back({"times garbled", everyRecord(19, "99:99.99-99:99.99--:--.--")});

    std::mt19937 rng(7);
    const std::string lots = GoodHistory(7, 8);
    for (int k = 0; k < 150; ++k) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
        cases.push_back(
            {"random " + std::to_string(k) + " of " + std::to_string(length),
             k % 2 ? Mangled(rng, lots, length) : RandomBytes(rng, length, k % 4 == 0)});
    }

    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        // An odd seed gives four players and an even one a single player, while the settings
        // change in steps of three. Six cases in a row therefore meet every combination used here.
        Meeting m(1 + 3 * (seed % 2), kSettings[static_cast<std::size_t>(seed) % 3],
                  static_cast<std::uint32_t>(seed));
        m.dir.WriteFile("HORSES.VD", horses);
        m.dir.WriteFile("RACES.VD", c.bytes);
        const std::int64_t length = static_cast<std::int64_t>(c.bytes.size());
        // Rounded down to a record boundary: a file of 103 bytes has 94 that count.
        const std::int64_t whole = length / kRaceLength * kRaceLength;

        // The next race number: RACE and five digits, never race 0.
        m.state.RaceId = "RACE77777";
        // The id set above is a stale one. With fewer than 104 bytes it has to be replaced by
        // RACE00001, so a reader that gives up and leaves the old value is noticed.
        ReadNextRaceId(m.state);
        ASSERT_EQ(m.state.RaceId.size(), 9u);
        // Skips the four letters. Text without digits makes stoi throw, which fails the test as
        // well.
        const int next = std::stoi(m.state.RaceId.substr(4));
        EXPECT_TRUE(next >= 1 && next <= kMaxRaceNumber) << m.state.RaceId;
        if (length < 104) {
            EXPECT_EQ(m.state.RaceId, "RACE00001");
        }

        // The results window opened on the history as it is.
        {
            // Works on a copy, so that the field and pools filled in by hand do not reach the race
            // that is run below.
            GameState s = m.state;
            s.FieldSize = 8;
            for (int i = 0; i < 8; ++i) {
                s.RunningOrder[i] = static_cast<std::int16_t>(i);
                s.RaceField[i] = MakeHorse(i + 1, "Horse");
                for (int col = 1; col <= 19; ++col) s.PoolAmounts(i, col) = 100 + col;
            }
            FakeDialogs dialogs;
            ResultsView view = ResultsPrices(s);
            ListFinishers(s, dialogs, view);
            // Eight finishers need eight records, 752 bytes. Below that there is one message and
            // an empty list, never a partial one; from there on come eight lines of 66 characters,
            // however garbled the records are.
            if (length < 8 * kRaceLength) {
                EXPECT_EQ(dialogs.shown.size(), 1u);
                if (!dialogs.shown.empty()) {
                    EXPECT_TRUE(
                        Is(dialogs.shown[0], "Error.  Unable to open RACES.VD", "File Open Error"));
                }
                EXPECT_TRUE(view.FinishList.empty());
            } else {
                EXPECT_TRUE(dialogs.shown.empty()) << Describe(dialogs.shown);
                EXPECT_EQ(view.FinishList.size(), 8u);
                for (const std::string& line : view.FinishList) EXPECT_EQ(line.size(), 66u);
            }
        }

        // Read before the race, because the race appends records of its own and the number to
        // expect must follow from the old ones.
        const auto lastRace = ReadLastRaceNumber(m.dir.path());
        ASSERT_TRUE(lastRace.has_value());
        ASSERT_TRUE(m.Run()) << "the race never ended";
        ASSERT_TRUE(m.computed) << Describe(m.fakes.dialogs.shown);
        for (const ShownMessage& msg : m.fakes.dialogs.shown)
            EXPECT_TRUE(IsRaceAnnouncement(msg)) << Describe(m.fakes.dialogs.shown);

        // The block goes on after the last whole record; what stood before stays.
        EXPECT_EQ(m.state.RaceId, RaceIdText(NextRaceNumber(*lastRace)));
        const std::string after = m.dir.ReadFile("RACES.VD");
        // A torn tail is dropped before the new block is written. With 24 records and 50 stray
        // bytes, 2306 in all, the block starts at byte 2256, and a field of eight makes the file
        // 3008 bytes long.
        ASSERT_EQ(static_cast<std::int64_t>(after.size()), whole + kRaceLength * m.state.FieldSize);
        EXPECT_EQ(after.substr(0, static_cast<std::size_t>(whole)),
                  c.bytes.substr(0, static_cast<std::size_t>(whole)));
        for (int p = 0; p < m.state.FieldSize; ++p) {
            const std::string record =
                after.substr(static_cast<std::size_t>(whole + p * kRaceLength), kRaceLength);
            EXPECT_EQ(record.substr(3, 9), m.state.RaceId);
            EXPECT_EQ(record.substr(92), "\r\n");
        }
        EXPECT_EQ(static_cast<int>(m.results.view.FinishList.size()), m.state.FieldSize);
        EXPECT_EQ(m.results.view.SplitTimes.rfind("Split Times:  ", 0), 0u);
        // The fatal checks above already leave the test by themselves; this also stops it after
        // one that failed inside a called function.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ------------------------------------------------------------ RECORDS.VD

TEST(DamagedTrackRecords, ShownAndCheckedWithoutHarm) {
    const std::string good = DefaultTrackRecords();
    // A record is 30 bytes and its time stands at bytes 25 to 27, so the three times are damaged
    // at 25, 55 and 85.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"ten bytes", good.substr(0, 10)},
        {"one record but its line end", good.substr(0, 28)},
        {"one record", good.substr(0, 30)},
        {"two and a half records", good.substr(0, 75)},
        {"extra bytes", good + "trailing bytes"},
        {"times not digits", Put(Put(Put(good, 25, "A?x"), 55, "-12"), 85, "   ")},
        {"times with points and signs",
         Put(Put(Put(good, 25, "9.9"), 55, "+-1"), 85, "\xBD\0\xFF"s)},
        {"times 000", Put(Put(Put(good, 25, "000"), 55, "000"), 85, "000")},
        {"times 999", Put(Put(Put(good, 25, "999"), 55, "999"), 85, "999")},
        {"noise", "\x01\xFE\x80 garbage \r\n\r\n\x7F\x00 more garbage than that and then some"s},
    };
    struct Position {
        int furlongs;
        Surface surface;
        std::size_t at;  // 0-based first byte of the record
    };
    // Distance and surface choose the record: six furlongs on dirt is the first, eight on dirt the
    // second and eight on turf the third.
    const Position positions[] = {
        {6, Surface::Dirt, 0}, {8, Surface::Dirt, 30}, {8, Surface::Turf, 60}};
    for (const auto& [name, bytes] : cases) {
        for (const Position& pos : positions) {
            // The last time has four digits while the column in the file has three, so it must not
            // make the record longer or push the following ones along.
            for (int time : {120, 230, 1200}) {
                SCOPED_TRACE(name + " at byte " + std::to_string(pos.at) + ", winner " +
                             std::to_string(time));
                TempDir dir;
                dir.WriteFile("RECORDS.VD", bytes);
                GameState state;
                state.AppDir = dir.path();
                state.RaceFurlongs = static_cast<std::int16_t>(pos.furlongs);
                state.TrackSurface = pos.surface;
                // The line end counts as part of the record. With 28 bytes the name and time are
                // there, but the record is still treated as unreadable; with 75 bytes the first
                // two can be read and the third cannot.
                const bool whole = bytes.size() >= pos.at + 30;

                FakeDialogs shownDialogs;
                EXPECT_EQ(ShowTrackRecord(state, shownDialogs), whole);
                if (whole) {
                    EXPECT_TRUE(shownDialogs.shown.empty());
                } else {
                    EXPECT_TRUE(shownDialogs.shown.size() == 1 &&
                                Is(shownDialogs.shown[0], "There was an error opening RECORDS.VD",
                                   "File Read Error"));
                }

                state.FieldSize = 5;
                state.RaceField[2] = MakeHorse(3, "Quick Silver");
                // RunningOrder holds places in the field, not horse numbers. The winner is the
                // runner in place 2, whose horse has number 3, and the finish frame is looked up
                // by the same place.
                state.RunningOrder[0] = 2;
                state.HorseFinishFrame[2] = static_cast<std::int16_t>(time);
                FakePorts fakes;
                CheckTrackRecord(state, fakes.ports);
                const auto& shown = fakes.dialogs.shown;
                const std::string after = dir.ReadFile("RECORDS.VD");
                // Equal length is needed before the comparisons by position below, and shows that
                // a damaged file is neither completed nor cut.
                ASSERT_EQ(after.size(), bytes.size());
                if (!whole) {
                    ASSERT_EQ(shown.size(), 1u) << Describe(shown);
                    EXPECT_TRUE(Is(shown[0], "Error Opening RECORDS.VD", "File Read Error"));
                    EXPECT_EQ(after, bytes);
                    continue;
                }
                for (const ShownMessage& m : shown)
                    EXPECT_EQ(m.title, "New Track Record!") << Describe(shown);
                // Only the holder and time of this record may change.
                EXPECT_EQ(after.substr(0, pos.at), bytes.substr(0, pos.at));
                // Byte 28 is the start of the line end, so this covers the line end, the later
                // records and any extra bytes.
                EXPECT_EQ(after.substr(pos.at + 28), bytes.substr(pos.at + 28));
                // Whether a garbled time counts as beaten is left open. What must hold is that
                // message and file agree: a message means the new name and time were written, and
                // no message means that nothing changed.
                if (!shown.empty()) {
                    EXPECT_EQ(after.substr(pos.at, 28),
                              FixedLeft("Quick Silver", 25) + ZeroPad(time, 3));
                } else {
                    EXPECT_EQ(after, bytes);
                }
            }
        }
    }
}

// -------------------------------------------------------------- SAVED.VD

bool SameSlot(const SavedGame& a, const SavedGame& b) {
    // Compares the fields as they were read, not the bytes. That also covers a slot that is cut
    // short or absent in the file, where there are no complete bytes to compare.
    return a.GameName == b.GameName && a.SavedNames == b.SavedNames && a.SavedCash == b.SavedCash &&
           a.SavedStable == b.SavedStable && a.SavedHumanPlayers == b.SavedHumanPlayers &&
           a.SavedSpeed == b.SavedSpeed && a.SavedAutoMode == b.SavedAutoMode;
}

TEST(DamagedSavedGames, LoadingAndSavingKeepEveryOtherSlot) {
    std::string good;
    for (int s = 0; s < kSaveSlotCount; ++s) good += DefaultSavedRecord(s);
    std::string garbled = good;
    // The cash columns are four fields of seven characters starting at byte 100 of a slot:
    // ABCDEFG, -999999, +.-1.5x and 9999999. Slots count from 0 here, so 1 * 163 is the second.
    garbled = Put(garbled, 1 * 163 + 100, "ABCDEFG-999999+.-1.5x9999999");  // cash
    // Six of the ten stable numbers, three characters each: ABC, 999, -01, a 1 between blanks,
    // three high bytes and 000. The literal is split because the zeros would otherwise be read as
    // part of the hex escape before them.
    garbled = Put(garbled, 2 * 163 + 128,
                  "ABC999-01 1 \xBD\xBC\xBE"
                  "000");                             // stable
    // One character each for players, speed and auto mode at bytes 158 to 160, directly before the
    // line end.
    garbled = Put(garbled, 3 * 163 + 158, "X7\xFF");  // humans, speed, auto
    // Proper digits but out of range: 0 players, speed 9 and auto mode 5. The range checks after
    // loading depend on these being corrected.
    garbled = Put(garbled, 4 * 163 + 158, "095");
    // The zero bytes fill the 20 characters of the game name, and the three control characters run
    // into the name field after it.
    garbled = Put(garbled, 5 * 163, std::string(20, '\0') + "\r\n\x7F");  // names
    garbled = Put(garbled, 6 * 163 + 161, "xx");                          // line end
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one byte", "G"},
        {"most of a slot", good.substr(0, 100)},
        {"a slot without its line feed", good.substr(0, 162)},
        {"one slot", good.substr(0, 163)},
        {"three and a bit", good.substr(0, 3 * 163 + 40)},
        {"one byte short", good.substr(0, 8 * 163 - 1)},
        {"extra bytes", good + "extra bytes that belong to no slot"},
        {"two slots too many", good + good.substr(0, 2 * 163)},
        {"garbled fields", garbled},
    };
    std::mt19937 rng(99);
    for (int k = 0; k < 40; ++k) {
        // Eight slots take 1304 bytes, so the lengths cover files that are cut short as well as
        // files with bytes behind the last slot. The damaged kind starts from two copies of good,
        // 2608 bytes, to be long enough for any of them.
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 2000)(rng);
        cases.push_back(
            {"random " + std::to_string(k),
             k % 2 ? Mangled(rng, good + good, length) : RandomBytes(rng, length, k % 4 == 0)});
    }

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        dir.WriteFile("SAVED.VD", bytes);
        GameState state;
        state.AppDir = dir.path();
        FakePorts fakes;

        // Loading: the slots read, every one loads into a sane game.
        SaveLoadForm load(state, fakes.ports, SaveLoadForm::Mode::Load);
        ASSERT_TRUE(load.Load()) << Describe(fakes.dialogs.shown);
        // Keeps what the slots read as before anything is saved, to compare with the slots read
        // back after each save.
        const auto slotsBefore = state.SaveSlots;
        for (int s = 0; s < kSaveSlotCount; ++s) {
            EXPECT_EQ(load.SlotCaptions[static_cast<std::size_t>(s)].size(), 20u);
            // A fresh copy for each slot, so values loaded from one cannot hide a field that the
            // next one fails to set.
            GameState loaded = state;
            SaveLoadForm form(loaded, fakes.ports, SaveLoadForm::Mode::Load);
            ASSERT_TRUE(form.Load());
            form.PressSlot(s);
            form.PressAction();
            if (!form.Loaded) continue;  // a blank game name: "No Games Slot was Selected!"
            // Any slot that loads must give values the game can use as table indexes, whatever the
            // file says: 1 to 4 players, speed 0 to 2 and stable numbers 0 to 999, where 0 stands
            // for no horse.
            EXPECT_TRUE(loaded.HumanPlayers >= 1 && loaded.HumanPlayers <= 4);
            EXPECT_TRUE(loaded.AnimationSpeed >= 0 && loaded.AnimationSpeed <= 2);
            EXPECT_TRUE(loaded.AutoMode == 0 || loaded.AutoMode == 1);
            for (int k = 1; k <= 10; ++k)
                EXPECT_TRUE(loaded.StableHorses[k] >= 0 && loaded.StableHorses[k] <= 999);
            for (int k = 1; k <= 4; ++k) EXPECT_LE(loaded.PlayerNames[k].size(), 20u);
        }
        for (const ShownMessage& m : fakes.dialogs.shown)
            EXPECT_TRUE(Is(m, kNoSlotSelected, "Verdano"));
        EXPECT_EQ(dir.ReadFile("SAVED.VD"), bytes) << "loading changed the file";

        // Saving into each slot leaves every other slot as it was.
        for (int s = 0; s < kSaveSlotCount; ++s) {
            // Puts the damaged bytes back, since the round before has saved into this file.
            dir.WriteFile("SAVED.VD", bytes);
            GameState game = state;
            game.HumanPlayers = 2;
            game.PlayerCash[1] = 123456;
            FakePorts savePorts;
            SaveLoadForm save(game, savePorts.ports, SaveLoadForm::Mode::Save);
            ASSERT_TRUE(save.Load());
            // The slot is chosen before the name is typed, because the name belongs to the chosen
            // slot; the action then saves it.
            save.PressSlot(s);
            save.EditName("Saved Here");
            save.PressAction();
            EXPECT_TRUE(save.Closed) << "slot " << s << Describe(savePorts.dialogs.shown);
            EXPECT_TRUE(savePorts.dialogs.shown.empty()) << Describe(savePorts.dialogs.shown);

            const std::string after = dir.ReadFile("SAVED.VD");
            const std::size_t begin = static_cast<std::size_t>(s) * kSavedGameLength;
            // A save grows the file just far enough to hold its own slot. In an empty file slot 3
            // ends at byte 652, while a file of 1304 bytes keeps its length whichever slot is
            // written.
            EXPECT_EQ(after.size(), std::max(bytes.size(), begin + kSavedGameLength))
                << "slot " << s;
            for (int t = 0; t < kSaveSlotCount; ++t) {
                const std::size_t from = static_cast<std::size_t>(t) * kSavedGameLength;
                // Slots that were not complete in the old file are left out here, as a save behind
                // them may fill the gap. They are compared by their fields further down.
                if (t == s || bytes.size() < from + kSavedGameLength) continue;
                EXPECT_EQ(after.substr(from, kSavedGameLength),
                          bytes.substr(from, kSavedGameLength))
                    << "saving slot " << s << " changed slot " << t;
            }
            const std::size_t end = 8 * kSavedGameLength;
            if (bytes.size() > end) {
                EXPECT_EQ(after.substr(end), bytes.substr(end)) << "bytes after the slots";
            }

            GameState reread;
            reread.AppDir = dir.path();
            // Reads into a new state, so the checks see what is on disk and not what the saving
            // game still has in memory.
            ASSERT_TRUE(ReadSaveSlots(reread));
            for (int t = 0; t < kSaveSlotCount; ++t) {
                if (t == s) {
                    EXPECT_EQ(reread.SaveSlots[t].GameName, FixedLeft("Saved Here", 20));
                    EXPECT_EQ(reread.SaveSlots[t].SavedCash[1], 123456);
                    EXPECT_EQ(reread.SaveSlots[t].SavedHumanPlayers, 2);
                } else {
                    EXPECT_TRUE(SameSlot(reread.SaveSlots[t], slotsBefore[t]))
                        << "slot " << t << " reads differently";
                }
            }
        }
    }
}

// ------------------------------------------ a game directory that refuses

// Every file of the directory and its bytes.
std::map<std::string, std::string> DirectoryContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // The calls that take ec report a missing or unreadable directory through it instead of
    // throwing. A missing directory gives an empty map.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    // is_regular_file follows links, so a link to a device is noted as "<dir>" like a folder and
    // its content is not read. That matters for /dev/full, which delivers zero bytes without end.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        out[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadWholeFile(entry.path()).value_or("?") : "<dir>";
    return out;
}

// A race drawn and computed in a good directory, then played out after the
// game directory has been swapped for `target`; then a save is tried.
// Returns every message of the end of the race and of the save.
std::vector<ShownMessage> FinishRaceAndSaveIn(Meeting& m, const fs::path& target) {
    m.dir.WriteFile("HORSES.VD", GoodHorseFile(12));
    NextRace(m.state, m.ports, m.settings, m.card);
    // The running timer shows that NextRace got as far as a race to play. The list of messages is
    // cleared next, so the caller gets those from the end of the race and the save.
    EXPECT_TRUE(m.state.View.Timer1Enabled) << Describe(m.fakes.dialogs.shown);
    m.fakes.dialogs.shown.clear();
    // The race was drawn and computed from the good directory; from here on, reads and writes go
    // to the target.
    m.state.AppDir = target;
    // The start sequence takes two ticks before the playback may begin.
    StartSequenceTick(m.state, m.ports.sound);
    StartSequenceTick(m.state, m.ports.sound);
    bool ended = false;
    // At most FrameTotal + 2 ticks, so a playback that does not reach its end fails the check
    // below instead of hanging the test.
    for (int tick = 0; tick <= m.state.FrameTotal + 1 && !ended; ++tick)
        ended = PlaybackTick(m.state, m.ports, m.results);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(m.results.shown);

    SaveLoadForm save(m.state, m.ports, SaveLoadForm::Mode::Save);
    if (save.Load()) {
        // No name is typed, so the save uses whatever name the slot shows. If Load fails, the
        // window has closed itself and there is nothing to press.
        save.PressSlot(3);
        save.PressAction();
        // The window stays open exactly when the save was refused.
        EXPECT_EQ(save.Closed, m.fakes.dialogs.shown.empty() ||
                                   m.fakes.dialogs.shown.back().text != kSaveWriteError);
    } else {
        EXPECT_TRUE(save.Closed);
    }
    return m.fakes.dialogs.shown;
}

// The game shows this same text when the horse statistics cannot be written. In the case of the
// removed horse file below it appears although RACES.VD was written in full.
const char* const kHistoryWriteError = "There has been an error writing to RACES.VD";

TEST(UnwritableGameDirectory, MissingDirectoryFoldersForFilesOrAFullDisk) {
    {
        SCOPED_TRACE("the game directory is missing");
        Meeting m(4, kSettings[0], 5);
        const fs::path gone = m.dir / "gone";
        const auto shown = FinishRaceAndSaveIn(m, gone);
        // The order is fixed: the history is written first, then the track record is checked, and
        // the save comes after the race. Each step fails by itself and does not keep the next from
        // being tried.
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_FALSE(fs::exists(gone));

        GameState state;
        state.AppDir = gone;
        FakePorts fakes;
        AcceptSettings settings;
        BettingCard card(state, fakes.ports);
        state.HumanPlayers = 4;
        // A whole new race in the missing directory stops at the horse file with a single message.
        NextRace(state, fakes.ports, settings, card);
        ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
        EXPECT_TRUE(Is(fakes.dialogs.shown[0], "There was an error opening HORSES.VD.  ",
                       "File Read Error"));
        // Called directly, without the window, so that the write itself is tested; in the window a
        // failed Load would keep it from being reached.
        EXPECT_EQ(WriteSavedGame(state, 0, "Name"), SaveOutcome::WriteFailed);
        EXPECT_FALSE(fs::exists(gone));
    }
    {
        // Folders where the files should be refuse every write, even to root.
        SCOPED_TRACE("folders in place of the data files");
        Meeting m(4, kSettings[0], 6);
        TempDir target;
        for (const char* name : {"RACES.VD", "RECORDS.VD", "SAVED.VD"})
            fs::create_directory(target / name);
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        // HORSES.VD is a good, writable file here and is part of the comparison. It shows that the
        // statistics are not updated when the history could not be written.
        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_EQ(DirectoryContents(target.path()), before);
    }
    {
        // The horse file gone by the end of the race: the history is written,
        // the statistics are not, and the horse file is not made anew.
        SCOPED_TRACE("the horse file removed during the race");
        Meeting m(4, kSettings[0], 9);
        TempDir target;
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_GE(shown.size(), 1u);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        // The other two files can be created in this directory, so after the one error there may
        // be announcements but no further failures.
        for (std::size_t k = 1; k < shown.size(); ++k)
            EXPECT_TRUE(IsRaceAnnouncement(shown[k])) << Describe(shown);
        EXPECT_FALSE(FileExists(target / "HORSES.VD"));
        // All twelve horses of the stable ran, and each has its record although the step after the
        // history failed.
        EXPECT_EQ(target.ReadFile("RACES.VD").size(), 12 * kRaceRecordLength);
    }
    // The device exists on Linux but not on every system, so the case is passed over where it is
    // missing. Writes to it fail with the error of a full disk.
    if (fs::exists("/dev/full")) {
        // A full disk: every write of the data files fails when it is flushed.
        SCOPED_TRACE("a full disk");
        Meeting m(4, kSettings[0], 7);
        TempDir target;
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        for (const char* name : {"RACES.VD", "RECORDS.VD", "SAVED.VD"})
            fs::create_symlink("/dev/full", target / name);
        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        ASSERT_EQ(shown.size(), 3u) << Describe(shown);
        EXPECT_TRUE(Is(shown[0], kHistoryWriteError, "File Write Error"));
        EXPECT_TRUE(Is(shown[1], "Error Opening RECORDS.VD", "File Read Error"));
        EXPECT_TRUE(Is(shown[2], kSaveLoadError, "File Load Error"));
        EXPECT_EQ(DirectoryContents(target.path()), before);
        EXPECT_EQ(target.ReadFile("HORSES.VD"), GoodHorseFile(12));
    }
}

// Restores a directory's permissions when the test ends, so it can be removed.
struct WritableAgain {
    std::vector<fs::path> paths;
    // Runs however the test leaves the loop body, also after a skip or a fatal check. Files get
    // the same mode as directories, which does no harm as they are about to be removed.
    ~WritableAgain() {
        for (const fs::path& p : paths) ::chmod(p.c_str(), 0755);
    }
};

TEST(UnwritableGameDirectory, ReadOnlyDirectoryAndFiles) {
    struct Case {
        const char* name;
        bool withFiles;                     // RACES.VD, RECORDS.VD and SAVED.VD present
        bool directoryLocked;               // the directory itself read-only
        std::vector<std::string> expected;  // titles then texts, in order
    };
    // The last text depends on whether SAVED.VD exists. Where it is missing it would have to be
    // created, so loading the slots already fails; where it is present but read-only the slots
    // load, and the error comes with the write.
    const std::vector<Case> cases = {
        {"read-only directory, no data files yet",
         false,
         true,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveLoadError}},
        {"read-only directory and files",
         true,
         true,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveWriteError}},
        {"read-only files in a writable directory",
         true,
         false,
         {kHistoryWriteError, "Error Opening RECORDS.VD", kSaveWriteError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m(4, kSettings[0], 8);
        TempDir target;
        // Must be declared after target. Objects are destroyed in reverse order, so the
        // permissions come back before TempDir removes the directory.
        WritableAgain restore;
        target.WriteFile("HORSES.VD", GoodHorseFile(12));
        if (c.withFiles) {
            target.WriteFile("RACES.VD", GoodHistory(2, 8));
            // A record any winner beats, so the check has to write.
            std::string slow;
            for (int r = 0; r < 3; ++r) slow += FixedLeft("Slowcoach", 25) + "999\r\n";
            target.WriteFile("RECORDS.VD", slow);
            std::string saved;
            for (int s = 0; s < kSaveSlotCount; ++s) saved += DefaultSavedRecord(s);
            target.WriteFile("SAVED.VD", saved);
        }
        // The modes change once everything has been written, with the directory after its files.
        // HORSES.VD becomes read-only too.
        for (const auto& entry : fs::directory_iterator(target.path())) {
            ::chmod(entry.path().c_str(), 0444);
            restore.paths.push_back(entry.path());
        }
        if (c.directoryLocked) {
            ::chmod(target.path().c_str(), 0555);
            restore.paths.push_back(target.path());
        }
        // Root writes through any permission bits: nothing to see there.
        const fs::path probe = target / (c.withFiles ? "RACES.VD" : "probe");
        // Tries what the game will need: opening an existing file for writing, or creating a new
        // one. Nothing is written through it, so the contents stay as they are.
        const int fd =
            ::open(probe.c_str(), O_WRONLY | O_APPEND | (c.withFiles ? 0 : O_CREAT), 0644);
        if (fd >= 0) {
            ::close(fd);
            // Removes the file the probe has just made. The skip then ends the whole test, as the
            // remaining cases would meet the same user.
            if (!c.withFiles) fs::remove(probe);
            GTEST_SKIP() << "permission bits do not stop this user's writes (running as root)";
        }

        const auto before = DirectoryContents(target.path());
        const auto shown = FinishRaceAndSaveIn(m, target.path());
        // Fatal, because the loop below takes expected by the index of shown. Equal sizes keep
        // that index in range.
        ASSERT_EQ(shown.size(), c.expected.size()) << Describe(shown);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(shown[k].text, c.expected[k]);
            EXPECT_EQ(shown[k].icon, Icon::Exclamation);
        }
        EXPECT_EQ(DirectoryContents(target.path()), before);
    }
}

}  // namespace
}  // namespace verdano
