// The form book: what a handicapper reads of a runner from the game's own
// history and the class file only, never from the horses' hidden ratings.
// A speed figure for each past race, its class and purse, the races since
// the start before, a career box, and the running style from the first
// calls, with the early order it projects for a field.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racing/race_classes.h"
#include "racing/race_trips.h"
#include "state/race.h"

namespace verdano {

// ---- the method of the figures ----

// Lengths a second and points a length: about 2.5 points a length at six
// furlongs and 2 at a mile, five lengths to the second.
inline constexpr double kLengthsPerSecond = 5.0;
double PointsPerLength(int furlongs);
inline double PointsPerSecond(int furlongs) { return PointsPerLength(furlongs) * kLengthsPerSecond; }

// A class's par figure: what a winner who runs the class's par time earns.
// An allowance winner at par earns 80; the scale of the seconds then puts
// the best horses near 110. A race without a class record is figured against
// the par of every race at its distance and surface, with 72 as its figure.
int ClassParFigure(std::optional<RaceClass> raceClass);

// The par time in hundredths of a second that the history's median stands
// for while it holds fewer than kParRaces winners of the key.
inline constexpr int kParRaces = 20;
int FixedParHundredths(int furlongs, Surface surface, std::optional<RaceClass> raceClass);

// The variant: the median of how far the winners of the run of races a race
// came from (it and the kVariantRaces - 1 races before it on the same
// surface) ran from their class pars, in points, once at least
// kVariantLeast of them are there; else 0.
inline constexpr int kVariantRaces = 10;
inline constexpr int kVariantLeast = 5;

// A rest of at least this many races earns the "R" mark (the game has no
// calendar: a race stands in for a day, and a horse runs about one race in forty).
inline constexpr int kLongRest = 90;

// ---- reading a history record ----

// The final time of a record's columns 33-39 ("1:11.88", "  59.50") in
// hundredths; nothing when the text is no time.
std::optional<int> TimeHundredths(std::string_view text);
// The lengths of a call's four margin columns ("(2½", "(nk)", "(12)").
float MarginLengths(std::string_view text);

// ---- the form ----

enum class RunningStyle { Unknown, Front, Stalker, Closer };
// "Front", "Stalker", "Closer", "-".
const char* RunningStyleText(RunningStyle style);
// Where a runner is early in its last races: its places at the first two
// calls, 0 in front to 1 last of the field, averaged over at most five starts.
inline constexpr int kStyleStarts = 5;

struct FormLine {
    std::int32_t Race = 0;
    int Furlongs = 8;
    Surface TrackSurface = Surface::Dirt;
    std::optional<RaceClassRecord> Class;  // none for a race before the class file
    int Post = 0, Field = 0, Finish = 0;   // finish 1 for the winner
    float BeatenLengths = 0;               // 0 for the winner
    std::array<int, 5> CallPlaces{};
    int WinnerHundredths = 0;
    int ParHundredths = 0;
    double Variant = 0;
    int Figure = 0;
    int RacesSince = 0;                    // since the start before; 0 for the first one known
    bool Rested = false;                   // RacesSince >= kLongRest
    std::uint8_t Trip = 0;                 // Racing Luck's troubled trip as the race showed it (TRIPS.VD)
    std::string Columns;                   // the history's columns 8-87, as a past-performance line shows them
    std::string ClassText() const { return RaceClassText(Class ? &*Class : nullptr); }
};

struct CareerRow {
    std::string Label;  // "Career", "Dirt", "Turf", "6 furlongs", "A mile", and the orders
    int Starts = 0, Wins = 0, Seconds = 0, Thirds = 0;
    std::int64_t Earnings = 0;
    int StartsWithoutPurse = 0;  // races run before the class file: their earnings are not known
};

struct HorseForm {
    std::string Number;             // three digits
    std::vector<FormLine> Lines;    // newest first, every start in the history
    std::vector<CareerRow> Career;  // career, surfaces, distances, then the orders of the player's own horse
    RunningStyle Style = RunningStyle::Unknown;
    double EarlyScore = -1;         // 0 to 1; -1 when unknown
    int RacesSinceLast = 0;         // to the race about to be run; 0 when it never ran
    bool Rested = false;
};

// The history read once: every whole race's key, class and winner, and the
// lines of the horses asked for. Races are kept in file order.
class FormBook {
public:
    struct Race {
        std::int32_t Number = 0;
        std::int8_t Furlongs = 8;
        Surface TrackSurface = Surface::Dirt;
        std::optional<RaceClass> Class;
        int WinnerHundredths = 0;  // 0 when the winner's time cannot be read
    };

    // Reads RACES.VD and CLASSES.VD in the game directory for the horses
    // numbered (1 to 999). ok is false when the history is there but cannot be read.
    static FormBook Read(const std::filesystem::path& appDir, const std::vector<int>& horses, bool& ok);
    // The same from bytes (tests and fuzzing).
    static FormBook FromBytes(std::string_view history, const RaceClasses& classes, const std::vector<int>& horses);

    // The par of a key in hundredths: the history's median winning time, or
    // the fixed table's while it holds fewer than kParRaces of them.
    int ParHundredths(int furlongs, Surface surface, std::optional<RaceClass> raceClass) const;
    // A winner's raw figure (before the variant) and its race's variant, by the race's place in the file.
    double RawWinnerFigure(std::size_t race) const;
    double Variant(std::size_t race) const;
    const std::vector<Race>& Races() const { return races_; }
    // The troubled trips of the races run with Racing Luck (Read takes them from TRIPS.VD).
    void SetTrips(RaceTrips trips) { trips_ = std::move(trips); }

    // A horse's form against the race about to be run (its number): its
    // career box and style from every start, and the lines of its newest
    // `lines` starts (every start when negative).
    HorseForm FormOf(int horse, std::int32_t nextRace, int lines = -1) const;

private:
    class Scan;
    // What a start's record tells, read once in the scan.
    struct Start {
        std::uint32_t RaceIndex = 0;
        std::int8_t Place = 0, Post = 0, Field = 0;
        std::array<std::int8_t, 5> Calls{};
        float BeatenLengths = 0;
        std::array<char, 80> Columns{};  // the history's columns 8-87
    };
    void Finish(const RaceClasses& classes);
    std::vector<Race> races_;
    std::vector<std::optional<RaceClassRecord>> classes_;  // by race index
    std::vector<std::vector<Start>> starts_;               // by horse number, file order
    std::vector<int> par_;                                 // by key
    mutable std::vector<double> variant_;                   // by race index, worked out when first asked
    RaceTrips trips_;
};

// The projected early order of a field: each runner's early score from its
// form, the lowest first; runners with no start in the history come last,
// in the order given.
struct EarlyPosition {
    int Entry = 0;
    RunningStyle Style = RunningStyle::Unknown;
};
std::vector<EarlyPosition> ProjectEarlyOrder(const std::vector<const HorseForm*>& field);
// "Early: 3 (Front), 7 (Front), 1 (Stalker) ..." with program numbers (entry + 1).
std::string EarlyOrderText(const std::vector<EarlyPosition>& order);

}  // namespace verdano
