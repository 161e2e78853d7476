// What the "Add/Edit a Horse" window (AddHorse) shows and does: the choice
// page, the pick list of every horse and the edit page of one horse, saved
// back into its own record of the horse file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "horses/horse_record.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr const char* kEditorFileError = "There was an error opening HORSES.VD";
inline constexpr const char* kSpeedTooFast =
    "You have this horse's speed set too fast.  The maximum total speed rating for SIX FURLONGS "
    "is 79, and the maximum speed rating for ONE MILE is 99.";
inline constexpr const char* kHorseFileFull =
    "The horse file already holds 999 horses, the most it can hold: a new horse's number would "
    "not fit its three digits.  You can still edit the horses that are there.";
inline constexpr int kMaxRating6f = 79;
inline constexpr int kMaxRating8f = 99;

// The horse a new record starts from, numbered number.
HorseRecord NewHorseTemplate(int number);

// The pick-list lines (the 25 name characters as stored, "  Horse #", the
// three-digit number) of every usable record (its own three-digit number),
// sorted by name without regard to case; equal names keep file order.
// False when the file is missing or cannot be read.
bool ReadPickList(const std::filesystem::path& appDir, std::vector<std::string>& lines);

class AddHorseForm {
public:
    AddHorseForm(GameState& state, Ports& ports);

    // Which controls are shown.
    bool ChoiceVisible = true;     // Command2(0..2)
    bool ClosingVisible = false;   // Command1(0..1): Cancel and Save of the edit page
    bool PickListVisible = false;  // Label1 and List1
    bool FieldsVisible = false;    // the labels, text boxes and rating buttons
    bool Closed = false;           // the window is to close

    std::vector<std::string> PickList;  // List1, Latin-1
    std::string NameText;               // Text1(0), Latin-1
    std::string AbbrevText;             // Text1(1), Latin-1
    std::string ColourText = "Black";   // Command7
    // The horse being added or edited; the rating buttons show its values.
    HorseRecord Horse;
    // The number the horse is saved under; 0 while no horse is ready.
    std::int16_t EditHorseNo = 0;

    // Choice page.
    void PressAdd();
    void PressEdit();
    void PressChoiceCancel() { Closed = true; }

    // Pick list: a double-click (or Enter) on line index.
    void DoubleClickHorse(int line);

    // Edit page.
    void EditName(std::string latin1) { NameText = std::move(latin1); }
    void EditAbbrev(std::string latin1) { AbbrevText = std::move(latin1); }
    void PressColour();
    void PressFactor(int k);    // Command8(k): consistency, dirt, turf
    void PressFurlong6f(int k); // Command3(k), furlong k + 1
    void PressFurlong8f(int k); // Command4(k), furlong k + 1
    void PressSave();
    void PressCancel() { Closed = true; }

private:
    void PrepareNewHorse();
    void ListHorsesForEdit();
    void ShowHorseInEditor();
    void FileError();

    GameState& state_;
    Ports& ports_;
};

}  // namespace verdano
