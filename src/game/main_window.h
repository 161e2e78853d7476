// Program start and the main window's own rules: the game directory, the
// sounds, the menus during a race, the two-tick start sequence, the caption
// and the help topics.
#pragma once

#include <filesystem>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"
#include "state/main_window_state.h"

namespace verdano {

inline constexpr const char* kMainCaption = "Welcome to Elmwood Downs";
inline constexpr const char* kMinimisedCaption = "Verdano";
inline constexpr int kHelpContents = 41004;
inline constexpr int kHelpOwningHorses = 41016;
inline constexpr int kHelpPlacingBets = 41019;
inline constexpr int kHelpKeyboard = 41022;  // playing with the keyboard and a screen reader

// The allowance conditions the board shows at start.
std::string AllowanceConditionsText();

// Program start: AppDir is the program's own directory (trimmed, without a
// trailing separator), sound on, the allowance purse.
void StartProgram(MeetingState& state, const std::filesystem::path& programDir);

// The main window's load: seeds the generator, a field of 12 over one mile,
// a race whose writing was cut off finished or undone (CompleteInterruptedRace),
// the track record of the current distance and surface on the board.
void LoadMainWindow(MeetingState& state, Ports& ports);

std::filesystem::path HelpFilePath(const MeetingState& state);


// One tick of Timer1: sound 1 on the first; sound 2 and the playback on the second.
void StartSequenceTick(MeetingState& state, SoundPlayer& sound);

// The caption for the window's state.
std::string MainCaption(bool minimised);

// Help menu: remembers the topic for F1 and opens it.
void OpenHelpTopic(MeetingState& state, HelpViewer& help, int context);
// F1 on the main window: the topic last chosen (Contents before any).
void PressF1(const MeetingState& state, HelpViewer& help);

}  // namespace verdano
