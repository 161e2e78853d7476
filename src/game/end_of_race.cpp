#include "game/end_of_race.h"

#include "game/race_result.h"
#include "platform/numbers.h"
#include "platform/screens_first.h"
#include "platform/text_format.h"
#include "reports/meeting_statistics.h"
#include "stable/claims.h"
#include "state/main_window_state.h"
#include "racing/race_history.h"
#include "racing/track_records.h"
#include "wagering/exotic_pools.h"
#include "wagering/multi_race_pools.h"
#include "wagering/payoffs.h"
#include "wagering/pool_ledger.h"

namespace verdano {
namespace {

void PlaySound(const MeetingState& state, Ports& ports, int number) {
    if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, number);
}

// The official first four by entry; a board place that names no runner is
// taken from the order, as the classic tickets are paid.
void SettleExoticsOfRace(MeetingState& state) {
    std::array<int, 4> finish{};
    for (int k = 0; k < 4; ++k) {
        int n = ParseInt(state.View.BoardNumbers[k]);
        if (n < 1 || n > state.FieldSize) n = state.RunningOrder[k] + 1;
        finish[static_cast<std::size_t>(k)] = n - 1;
    }
    const std::string digits = state.RaceId.size() >= 5 ? state.RaceId.substr(state.RaceId.size() - 5) : "";
    SettleExotics(state, finish, ParseInt(digits));
    SettleMultiRace(state, finish[0], ParseInt(digits));
}

}  // namespace

bool PlaybackTick(MeetingState& state, Ports& ports, PlaybackScreens& screens) {
    const bool last = ShowNextFrame(state, ports);
    if (RaceListener* listener = screens.Listener()) listener->FrameShown(state);
    if (!last) return false;
    RunEndOfRace(state, ports, screens);
    return true;
}

void RunEndOfRace(MeetingState& state, Ports& outer, PlaybackScreens& screens) {
    // Timer2 off before anything can open a box, so no tick runs inside it.
    state.View.Timer2Enabled = false;
    screens.RepaintTrack();
    // From here every box opens over the board as the state stands: the
    // official order, the Photo and Results buttons, the cash paid.
    ScreensFirstPorts boxesOverTheBoard(outer, [&screens] { screens.RepaintTrack(); });
    Ports& ports = boxesOverTheBoard.ports;
    PlaySound(state, ports, 5);
    SettleFinishOrder(state);
    RecordRaceResult(state, ports.dialogs);
    state.View.PhotoButtonVisible = true;
    state.View.ResultsButtonVisible = true;
    SettleBets(state);
    if (state.ExoticWagers) SettleExoticsOfRace(state);
    LedgerPoolsOfRace(state);
    const bool newRecord = CheckTrackRecord(state, ports);
    state.OwnerPurseWon = 0;
    if (state.HumanPlayers == 1) WorkOutOwnerPurseShare(state);
    if (state.OwnerPurseWon > 0) PayOwnerPurseShare(state, ports);
    EnableMainMenus(state);
    screens.RepaintTrack();
    if (RaceListener* listener = screens.Listener()) listener->ResultsPosted(state, newRecord);
    screens.ShowResults();
    CloseRaceResults(state, ports.dialogs);
}

void CloseRaceResults(MeetingState& state, Dialogs& dialogs) {
    // Reported once: after the window's OK the flags are clear and this shows nothing.
    ReportClaims(state, dialogs);
    LogMeetingRace(state);
}

void WorkOutOwnerPurseShare(MeetingState& state) {
    if (state.EnteredHorseNo.empty()) return;
    const double entered = ParseNumber(state.EnteredHorseNo);
    if (entered <= 0) return;  // "000": no horse entered
    int entry = -1;
    for (int i = 0; i < state.FieldSize && entry < 0; ++i)
        if (ParseNumber(state.RaceField[i].Number) == entered) entry = i;
    if (entry < 0) return;
    static constexpr const char* kWords[4] = {"first", "second", "third", "fourth"};
    for (int p = 0; p < 4; ++p) {
        if (entry == static_cast<int>(ParseNumber(state.View.BoardNumbers[p])) - 1) {
            state.OwnerPurseWon = PurseShare(state.Purse, p);
            state.FinishWord = kWords[p];
            return;
        }
    }
}

void PayOwnerPurseShare(MeetingState& state, Ports& ports) {
    PlaySound(state, ports, 4);
    ports.dialogs.Message("Congratulations!  Your horse, " + Capitals(state.EnteredHorseName) +
                              ", finished " + state.FinishWord + " in this race.  You won $" +
                              FormatNumber(state.OwnerPurseWon, "##,##0") + " of the $" +
                              FormatNumber(state.Purse, "##,##0") + " total purse.",
                          "Verdano", Icon::None, Buttons::Ok);
    state.PlayerCash[1] += state.OwnerPurseWon;
}

}  // namespace verdano
