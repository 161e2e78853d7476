// The class side file CLASSES.VD: each race's class (maiden, claiming at its
// price, allowance, stakes) and purse, keyed by race number, which the race
// history has no room for. Written with the race in its crash-safe write;
// races run before the file existed have no record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/race.h"

namespace verdano {

inline constexpr const char* kClassesFileName = "CLASSES.VD";
inline constexpr std::size_t kRaceClassTextLength = 23;
inline constexpr const char* kClassesHeading = "VERDANO CLASSES 1";

// AppDir / "CLASSES.VD".
std::filesystem::path RaceClassesPath(const std::filesystem::path& appDir);

struct RaceClassRecord {
    std::int32_t Race = 0;
    RaceClass Class = RaceClass::Allowance;
    std::int32_t ClaimPrice = 0;  // 0 unless a claiming race
    std::int32_t Purse = 0;
    // The player's own horse in the race (0 when none was entered) and its
    // jockey's orders: -1 a workout, 0 a try to win, 1 all out.
    std::int32_t EnteredHorse = 0;
    std::int16_t JockeyOrders = 0;
    bool operator==(const RaceClassRecord&) const = default;
};

// The record's line in the side file: the race, a letter for the class
// (A allowance, N maiden allowance, C claiming, M maiden claiming, S stakes),
// the claiming price and the purse in seven digits each, the player's horse
// in three digits and a letter for its orders (W workout, T try to win,
// A all out; "-" with horse 000).
std::string RaceClassLine(const RaceClassRecord& record);
// The record of a line, or nothing when the line is no class record.
std::optional<RaceClassRecord> ReadRaceClassLine(std::string_view line);
std::optional<RaceClassRecord> ReadRaceClassText(std::int32_t race, std::string_view text);

// Every race's class, indexed by race number (1 to 99,999; Race 0 where the
// file holds none). A later record of a race number stands over an earlier
// one, as the numbering starts again after 99,999.
class RaceClasses {
public:
    const RaceClassRecord* Find(std::int32_t race) const {
        if (race < 1 || race >= static_cast<std::int32_t>(byRace_.size()) || byRace_[race].Race == 0) return nullptr;
        return &byRace_[static_cast<std::size_t>(race)];
    }
    void Put(const RaceClassRecord& record);
    int Count() const { return count_; }

private:
    std::vector<RaceClassRecord> byRace_;
    int count_ = 0;
};

// The file read: every record that proves itself. Missing, of another
// format or of a later version, it gives no record (Newer tells the caller
// to say so).
struct ReadRaceClassesResult {
    RaceClasses Classes;
    bool Newer = false;
};
ReadRaceClassesResult ReadRaceClassesIn(std::string_view bytes);
ReadRaceClassesResult ReadRaceClasses(const std::filesystem::path& appDir);

// "Alw 20000", "Md Alw 12000", "Clm 50000", "Md Clm 25000", "Stk 52000":
// the class as a past-performance line shows it; "-" without a record.
std::string RaceClassText(const RaceClassRecord* record);

}  // namespace verdano
