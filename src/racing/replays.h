// The replay side file REPLAYS.VD: what a race needs to be run again exactly,
// keyed by race number and written with the race in its crash-safe write.
// A replay rebuilds the run from the race's inputs and the draws its model
// took, through the race model itself, and never draws from the game's
// generator; a digest of the frames proves it is the race that was shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "state/race.h"

namespace verdano {

inline constexpr const char* kReplaysFileName = "REPLAYS.VD";
// Version 2 packs a record tighter and keeps Racing Luck's inputs; its
// reader still reads the records of version 1, and a file of version 1 takes
// the new heading before its first record of version 2.
inline constexpr const char* kReplaysHeading = "VERDANO REPLAYS 2";
inline constexpr const char* kReplaysHeadingV1 = "VERDANO REPLAYS 1";

// The heading the file's records are read under: the first version's for a
// file of that version, this version's for any other.
const char* ReplaysHeadingOf(std::string_view fileStart);
// A file of the first version takes this version's heading, in place (the
// headings are as long): done before a race writes its record of version 2,
// so that an older game refuses the file instead of misreading it. True
// when there was nothing to do or it was done.
bool BringReplaysForward(const std::filesystem::path& appDir);

std::filesystem::path ReplaysPath(const std::filesystem::path& appDir);

// Hands the inner generator's draws on unchanged and keeps each one.
class RecordingRandom final : public Random {
public:
    RecordingRandom(Random& inner, std::vector<float>& draws) : inner_(inner), draws_(draws) {}
    float Next() override {
        const float draw = inner_.Next();
        draws_.push_back(draw);
        return draw;
    }
    void Reseed() override { inner_.Reseed(); }

private:
    Random& inner_;
    std::vector<float>& draws_;
};

// The kept draws again, in order; past their end it gives 0 and says so.
class ReplayRandom final : public Random {
public:
    explicit ReplayRandom(const std::vector<float>& draws) : draws_(draws) {}
    float Next() override {
        if (next_ < draws_.size()) return draws_[next_++];
        overrun_ = true;
        return 0.0f;
    }
    void Reseed() override {}
    bool Overrun() const { return overrun_; }
    bool AllUsed() const { return next_ == draws_.size(); }

private:
    const std::vector<float>& draws_;
    std::size_t next_ = 0;
    bool overrun_ = false;
};

// A digest of the run as shown: every frame's positions and pictures, each
// horse's frame home and the number of frames (FNV-1a, 64 bits).
std::uint64_t RunDigest(const RaceRun& run, int fieldSize);
// The digest as sixteen lower-case hexadecimal digits.
std::string DigestText(std::uint64_t digest);

// What a replay keeps: the inputs the race model reads and its draws.
struct ReplayRecord {
    std::int32_t Race = 0;
    std::int16_t FieldSize = 0;
    std::int16_t RaceFurlongs = 8;
    Surface TrackSurface = Surface::Dirt;
    RaceClass RaceCondition = RaceClass::Allowance;
    Table2<std::int16_t, 0, 12, 0, 11> FurlongRating{};
    Table<std::int16_t, 0, 11> GaitPhase{};
    // Racing Luck's inputs: on or off, and the ridden entry and its orders.
    bool RacingLuck = false;
    std::int16_t RiddenEntry = -1;
    std::int16_t RiddenOrders = 0;
    std::vector<float> Draws;
    std::uint64_t Digest = 0;

    RaceInputs Inputs() const;
};

// The record of a race as run, or nothing when it cannot be kept (no draws,
// a rating outside -128 to 127).
std::optional<ReplayRecord> MakeReplayRecord(std::int32_t race, const RaceInputs& inputs, const RaceRun& run,
                                             const std::vector<float>& draws);

// The record's text and line in the side file, and the record read back
// (nothing when the text is no replay record). The text starts "V", a
// letter for the draws' form and the race's inputs in fixed columns, then
// its digest, then everything else as one number written in 189 printable
// Latin-1 characters: the ratings against their least and their span, the
// phases, and the draws in the smallest form that gives the race again, the
// part of each draw the race model uses (the whole step it takes of the
// rating of its furlong), proven at once by reading the text back and
// running the race again from it; or, where that does not give the same
// frames (a model that uses its draws otherwise, as Racing Luck does), every
// draw's 24 bits, eight to a group of 26 characters after a blank. Draws that are no 24-bit values keep their 32 bits in the
// first version's form. ReadReplayText reads either version's text.
std::string ReplayText(const ReplayRecord& record, bool compact = true);
// The first version's text: hexadecimal ratings, then the steps packed in base 64.
std::string ReplayTextV1(const ReplayRecord& record, bool compact = true);
std::string ReplayLine(const ReplayRecord& record);
std::optional<ReplayRecord> ReadReplayText(std::int32_t race, std::string_view text);

// The run rebuilt from a record: nothing when its digest differs from the
// one kept (the replay then does not play).
struct RebuiltReplay {
    std::optional<RaceRun> Run;
    std::uint64_t Digest = 0;  // of the rebuilt frames
};
RebuiltReplay RebuildReplay(const ReplayRecord& record);

// The newest record of a race in REPLAYS.VD, or nothing.
struct FindReplayResult {
    std::optional<ReplayRecord> Record;
    bool Newer = false;  // the file is of a later game's format
};
FindReplayResult FindReplay(const std::filesystem::path& appDir, std::int32_t race);
// The race of REPLAYS.VD's first record (0 when it has none): races from
// it on were written with their replays, the ones before it without. Reads
// only the file's beginning.
std::int32_t FirstReplayRace(const std::filesystem::path& appDir);
// The race a past line offers to replay: its own race when that was written
// with its replay (at or after firstReplay), else 0.
inline std::int32_t ReplayOffered(std::int32_t lineRace, std::int32_t firstReplay) {
    return firstReplay > 0 && lineRace >= firstReplay ? lineRace : 0;
}
// Every race number REPLAYS.VD holds a usable record of.
std::vector<std::int32_t> ReplayRaces(const std::filesystem::path& appDir);

}  // namespace verdano
