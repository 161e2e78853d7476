#include "wagering/past_performances.h"

#include <array>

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

// The newest 25 lines of one horse, kept while the file streams past.
class LastLines {
public:
    void Add(std::string_view record) {
        record.substr(kLineStart, kLineLength).copy(ring_[next_].data(), kLineLength);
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
    std::array<std::uint32_t, 12> keys{};
    for (int j = 0; j < field; ++j) keys[static_cast<std::size_t>(j)] = NumberKey(state.RaceField[j].Number);
    std::array<LastLines, 12> lines;
    std::array<std::int32_t, 12> average{}, count{};

    out.ReadOk = ForEachRecord(path, kHistoryRecordLength,
                               [&](std::int64_t, std::string_view record) {
        const std::uint32_t key = NumberKey(record);
        for (int j = 0; j < field; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (keys[k] != key) continue;
            lines[k].Add(record);
            if (record.substr(13, 4) == raceCode) {
                const double frame = ParseNumber(record.substr(89, 3));
                const std::int64_t total = Nearest(static_cast<double>(average[k]) * count[k] + frame);
                ++count[k];
                // Carried as a whole number from record to record.
                average[k] = Nearest32(static_cast<double>(total) / count[k] + 0.5);
            }
        }
        return true;
    });

    for (int j = 0; j < field; ++j) {
        const auto k = static_cast<std::size_t>(j);
        out.AverageFinishFrame[j] = static_cast<std::int16_t>(average[k]);
        out.PastRaceCount[j] = static_cast<std::int16_t>(count[k]);
        out.PastLines[j] = lines[k].NewestFirst();
    }
    return out;
}

std::vector<std::string> PastPerformanceLines(const std::filesystem::path& appDir,
                                              std::string_view horseNumber, bool& ok) {
    ok = true;
    const auto path = appDir / "RACES.VD";
    if (!FileExists(path)) return {kNoPastPerformances};
    const std::uint32_t key = NumberKey(horseNumber);
    LastLines lines;
    ok = ForEachRecord(path, kHistoryRecordLength, [&](std::int64_t, std::string_view record) {
        if (NumberKey(record) == key) lines.Add(record);
        return true;
    });
    std::vector<std::string> out = lines.NewestFirst();
    if (ok && out.empty()) out.push_back(kNoPastPerformances);
    return out;
}

}  // namespace verdano
