#include "wagering/past_performances.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/numbers.h"
#include "platform/record_file.h"

namespace verdano {
namespace {

constexpr std::size_t kLineStart = 7;   // column 8
constexpr std::size_t kLineLength = 80; // columns 8-87

std::uint32_t NumberKey(std::string_view number) {
    if (number.size() < 3) return 0xFFFFFFFFu;  // matches no record
    return static_cast<std::uint32_t>(static_cast<unsigned char>(number[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(number[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(number[2]));
}

// The number as three digits "000" to "999", or -1 for anything else.
inline int DigitNumber(std::string_view number) {
    if (number.size() < 3) return -1;
    const unsigned a = static_cast<unsigned char>(number[0]) - '0';
    const unsigned b = static_cast<unsigned char>(number[1]) - '0';
    const unsigned c = static_cast<unsigned char>(number[2]) - '0';
    const bool digits = (a <= 9) & (b <= 9) & (c <= 9);
    return digits ? static_cast<int>(a * 100 + b * 10 + c) : -1;
}

// The races read backwards before the rest of the file is read forwards:
// about 7,400 races of twelve, more than a horse that runs at all needs
// for its newest 40 lines.
constexpr std::int64_t kNewestRecordsFirst = (std::int64_t{8} << 20) / static_cast<std::int64_t>(kHistoryRecordLength);

// The first two bytes of a number, as one look-up index.
inline std::size_t TwoBytes(const char* bytes) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[0])) << 8 |
           static_cast<unsigned char>(bytes[1]);
}

// The newest 25 lines of one horse, kept while the file streams past.
class LastLines {
public:
    void Add(std::string_view record) {
        std::memcpy(ring_[next_].data(), record.data() + kLineStart, kLineLength);
        next_ = (next_ + 1) % kMaxPastPerformances;
        if (count_ < kMaxPastPerformances) ++count_;
    }
    std::vector<std::string> NewestFirst() const {
        std::vector<std::string> out;
        out.reserve(static_cast<std::size_t>(count_));
        for (int k = 1; k <= count_; ++k) {
            const auto& line = ring_[(next_ - k + kMaxPastPerformances) % kMaxPastPerformances];
            out.push_back("#" + std::string(line.data(), kLineLength));
        }
        return out;
    }

private:
    std::array<std::array<char, kLineLength>, kMaxPastPerformances> ring_{};
    int next_ = 0;
    int count_ = 0;
};

// Every complete record of the history, in order, the work per record inline.
template <typename Visit>
bool ForEachHistoryRecord(const std::filesystem::path& path, Visit&& visit) {
    return ForEachRecord(path, kHistoryRecordLength, [&](std::int64_t, std::string_view record) {
        visit(record);
        return true;
    });
}

// The newest `capacity` lines of one horse, kept while the file streams past.
class NewestLines {
public:
    explicit NewestLines(std::size_t capacity) : ring_(capacity) {}
    void Add(std::string_view record) {
        std::memcpy(ring_[next_].data(), record.data() + kLineStart, kLineLength);
        next_ = (next_ + 1) % ring_.size();
        if (count_ < ring_.size()) ++count_;
    }
    // Newest first, after the lines already in out.
    void AppendNewestFirst(std::vector<std::string>& out) const {
        for (std::size_t k = 1; k <= count_; ++k) {
            const auto& line = ring_[(next_ + ring_.size() - k) % ring_.size()];
            out.push_back("#" + std::string(line.data(), kLineLength));
        }
    }

private:
    std::vector<std::array<char, kLineLength>> ring_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

// What the field's records add up to, record by record.
struct FieldTally {
    std::string_view raceCode;
    std::array<LastLines, 12> lines{};
    std::array<std::int32_t, 12> average{}, count{};

    void Take(std::uint32_t runners, std::string_view record) {
        for (std::size_t k = 0; runners != 0; ++k, runners >>= 1) {
            if ((runners & 1u) == 0) continue;
            lines[k].Add(record);
            if (record.substr(13, 4) != raceCode) continue;
            const double frame = ParseNumber(record.substr(89, 3));
            const std::int64_t total =
                Nearest(static_cast<double>(average[k]) * count[k] + frame);
            ++count[k];
            // Carried as a whole number from record to record.
            average[k] = Nearest32(static_cast<double>(total) / count[k] + 0.5);
        }
    }
};

// Who asked for each number, and which of them still want lines: the
// newest lines of the history go to each asker until it has `full`.
class NewestSearch {
public:
    NewestSearch(const std::vector<std::string>& numbers, std::size_t full,
                 std::vector<std::vector<std::string>>& lines)
        : numbers_(numbers), full_(full), lines_(lines), open_(numbers.size()) {
        // Slot 1000 stands for any number that is not three digits, asked
        // for as text.
        for (std::size_t h = 0; h < numbers.size(); ++h) {
            const int n = numbers[h].size() == 3 ? DigitNumber(numbers[h]) : -1;
            const std::size_t slot = n >= 0 ? static_cast<std::size_t>(n) : 1000;
            askers_[slot].push_back(h);
            wanted_[slot] = 1;
        }
        anyText_ = wanted_[1000] != 0;
        prefixes_.assign(1u << 16, anyText_ ? 1 : 0);
        LookFor();
    }

    // Some horse still short of its lines.
    bool Open() const { return open_ > 0; }

    // The next newest line of horse h, while it is short.
    void Take(std::size_t h, std::string_view record) {
        auto& lines = lines_[h];
        if (lines.size() >= full_) return;
        lines.push_back("#" + std::string(record.substr(kLineStart, kLineLength)));
        if (lines.size() < full_) return;
        --open_;
        LookFor();
    }

    // Each usable record of a horse still looked for, to each who asked for it.
    template <typename Give>
    void Match(const char* r, Give&& give) const {
        if (!prefixes_[TwoBytes(r)]) return;
        const unsigned a = static_cast<unsigned char>(r[0]) - '0';
        const unsigned b = static_cast<unsigned char>(r[1]) - '0';
        const unsigned c = static_cast<unsigned char>(r[2]) - '0';
        const std::size_t slot = ((a <= 9) & (b <= 9) & (c <= 9)) ? a * 100 + b * 10 + c : 1000;
        if (!wanted_[slot] && !anyText_) return;
        const std::string_view record(r, kHistoryRecordLength);
        if (!UsableHistoryRecord(record)) return;
        if (slot < 1000)
            for (std::size_t h : askers_[slot]) give(h, record);
        for (std::size_t h : askers_[1000])
            if (record.substr(0, 3) == numbers_[h]) give(h, record);
    }

private:
    // The first two bytes of every number still looked for, so that most
    // records are passed over after one look; a horse whose lines are all
    // found is looked for no more.
    void LookFor() {
        if (anyText_) return;
        // Every number is three digits here: any other is looked for as text.
        for (const std::string& number : numbers_) prefixes_[TwoBytes(number.data())] = 0;
        for (std::size_t h = 0; h < numbers_.size(); ++h)
            if (lines_[h].size() < full_) prefixes_[TwoBytes(numbers_[h].data())] = 1;
    }

    const std::vector<std::string>& numbers_;
    std::size_t full_;
    std::vector<std::vector<std::string>>& lines_;
    std::array<std::vector<std::size_t>, 1001> askers_;
    std::array<std::uint8_t, 1001> wanted_{};
    bool anyText_ = false;
    std::vector<std::uint8_t> prefixes_;
    std::size_t open_;
};

// A horse still short of its lines after the newest races has run little,
// so the rest of the file will be read anyway: front to back, the way the
// disk reads fastest, keeping the newest lines each horse still needs.
bool AppendOlderLines(const std::filesystem::path& path, const NewestSearch& search,
                      std::size_t full, std::int64_t tailStart,
                      std::vector<std::vector<std::string>>& lines) {
    std::vector<NewestLines> older;
    std::vector<std::size_t> need(lines.size());
    older.reserve(lines.size());
    for (std::size_t h = 0; h < lines.size(); ++h) {
        need[h] = full - lines[h].size();
        older.emplace_back(std::max<std::size_t>(need[h], 1));
    }
    auto keep = [&](std::size_t h, std::string_view record) {
        if (need[h] > 0) older[h].Add(record);
    };
    const bool ok = ForEachRecordBlock(
        path, kHistoryRecordLength,
        [&](std::int64_t, std::string_view block) {
            for (std::size_t at = 0; at < block.size(); at += kHistoryRecordLength) {
                ReadAheadOf(block.data() + at);
                search.Match(block.data() + at, keep);
            }
            return true;
        },
        RecordSpan{0, tailStart});
    for (std::size_t h = 0; h < lines.size(); ++h)
        if (need[h] > 0) older[h].AppendNewestFirst(lines[h]);
    return ok;
}

}  // namespace

std::string RaceCode(const GameState& state) {
    if (state.TrackSurface != Surface::Dirt) return "1M-T";
    return state.RaceFurlongs == 6 ? "6f  " : "1M  ";
}

FieldHistory ReadFieldHistory(const GameState& state, std::string_view raceCode) {
    FieldHistory out;
    const auto path = state.File("RACES.VD");
    out.Exists = FileExists(path);
    if (!out.Exists) return out;

    const int field = state.FieldSize;
    // Which runners carry each three-digit number, so a record of a horse
    // not in the field costs one look-up; slot 1000 stands for any number
    // that is not three digits, to be compared as text.
    constexpr std::uint16_t kCompareAsText = 0x8000;
    std::array<std::uint16_t, 1001> runnersOf{};
    runnersOf[1000] = kCompareAsText;
    std::array<std::uint32_t, 12> keys{};
    for (int j = 0; j < field; ++j) {
        const std::string& number = state.RaceField[j].Number;
        keys[static_cast<std::size_t>(j)] = NumberKey(number);
        if (const int n = DigitNumber(number); n >= 0)
            runnersOf[static_cast<std::size_t>(n)] |= static_cast<std::uint16_t>(1u << j);
    }
    auto textMatch = [&](std::string_view record) {
        const std::uint32_t key = NumberKey(record);
        std::uint32_t runners = 0;
        for (int j = 0; j < field; ++j)
            if (keys[static_cast<std::size_t>(j)] == key) runners |= 1u << j;
        return runners;
    };

    FieldTally tally{raceCode};
    // A record of a horse not in the field costs one look-up.
    out.ReadOk = ForEachHistoryRecord(path, [&](std::string_view record) {
        const int n = DigitNumber(record);
        const std::uint16_t mark = runnersOf[n >= 0 ? static_cast<std::size_t>(n) : 1000];
        if (mark == 0) return;
        const std::uint32_t runners = mark == kCompareAsText ? textMatch(record) : mark;
        if (runners != 0 && UsableHistoryRecord(record)) tally.Take(runners, record);
    });
    const auto& lines = tally.lines;
    const auto& average = tally.average;
    const auto& count = tally.count;

    for (int j = 0; j < field; ++j) {
        const auto k = static_cast<std::size_t>(j);
        out.AverageFinishFrame[j] = static_cast<std::int16_t>(average[k]);
        out.PastRaceCount[j] = static_cast<std::int16_t>(count[k]);
        out.PastLines[j] = lines[k].NewestFirst();
    }
    return out;
}

HorsesHistory NewestPastPerformances(const std::filesystem::path& appDir,
                                     const std::vector<std::string>& horseNumbers, int limit) {
    HorsesHistory out;
    out.Lines.resize(horseNumbers.size());
    const auto path = appDir / "RACES.VD";
    out.Exists = FileExists(path);
    if (!out.Exists || limit <= 0 || horseNumbers.empty()) return out;

    const auto full = static_cast<std::size_t>(limit);
    NewestSearch search(horseNumbers, full, out.Lines);
    // The newest races first, backwards from the end: a field that has run
    // lately finds its lines there.
    const auto length = FileLength(path);
    if (!length) {
        out.ReadOk = false;
        return out;
    }
    const std::int64_t records = *length / static_cast<std::int64_t>(kHistoryRecordLength);
    const std::int64_t tailStart = std::max<std::int64_t>(0, records - kNewestRecordsFirst);
    auto take = [&](std::size_t h, std::string_view record) { search.Take(h, record); };
    out.ReadOk = ForEachRecordBlockBackward(
        path, kHistoryRecordLength,
        [&](std::int64_t, std::string_view block) {
            const char* bytes = block.data();
            for (std::size_t k = block.size() / kHistoryRecordLength; k-- > 0 && search.Open();) {
                ReadBackOf(bytes + k * kHistoryRecordLength);
                search.Match(bytes + k * kHistoryRecordLength, take);
            }
            return search.Open();
        },
        RecordSpan{tailStart});
    if (!out.ReadOk || !search.Open() || tailStart == 0) return out;
    out.ReadOk = AppendOlderLines(path, search, full, tailStart, out.Lines);
    return out;
}

std::vector<std::string> PastPerformanceLines(const std::filesystem::path& appDir,
                                              std::string_view horseNumber, bool& ok) {
    ok = true;
    const auto path = appDir / "RACES.VD";
    if (!FileExists(path)) return {kNoPastPerformances};
    const std::uint32_t key = NumberKey(horseNumber);
    LastLines lines;
    ok = ForEachHistoryRecord(path, [&](std::string_view record) {
        if (NumberKey(record) == key && UsableHistoryRecord(record)) lines.Add(record);
    });
    std::vector<std::string> out = lines.NewestFirst();
    if (ok && out.empty()) out.push_back(kNoPastPerformances);
    return out;
}

std::int32_t PastLineRace(std::string_view line) {
    if (line.size() < 6 || line[0] != '#') return 0;
    std::int32_t race = 0;
    for (std::size_t k = 1; k <= 5; ++k) {
        if (line[k] < '0' || line[k] > '9') return 0;
        race = race * 10 + (line[k] - '0');
    }
    return race;
}

}  // namespace verdano
