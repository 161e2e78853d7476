// The one game-wide state: settings, seats, stable, race card, the
// precomputed run and its calls, pools and bets. What the main window shows
// (board, track pictures, menus, timers) sits beside it in MeetingState. One
// MeetingState lives for the whole run and is passed by reference to every
// rule and window.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "horses/horse_record.h"
#include "platform/table.h"
#include "state/exotic_book.h"
#include "state/meeting_pools.h"
#include "state/race.h"
#include "state/tote_history.h"

namespace verdano {

// One saved-game slot (SAVED.VD holds eight).
struct SavedGame {
    std::string GameName = std::string(20, ' ');
    Table<std::string, 1, 4> SavedNames{};
    Table<std::int32_t, 1, 4> SavedCash{};
    Table<std::string, 1, 10> SavedStable{};
    std::int16_t SavedHumanPlayers = 0;
    std::int16_t SavedSpeed = 0;
    std::int16_t SavedAutoMode = 0;

    bool operator==(const SavedGame&) const = default;
};

// A horse picture on the track (Image2(i)).
struct TrackImage {
    int Left = 0;
    int Top = 0;
    bool Visible = false;
    int Picture = -1;  // main-window picture index e*10+g, -1 = none

    bool operator==(const TrackImage&) const = default;
};

// What the main window shows; the window paints and labels itself from this.
struct MainWindowView {
    bool TurfColour = false;                              // background: olive dirt or green turf
    std::string DistanceText = "1 Mile";                  // Label6
    std::string ConditionsText;                           // Label7, lines joined by CR LF
    std::string TrackRecordText;                          // TrackRecord
    std::string SplitTime = "0:00.00";                    // Label2
    std::string TrackConditions = "Fast";                 // Label10(1)
    std::array<std::string, 2> FurlongLabel{"1 Furlong", ""};  // Label1(0), Label1(1)
    bool FinishWireVisible = false;                       // Line1
    Table<std::string, 0, 3> BoardNumbers{};              // Label5: program numbers, no zeros
    Table<std::string, 0, 3> BoardNames{};                // Label9
    bool PhotoButtonVisible = false;                      // Command1
    bool ResultsButtonVisible = false;                    // Command2
    Table<TrackImage, 0, 11> Image2{};
    // Image1(e*10+g): the art picture (0..107) loaded into each picture slot, -1 none.
    Table<int, 0, 119> Image1Art{};
    bool MenusEnabled = true;       // File, Settings, Race, Help
    bool NextRaceEnabled = false;   // mnuNewGame
    bool SaveGameEnabled = false;   // mnuSave
    bool NetWorthEnabled = false;   // mnuWorth
    bool Timer1Enabled = false;
    bool Timer2Enabled = false;
    int Timer2Interval = 150;       // ms; Fast 120, Medium 150, Slow 200
    int HelpContext = 0;            // the topic F1 opens
    bool Minimised = false;

    MainWindowView() { Image1Art.Fill(-1); }
    bool operator==(const MainWindowView&) const = default;
};

// Every seat's cash at one point of the meeting: its start (race 0) or a race just run.
struct BankrollPoint {
    std::int32_t RaceNumber = 0;
    Table<std::int32_t, 1, 4> Cash{};
    // The Sharp Public, not the classic crowd, set the race's odds.
    bool SharpPublic = false;
    // The race's money of each seat in each pool (a row of kBetPoolRows), in dollars.
    Table2<std::int64_t, 1, 4, 0, kBetPoolRowCount - 1> Bet{}, Returned{};

    bool operator==(const BankrollPoint&) const = default;
};

// The race's inputs and its run are parts of their own, so the race model
// can be handed exactly what it reads and nothing else; the settings and
// the race card still fill them in place.
struct GameState : RaceInputs, RaceRun {
    // ---- settings and players ----
    std::int16_t SoundOn = 1;
    std::int16_t AnimationSpeed = 0;
    std::int16_t AutoMode = 0;
    std::int16_t SettingsAction = 0;
    std::int32_t Purse = 20000;
    std::int16_t HumanPlayers = 0;
    Table<std::string, 1, 4> PlayerNames{};
    Table<std::int32_t, 1, 4> PlayerCash{};
    std::int16_t CurrentPlayer = 0;
    std::filesystem::path AppDir;
    // Where the player's folder is filled from when a stock file is missing
    // there (an installed game); empty for a game played in place.
    std::filesystem::path StockDir;
    // The five sound files, worked out once at start so a race never builds a path.
    Table<std::filesystem::path, 1, 5> SoundFiles{};
    Table<SavedGame, 0, 7> SaveSlots{};
    // The menus' check marks show the field size, distance, surface and race
    // type, which the race's inputs hold.
    // The Sharp Public seeds the pools instead of the classic crowd. Kept by
    // the windows between starts, never in a saved game.
    bool SharpPublic = false;
    // The trifecta and superfecta are open beside the five classic pools.
    // Kept by the windows between starts, never in a saved game.
    bool ExoticWagers = false;
    ExoticBook Exotics;
    // How the odds moved this race and each ticket's odds when bought; kept
    // only with the exotic wagers open.
    ToteHistory Tote;

    // ---- stable (one human player only) ----
    std::int16_t StableCount = 0;
    Table<std::int16_t, 1, 10> StableHorses{};
    std::int16_t EntryFee = 0;
    std::string EnteredHorseNo;
    std::string EnteredHorseName;
    std::int16_t JockeyOrders = 0;
    std::int32_t OwnerPurseWon = 0;
    std::string FinishWord;
    // The price of the race's claims, kept when a claim is made: the report
    // after the race pays and prints it whatever race type is set by then.
    std::int32_t ClaimedPrice = 0;

    // ---- race card and history ----
    std::string RaceId;
    std::int16_t EligibleCount = 0;
    Table2<std::int32_t, 0, 2, 0, 1000> SortPairs{};
    Table<std::int32_t, 0, 11> FieldOffsets{};

    // ---- precomputed run and calls ----
    // Every draw the race model took for the race on the track, in order,
    // so its replay rebuilds the run from them (empty for a race run otherwise).
    std::vector<float> RaceDraws;
    std::int16_t FrameNo = 0;
    std::int16_t FinishFrame = 0;
    Table2<std::int16_t, 1, 12, 1, 8> CallPositions{};
    Table<std::int16_t, 1, 8> CallFrame{};
    Table2<std::string, 0, 11, 1, 8> CallLengths{};
    Table<std::int16_t, 0, 11> RunningOrder{};
    // Working state of the race kept by the main window.
    Table<std::int16_t, 0, 11> FurlongsRun{};
    Table<std::int16_t, 0, 11> HorseX{};
    Table<std::int16_t, 1, 10> CallMade{};
    std::int16_t CallNo = 0;
    std::int16_t StartPhase = 0;

    // ---- wagering ----
    std::int32_t WinPool = 0, PlacePool = 0, ShowPool = 0, QuinellaPool = 0, ExactaPool = 0;
    Table2<std::int32_t, 0, 11, 1, 27> PoolAmounts{};
    std::int16_t FavouriteEntry = 0;
    std::int16_t BetCount = 0;
    Table<std::string, 0, 30> BetSlips{};
    Table<std::int32_t, 0, 30> BetPayouts{};
    std::int16_t BetsViewMode = 0;

    // ---- reports ----
    std::string PastPerfHorseNo;
    std::string PastPerfHorseName;
    std::string PastPerfColour;
    std::string PastPerfSummary;

    // ---- the meeting's statistics, since the game was started or loaded ----
    std::vector<BankrollPoint> BankrollLog;
    // Seat by pool (a row of kBetPoolRows: 0 win ... 4 exacta, then the
    // exotic pools), in dollars.
    Table2<std::int64_t, 1, 4, 0, kBetPoolRowCount - 1> PoolMoneyBet{};
    Table2<std::int64_t, 1, 4, 0, kBetPoolRowCount - 1> PoolMoneyReturned{};
    // Every pool of every race, classic and exotic, for the pools file.
    std::vector<PoolLedgerLine> PoolLedger;

    RaceInputs& Race() { return *this; }
    const RaceInputs& Race() const { return *this; }
    RaceRun& Run() { return *this; }
    const RaceRun& Run() const { return *this; }

    std::filesystem::path File(const char* name) const { return AppDir / name; }
    // Field by field, so two runs of one race can be compared whole.
    bool operator==(const GameState&) const = default;
};

// The game as the main window holds it: the game itself and what the window
// shows of it. Rules that set the board, the pictures, the menus or the
// timers take this; the rest of the game takes a GameState.
struct MeetingState : GameState {
    MainWindowView View;

    bool operator==(const MeetingState&) const = default;
};

}  // namespace verdano
