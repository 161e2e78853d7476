#include "racing/playback.h"

#include <charconv>
#include <cstdio>

#include "core/main_window.h"
#include "platform/numbers.h"
#include "platform/screens_first.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "racing/simulation.h"
#include "racing/track_records.h"
#include "wagering/payoffs.h"

namespace verdano {

namespace {

constexpr int kTrackSpacing = 140;      // from one strip to the other
constexpr float kLengthsPerPixel = 0.03125f;

void PlaySound(const GameState& state, Ports& ports, int number) {
    if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, number);
}

void PostOnBoard(GameState& state, int place, int entry) {
    state.View.BoardNumbers[place] = std::to_string(entry + 1);
    state.View.BoardNames[place] = state.RaceField[entry].Name;
}

std::string FurlongText(int furlongs) { return std::to_string(furlongs) + " Furlongs"; }

// The furlong markers after the leader reaches pole k.
void MoveFurlongLabels(GameState& state, int k) {
    MainWindowView& view = state.View;
    const int last = state.RaceFurlongs;
    if (k % 2 == 1) {
        // After an odd pole the leader runs in the lower strip: its marker, or the wire.
        if (k < last - 1) view.FurlongLabel[1] = FurlongText(k + 1);
        else if (k == last - 1) view.FinishWireVisible = true;
        view.FurlongLabel[0].clear();
    } else if (k < last) {
        view.FurlongLabel[0] = FurlongText(k + 1);
        view.FurlongLabel[1].clear();
    }
}

std::string UpperLatin1(std::string text) {
    for (char& c : text) {
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
    }
    return text;
}

}  // namespace

std::string SplitTimeText(int frames) {
    const double t = static_cast<double>(frames) * 25.0 / 56.0;
    int s = Int(t);
    const int h = Int((t - s) * 100.0 + 0.5);
    const int m = s / 60;
    s -= 60 * m;
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%d:%02d.%02d", m, s, h);
    if (m == 0) return std::string("  ") + std::string(text + n - 5, 5);
    return std::string(text, static_cast<std::size_t>(n));
}

std::string LengthsText(float lengths) {
    // A number written as text keeps a blank where a minus sign would stand.
    char text[32];
    char* start = text;
    if (!(lengths < 0.0f)) *start++ = ' ';
    auto result = std::to_chars(start, text + sizeof text, lengths, std::chars_format::general, 7);
    return std::string(text, result.ptr);
}

void RecordCall(GameState& state) {
    const int k = state.CallNo;
    const int f = state.FrameNo;
    const int n = state.FieldSize;
    for (int i = 0; i < n; ++i) {
        state.RunningOrder[i] = static_cast<std::int16_t>(i);
        state.HorseX[i] = state.RunX(f, i);
    }
    for (int p = 0; p < n - 1; ++p)
        for (int q = p + 1; q < n; ++q)
            if (state.HorseX[state.RunningOrder[p]] < state.HorseX[state.RunningOrder[q]])
                std::swap(state.RunningOrder[p], state.RunningOrder[q]);

    const int leader = state.RunningOrder[0];
    const int second = n > 1 ? state.RunningOrder[1] : leader;
    for (int p = 0; p < n; ++p) {
        if (p < 4) PostOnBoard(state, p, state.RunningOrder[p]);
        state.CallPositions(state.RunningOrder[p] + 1, k) = static_cast<std::int16_t>(p + 1);
        // Here p names an entry: its lead over the second, or its lengths behind the leader.
        const int gap = leader == p ? state.RunX(f, p) - state.RunX(f, second)
                                    : state.RunX(f, leader) - state.RunX(f, p);
        state.CallLengths(p, k) = LengthsText(static_cast<float>(gap) * kLengthsPerPixel);
    }
    state.CallFrame[k] = static_cast<std::int16_t>(f);
}

void SettleFinishOrder(GameState& state) {
    const int n = state.FieldSize;
    for (int i = 0; i < n; ++i) state.RunningOrder[i] = static_cast<std::int16_t>(i);
    auto pastWire = [&state](int e) { return state.RunX(state.HorseFinishFrame[e], e); };
    for (int p = 0; p < n - 1; ++p) {
        for (int q = p + 1; q < n; ++q) {
            const int a = state.RunningOrder[p];
            const int b = state.RunningOrder[q];
            const int frameA = state.HorseFinishFrame[a];
            const int frameB = state.HorseFinishFrame[b];
            if (frameB < frameA || (frameB == frameA && pastWire(a) < pastWire(b)))
                std::swap(state.RunningOrder[p], state.RunningOrder[q]);
        }
    }
    for (int p = 0; p < n; ++p) {
        if (p < 4) PostOnBoard(state, p, state.RunningOrder[p]);
        if (state.CallNo >= 1)
            state.CallPositions(state.RunningOrder[p] + 1, state.CallNo) = static_cast<std::int16_t>(p + 1);
    }
}

bool PlaybackTick(GameState& state, Ports& ports, PlaybackScreens& screens) {
    // A tick that comes after the last frame (from a nested event loop) has
    // nothing left to show.
    if (state.FrameNo >= state.FrameTotal) {
        state.View.Timer2Enabled = false;
        return false;
    }
    state.FrameNo = static_cast<std::int16_t>(state.FrameNo + 1);
    const int f = state.FrameNo;
    const int last = state.RaceFurlongs;
    for (int i = 0; i < state.FieldSize; ++i) {
        TrackImage& image = state.View.Image2[i];
        image.Picture = state.RunSprite(f, i);
        const int strip = state.FurlongsRun[i] < last ? state.FurlongsRun[i] : last - 1;
        image.Left = state.RunX(f, i) - strip * kFurlongPixels;
        image.Visible = true;
        if (image.Left < kFurlongPixels || state.FurlongsRun[i] >= last) continue;

        // At the next pole: into the other strip, and maybe the call.
        state.FurlongsRun[i] = static_cast<std::int16_t>(state.FurlongsRun[i] + 1);
        const int k = state.FurlongsRun[i];
        if (k < last) image.Top += image.Top > kTrackSpacing ? -kTrackSpacing : kTrackSpacing;
        if (state.CallMade[k] == 0) {
            state.View.SplitTime = SplitTimeText(f);
            state.CallNo = static_cast<std::int16_t>(k);
            RecordCall(state);
            state.CallMade[k] = 1;
            MoveFurlongLabels(state, k);
            PlaySound(state, ports, 2);
        }
        if (k < last) image.Left -= kFurlongPixels;
    }

    if (state.CallMade[last] == 1) {
        // The winner is at the wire: its time, and the board waits for the photo.
        state.FinishFrame = static_cast<std::int16_t>(f);
        for (int p = 0; p < 4; ++p) {
            state.View.BoardNumbers[p].clear();
            state.View.BoardNames[p].clear();
        }
        state.View.SplitTime = SplitTimeText(f);
        state.CallMade[last] = 2;
    }

    if (f != state.FrameTotal) return false;
    RunEndOfRace(state, ports, screens);
    return true;
}

void RunEndOfRace(GameState& state, Ports& outer, PlaybackScreens& screens) {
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
    CheckTrackRecord(state, ports);
    state.OwnerPurseWon = 0;
    if (state.HumanPlayers == 1) WorkOutOwnerPurseShare(state);
    if (state.OwnerPurseWon > 0) PayOwnerPurseShare(state, ports);
    LogMeetingRace(state);
    EnableMainMenus(state);
    screens.RepaintTrack();
    screens.ShowResults();
}

void WorkOutOwnerPurseShare(GameState& state) {
    if (state.EnteredHorseNo.empty()) return;
    const double entered = ParseNumber(state.EnteredHorseNo);
    if (entered <= 0) return;  // "000": no horse entered
    int entry = -1;
    for (int i = 0; i < state.FieldSize && entry < 0; ++i)
        if (ParseNumber(state.RaceField[i].Number) == entered) entry = i;
    if (entry < 0) return;
    // 60, 22, 12 and 6 per cent of the purse for the first four.
    static constexpr double kShares[4] = {0.60, 0.22, 0.12, 0.06};
    static constexpr const char* kWords[4] = {"first", "second", "third", "fourth"};
    for (int p = 0; p < 4; ++p) {
        if (entry == static_cast<int>(ParseNumber(state.View.BoardNumbers[p])) - 1) {
            state.OwnerPurseWon = Nearest32(static_cast<double>(state.Purse) * kShares[p]);
            state.FinishWord = kWords[p];
            return;
        }
    }
}

void PayOwnerPurseShare(GameState& state, Ports& ports) {
    PlaySound(state, ports, 4);
    ports.dialogs.Message("Congratulations!  Your horse, " + UpperLatin1(state.EnteredHorseName) +
                              ", finished " + state.FinishWord + " in this race.  You won $" +
                              FormatNumber(state.OwnerPurseWon, "##,##0") + " of the $" +
                              FormatNumber(state.Purse, "##,##0") + " total purse.",
                          "Verdano", Icon::None, Buttons::Ok);
    state.PlayerCash[1] += state.OwnerPurseWon;
}

}  // namespace verdano
