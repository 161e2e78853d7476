// New game and players: the save question, the starting cash, the number
// of humans, the single player's starting stable and the seats' names.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr const char* kSaveBeforeNewGame =
    "Do you wish to save this game before starting a new game?";
inline constexpr const char* kHorseFileOpenError = "There was an error opening the HORSES.VD database.";
inline constexpr std::int32_t kStartingCash = 100000;

// The windows of starting, loading and saving a game, opened modally.
class SetupScreens {
public:
    virtual ~SetupScreens() = default;
    // SaveLoad in save mode.
    virtual void ShowSaveWindow() = 0;
    // SaveLoad in load mode; true when a game was loaded.
    virtual bool ShowLoadWindow() = 0;
    // "How Many Human Players?"
    virtual void ShowGetNames() = 0;
    // "Edit Player Names"
    virtual void ShowEditName() = 0;
};

// "New Game" on the File menu.
void StartNewGame(MeetingState& state, Ports& ports, SetupScreens& screens);

// A number button of GetNames: button i means i + 1 human players.
void ChooseHumanPlayers(MeetingState& state, Ports& ports, int button);

// Four distinct random horses for the single human player. A horse file of
// fewer than four horses gives every horse it has. False (after the message)
// when the horse file cannot be opened; the stable stays empty then.
bool DrawStartingStable(MeetingState& state, Ports& ports);

// Row label and default name of seat (1..4) for a number of humans.
std::pair<std::string, std::string> SeatDefaults(int humanPlayers, int seat);

// What the "Edit Player Names" window shows and does.
class EditNameForm {
public:
    explicit EditNameForm(MeetingState& state);
    std::array<std::string, 4> Labels;  // Label1(0..3)
    std::array<std::string, 4> Texts;   // Text1(0..3), Latin-1
    void EditText(int box, std::string latin1);
    // Enter in box k: the box that takes the focus next (the first after the fourth).
    static int PressEnter(int box) { return (box + 1) % 4; }
    // The selection a box gets with the focus: from 0 over its trimmed length.
    std::pair<int, int> FocusSelection(int box) const;
    // "&OK": the names, trimmed.
    void PressOk();

private:
    MeetingState& state_;
};

}  // namespace verdano
