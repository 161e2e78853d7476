// The race caller: a voice that calls the race as a track announcer does,
// "They're off" at the break, the leaders at each pole, the finish, the
// official order and the prices. The rules here decide what is said and at
// which frame; the voice itself sits behind the Speech port.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"
#include "state/game_state.h"

namespace verdano {

// How much the caller says; kept with the player's settings, never in a saved game.
enum class CallerLevel { Off, FinishOnly, Leaders, EveryCall };

// Where the calls go while a screen reader runs: the screen reader already
// hears the board's calls, so by default the voice leaves them to it.
enum class CallRoute { ScreenReader, GameVoice, Both };

struct CallerSettings {
    CallerLevel Level = CallerLevel::Off;
    CallRoute Route = CallRoute::ScreenReader;
    bool ScreenReaderRunning = false;
    bool VoiceAvailable = true;
};

// The caller's own memory of the race it is calling.
struct RaceCallerState {
    std::string RaceId;
    int LastPoleCalled = 0;
    bool BreakCalled = false;
    bool WireCalled = false;
    bool Skipped = false;
};

// What the race tells whoever listens as it runs; the main window hands the
// end of the race one through its screens.
class RaceListener {
public:
    virtual ~RaceListener() = default;
    // After each frame shown (also the frames a skip runs through).
    virtual void FrameShown(const MeetingState& state) = 0;
    // Space: the rest of the race runs at once.
    virtual void Skipped(const MeetingState& state) = 0;
    // The official order, the prices and the track record are posted, just
    // before the results window opens.
    virtual void ResultsPosted(const MeetingState& state, bool newTrackRecord) = 0;
};

// Words a caller can say in one second: an engine at its usual rate says
// about three; a call is fitted to fewer so it ends before the next pole.
inline constexpr double kWordsPerSecond = 2.5;

// "a nose", "a head", "a neck", "half a length", "a length and a quarter",
// "twelve lengths", from a call's lengths as stored (" 1.5").
std::string MarginWords(std::string_view lengths);

// "A furlong gone", "The quarter", "Three furlongs", "The half" ...
std::string PoleWords(int pole);

// The number of words in a text.
int WordCount(std::string_view text);

// The call at pole k, as long as the level allows and the time to the next
// pole lets it end: the first four, the first three, the leader and second,
// or the leader alone.
std::string PoleCall(const MeetingState& state, int pole, CallerLevel level, double secondsToNextPole);

// With Racing Luck, what the call at pole k adds of the race's luck: at
// the first pole a horse that broke slowly, at the end of the far turn one
// that went wide; empty when nobody did.
std::string TripRemark(const MeetingState& state, int pole);

// The frames the leader takes from the pole just called to the next one (or
// to the wire), from the race as computed.
int FramesToNextPole(const MeetingState& state, int pole);

// "It's a photo!" when the first two are within half a length at the wire,
// otherwise the winner and its margin.
std::string WireCall(const MeetingState& state);

// The official order, the $2 prices, a claim, a track record, the owner's horse.
std::string ResultsCall(const MeetingState& state, bool newTrackRecord);

class RaceCaller final : public RaceListener {
public:
    explicit RaceCaller(Speech& voice) : voice_(voice) {}

    void SetSettings(const CallerSettings& settings) { settings_ = settings; }
    const CallerSettings& Settings() const { return settings_; }
    // True when the voice calls the race: a level chosen, a voice to call with,
    // and the calls not left to the screen reader.
    bool Speaks() const;
    // True when the screen reader should also hear the calls from the board.
    bool ScreenReaderHearsCalls() const;

    // A read-out asked for by its key: said at once in the caller's voice,
    // when the voice speaks at all.
    void Tell(const std::string& text);

    void FrameShown(const MeetingState& state) override;
    void Skipped(const MeetingState& state) override;
    void ResultsPosted(const MeetingState& state, bool newTrackRecord) override;

private:
    // A race of another number: the memory starts afresh.
    void Follow(const MeetingState& state);
    void Say(const std::string& text);

    Speech& voice_;
    CallerSettings settings_;
    RaceCallerState race_;
};

}  // namespace verdano
