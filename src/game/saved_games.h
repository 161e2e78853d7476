// Saved games: the eight slots of SAVED.VD (163-byte records), saving the
// seats, the stable, speed and auto mode into one and loading them back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "state/game_state.h"
#include "game/new_game.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr std::size_t kSavedGameLength = 163;
inline constexpr int kSaveSlotCount = 8;
// What the 7-column cash field holds: seven digits, or a sign and six.
inline constexpr std::int32_t kMaxSavedCash = 9999999;
inline constexpr std::int32_t kMinSavedCash = -999999;

inline constexpr const char* kNoSlotSelected = "No Games Slot was Selected!";
inline constexpr const char* kSaveWriteError = "There was an error opening SAVED.VD!";
inline constexpr const char* kSaveLoadError =
    "There was an error loading a saved game.  File SAVED.VD not found!";

std::filesystem::path SavedGamesPath(const std::filesystem::path& appDir);

// The record a new SAVED.VD holds in slot s (0..7), CR LF included.
std::string DefaultSavedRecord(int slot);

// One slot from its record; numbers read leniently, texts as stored.
SavedGame ParseSavedGame(std::string_view record);

// The cash field: seven digits, or "-" and six for a negative amount.
// Nothing when the amount does not fit.
std::optional<std::string> SavedCashField(std::int32_t cash);

// Columns 1-161 of a save of the current game under gameName. Nothing when
// a seat's cash does not fit the 7-column field.
std::optional<std::string> FormatSavedGame(const MeetingState& state, std::string_view gameName);

// Fills SaveSlots from SAVED.VD, creating the file with the default records
// when it is missing. Slots beyond the end of a short file are the defaults.
// False when the file cannot be created or read.
bool ReadSaveSlots(MeetingState& state);

enum class SaveOutcome { Saved, CashDoesNotFit, WriteFailed };
// Writes the current game into slot (0..7): the whole file is put in place
// in one step, so a failed save leaves it as it was (or still missing).
SaveOutcome WriteSavedGame(const MeetingState& state, int slot, std::string_view gameName);

// Takes a slot over: seats, names, cash, stable, speed and auto mode. A
// horse the slot lists twice joins the stable once.
void ApplySavedGame(MeetingState& state, const SavedGame& slot);

// "Save Game" on the File menu.
void SaveGame(MeetingState& state, SetupScreens& screens);
// "Load Game" on the File menu: the race commands become available once a
// game has been loaded; a cancelled load leaves them as they were.
void LoadGame(MeetingState& state, SetupScreens& screens);

// A side file that keeps more of a game by its slot (a season): told of a
// save before SAVED.VD is written, with the slot's record as it is and as it
// will be (columns 1-161), and of a load once the slot is taken over.
class SavedGameCompanion {
public:
    virtual ~SavedGameCompanion() = default;
    // False (after telling the player) stops the save with SAVED.VD untouched.
    virtual bool BeforeSave(int slot, std::string_view oldRecord, std::string_view newRecord) = 0;
    virtual void AfterLoad(int slot, std::string_view record) = 0;
};

// A slot's columns 1-161 as SAVED.VD holds them; empty when it cannot be read.
std::string ReadSavedRecord(const std::filesystem::path& appDir, int slot);

// What the SaveLoad window shows and does.
class SaveLoadForm {
public:
    enum class Mode { Save, Load };
    SaveLoadForm(MeetingState& state, Ports& ports, Mode mode);

    // The window's load: reads the slots. False (after the message) when the
    // window must close at once.
    bool Load();

    Mode FormMode() const { return mode_; }
    std::string Caption() const;        // "Save a Game" / "Load a Game"
    std::string ActionCaption() const;  // Command3: "&Save Game" / "&Load"

    std::array<std::string, kSaveSlotCount> SlotCaptions;  // Command1(0..7), 20 characters
    std::string NameText;                                  // Text1, Latin-1
    int SelectedSlot = 0;
    bool Closed = false;  // the window is to close
    bool Loaded = false;  // a game was loaded
    SavedGameCompanion* Companion = nullptr;

    // A slot button. True when the name box takes the focus with its text
    // selected (save mode).
    bool PressSlot(int slot);
    std::pair<int, int> NameSelection() const;
    void EditName(std::string latin1);
    // Enter in the name box acts as the action button.
    void PressEnter() { PressAction(); }
    void PressAction();
    void PressCancel();

private:
    MeetingState& state_;
    Ports& ports_;
    Mode mode_;
};

}  // namespace verdano
