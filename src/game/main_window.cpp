/*
 * Fills the meeting state with its starting values and answers the main window's timer, caption
 * and help events. The functions work on one shared MeetingState. StartProgram has to run before
 * LoadMainWindow, since finishing cut-off writes and finding the help file both start from the
 * AppDir it sets.
 */
#include "game/main_window.h"

#include "game/game_directory.h"
#include "platform/text_format.h"
#include "racing/track_records.h"

namespace verdano {

std::string AllowanceConditionsText() {
    return "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
}

void StartProgram(MeetingState& state, const std::filesystem::path& programDir) {
    // The loop below stops at one character, so "/games/vd/" becomes "/games/vd" while a lone "/"
    // stays a path.
    std::string dir = Trim(programDir.string());
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    state.AppDir = dir;
    for (int n = 1; n <= 5; ++n) state.SoundFiles[n] = state.AppDir / ("VD00" + std::to_string(n) + ".WAV");
    state.SoundOn = 1;
    state.Purse = 20000;
    state.View.ConditionsText = AllowanceConditionsText();
}

void LoadMainWindow(MeetingState& state, Ports& ports) {
    ports.random.Reseed();
    state.FieldSize = 12;
    state.StartPhase = 0;
    state.RaceFurlongs = 8;
    // A reset or a race cut off by a kill or a power cut is finished first.
    FinishInterruptedWrites(state.AppDir, ports.dialogs);
    ShowTrackRecord(state, ports.dialogs);
}


std::filesystem::path HelpFilePath(const MeetingState& state) { return state.AppDir / "VD.HLP"; }



// Timer1 is left enabled on the first tick so that a second one can come; that one hands over to
// Timer2 and puts the phase back to 0 for the next start.
void StartSequenceTick(MeetingState& state, SoundPlayer& sound) {
    if (state.StartPhase == 0) {
        if (state.SoundOn == 1) PlaySoundEffect(state, sound, 1);
        state.StartPhase = 1;
        return;
    }
    state.View.Timer1Enabled = false;
    if (state.SoundOn == 1) PlaySoundEffect(state, sound, 2);
    state.View.Timer2Enabled = true;
    state.StartPhase = 0;
}

std::string MainCaption(bool minimised) { return minimised ? kMinimisedCaption : kMainCaption; }

void OpenHelpTopic(MeetingState& state, HelpViewer& help, int context) {
    state.View.HelpContext = context;
    help.ShowTopic(HelpFilePath(state), context);
}

void PressF1(const MeetingState& state, HelpViewer& help) {
    help.ShowTopic(HelpFilePath(state),
                   state.View.HelpContext != 0 ? state.View.HelpContext : kHelpContents);
}

}  // namespace verdano
