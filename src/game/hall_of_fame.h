// The Hall of Fame, HALL.VD in the data folder: it outlasts games and
// seasons (Reset Horses keeps it unless told otherwise). A first line names
// the format; then fixed-width records with their own checksums: each
// season's champions, the biggest payoffs cashed, the best bettors' seasons.
// The horses' best records over the whole history are read from the horse
// file when the window opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/season.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr const char* kHallFileName = "HALL.VD";
inline constexpr const char* kHallFormat = "VERDANO HALL 1";
inline constexpr std::size_t kHallRecordLength = 100;  // CR LF included
inline constexpr int kHallListed = 10;                 // payoffs and bettors kept
inline constexpr const char* kResetKeepHall =
    "Do you want to keep the Hall of Fame?  If you choose NO, its champions, payoffs and bettors are erased too.";
inline constexpr const char* kHallWriteError = "There was an error writing HALL.VD!";
inline constexpr const char* kPrintHallOfFame = "Print the Hall of Fame now?";

std::filesystem::path HallOfFamePath(const std::filesystem::path& appDir);

struct HallChampion {
    std::int32_t LastRace = 0;  // the season's last race: its key
    int Days = 0;
    std::string Horse;          // the horse of the season
    std::int64_t Earnings = 0;
    std::string Crown;          // the crown's horse, or empty
};
struct HallPayoff {
    std::string Seat;
    std::int32_t Race = 0;
    int Pool = 0;
    std::int32_t Price = 0;  // dimes for $2
};
struct HallBettor {
    std::string Seat;
    std::int32_t LastRace = 0;
    std::int64_t Profit = 0;
    std::int32_t ReturnThousandths = 0;  // returned per dollar bet, x 1000
};

struct HallOfFame {
    std::vector<HallChampion> Champions;  // in the order the seasons ended
    std::vector<HallPayoff> Payoffs;      // biggest first
    std::vector<HallBettor> Bettors;      // best profit first
    int Skipped = 0;
    bool NewerFormat = false;
};

std::string HallText(const HallOfFame& hall);
HallOfFame ParseHall(std::string_view bytes);
HallOfFame ReadHall(const std::filesystem::path& appDir);

// A season's end into the hall: its champions once (a season already in it
// is not added again), its best payoff and its bettors, each list kept to
// the best kHallListed. Written whole; false when it could not be.
bool AddSeasonToHall(const std::filesystem::path& appDir, const Season& season, const SeasonStandings& standings);

// The window's rows, in reading order: the champions, the horses with the
// best records in the history (wins, earnings, crowns), the payoffs, the bettors.
std::vector<std::string> HallLines(const HallOfFame& hall, const std::filesystem::path& appDir);

// "Print the Hall of Fame now?"; on Yes the rows, 56 to a page, then the end
// of the document. True when printed.
bool PrintHallOfFame(Dialogs& dialogs, Printer& printer, const std::vector<std::string>& lines);

}  // namespace verdano
