// The main window's sounds and menus as every sequence reaches them: the
// sound files in the game directory and the menus off while a race runs.
#pragma once

#include <filesystem>

#include "platform/ports.h"
#include "state/game_state.h"

namespace verdano {

// Plays VD00n.WAV from the game directory (the caller tests SoundOn).
void PlaySoundEffect(const MeetingState& state, SoundPlayer& sound, int number);
const std::filesystem::path& SoundFilePath(const MeetingState& state, int number);

void DisableMainMenus(MeetingState& state);
void EnableMainMenus(MeetingState& state);

}  // namespace verdano
