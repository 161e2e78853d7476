/*
 * Plays sounds from paths already held in the state, and switches the menus by setting a flag in
 * its View.
 */
#include "state/main_window_state.h"

namespace verdano {

const std::filesystem::path& SoundFilePath(const MeetingState& state, int number) {
    return state.SoundFiles[number];
}

void PlaySoundEffect(const MeetingState& state, SoundPlayer& sound, int number) {
    // SoundFiles is indexed 1 to 5, so 0 or 6 plays nothing and never reaches the table.
    if (number < 1 || number > 5) return;
    sound.Play(number, SoundFilePath(state, number));
}

void DisableMainMenus(MeetingState& state) { state.View.MenusEnabled = false; }
void EnableMainMenus(MeetingState& state) { state.View.MenusEnabled = true; }

}  // namespace verdano
