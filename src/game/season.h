// A season: a set number of race days, the calendar, the championship
// series of three stakes races on the last days, and the standings of the
// horses, the player's stable and the bettors. The season keeps only what
// the history cannot tell (each race's purse and the bettors' money); the
// horses' earnings and wins are read from RACES.VD by the season's race
// numbers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/race_caller.h"
#include "racing/race_card.h"
#include "state/game_state.h"

namespace verdano {

// The lengths a season can have, in race days, and the one chosen first.
inline constexpr std::array<int, 4> kSeasonDays = {5, 10, 15, 20};
inline constexpr int kDefaultSeasonDays = 10;
inline constexpr int kRacesPerDay = 8;
// The most horses a series race takes: those first by season earnings.
inline constexpr int kSeriesField = 12;

// One race of the championship series, run as the last race of one of the
// season's last three days.
struct SeriesRace {
    const char* Name;
    int Furlongs;
    Surface TrackSurface;
    std::int32_t Purse;
};
inline constexpr std::array<SeriesRace, 3> kSeries = {{
    {"Elmwood Sprint", 6, Surface::Dirt, 60000},
    {"Elmwood Mile", 8, Surface::Dirt, 80000},
    {"Elmwood Turf Cup", 8, Surface::Turf, 100000},
}};
inline constexpr const char* kSeriesName = "Elmwood Crown";

// What one seat bet in one race and what its tickets paid back, and its
// best ticket's $2 price in dimes (0 when nothing was cashed).
struct SeatRaceMoney {
    std::int64_t Bet = 0;
    std::int64_t Returned = 0;
    std::int32_t BestPrice = 0;
    int BestPool = -1;  // 0 win .. 4 exacta

    bool operator==(const SeatRaceMoney&) const = default;
};

// One race of the season as the season keeps it.
struct SeasonRace {
    std::int32_t RaceNumber = 0;
    std::int32_t Purse = 0;
    int Leg = -1;           // 0..2 for a series race
    bool Settled = false;   // the bettors' money is in
    std::array<SeatRaceMoney, 4> Seats{};
    // Where the race lies in RACES.VD once it is written: its first record
    // (0-based), its starters' records and their checksum. The standings read
    // the race there and only there, so a race of the same number run after
    // the numbers started again at 1 is never taken for the season's.
    // HistoryAt -1: not known (a season saved before it was kept).
    std::int64_t HistoryAt = -1;
    int Starters = 0;
    std::uint32_t Print = 0;

    bool operator==(const SeasonRace&) const = default;
};

// The season's own state, beside the game state.
struct Season {
    bool Active = false;
    int Days = kDefaultSeasonDays;
    int RacesPerDay = kRacesPerDay;
    // The season's races in the order run; the last may be one under way.
    std::vector<SeasonRace> Races;

    bool operator==(const Season&) const = default;

    int TotalRaces() const { return Days * RacesPerDay; }
    // The races the season counts: those the history holds, run and settled.
    int RacesRun() const;
    int RacesLeft() const { return TotalRaces() - RacesRun(); }
    bool Over() const { return Active && RacesRun() >= TotalRaces(); }
    // The day (1-based) and the race of the day (1-based) of the next race.
    int Day() const { return RacesRun() / RacesPerDay + 1; }
    int RaceOfDay() const { return RacesRun() % RacesPerDay + 1; }
    // The series leg (0..2) of the season's race at 0-based index, or -1.
    int LegAt(int index) const;
    int NextLeg() const { return LegAt(RacesRun()); }
};

inline constexpr const char* kSeasonOverText =
    "The season is over. Choose New Game from the File menu to start another.";
inline constexpr const char* kNoSeasonText = "No season is under way: this is an open meeting.";

// A new season of a number of days, nothing run yet.
Season StartSeason(int days);

// The choices of New Game: the open meeting (the default), the season
// lengths.
struct GameChoice {
    // 0 the open meeting, k the season of kSeasonDays[k - 1] days.
    static std::vector<std::string> Captions();
    static constexpr int kDefault = 0;
    static constexpr int kDefaultSeason = 2;  // ten days
    // The season a choice starts; inactive for the open meeting and the contest.
    static Season SeasonOf(int choice);
    // The last choice: a handicapping contest of 10 races.
    static constexpr int kContest = static_cast<int>(kSeasonDays.size()) + 1;
};

// The calendar's lines: the day and race now, the races left, and the
// stakes races ahead with their purses.
std::vector<std::string> CalendarLines(const Season& season);

// Before the race card, once the settings are chosen: a series race takes
// its distance, surface, type and purse. False when the next race is no
// series race.
bool ApplySeriesSettings(const Season& season, MeetingState& state, Ports& ports);

// Once the race is computed and on the track: the race as the season will
// count it, its purse known before the history is written.
void SeasonRaceOnTrack(Season& season, const MeetingState& state);

// Once every ticket and purse share is paid: the bettors' money of the race.
void SeasonRaceSettled(Season& season, const MeetingState& state);

// Where race lies at the end of the history just written: its first record,
// the records of its number there and their checksum; HistoryAt -1 when the
// history's last records are not of that race.
struct HistoryPlace {
    std::int64_t HistoryAt = -1;
    int Starters = 0;
    std::uint32_t Print = 0;
};
HistoryPlace PlaceOfLastRace(const std::filesystem::path& appDir, std::int32_t race);

// What a seat bet and won in the race just run, from its tickets.
std::array<SeatRaceMoney, 4> SeatMoneyOfRace(const MeetingState& state);

// ---- standings ----

struct HorseSeason {
    int Horse = 0;
    std::string Name;  // 25 characters as stored; empty when unread
    std::int64_t Earnings = 0;
    int Starts = 0;
    std::array<int, 3> Places{};  // wins, seconds, thirds
    int Wins() const { return Places[0]; }
};

struct BettorSeason {
    int Seat = 0;
    std::string Name;
    std::int64_t Bet = 0;
    std::int64_t Returned = 0;
    std::int64_t Profit() const { return Returned - Bet; }
    // Returned per dollar bet; 0 with nothing bet.
    double ReturnPerDollar() const { return Bet > 0 ? static_cast<double>(Returned) / static_cast<double>(Bet) : 0.0; }
};

struct StableHorseSeason {
    HorseSeason Figures;
    int Rank = 0;  // among all horses by earnings; 0 when it has not run
};

struct SeriesLegResult {
    std::int32_t RaceNumber = 0;  // 0 when not yet run
    int Winner = 0;
    std::string WinnerName;
};

struct BestBet {
    int Seat = 0;
    std::int32_t RaceNumber = 0;
    std::int32_t Price = 0;  // dimes
    int Pool = -1;
};

struct SeasonStandings {
    bool ReadOk = true;
    // Every horse that ran in the season, first by earnings, then wins.
    std::vector<HorseSeason> Horses;
    std::vector<StableHorseSeason> Stable;
    std::int64_t StablePurses = 0;
    int StableWins = 0;
    int StablePlaces = 0;  // second and third
    // Seats by profit, and by return per dollar.
    std::vector<BettorSeason> ByProfit;
    std::vector<BettorSeason> ByReturn;
    std::array<SeriesLegResult, 3> Series{};
    int CrownHorse = 0;  // the horse that won all three legs, or 0
    BestBet Best;
};

// The standings, from the season's races and the history's records of their
// numbers: a race whose place is known is read there alone (a few reads
// however long the history), and counts only when its records are those it
// was written with; a race of a season kept without places is looked for by
// its number, newest first from the end, stopping once every one is found.
// Horses' names come from the horse file. A damaged record is skipped.
SeasonStandings ReadStandings(const Season& season, const MeetingState& state);

// The horses that may run the next series race: the first kSeriesField by
// season earnings then wins, of those that earned; empty when fewer than a
// field of five earned.
std::vector<int> SeriesQualifiers(const SeasonStandings& standings);

// The standings window's lines, in reading order.
std::vector<std::string> StandingsLines(const SeasonStandings& standings, bool ownerShown);

// The closing window's lines: the champions, the best bet, the bettors and,
// for a single player, a verdict on the stable's season.
std::vector<std::string> SeasonEndLines(const SeasonStandings& standings, bool ownerShown);
std::string StableVerdict(const SeasonStandings& standings);

// The season's race-card hook: a series race's field from the qualifiers.
class SeasonRaceSetup final : public RaceSetup {
public:
    SeasonRaceSetup(Season& season, MeetingState& state) : season_(season), state_(state) {}
    void AfterSettings(MeetingState& state, Ports& ports) override;
    bool MayRun(int horse) const override;
    std::string WhyNot(int horse) const override;
    bool Restricted() const override { return !qualifiers_.empty(); }
    void RaceOnTrack(const MeetingState& state) override { SeasonRaceOnTrack(season_, state); }

private:
    Season& season_;
    MeetingState& state_;
    std::vector<int> qualifiers_;
};

// The season's ear on the race: the bettors' money once the tickets are paid.
class SeasonListener final : public RaceListener {
public:
    explicit SeasonListener(Season& season) : season_(season) {}
    void FrameShown(const MeetingState&) override {}
    void Skipped(const MeetingState&) override {}
    void ResultsPosted(const MeetingState& state, bool) override { SeasonRaceSettled(season_, state); }

private:
    Season& season_;
};

}  // namespace verdano
