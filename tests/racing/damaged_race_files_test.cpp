// A damaged RACES.VD or RECORDS.VD, as players leave them after editing by
// hand, copying between versions or filling a disk, thrown at every rule
// that reads them.
// Nothing may crash, trip a table bound or hang; the horse file is never
// created or grown; records other than the ones a rule writes keep their
// bytes; and every failure ends in the game's own message.
#include <gtest/gtest.h>

#include "racing/damaged_files.h"

namespace verdano {
namespace {

using namespace damaged_files;

// ------------------------------------------------------------- RACES.VD

TEST(DamagedRaceHistory, RaceNumberEntriesResultsAndAppendSurvive) {
    // Twelve sound horses stay the same throughout, so whatever goes wrong in a case comes from
    // the history bytes alone.
    const std::string horses = GoodHorseFile(12);
    // Three races of eight runners make 24 records of 94 bytes, 2256 bytes in all, ending on a
    // record boundary.
    const std::string good = GoodHistory(3, 8);
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases = {{"empty", ""}, {"good", good}};
    for (int n : {1, 10, 47, 93})
        cases.push_back(
            {std::to_string(n) + " bytes", std::string(static_cast<std::size_t>(n), '7')});
    // Each tail is shorter than the 94 bytes of a record, so the file ends in a fragment that must
    // not count as a runner.
    for (int tail : {1, 50, 93})
        cases.push_back({"torn tail of " + std::to_string(tail),
                         good + good.substr(0, static_cast<std::size_t>(tail))});
    cases.push_back({"one record and a torn one", good.substr(0, 94 + 9)});

    // Columns count from 1 as in the record layout, hence the -1. Column 8 is byte 7 of a record,
    // the first of the five race digits after "RACE".
    auto everyRecord = [&](std::size_t column, std::string_view text) {
        std::string bytes = good;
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
    // The s suffix keeps the embedded zero byte; a plain literal would end there and leave the
    // bytes after it undamaged.
    cases.push_back({"odds garbled", everyRecord(81, "*-x.\xBE\0\xFF"s)});
    cases.push_back({"distance codes garbled", everyRecord(13, "\0\0\0\0\0\0"s)});
    cases.push_back({"line ends missing", everyRecord(93, "xx")});
    cases.push_back({"times garbled", everyRecord(19, "99:99.99-99:99.99--:--.--")});

    std::mt19937 rng(7);
    // 56 records make 5264 bytes, more than the longest length drawn below, so a mangled file is
    // always cut to exactly the length named in its trace.
    const std::string lots = GoodHistory(7, 8);
    for (int k = 0; k < 150; ++k) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
        // Odd k gives good records with bytes knocked out, k divisible by 4 printable noise, and
        // the remaining even k raw noise.
        cases.push_back(
            {"random " + std::to_string(k) + " of " + std::to_string(length),
             k % 2 ? Mangled(rng, lots, length) : RandomBytes(rng, length, k % 4 == 0)});
    }

    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        // Odd seeds seat four players and even ones a single player. With the remainder by 3
        // choosing among the first three settings, six cases in a row cover every pairing.
        Meeting m(1 + 3 * (seed % 2), kSettings[static_cast<std::size_t>(seed) % 3],
                  static_cast<std::uint32_t>(seed));
        m.dir.WriteFile("HORSES.VD", horses);
        m.dir.WriteFile("RACES.VD", c.bytes);
        const std::int64_t length = static_cast<std::int64_t>(c.bytes.size());
        // Integer division drops a torn tail: 103 bytes give 94, the place where the next block
        // has to begin.
        const std::int64_t whole = length / kRaceLength * kRaceLength;

        // The next race number: RACE and five digits, never race 0.
        m.state.RaceId = "RACE77777";
        // RaceId holds a stale number beforehand, so for the short files below a call that left it
        // alone would be noticed.
        ReadNextRaceId(m.state);
        ASSERT_EQ(m.state.RaceId.size(), 9u);
        // The length check above must be fatal: substr(4) throws on a text shorter than four
        // characters, and stoi throws when no digits follow.
        const int next = std::stoi(m.state.RaceId.substr(4));
        EXPECT_TRUE(next >= 1 && next <= kMaxRaceNumber) << m.state.RaceId;
        // One whole record is not enough to count onward. The case of 94 + 9 = 103 bytes still
        // starts at race 1.
        if (length < 104) {
            EXPECT_EQ(m.state.RaceId, "RACE00001");
        }

        // The results window opened on the history as it is.
        {
            // The window works on a copy, so the made-up field, running order and pools don't leak
            // into the race that m plays afterwards.
            MeetingState s = m.state;
            s.FieldSize = 8;
            for (int i = 0; i < 8; ++i) {
                s.RunningOrder[i] = static_cast<std::int16_t>(i);
                s.RaceField[i] = MakeHorse(i + 1, "Horse");
                for (int col = 1; col <= 19; ++col) s.PoolAmounts(i, col) = 100 + col;
            }
            FakeDialogs dialogs;
            ResultsView view = ResultsPrices(s);
            ListFinishers(s, dialogs, view);
            // The finish list is all or nothing. Below 8 * 94 = 752 bytes there is one message and
            // no line; from there on there are eight lines of fixed width, however garbled the
            // records are.
            if (length < 8 * kRaceLength) {
                EXPECT_EQ(dialogs.shown.size(), 1u);
                // EXPECT_EQ doesn't stop the test, so the first message may be looked at only
                // after checking that there is one.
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

        // Read before the race is run, because the run appends its own records and would change
        // the answer. The race number check further down builds on this value.
        const auto lastRace = ReadLastRaceNumber(m.dir.path());
        // Even an empty or garbled history must yield a number here, and the value is dereferenced
        // later, so a missing one ends the test.
        ASSERT_TRUE(lastRace.has_value());
        ASSERT_TRUE(m.Run()) << "the race never ended";
        // The horse file is sound, so a damaged history alone must not make the race card refuse
        // the race.
        ASSERT_TRUE(m.computed) << Describe(m.fakes.dialogs.shown);
        for (const ShownMessage& msg : m.fakes.dialogs.shown)
            EXPECT_TRUE(IsRaceAnnouncement(msg)) << Describe(m.fakes.dialogs.shown);

        // The block goes on after the last whole record; what stood before stays.
        EXPECT_EQ(m.state.RaceId, RaceIdText(NextRaceNumber(*lastRace)));
        const std::string after = m.dir.ReadFile("RACES.VD");
        // The new block overwrites a torn tail instead of following it. With 103 bytes and a field
        // of 8 the file ends at 94 + 752 = 846 bytes.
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
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the times themselves open.
        EXPECT_EQ(m.results.view.SplitTimes.rfind("Split Times:  ", 0), 0u);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ------------------------------------------------------------ RECORDS.VD

TEST(DamagedTrackRecords, ShownAndCheckedWithoutHarm) {
    // Three records of 30 bytes: 25 for the holder, 3 for the time and 2 for the line end. The
    // times therefore stand at bytes 25, 55 and 85.
    const std::string good = DefaultTrackRecords();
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
    const Position positions[] = {
        {6, Surface::Dirt, 0}, {8, Surface::Dirt, 30}, {8, Surface::Turf, 60}};
    for (const auto& [name, bytes] : cases) {
        for (const Position& pos : positions) {
            // The last time has four digits, one more than the time column holds.
            for (int time : {120, 230, 1200}) {
                SCOPED_TRACE(name + " at byte " + std::to_string(pos.at) + ", winner " +
                             std::to_string(time));
                TempDir dir;
                dir.WriteFile("RECORDS.VD", bytes);
                MeetingState state;
                state.AppDir = dir.path();
                state.RaceFurlongs = static_cast<std::int16_t>(pos.furlongs);
                state.TrackSurface = pos.surface;
                // The line end counts as part of the record. The 28-byte case has holder and time
                // but is not whole, and 75 bytes hold the records at 0 and 30 but not the one at
                // 60.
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
                // The running order holds field slots counted from 0, so the winner's name and
                // finish frame must both sit in slot 2.
                state.RunningOrder[0] = 2;
                state.HorseFinishFrame[2] = static_cast<std::int16_t>(time);
                // Fresh ports keep the messages of the check apart from those of the display, so
                // each can be counted exactly.
                FakePorts fakes;
                CheckTrackRecord(state, fakes.ports);
                const auto& shown = fakes.dialogs.shown;
                const std::string after = dir.ReadFile("RECORDS.VD");
                // Neither a refusal nor a new record may change the length. This also keeps the
                // substr calls below within the text.
                ASSERT_EQ(after.size(), bytes.size());
                if (!whole) {
                    ASSERT_EQ(shown.size(), 1u) << Describe(shown);
                    EXPECT_TRUE(Is(shown[0], "Error Opening RECORDS.VD", "File Read Error"));
                    EXPECT_EQ(after, bytes);
                    // The comparisons below need a whole record; on an empty file substr(28) would
                    // throw.
                    continue;
                }
                for (const ShownMessage& m : shown)
                    EXPECT_EQ(m.title, "New Track Record!") << Describe(shown);
                // Only the holder and time of this record may change.
                EXPECT_EQ(after.substr(0, pos.at), bytes.substr(0, pos.at));
                // For the record at 30, bytes 30 to 57 may change, while its line end at 58 and
                // everything after must stay.
                EXPECT_EQ(after.substr(pos.at + 28), bytes.substr(pos.at + 28));
                // The test doesn't predict whether the old time is beaten. It takes the message as
                // the sign: with one, the new holder and time must be in the file, and without
                // one, no byte may differ.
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

}  // namespace
}  // namespace verdano
