#include "game/skip_to_finish.h"

namespace verdano {

namespace {

class NoSound final : public SoundPlayer {
public:
    void Play(int, const std::filesystem::path&) override {}
};

}  // namespace

bool RaceCanBeSkipped(const MeetingState& state) {
    const bool running = state.View.Timer1Enabled || state.View.Timer2Enabled;
    return running && state.FrameNo < state.FrameTotal;
}

bool SkipToFinish(MeetingState& state, Ports& ports, PlaybackScreens& screens) {
    if (!RaceCanBeSkipped(state)) return false;
    if (state.View.Timer1Enabled) {
        // The gate opens at once, as the second start tick would open it.
        state.View.Timer1Enabled = false;
        state.View.Timer2Enabled = true;
        state.StartPhase = 0;
    }
    // The frames in between make their calls and move the board as they
    // always do; only their sounds are left out.
    if (RaceListener* listener = screens.Listener()) listener->Skipped(state);
    NoSound silence;
    Ports quiet{ports.dialogs, silence, ports.printer, ports.help, ports.random};
    while (state.FrameNo < state.FrameTotal - 1) PlaybackTick(state, quiet, screens);
    return PlaybackTick(state, ports, screens);
}

}  // namespace verdano
