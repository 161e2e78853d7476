// The statistics of a meeting: each seat's cash after every race, the
// closing odds of the whole race history against what happened, and the
// money each seat put into and took out of each pool. The window draws them
// as charts; the figures and the printed report lines come from here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// A seat as the statistics name it: the player's name, or "Seat n" when blank.
std::string SeatName(const GameState& state, int seat);

inline constexpr const char* kNoRacesRunYet = "No races run yet";

// ---- the bankroll log ----

// Starts the meeting afresh from the seats' cash as it stands: the start
// point, no race, no money bet (a new game or a game loaded).
void StartMeetingLog(GameState& state);

// At the end of a race, once every ticket and the purse share are paid: one
// point of every seat's cash, and the race's bets and returns per pool.
void LogMeetingRace(GameState& state);

// Races in the log (the start point is not one).
int LoggedRaces(const GameState& state);

// The log as comma-separated text a spreadsheet opens: a header "Race" and
// the four seat names, then one line per point ("Start" for the first) with
// each seat's cash in whole dollars; lines end in CR LF.
std::string BankrollCsv(const GameState& state);

// ---- odds against results ----

inline constexpr int kOddsBands = 6;
// The part of the win money the odds share out: the rest is the track's take.
inline constexpr double kWinShare = 0.8;

// The crowd whose money set a race's odds.
enum class OddsCrowd { Classic, SharpPublic };

// The band of closing odds of x to 1 (x in hundredths, 345 for 3.45-1):
// 0 odds-on (below evens), 1 evens to 2-1, 2 over 2-1 to 4-1, 3 over 4-1 to
// 8-1, 4 over 8-1 to 15-1, 5 over 15-1. Each band holds its upper edge.
int OddsBandOf(std::int32_t hundredths);
const char* OddsBandName(int band);

// What one starter's history record says about its odds: the closing odds
// in hundredths, whether it was the favourite and whether it won. Nothing
// for a record no reader of the history uses (the line end, "RACE" and five
// digits where the race number belongs, as every reader tests), or one
// without a place of 1 to 12 at the last call or without closing odds.
struct StarterOdds {
    // Never below 5: the tote's least odds, 0.05, also for odds an older
    // history wrote below them.
    std::int32_t OddsHundredths = 0;
    bool Favourite = false;
    bool Won = false;
};
std::optional<StarterOdds> ReadStarterOdds(std::string_view record);

struct OddsBandFigures {
    std::int64_t Starters = 0;
    std::int64_t Winners = 0;
    double ImpliedSum = 0;  // sum of 1 / (odds + 1) over the starters

    double WinRate() const { return Starters > 0 ? static_cast<double>(Winners) / Starters : 0.0; }
    double ImpliedRate() const { return Starters > 0 ? ImpliedSum / static_cast<double>(Starters) : 0.0; }
    // The chance the odds give once the take is allowed for: what an honest
    // tote's winners come to.
    double AfterTakeRate() const { return kWinShare * ImpliedRate(); }
};

struct OddsAgainstResults {
    bool Exists = false;  // RACES.VD is there
    bool ReadOk = true;   // false when it could not be read to the end
    std::array<OddsBandFigures, kOddsBands> Bands{};
    std::int64_t Favourites = 0;
    std::int64_t FavouritesWon = 0;
    std::int64_t Skipped = 0;  // damaged records passed over
    OddsCrowd Crowd = OddsCrowd::Classic;
    // The favourites and their winners by the number of starters in their race.
    std::array<std::int64_t, 13> FavouritesBySize{}, FavouritesWonBySize{};

    std::int64_t Starters() const;
    // Which crowd set the odds of the races counted.
    std::string CrowdLine() const;
    // How the favourite fared.
    std::string FavouriteLine() const;
    // How the favourite fared in small, middling and large fields, beside
    // real racing's; empty before any favourite has run.
    std::string FieldSizeLine() const;
    // The damaged records passed over; empty when there were none.
    std::string SkippedLine() const;
    // The one line under the chart: the favourite's, with what could not be read.
    std::string ChartLine() const;
};

// One pass over the whole race history; a damaged record is skipped and a
// torn tail after the last whole record is not read.
OddsAgainstResults ReadOddsAgainstResults(const std::filesystem::path& appDir);

// The race numbers of the meeting's races whose odds the Sharp Public set.
std::vector<std::int32_t> SharpPublicRaces(const GameState& state);

// The same pass, the races split by the crowd that set their odds: the
// Sharp Public's races of this meeting, and every other race (those before
// the meeting included) for the classic crowd. One view a crowd with
// starters, classic first; the classic view alone when no race was the
// Sharp Public's.
std::vector<OddsAgainstResults> ReadOddsAgainstResultsByCrowd(const std::filesystem::path& appDir,
                                                              const std::vector<std::int32_t>& sharpRaces);

// The band table as comma-separated text, every view's bands: crowd,
// closing odds, starters, winners, win rate, the rate the odds imply and the
// same after the take (in per cent, two decimals); lines end in CR LF.
std::string OddsCsv(const std::vector<OddsAgainstResults>& views);

// ---- bet types ----

inline constexpr std::array<const char*, 5> kPoolNames = {"Win", "Place", "Show", "Quinella", "Exacta"};

// The row of kBetPoolRows that counts a classic pool (a PoolKind) or an
// exotic one (an ExoticPool); -1 for none.
int BetPoolRowOf(bool exotic, int pool);
// The rows the view shows: the classic pools, and with Exotic Wagers on
// every row.
int BetPoolRowsShown(const GameState& state);

// A return as a percentage of the money bet, "-" with nothing bet ("112%").
std::string ReturnPercentText(std::int64_t bet, std::int64_t returned);

// The money of every race as comma-separated text: race, seat, pool, bet,
// returned and the return, a line for each race, seat and pool the view
// shows; CR LF line ends.
std::string BetTypesCsv(const GameState& state);

// ---- the printed reports ----

enum class StatisticsView { Bankroll, Odds, BetTypes };

// The report's title for the Yes/No box and the page: "Bankroll",
// "Odds Against Results", "Bet Types".
const char* StatisticsTitle(StatisticsView view);

std::vector<std::string> BankrollReportLines(const GameState& state);
std::vector<std::string> OddsReportLines(const OddsAgainstResults& odds);
std::vector<std::string> BetTypesReportLines(const GameState& state);

// "Print the <title> report now?"; on Yes the lines, 56 to a page with the
// first three (title, empty line, column heading) again atop each later
// page, then a new page and the end of the document. True when it was
// printed.
bool PrintStatisticsReport(Dialogs& dialogs, Printer& printer, StatisticsView view,
                           const std::vector<std::string>& lines);

}  // namespace verdano
