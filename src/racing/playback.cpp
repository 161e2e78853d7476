#include "racing/playback.h"

#include <charconv>
#include <cstdio>

#include "state/main_window_state.h"
#include "platform/numbers.h"
#include "platform/text_format.h"
#include "racing/simulation.h"

namespace verdano {

namespace {

constexpr int kTrackSpacing = 140;      // from one strip to the other
// One length is 32 pixels.
constexpr float kLengthsPerPixel = 0.03125f;

void PlaySound(const MeetingState& state, Ports& ports, int number) {
    if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, number);
}

void PostOnBoard(MeetingState& state, int place, int entry) {
    state.View.BoardNumbers[place] = std::to_string(entry + 1);
    state.View.BoardNames[place] = state.RaceField[entry].Name;
}

std::string FurlongText(int furlongs) { return std::to_string(furlongs) + " Furlongs"; }

// The furlong markers after the leader reaches pole k.
void MoveFurlongLabels(MeetingState& state, int k) {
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

}  // namespace

std::string SplitTimeText(int frames) {
    const double t = static_cast<double>(frames) * 25.0 / 56.0;
    int s = Int(t);
    // Taken before the minutes leave s, since t still holds them. The fraction is a multiple of
    // 1/56, at most 55/56, so this reaches 98 at most and never carries into the seconds.
    const int h = Int((t - s) * 100.0 + 0.5);
    const int m = s / 60;
    s -= 60 * m;
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%d:%02d.%02d", m, s, h);
    // The last five characters are the seconds and hundredths; two blanks stand in for the minute
    // and its colon, so 50 frames give "  22.32", as wide as "1:13.66".
    if (m == 0) return std::string("  ") + std::string(text + n - 5, 5);
    return std::string(text, static_cast<std::size_t>(n));
}

std::string LengthsText(float lengths) {
    // A number written as text keeps a blank where a minus sign would stand.
    char text[32];
    char* start = text;
    if (!(lengths < 0.0f)) *start++ = ' ';
    // to_chars ignores the locale, so the decimal point is a dot wherever the game runs.
    auto result = std::to_chars(start, text + sizeof text, lengths, std::chars_format::general, 7);
    return std::string(text, result.ptr);
}

void RecordCall(MeetingState& state) {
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

void SettleFinishOrder(MeetingState& state) {
    const int n = state.FieldSize;
    const Table<std::int16_t, 0, 11> order = OfficialOrder(state.Race(), state.Run());
    for (int p = 0; p < n; ++p) state.RunningOrder[p] = order[p];
    for (int p = 0; p < n; ++p) {
        if (p < 4) PostOnBoard(state, p, state.RunningOrder[p]);
        if (state.CallNo >= 1)
            state.CallPositions(state.RunningOrder[p] + 1, state.CallNo) = static_cast<std::int16_t>(p + 1);
    }
}

bool ShowNextFrame(MeetingState& state, Ports& ports) {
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

    return f == state.FrameTotal;
}

}  // namespace verdano
