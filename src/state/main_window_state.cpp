/*
 * Plays the numbered sound effects and switches the main menus on or off through the view state.
 */
#include "state/main_window_state.h"

namespace verdano {

const std::filesystem::path& SoundFilePath(const GameState& state, int number) {
    return state.SoundFiles[number];
}

void PlaySoundEffect(const GameState& state, SoundPlayer& sound, int number) {
    // Other numbers are ignored here; SoundFilePath itself doesn't check its index.
    if (number < 1 || number > 5) return;
    sound.Play(number, SoundFilePath(state, number));
}

void DisableMainMenus(GameState& state) { state.View.MenusEnabled = false; }
void EnableMainMenus(GameState& state) { state.View.MenusEnabled = true; }

}  // namespace verdano
